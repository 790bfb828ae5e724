/*
 * Turns a shoe into its text line and appends it, logging a failure instead of throwing.
 */
#include "Logic/Fairness/FairnessFile.h"

#include "engine/core/Log.h"

bool appendRevealedShoe(const std::string& fullPath, const RevealedShoe& shoe) {
    if (fairnessFile(fullPath).append(shoe.line())) return true;
    engine::log("hackyhack: could not write %s; previous file kept", FAIRNESS_FILE);
    return false;
}

#include "Logic/Fairness/FairnessFile.h"

#include <deque>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

bool appendRevealedShoe(const std::string& fullPath, const RevealedShoe& shoe) {
    auto* files = engine::FileUtils::getInstance();
    std::string old;
    if (files->isFileExist(fullPath)) {
        auto text = files->getStringFromFile(fullPath);
        if (!text) {
            // Writing now would throw away every shoe the player could still check.
            engine::log("hackyhack: could not read %s; revealed shoe not recorded", FAIRNESS_FILE);
            return false;
        }
        old = std::move(*text);
    }
    std::deque<std::string_view> lines;
    std::string_view rest = old;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        if (!line.empty()) lines.push_back(line);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    const std::string added = shoe.line();
    lines.push_back(added);
    while (lines.size() > FAIRNESS_FILE_LINES) lines.pop_front();

    std::string text;
    for (std::string_view line : lines) {
        text += line;
        text += '\n';
    }
    if (!files->writeStringToFile(text, fullPath)) {
        engine::log("hackyhack: could not write %s; previous file kept", FAIRNESS_FILE);
        return false;
    }
    return true;
}

/*
 * Answers from whichever context is current at the call.
 */
#include "Host/Platform.h"

#include "Host/GameContext.h"

std::uint32_t Platform::unixTime() {
    return GameContext::current().host().unixTime();
}

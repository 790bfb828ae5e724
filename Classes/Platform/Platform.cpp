/*
 * Reads the Unix time from the current game context's host.
 */
#include "Platform/Platform.h"

#include "App/GameContext.h"

std::uint32_t Platform::unixTime() {
    return GameContext::current().host().unixTime();
}

// The host's wall clock, as the current game context's host services tell it (defined with
// the context's other entry points).
#pragma once

#include <cstdint>

class Platform {
  public:
    // Seconds since 1970-01-01 UTC as the host tells them; 0 when there is no host clock.
    static std::uint32_t unixTime();
};

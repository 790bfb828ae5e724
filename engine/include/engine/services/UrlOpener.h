// Opening web pages on the desktop: only https addresses, handed to "xdg-open" as its own
// argument (no shell in between), in a grandchild process so no zombie is left behind.
#pragma once

#include <string>

namespace engine {

// https://, a host, at most 2048 characters, and no spaces or control characters.
bool isOpenableUrl(const std::string& url);

// Starts `program` (looked up in PATH) with `url` as its one argument. Refused and logged
// when the address is not openable; false when the process cannot be started.
bool openUrlWith(const std::string& program, const std::string& url);

// Installs openUrlWith("xdg-open", url) as the Application's opener.
void installDesktopUrlOpener();

}  // namespace engine

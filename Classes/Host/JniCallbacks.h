// Where the host's native callbacks live, for a host that must load them by file.
#pragma once

#include <string>

// Path of the shared object holding the exported Java_... callbacks (the game's library on
// desktop); empty if it cannot be told.
std::string nativeCallbackLibraryPath();

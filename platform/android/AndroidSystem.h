// What the Android build offers the game beyond SDL's shared paths. Android only.
#pragma once

#include <string>

namespace android_platform {

// Hands the back key to the system, which then does what back does outside the game
// (leaves the app, from the lobby).
void handBackToSystem();

// The app's private folder, absolute and ending in '/'; "" when SDL cannot tell it.
std::string internalStoragePath();

}  // namespace android_platform

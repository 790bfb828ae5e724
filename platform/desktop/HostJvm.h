// Starts the Java VM that runs the host classes beside the game on the desktop, as the
// Android activity would. libjvm is opened at run time, so the binary runs without it.
#pragma once

#include <string>
#include <vector>

namespace desktop {

struct HostJvmOptions {
    // Where the host classes are: the sandbox host jar by default.
    std::string classPath;
    // The game's shared library, which the host classes load for their native callbacks.
    std::string libraryPath;
    // Lets the sandbox host open web pages in the desktop's browser.
    bool allowBrowser = true;
    // Further -D or -X options for the VM.
    std::vector<std::string> extraOptions;
};

class HostJvm {
  public:
    // Creates the VM and hands it to the JNI helper. On failure returns false and says why in
    // error; the game then runs without a host.
    static bool start(const HostJvmOptions& options, std::string& error);

    // True once start has succeeded; the VM lives until the process exits.
    static bool isRunning();

    // <directory of the running binary>/baccarat-host.jar.
    static std::string defaultClassPath();

    // The libjvm.so candidates tried in order: $JAVA_HOME's, then the one the build found.
    static std::vector<std::string> libjvmCandidates();
};

}  // namespace desktop

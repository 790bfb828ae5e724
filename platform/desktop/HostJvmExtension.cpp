// Plugs the Java host into the desktop shell: --host-classpath and --no-host, and the VM
// started before the game launches. A host that cannot start is reported and the game runs
// without one, as it would on a device whose services are missing.
// --sandbox-buy and --sandbox-video press the shop's buttons from the command line, so a
// headless run can show a purchase or a video reaching the profile through the real bridge.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "DesktopShell.h"
#include "HostJvm.h"
#include "Host/AdmobChartboost.h"
#include "Host/PaymentManager.h"
#include "engine/jni/JniHelper.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace desktop {
namespace {

struct HostSettings {
    std::string classPath;
    bool noHost = false;
    std::vector<std::string> purchases;
    int videos = 0;
};

HostSettings& settings() {
    static HostSettings value;
    return value;
}

bool startHost() {
    if (settings().noHost) return true;
    HostJvmOptions options;
    options.classPath =
        settings().classPath.empty() ? HostJvm::defaultClassPath() : settings().classPath;
    // Only a desktop with a display has a browser to show store and web pages in.
    options.allowBrowser = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    std::string error;
    if (!HostJvm::start(options, error)) {
        std::fprintf(stderr, "quorvel-casino: running without the Java host: %s\n", error.c_str());
    }
    return true;
}

void askSandbox(long long frame) {
    if (frame != 0) return;
    for (const std::string& id : settings().purchases)
        PaymentManager::shared()->buyFeature(id.c_str());
    for (int i = 0; i < settings().videos; ++i) AdmobChartboost::shared()->playRewardedVideo(0);
}

// A fixed-step headless run can end before the sandbox answers; what it has promised still
// arrives before the final save, so a purchase or video made as the program closes is
// credited and saved.
void settleSandbox() {
    if (!HostJvm::isRunning()) return;
    auto method = engine::jni::JniHelper::findStaticMethod("com/app/manager/SandboxHost",
                                                           "awaitDeliveries", "(I)Z");
    if (!method) return;
    method->env->CallStaticBooleanMethod(method->cls(), method->id, 5000);
    engine::jni::JniHelper::clearException(method->env);
    engine::Director::getInstance()->getScheduler()->runFunctionsFromOtherThreads();
}

const bool registered = [] {
    ShellExtension extension;
    extension.addOptions = [](OptionParser& parser) {
        parser.addValue("host-classpath", "PATH",
                        "Java class path of the host classes (default: baccarat-host.jar beside "
                        "the program)",
                        [](std::string_view value) -> std::string {
                            if (value.empty()) return "needs a class path";
                            settings().classPath = std::string(value);
                            return "";
                        });
        parser.addFlag("no-host", "run without the Java host: store, ads and clock do nothing",
                       [] { settings().noHost = true; });
        parser.addValue("sandbox-buy", "PRODUCT_ID",
                        "ask the host to buy a store product once the game runs (repeatable)",
                        [](std::string_view value) -> std::string {
                            if (value.empty()) return "needs a product id";
                            settings().purchases.emplace_back(value);
                            return "";
                        });
        parser.addFlag("sandbox-video", "ask the host for a rewarded video once the game runs",
                       [] { ++settings().videos; });
    };
    extension.start = startHost;
    extension.beforeFrame = askSandbox;
    extension.beforeClose = settleSandbox;
    registerShellExtension(std::move(extension));
    return true;
}();

}  // namespace
}  // namespace desktop

/*
 * Brings up a Java VM inside the game's process and hands it to the JNI helper, through which the
 * rest of the program reaches Java. HostJvm::start runs its checks from cheapest to most lasting:
 * sanitizer settings, class path, libjvm, its entry points, a VM already present, and only then
 * the creation. A failure at any of these fills error and returns false with the running flag
 * still unset. Once the VM exists the flag stays set, since no code here destroys the VM or clears
 * it.
 */
#include "HostJvm.h"

#include <dlfcn.h>
#include <jni.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "Host/JniCallbacks.h"
#include "engine/core/Log.h"
#include "engine/jni/JniHelper.h"

namespace desktop {
namespace {

using CreateJavaVM = jint (*)(JavaVM**, void**, void*);
using GetCreatedJavaVMs = jint (*)(JavaVM**, jsize, jsize*);

bool running = false;

#ifdef __SANITIZE_ADDRESS__
// The VM uses SIGSEGV on purpose and keeps memory until exit, which AddressSanitizer would
// take for a crash and for leaks: a sanitizer build hosts it only when told to stand back.
bool sanitizerAllowsJvm(std::string& error) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string options = asan ? asan : "";
    // Both settings must appear literally in ASAN_OPTIONS; one alone is refused.
    if (options.find("handle_segv=0") != std::string::npos &&
        options.find("detect_leaks=0") != std::string::npos) {
        return true;
    }
    error = "a sanitizer build needs ASAN_OPTIONS=handle_segv=0:detect_leaks=0 to host the JVM";
    return false;
}
#else
bool sanitizerAllowsJvm(std::string&) {
    return true;
}
#endif

// Follows the link to the executable itself, so the result doesn't depend on where the program was
// launched from. The working directory stands in only when the link can't be read.
std::filesystem::path binaryDirectory() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path(ec) : self.parent_path();
}

// One existing entry is enough, and empty entries are skipped. For "a.jar:b" the entries are [0,5)
// and [6,7); start then becomes 8, past the size of 7, and the loop ends. An empty path yields one
// empty entry and false.
bool anyClassPathEntryExists(const std::string& classPath) {
    std::size_t start = 0;
    while (start <= classPath.size()) {
        // The last entry has no colon after it, so find gives npos and min cuts that to the
        // string's end.
        const std::size_t end = std::min(classPath.find(':', start), classPath.size());
        const std::string entry = classPath.substr(start, end - start);
        std::error_code ec;
        if (!entry.empty() && std::filesystem::exists(entry, ec)) return true;
        start = end + 1;
    }
    return false;
}

// Loading the manager class runs the host's static set-up (it loads the game's library), so a
// broken host shows itself at start-up rather than as silently missing services later.
void checkHostLoads(JNIEnv* env) {
    jclass manager = env->FindClass("com/app/manager/AndroidManager");
    if (manager) {
        env->DeleteLocalRef(manager);
        return;
    }
    engine::log("host: com/app/manager/AndroidManager is not available; its services do nothing");
    // A failed FindClass leaves an exception pending, and most JNI calls are not allowed until it
    // is cleared.
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
}

}  // namespace

std::vector<std::string> HostJvm::libjvmCandidates() {
    std::vector<std::string> candidates;
    if (const char* home = std::getenv("JAVA_HOME"); home && *home) {
        candidates.push_back(std::string(home) + "/lib/server/libjvm.so");
    }
#ifdef BACCARAT_JVM_LIBRARY
    candidates.emplace_back(BACCARAT_JVM_LIBRARY);
#endif
    return candidates;
}

std::string HostJvm::defaultClassPath() {
    return (binaryDirectory() / "baccarat-host.jar").string();
}

bool HostJvm::isRunning() {
    return running;
}

bool HostJvm::start(const HostJvmOptions& options, std::string& error) {
    // A repeated call succeeds at once and ignores its options: the first VM stays as it was
    // configured.
    if (running) return true;
    if (!sanitizerAllowsJvm(error)) return false;
    if (!anyClassPathEntryExists(options.classPath)) {
        error = "host classes not found at \"" + options.classPath + "\"";
        return false;
    }
    void* libjvm = nullptr;
    std::string tried;
    for (const std::string& candidate : libjvmCandidates()) {
        // RTLD_NOW resolves the library's symbols here, so one that can't be linked fails now and
        // the next candidate gets its turn.
        libjvm = dlopen(candidate.c_str(), RTLD_NOW | RTLD_GLOBAL);
        if (libjvm) break;
        tried += (tried.empty() ? "" : ", ") + candidate;
    }
    if (!libjvm) {
        error = tried.empty() ? "no Java runtime known (set JAVA_HOME)"
                              : "could not open libjvm.so (tried " + tried + ")";
        return false;
    }
    auto create = reinterpret_cast<CreateJavaVM>(dlsym(libjvm, "JNI_CreateJavaVM"));
    auto created = reinterpret_cast<GetCreatedJavaVMs>(dlsym(libjvm, "JNI_GetCreatedJavaVMs"));
    if (!create || !created) {
        error = "libjvm.so lacks JNI_CreateJavaVM";
        return false;
    }
    JavaVM* vm = nullptr;
    jsize count = 0;
    // A query that fails counts as no VM, and creation goes ahead.
    if (created(&vm, 1, &count) != JNI_OK || count == 0) vm = nullptr;
    if (vm) {
        error = "a Java VM already runs in this process";
        return false;
    }

    const std::string library =
        options.libraryPath.empty() ? nativeCallbackLibraryPath() : options.libraryPath;
    std::vector<std::string> texts = {
        "-Djava.class.path=" + options.classPath,
        "-Djava.library.path=" + binaryDirectory().string(),
        "-Djava.awt.headless=true",
        // The game owns SIGINT and SIGTERM; the VM must not turn them into its own shutdown.
        "-Xrs",
        "-Xmx128m",
        "-XX:+UseSerialGC",
        "-XX:TieredStopAtLevel=1",
        "-XX:-UsePerfData",
    };
    if (!library.empty()) texts.push_back("-Dbaccarat.library=" + library);
    if (!options.allowBrowser) texts.emplace_back("-Dbaccarat.sandbox.browser=off");
    // Added last because HotSpot lets the later of two equal settings win: an extra -Xmx256m
    // replaces the -Xmx128m above.
    texts.insert(texts.end(), options.extraOptions.begin(), options.extraOptions.end());

    // The options point into the strings of texts, so texts must neither change nor go away until
    // the create call returns.
    std::vector<JavaVMOption> vmOptions(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        vmOptions[i].optionString = texts[i].data();
        vmOptions[i].extraInfo = nullptr;
    }
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    // An option the VM doesn't know makes creation fail, so a misspelt extra option means no host.
    args.ignoreUnrecognized = JNI_FALSE;

    JNIEnv* env = nullptr;
    const jint result = create(&vm, reinterpret_cast<void**>(&env), &args);
    if (result != JNI_OK || !vm || !env) {
        error = "JNI_CreateJavaVM failed with code " + std::to_string(result);
        return false;
    }
    // The helper gets the VM before the flag is set, so code that tests isRunning first finds the
    // helper ready.
    engine::jni::JniHelper::setJavaVM(vm);
    running = true;
    // A missing manager class is only logged; start still reports success.
    checkHostLoads(env);
    return true;
}

}  // namespace desktop

/*
 * Drives the Java host through JNI: start() turns the options into VM flags and boots the VM, and
 * the other methods look up or call static methods on the host's classes. Nothing is kept on the
 * C++ side, so the VM and the record inside it are the state all callers share. The methods that
 * return a value turn a failed lookup or a Java exception into an empty list, false or nullopt.
 */
#include "SandboxHost.h"

#include "BuildSettings.h"
#include "HostJvm.h"
#include "Host/HostConstants.h"
#include "engine/jni/JniHelper.h"

namespace sandbox {
namespace {

using engine::jni::JniHelper;
using engine::jni::LocalRef;

constexpr const char SANDBOX_CLASS[] = "com/app/manager/SandboxHost";

}  // namespace

bool SandboxHost::start(const StartOptions& options, std::string& error) {
    // A running VM keeps the flags it was booted with, so the options of a later call have no
    // effect and error stays untouched.
    if (desktop::HostJvm::isRunning()) return true;
    desktop::HostJvmOptions jvm;
    jvm.classPath = desktop::HostJvm::defaultClassPath();
    jvm.allowBrowser = false;
    if (options.checkJni) jvm.extraOptions.push_back("-Xcheck:jni");
    // Handed over as a VM flag, so it has to be in place before the VM starts; the default gives
    // -Dbaccarat.sandbox.delayMs=20.
    jvm.extraOptions.push_back("-Dbaccarat.sandbox.delayMs=" + std::to_string(options.delayMs));
    // Tests for presence, not value: a reward of 0 is still passed on.
    if (options.videoReward) {
        jvm.extraOptions.push_back("-Dbaccarat.sandbox.videoReward=" +
                                   std::to_string(*options.videoReward));
    }
    return desktop::HostJvm::start(jvm, error);
}

bool SandboxHost::isRunning() {
    return desktop::HostJvm::isRunning();
}

std::vector<std::string> SandboxHost::recordedCalls() {
    std::vector<std::string> calls;
    auto method =
        JniHelper::findStaticMethod(SANDBOX_CLASS, "recordedCalls", "()[Ljava/lang/String;");
    if (!method) return calls;
    LocalRef array(method->env, method->env->CallStaticObjectMethod(method->cls(), method->id));
    // The exception check comes first so that it runs even when the array is null; JNI does not
    // allow GetArrayLength with an exception pending.
    if (JniHelper::clearException(method->env) || !array) return calls;
    auto* strings = static_cast<jobjectArray>(array.get());
    const jsize count = method->env->GetArrayLength(strings);
    calls.reserve(static_cast<std::size_t>(count));
    for (jsize i = 0; i < count; ++i) {
        // GetObjectArrayElement creates a new local reference each time, so its holder lives for
        // one turn and not for the whole loop.
        LocalRef item(method->env, method->env->GetObjectArrayElement(strings, i));
        calls.push_back(JniHelper::toUtf8(method->env, static_cast<jstring>(item.get())));
    }
    return calls;
}

bool SandboxHost::clearRecordedCalls() {
    return JniHelper::callStaticVoidMethod(SANDBOX_CLASS, "clearRecordedCalls", "()V");
}

std::vector<std::string> SandboxHost::takeRecordedCalls() {
    // Only the main thread records the game's calls, and this is the main thread: nothing
    // can slip in between the copy and the clearing.
    std::vector<std::string> calls = recordedCalls();
    clearRecordedCalls();
    return calls;
}

bool SandboxHost::awaitDeliveries(int timeoutMillis) {
    auto method = JniHelper::findStaticMethod(SANDBOX_CLASS, "awaitDeliveries", "(I)Z");
    if (!method) return false;
    const jboolean done =
        method->env->CallStaticBooleanMethod(method->cls(), method->id, timeoutMillis);
    // Clearing comes before reading the result, so no exception stays pending; a throw gives
    // false, just like a time-out.
    return !JniHelper::clearException(method->env) && done;
}

std::optional<int> SandboxHost::leaderboardScore(const std::string& leaderboardId) {
    auto method = JniHelper::findStaticMethod(HOST_MANAGER_CLASS, "leaderboardScore",
                                              "(Ljava/lang/String;)I");
    if (!method) return std::nullopt;
    LocalRef id = JniHelper::newString(method->env, leaderboardId);
    const jint score = method->env->CallStaticIntMethod(method->cls(), method->id, id.get());
    if (JniHelper::clearException(method->env)) return std::nullopt;
    // A host answer of -1 passes through as a value; nullopt means the lookup or the call itself
    // failed.
    return score;
}

void SandboxHost::setClock(int32_t seconds) {
    // The host's clock is a Java int, as the game's unixTime() reads it.
    JniHelper::callStaticVoidMethod(HOST_TIME_CLASS, "setTimeForTesting", "(I)V", seconds);
}

// The answer comes later on the delivery thread, so a test calls awaitDeliveries() before checking
// its effects.
void SandboxHost::buyFromStore(const std::string& productId) {
    JniHelper::callStaticVoidMethod(HOST_MANAGER_CLASS, "buyProduct", "(Ljava/lang/String;)V",
                                    productId);
}

void SandboxHost::playVideo() {
    JniHelper::callStaticVoidMethod(HOST_ACTIVITY_CLASS, "playRewardedVideo", "()V");
}

}  // namespace sandbox

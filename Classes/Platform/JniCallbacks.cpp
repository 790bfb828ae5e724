// The native methods the host calls. They may run on any Java thread, so each one only reads
// its arguments and posts the effect to the engine's main-thread queue, where the profile lives.
#include "Platform/JniCallbacks.h"

#include <dlfcn.h>
#include <jni.h>

#include <functional>
#include <string>
#include <utility>

#include "HostActivityJni.h"
#include "Platform/AppManager.h"
#include "Platform/HostText.h"
#include "Platform/PaymentManager.h"
#include "engine/core/Log.h"
#include "engine/jni/JniHelper.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

using engine::jni::JniHelper;

namespace {

void postToMainThread(std::function<void()> work) {
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(work));
}

// A product id is compared as a C string; a NUL inside it must not cut it down to a real id.
std::string productIdFrom(JNIEnv* env, jstring text) {
    std::string id = JniHelper::toUtf8(env, text);
    std::string safe;
    for (char c : id) {
        if (c == '\0') {
            safe += "\xEF\xBF\xBD";
        } else {
            safe += c;
        }
    }
    return safe;
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_app_manager_AndroidManager_giveVideoReward(JNIEnv* env, jclass,
                                                                           jstring amount) {
    const int coins = parseHostAmount(JniHelper::toUtf8(env, amount));
    postToMainThread([coins] { AppManager::shared()->giveVideoReward(coins); });
}

JNIEXPORT void JNICALL Java_com_app_manager_AndroidManager_jniOnComplete(JNIEnv* env, jclass,
                                                                         jstring productId) {
    postToMainThread([id = productIdFrom(env, productId)] {
        engine::log("hackyhack: jni call onComplete: %s", id.c_str());
        PaymentManager::shared()->onComplete(id.c_str());
    });
}

JNIEXPORT void JNICALL Java_com_app_manager_AndroidManager_jniOnCancel(JNIEnv*, jclass) {
    postToMainThread([] {
        engine::log("jni call onCancel");
        PaymentManager::shared()->onCancel();
    });
}

// The activity reports its own view of a reward; the coins come through giveVideoReward.
JNIEXPORT void JNICALL HOST_ACTIVITY_JNI_NAME(videoReward)(JNIEnv* env, jclass, jstring amount) {
    const int value = parseHostAmount(JniHelper::toUtf8(env, amount));
    postToMainThread([value] {
        engine::log("hackyhack video reward");
        engine::log("hackyhack video reward value: %i", value);
    });
}

}  // extern "C"

std::string nativeCallbackLibraryPath() {
    Dl_info info{};
    auto* symbol = reinterpret_cast<void*>(&Java_com_app_manager_AndroidManager_jniOnComplete);
    if (dladdr(symbol, &info) == 0 || !info.dli_fname) return {};
    return info.dli_fname;
}

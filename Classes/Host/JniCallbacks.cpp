// The native methods the host calls. They may run on any Java thread, so each one only reads
// its arguments and hands them to HostCallbacks, which posts the effect to the main thread.
#include "Host/JniCallbacks.h"

#include <dlfcn.h>
#include <jni.h>

#include <string>

#include "HostActivityJni.h"
#include "Host/HostCallbacks.h"
#include "engine/jni/JniHelper.h"

using engine::jni::JniHelper;

extern "C" {

JNIEXPORT void JNICALL Java_com_app_manager_AndroidManager_giveVideoReward(JNIEnv* env, jclass,
                                                                           jstring amount) {
    HostCallbacks::giveVideoReward(JniHelper::toUtf8(env, amount));
}

JNIEXPORT void JNICALL Java_com_app_manager_AndroidManager_jniOnComplete(JNIEnv* env, jclass,
                                                                         jstring productId) {
    HostCallbacks::purchaseCompleted(JniHelper::toUtf8(env, productId));
}

JNIEXPORT void JNICALL Java_com_app_manager_AndroidManager_jniOnCancel(JNIEnv*, jclass) {
    HostCallbacks::purchaseCancelled();
}

// The activity reports its own view of a reward; the coins come through giveVideoReward.
JNIEXPORT void JNICALL HOST_ACTIVITY_JNI_NAME(videoReward)(JNIEnv* env, jclass, jstring amount) {
    HostCallbacks::activityVideoReward(JniHelper::toUtf8(env, amount));
}

}  // extern "C"

std::string nativeCallbackLibraryPath() {
    Dl_info info{};
    auto* symbol = reinterpret_cast<void*>(&Java_com_app_manager_AndroidManager_jniOnComplete);
    if (dladdr(symbol, &info) == 0 || !info.dli_fname) return {};
    return info.dli_fname;
}

#include "AndroidStartup.h"

#include <android/log.h>
#include <jni.h>

#include <memory>
#include <mutex>

#include "engine/jni/JniHelper.h"
#include "engine/platform/Application.h"

namespace engine::android {

void startApplication() {
    static std::once_flag started;
    std::call_once(started, [] {
        __android_log_print(ANDROID_LOG_DEBUG, "main", "starting the application");
        // Android ends the process rather than unloading the library, so the application
        // object is simply kept for the life of the process.
        static const std::unique_ptr<Application> application(createGameApplication());
    });
}

}  // namespace engine::android

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::jni::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_6;
}

#include "AndroidStartup.h"

#include <android/log.h>
#include <jni.h>

#include <mutex>

#include "engine/jni/JniHelper.h"

namespace engine::android {

void startApplication() {
    static std::once_flag started;
    std::call_once(started, [] {
        __android_log_print(ANDROID_LOG_DEBUG, "main", "starting the application");
        // The application object lives as long as the process: Android ends the process
        // rather than the library, so nothing ever destroys it.
        static Application* const application = createGameApplication();
        (void)application;
    });
}

}  // namespace engine::android

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::jni::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_6;
}

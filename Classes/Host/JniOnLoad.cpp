// The VM's first call into the game's library. On Android SDL's own library has already
// started (it has a JNI_OnLoad of its own and runs SDL_main on its game thread); on the
// desktop the embedded VM loads this same library. Either way this only keeps the VM for
// the host bridge: nothing may start here, or it would start twice.
#include <jni.h>

#include "engine/jni/JniHelper.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::jni::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_6;
}

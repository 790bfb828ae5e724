// The game's library as a VM loads it (SDL's activity on Android, the embedded VM on the
// desktop): its JNI_OnLoad keeps the VM for the host bridge and starts nothing, since the
// game itself starts from SDL_main.
#include <gtest/gtest.h>
#include <jni.h>

#include "engine/jni/JniHelper.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"

extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

TEST(GameLibrary, JniOnLoadOnlyKeepsTheVm) {
    // Never called through: the helper only keeps the pointer until a call needs the VM.
    auto* vm = reinterpret_cast<JavaVM*>(0x1000);
    JavaVM* before = engine::jni::JniHelper::getJavaVM();
    EXPECT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_6);
    EXPECT_EQ(engine::jni::JniHelper::getJavaVM(), vm);
    EXPECT_EQ(engine::Application::getInstance(), nullptr) << "no application was made";
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr) << "nothing runs";
    engine::jni::JniHelper::setJavaVM(before);
}

}  // namespace

#include "Platform/Platform.h"

#include "Platform/HostConstants.h"
#include "engine/core/Log.h"
#include "engine/jni/JniHelper.h"

using engine::jni::JniHelper;

std::uint32_t Platform::unixTime() {
    auto method = JniHelper::findStaticMethod(HOST_TIME_CLASS, "unixTime", "()I");
    if (!method) {
        engine::logTagged(
            engine::LogPriority::Debug, "Platform",
            "Failed to find static method id of com.ostrevan.tools.Platform.unixTime()");
        return 0;
    }
    const jint seconds = method->env->CallStaticIntMethod(method->cls(), method->id);
    if (JniHelper::clearException(method->env)) return 0;
    return static_cast<std::uint32_t>(seconds);
}

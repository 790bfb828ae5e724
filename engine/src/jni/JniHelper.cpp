/*
 * Wraps the JNI calls that native code needs to reach Java: getting an environment for the current
 * thread, finding and calling static methods, and converting strings. setJavaVM must come first,
 * because getEnv returns null until a VM is stored and the lookups then return nothing. Failures
 * come back as empty results, with the pending Java exception cleared so that later JNI calls on
 * the thread can go ahead.
 */
#include "engine/jni/JniHelper.h"

#include <atomic>

#include "engine/jni/JavaText.h"

namespace engine::jni {
namespace {

std::atomic<JavaVM*> javaVM{nullptr};

// Detaches a thread that getEnv attached, when that thread ends; threads the VM already
// knew (the one that created it, Java's own) are left alone.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
// One per thread; vm stays null, and the destructor does nothing, unless getEnv attached this
// thread.
thread_local AttachedThread attachedThread;

}  // namespace

LocalRef& LocalRef::operator=(LocalRef&& other) noexcept {
    if (this != &other) {
        // Frees the reference held so far; the exchanges then empty the source, so each reference
        // is deleted once.
        reset();
        env = std::exchange(other.env, nullptr);
        ref = std::exchange(other.ref, nullptr);
    }
    return *this;
}

void LocalRef::reset() {
    if (env && ref) env->DeleteLocalRef(ref);
    ref = nullptr;
}

void JniHelper::setJavaVM(JavaVM* vm) {
    javaVM.store(vm);
}

JavaVM* JniHelper::getJavaVM() {
    return javaVM.load();
}

// The result belongs to the calling thread and must not be passed to another. A detached thread is
// attached on first use and stays so until it ends, so later calls take the short path through
// GetEnv.
JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = javaVM.load();
    if (!vm) return nullptr;
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    if (state != JNI_EDETACHED) return nullptr;
    JNIEnv* attached = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) {
        return nullptr;
    }
    // Set only after a successful attach, so the thread's end detaches exactly what was attached
    // here.
    attachedThread.vm = vm;
    return attached;
}

// Returns true if an exception was pending, which lets callers use it as a failure test after a
// Java call.
bool JniHelper::clearException(JNIEnv* env) {
    if (!env || !env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// The class path uses slashes, as in java/lang/String. The result keeps the class reference alive
// beside the method id, and its env ties it to this thread.
std::optional<StaticMethod> JniHelper::findStaticMethod(const char* classPath, const char* name,
                                                        const char* signature) {
    if (!classPath || !name || !signature) return std::nullopt;
    JNIEnv* env = getEnv();
    if (!env) return std::nullopt;
    StaticMethod method;
    method.env = env;
    method.classRef = LocalRef(env, env->FindClass(classPath));
    if (!method.classRef) {
        clearException(env);
        return std::nullopt;
    }
    method.id = env->GetStaticMethodID(method.cls(), name, signature);
    if (!method.id) {
        clearException(env);
        return std::nullopt;
    }
    return method;
}

// Goes through UTF-16 because NewStringUTF expects JNI's modified UTF-8, which differs for zero
// bytes and characters beyond U+FFFF. On failure the returned reference is empty.
LocalRef JniHelper::newString(JNIEnv* env, std::string_view bytes) {
    if (!env) return {};
    const std::u16string text = utf8ToUtf16(bytes);
    static_assert(sizeof(char16_t) == sizeof(jchar));
    jstring result = env->NewString(reinterpret_cast<const jchar*>(text.data()),
                                    static_cast<jsize>(text.size()));
    if (!result) clearException(env);
    return LocalRef(env, result);
}

std::string JniHelper::toUtf8(JNIEnv* env, jstring text) {
    if (!env || !text) return {};
    // The length is fetched separately because the characters from GetStringChars need not end in
    // a zero.
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        clearException(env);
        return {};
    }
    std::string result = utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(chars),
                                                         static_cast<std::size_t>(length)));
    env->ReleaseStringChars(text, chars);
    return result;
}

// Passes no arguments, so the signature must be ()I.
std::optional<jint> JniHelper::callStaticIntMethod(const char* classPath, const char* name,
                                                   const char* signature) {
    auto method = findStaticMethod(classPath, name, signature);
    if (!method) return std::nullopt;
    const jint value = method->env->CallStaticIntMethod(method->cls(), method->id);
    // Checked before the value is used, since the result of a call that threw means nothing.
    if (clearException(method->env)) return std::nullopt;
    return value;
}

}  // namespace engine::jni

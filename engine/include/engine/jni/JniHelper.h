// The native side of the host bridge: keeps the Java VM, hands out the calling thread's
// JNIEnv and calls static Java methods by class path, name and signature. Without a VM, or
// when a class or method is missing, a call does nothing and reports false.
#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace engine::jni {

// A local reference that is deleted when it goes out of scope.
class LocalRef {
  public:
    LocalRef() = default;
    LocalRef(JNIEnv* jniEnv, jobject object) : env(jniEnv), ref(object) {}
    LocalRef(LocalRef&& other) noexcept
        : env(std::exchange(other.env, nullptr)), ref(std::exchange(other.ref, nullptr)) {}
    LocalRef& operator=(LocalRef&& other) noexcept;
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    ~LocalRef() { reset(); }

    jobject get() const { return ref; }
    explicit operator bool() const { return ref != nullptr; }
    void reset();

  private:
    JNIEnv* env = nullptr;
    jobject ref = nullptr;
};

// A static method found by lookup; owns the local reference to its class.
struct StaticMethod {
    JNIEnv* env = nullptr;
    LocalRef classRef;
    jmethodID id = nullptr;

    jclass cls() const { return static_cast<jclass>(classRef.get()); }
};

class JniHelper {
  public:
    // Set from JNI_OnLoad on Android, or by the desktop shell once it has created the VM.
    // nullptr means there is no host: every call becomes a no-op.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's environment, attaching the thread to the VM on first use (it is
    // detached again when the thread ends). nullptr without a VM.
    static JNIEnv* getEnv();

    // Finds a static method; a missing class or method clears the Java exception it raised
    // and gives std::nullopt.
    static std::optional<StaticMethod> findStaticMethod(const char* classPath, const char* name,
                                                        const char* signature);

    // A new Java string holding the given bytes read as UTF-8 (bad bytes become U+FFFD).
    static LocalRef newString(JNIEnv* env, std::string_view bytes);
    // The UTF-8 text of a Java string; a null string gives "".
    static std::string toUtf8(JNIEnv* env, jstring text);

    // Clears a pending Java exception so that the next JNI call is legal; true if there was one.
    static bool clearException(JNIEnv* env);

    // Calls a static void method with ints and texts (const char*, std::string) as
    // arguments; false when there is no VM or the method is missing.
    template <typename... Args>
    static bool callStaticVoidMethod(const char* classPath, const char* name, const char* signature,
                                     const Args&... args) {
        auto method = findStaticMethod(classPath, name, signature);
        if (!method) return false;
        JNIEnv* env = method->env;
        auto held = std::make_tuple(toJava(env, args)...);
        std::apply(
            [&](const auto&... javaArgs) {
                env->CallStaticVoidMethod(method->cls(), method->id, unwrap(javaArgs)...);
            },
            held);
        clearException(env);
        return true;
    }

    // Calls a static "()I" method; std::nullopt when there is no VM, the method is missing
    // or it threw.
    static std::optional<jint> callStaticIntMethod(const char* classPath, const char* name,
                                                   const char* signature);

  private:
    static jint toJava(JNIEnv*, int value) { return value; }
    static LocalRef toJava(JNIEnv* env, const char* text) {
        return newString(env, text ? std::string_view(text) : std::string_view());
    }
    static LocalRef toJava(JNIEnv* env, const std::string& text) { return newString(env, text); }
    static jint unwrap(jint value) { return value; }
    static jstring unwrap(const LocalRef& ref) { return static_cast<jstring>(ref.get()); }
};

}  // namespace engine::jni

// JniSupport: small pieces every JNI call of the bridge needs.
//
// DOES: remember the Java VM; give the calling thread's JNIEnv, attaching the thread (JNI 1.6,
// name "NativeThread") when it is not attached yet and detaching it again when the thread
// ends; turn UTF-8 text into Java strings and back (through UTF-16, so that every character,
// emoji included, survives); clear a pending Java exception so that later calls stay valid.
// DOES NOT: cache classes or method handles (their owners do).
#pragma once

#include <jni.h>

#include <string>

namespace hotdog {

/// Remembers vm for later attachment; the first non-null VM wins.
void rememberJavaVM(JavaVM* vm);
/// The remembered VM, or null.
JavaVM* rememberedJavaVM();

/// The calling thread's JNIEnv, attaching the thread when needed; null when there is no VM or
/// attaching fails.
JNIEnv* attachCurrentThread();

/// A new local Java string holding the UTF-8 text; null (exception cleared) when out of memory.
jstring newJavaString(JNIEnv* env, const std::string& utf8);
/// The UTF-8 text of a Java string; empty for null.
std::string javaStringToUtf8(JNIEnv* env, jstring text);

/// True when an exception was pending; it is described to standard error and cleared.
bool clearJavaException(JNIEnv* env);

/// A local Java string made from UTF-8 text and deleted at the end of the scope.
class JavaString {
public:
    JavaString(JNIEnv* env, const std::string& utf8) : _env(env), _string(newJavaString(env, utf8)) {}
    ~JavaString() {
        if (_string) _env->DeleteLocalRef(_string);
    }
    JavaString(const JavaString&) = delete;
    JavaString& operator=(const JavaString&) = delete;
    /// The Java string, or null when it could not be made.
    jstring get() const { return _string; }

private:
    JNIEnv* _env;
    jstring _string;
};

}  // namespace hotdog

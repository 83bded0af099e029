// The JNI half of Analytics: the registered AnalyticsCenterJni object and its endSession().
#include "Classes/module/Analytics.h"

#include <jni.h>

#include "Classes/module/JniLog.h"
#include "Classes/module/JniSupport.h"

using hotdog::jniLog;

namespace {

// What the analytics object offers; only endSession is called by the game. A missing method
// only disables that call.
struct AnalyticsJava {
    // A JNI global reference owned by this struct's holder. It keeps the Java object alive between
    // calls, and with it the class that the method IDs below belong to.
    jobject object = nullptr;
    jmethodID endSession = nullptr;
    jmethodID sendEvent = nullptr;           // (String, String)
    jmethodID sendEventWithMap = nullptr;    // (String, HashMap)
    jmethodID sendTimedEvent = nullptr;      // (String, String, String, long)
    jmethodID sendScreenEvent = nullptr;
    jmethodID setDebugMode = nullptr;
    jmethodID getDebugMode = nullptr;
};

// Empty until nativeInit has succeeded, and endSession() does nothing while it is.
AnalyticsJava g_analytics;

// Returns null when the method is absent. GetMethodID then leaves a Java exception pending, which
// must be cleared before the next lookup, since most JNI calls are not allowed while one is
// pending.
jmethodID lookUp(JNIEnv* env, jclass cls, const char* name, const char* signature) {
    jmethodID id = env->GetMethodID(cls, name, signature);
    if (!id) {
        env->ExceptionClear();
        jniLog("AnalyticsCenterJni: no method %s %s", name, signature);
    }
    return id;
}

}  // namespace

Analytics* Analytics::getInstance() {
    static Analytics* instance = new Analytics();
    return instance;
}

void Analytics::endSession() {
    if (!g_analytics.object || !g_analytics.endSession) return;
    // A JNIEnv belongs to one thread, so it is fetched for the calling thread instead of being
    // kept from nativeInit.
    JNIEnv* env = hotdog::attachCurrentThread();
    if (!env) return;
    env->CallVoidMethod(g_analytics.object, g_analytics.endSession);
    // An exception thrown by the Java method would otherwise stay pending and disturb later JNI
    // calls on this thread.
    if (hotdog::clearJavaException(env)) jniLog("%s", "Analytics::endSession(): the Java method threw");
}

extern "C" {

// Called from Java to register the object, possibly more than once. The previous registration is
// released first, so after a failed attempt nothing is registered, not even the old object.
JNIEXPORT void JNICALL Java_com_common_android_analyticscenter_AnalyticsCenterJni_nativeInit(JNIEnv* env,
                                                                                           jobject thiz) {
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) == JNI_OK) hotdog::rememberJavaVM(vm);
    if (g_analytics.object) env->DeleteGlobalRef(g_analytics.object);
    // Drops the deleted reference and its method IDs together, so the early returns below cannot
    // leave a stale handle behind.
    g_analytics = AnalyticsJava();
    jclass cls = thiz ? env->GetObjectClass(thiz) : nullptr;
    if (!cls) {
        hotdog::clearJavaException(env);
        jniLog("%s", "get AnalyticsCenterJni class Failed!");
        return;
    }
    // Collected in a local and copied to g_analytics only once the global reference exists, so
    // object and method IDs are published as a set.
    AnalyticsJava found;
    found.endSession = lookUp(env, cls, "endSession", "()V");
    // Three overloads share the name sendEvent and differ only in the signature string, where J
    // stands for a Java long and V for a void result.
    found.sendEvent = lookUp(env, cls, "sendEvent", "(Ljava/lang/String;Ljava/lang/String;)V");
    found.sendEventWithMap = lookUp(env, cls, "sendEvent", "(Ljava/lang/String;Ljava/util/HashMap;)V");
    found.sendTimedEvent = lookUp(env, cls, "sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V");
    found.sendScreenEvent = lookUp(env, cls, "sendScreenEvent", "(Ljava/lang/String;)V");
    found.setDebugMode = lookUp(env, cls, "setDebugMode", "(Z)V");
    found.getDebugMode = lookUp(env, cls, "getDebugMode", "()Z");
    env->DeleteLocalRef(cls);
    // thiz is a local reference that ends when this native call returns, so a global one is needed
    // to use the object later.
    found.object = env->NewGlobalRef(thiz);
    if (!found.object) {
        hotdog::clearJavaException(env);
        jniLog("%s", "Cache AnalyticsCenterJni Failed!");
        return;
    }
    g_analytics = found;
}

}  // extern "C"

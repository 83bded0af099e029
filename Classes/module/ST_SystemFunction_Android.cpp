// The JNI half of SystemFunctionManager and the entry points that the Java side calls.
#include "Classes/module/SystemFunctionManager.h"

#include <jni.h>

#include "Classes/module/JniLog.h"
#include "Classes/module/JniSupport.h"

using hotdog::jniLog;

namespace {

// The Java methods, in the order they are looked up at registration.
enum Method {
    // Each value is an index into both kMethods and Host::methods, so an entry added, removed or
    // moved here needs the same change in kMethods.
    kSendMailByIntent,
    kPopAlertDialog,
    kMakeToast,
    kShowMoreGame,
    kGo2MarketDetail,
    kRating,
    kContactUs,
    kSendEmailAndAssetPic,
    kSendEmailAndFilePic,
    kGetSdCardPath,
    kCheckNetworkAvailable,
    kIsTabletAvailable,
    kDensityScale,
    // Has its own slot although its table entry names the same Java method as kRating, "rating"
    // with no arguments.
    kRateUs,
    kNewsBlast,
    kEndSession,
    kRefreshDCIM,
    kMethodCount
};

// failure is the line init logs when the lookup finds nothing. The signature is a JNI descriptor:
// "(Ljava/lang/String;Ljava/lang/String;)V" takes two strings and returns nothing. The number of
// strings in it must equal the number of texts the wrapper passes, because the VM reads as many
// arguments as the signature declares.
struct MethodEntry {
    const char* name;
    const char* signature;
    const char* failure;
};

const MethodEntry kMethods[kMethodCount] = {
    {"sendMailByIntent", "(Ljava/lang/String;Ljava/lang/String;)V", "get Method SendEmail id Failed!"},
    {"popAlertDialog", "(Ljava/lang/String;)V", "get Method popAlertDialog id Failed!"},
    {"makeToast", "(Ljava/lang/String;)V", "get Method makeToast id Failed!"},
    {"showMoreGame", "()V", "get Method ShowMoreGame id Failed!"},
    {"go2MarketDetail", "(Ljava/lang/String;)V", "get MethodGo2MarketDetail id Failed!"},
    {"rating", "()V", "get MethodRating id Failed!"},
    {"contactUs", "()V", "get MethodContactUs id Failed!"},
    {"sendEmailAndAssetPic", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
     "get MethodSendEmailAndAssetPic id Failed!"},
    {"sendEmailAndFilePic", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
     "get MethodSendEmailAndFilePic id Failed!"},
    {"getSdCardPath", "()Ljava/lang/String;", "get MethodGetSdCardPath id Failed!"},
    {"checkNetworkAvailable", "()Z", "get MethodCheckNetworkAvailable id Failed!"},
    {"isTabletAvailable", "()Z", "get MethodIsTableAvailable id Failed!"},
    {"densityScale", "()F", "get MethodDensityScale id Failed!"},
    {"rating", "()V", "get MethodRateUs id Failed!"},
    {"newsBlast", "()V", "get MethodNewsBlast id Failed!"},
    {"endSession", "()V", "get MethodEndSession id Failed!"},
    {"refreshDCIM", "(Ljava/lang/String;)V", "get MethodRefreshDCIM id Failed!"},
};

// Slashes, not dots, separate the packages, as FindClass requires. Only getDisplayRotation uses
// this class; the other operations go through the registered object.
const char* const kActivityClass = "com/pinewoodgames/android_tinkerfeast/AppActivity";

// Created by getInstance and deleted only by destroy, with no lock around either. A pointer
// obtained before destroy dangles afterwards, so callers should ask getInstance again.
SystemFunctionManager* g_instance = nullptr;

}  // namespace

// Holds what one registration keeps and makes the calls on it. javaObject doubles as the
// registered flag: callable refuses to give an environment while it is null, so a class or a
// partly filled method table left by a failed init is never used for a call.
struct SystemFunctionManager::Host {
    jclass javaClass = nullptr;
    jobject javaObject = nullptr;  // set last: non-null means registration fully succeeded
    jmethodID methods[kMethodCount] = {};

    // Puts the host back in the unregistered state and may be called repeatedly, since the fields
    // are nulled. With a null env the global references cannot be deleted and are just forgotten.
    void release(JNIEnv* env) {
        if (env) {
            if (javaObject) env->DeleteGlobalRef(javaObject);
            if (javaClass) env->DeleteGlobalRef(javaClass);
        }
        javaObject = nullptr;
        javaClass = nullptr;
        for (jmethodID& id : methods) id = nullptr;
    }

    // The calling thread's environment when the Java object is registered; otherwise logs the
    // operation's failure line and gives null.
    JNIEnv* callable(const char* failure) const {
        // The registration is checked first, so an unregistered bridge neither looks for the VM
        // nor attaches the thread.
        JNIEnv* env = javaObject ? hotdog::attachCurrentThread() : nullptr;
        if (!env) jniLog("%s", failure);
        return env;
    }

    // Logs and clears an exception thrown by the Java method, so that the next JNI call is valid.
    static bool threw(JNIEnv* env, const char* operation) {
        if (!hotdog::clearJavaException(env)) return false;
        jniLog("SystemFunctionManager::%s(): the Java method threw", operation);
        return true;
    }

    // Shared path of the operations without arguments. failure is logged when the call cannot be
    // made, operation when Java threw; in neither case does the caller get a result.
    void callVoid(const char* failure, const char* operation, Method method) const {
        JNIEnv* env = callable(failure);
        if (!env) return;
        env->CallVoidMethod(javaObject, methods[method]);
        threw(env, operation);
    }

    // Calls a method taking texts; it is not called when a Java string cannot be made.
    template <size_t N>
    void callWithTexts(const char* failure, const char* operation, Method method,
                       const std::string* const (&texts)[N]) const {
        JNIEnv* env = callable(failure);
        if (!env) return;
        // The frame collects the local references made below. A thread attached from native code
        // has no returning Java call to free them, so they would pile up until it detaches. A
        // failed push leaves an exception pending and no frame to pop.
        if (env->PushLocalFrame(static_cast<jint>(N) + 1) != JNI_OK) {
            threw(env, operation);
            return;
        }
        jvalue args[N];
        bool made = true;
        for (size_t i = 0; i < N; ++i) {
            // newJavaString clears its own exception on failure, so the loop can go on with the
            // next text; made remembers that one was missing.
            args[i].l = hotdog::newJavaString(env, *texts[i]);
            made = made && args[i].l;
        }
        if (made) {
            // The A variant takes its arguments as an array, which lets one template serve one,
            // two or three texts.
            env->CallVoidMethodA(javaObject, methods[method], args);
            threw(env, operation);
        } else {
            jniLog("%s", failure);
        }
        env->PopLocalFrame(nullptr);  // releases the strings made above
    }
};

// The new Host is empty, so until init succeeds operations on the Java object only log and return
// their defaults.
SystemFunctionManager::SystemFunctionManager() : m_host(new Host) {}

// The global references have to be deleted while m_host still exists, and that needs an
// environment, so the destroying thread may be attached here.
SystemFunctionManager::~SystemFunctionManager() { m_host->release(hotdog::attachCurrentThread()); }

SystemFunctionManager* SystemFunctionManager::getInstance() {
    if (!g_instance) g_instance = new SystemFunctionManager();
    return g_instance;
}

void SystemFunctionManager::destroy() {
    delete g_instance;
    g_instance = nullptr;
}

void SystemFunctionManager::setJavaVM(JavaVM* vm) { hotdog::rememberJavaVM(vm); }

JavaVM* SystemFunctionManager::getJavaVM() { return hotdog::rememberedJavaVM(); }

// Registers in steps: VM, class, method table, object. The old references are dropped before the
// new lookups, so a failed second call also ends the earlier registration.
bool SystemFunctionManager::init(JNIEnv* env, jobject javaObject) {
    jniLog("%s", "bool SystemFunctionManager::init(JNIEnv*, jobject)");
    JavaVM* vm = nullptr;
    // Stored before anything else because later calls from any thread obtain their environment
    // through it. If a VM is already remembered, this changes nothing.
    if (env->GetJavaVM(&vm) == JNI_OK) setJavaVM(vm);
    // A second registration (the activity made anew) replaces the first one completely.
    m_host->release(env);

    // A null javaObject must not reach GetObjectClass; it leaves the class null and is reported by
    // the check below.
    jclass localClass = javaObject ? env->GetObjectClass(javaObject) : nullptr;
    // Local references end when the native method returns, so the class is kept by a global one.
    // It also keeps the class loaded, which the method IDs depend on.
    m_host->javaClass = localClass ? static_cast<jclass>(env->NewGlobalRef(localClass)) : nullptr;
    if (localClass) env->DeleteLocalRef(localClass);
    if (!m_host->javaClass) {
        hotdog::clearJavaException(env);
        jniLog("%s", "get STSystemFunction class Failed!");
        return false;
    }
    for (int i = 0; i < kMethodCount; ++i) {
        m_host->methods[i] = env->GetMethodID(m_host->javaClass, kMethods[i].name, kMethods[i].signature);
        if (!m_host->methods[i]) {
            // The lookup left a NoSuchMethodError pending; the caller in Java must not see it.
            env->ExceptionClear();
            jniLog("%s", kMethods[i].failure);
            return false;
        }
    }
    // Setting this is what makes the bridge callable, hence its place after the last method
    // lookup.
    m_host->javaObject = env->NewGlobalRef(javaObject);
    if (!m_host->javaObject) {
        hotdog::clearJavaException(env);
        jniLog("%s", "Cache stSFJava Failed!");
        return false;
    }
    return true;
}

void SystemFunctionManager::sendEmail(const std::string& subject, const std::string& body) {
    // The pointers must stand in the parameter order of the Java method. They refer to the
    // caller's strings, which outlive the call; the array length selects the template's N.
    const std::string* const texts[] = {&subject, &body};
    m_host->callWithTexts("SystemFunctionManager::sendEmail() failed!", "sendEmail", kSendMailByIntent, texts);
}

void SystemFunctionManager::popAlertDialog(const std::string& message) {
    const std::string* const texts[] = {&message};
    m_host->callWithTexts("SystemFunctionManager::popAlertDialog() failed!", "popAlertDialog", kPopAlertDialog, texts);
}

void SystemFunctionManager::makeToast(const std::string& text) {
    const std::string* const texts[] = {&text};
    m_host->callWithTexts("SystemFunctionManager::makeToast() failed!", "makeToast", kMakeToast, texts);
}

void SystemFunctionManager::showMoreGame() {
    m_host->callVoid("SystemFunctionManager::showMoreGame() failed!", "showMoreGame", kShowMoreGame);
}

void SystemFunctionManager::go2MarketDetail(const std::string& packageName) {
    const std::string* const texts[] = {&packageName};
    m_host->callWithTexts("SystemFunctionManager::Go2MarketDetail() failed!", "Go2MarketDetail", kGo2MarketDetail,
                          texts);
}

void SystemFunctionManager::rating() {
    m_host->callVoid("SystemFunctionManager::rating() failed!", "rating", kRating);
}

void SystemFunctionManager::contactUs() {
    m_host->callVoid("SystemFunctionManager::ContactUs() failed!", "ContactUs", kContactUs);
}

void SystemFunctionManager::sendEmailAndAssetPic(const std::string& subject, const std::string& body,
                                                 const std::string& assetPath) {
    const std::string* const texts[] = {&subject, &body, &assetPath};
    m_host->callWithTexts("SystemFunctionManager::sendEmailAndAssetPic() failed!", "sendEmailAndAssetPic",
                          kSendEmailAndAssetPic, texts);
}

void SystemFunctionManager::sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                                const std::string& filePath) {
    const std::string* const texts[] = {&subject, &body, &filePath};
    m_host->callWithTexts("SystemFunctionManager::sendEmailAndFilePic() failed!", "sendEmailAndFilePic",
                          kSendEmailAndFilePic, texts);
}

std::string SystemFunctionManager::getSdCardPath() {
    JNIEnv* env = m_host->callable("SystemFunctionManager::getSdCardPath() failed!");
    if (!env) return std::string();
    auto path = static_cast<jstring>(env->CallObjectMethod(m_host->javaObject, m_host->methods[kGetSdCardPath]));
    // After a throw the returned reference has no meaning, and converting it would make JNI calls
    // with an exception pending, so this check comes first.
    if (Host::threw(env, "getSdCardPath")) return std::string();
    std::string text = hotdog::javaStringToUtf8(env, path);
    // The text has been copied into a native string by now, so the Java one can go.
    if (path) env->DeleteLocalRef(path);
    return text;
}

// No registration, no environment and a throwing Java method all answer true, so true alone does
// not prove that the host was asked.
bool SystemFunctionManager::checkNetworkAvailable() {
    JNIEnv* env = m_host->callable("SystemFunctionManager::checkNetworkAvailable() failed!");
    if (!env) return true;
    jboolean available = env->CallBooleanMethod(m_host->javaObject, m_host->methods[kCheckNetworkAvailable]);
    if (Host::threw(env, "checkNetworkAvailable")) return true;
    return available == JNI_TRUE;
}

bool SystemFunctionManager::isTabletAvailable() {
    JNIEnv* env = m_host->callable("SystemFunctionManager::isTabletAvailable() failed!");
    if (!env) return true;
    jboolean tablet = env->CallBooleanMethod(m_host->javaObject, m_host->methods[kIsTabletAvailable]);
    if (Host::threw(env, "isTabletAvailable")) return true;
    return tablet == JNI_TRUE;
}

float SystemFunctionManager::densityScale() {
    JNIEnv* env = m_host->callable("SystemFunctionManager::densityScale() failed!");
    if (!env) return 0.0f;
    jfloat scale = env->CallFloatMethod(m_host->javaObject, m_host->methods[kDensityScale]);
    // A zero result can therefore mean failure; code that divides by the scale has to check for
    // it.
    if (Host::threw(env, "densityScale")) return 0.0f;
    return scale;
}

void SystemFunctionManager::rateUs() {
    m_host->callVoid("SystemFunctionManager::rateUs() failed!", "rateUs", kRateUs);
}

void SystemFunctionManager::dismissRateUs() {}

void SystemFunctionManager::doNewsBlast() {
    m_host->callVoid("SystemFunctionManager::doNewsBlast() failed!", "doNewsBlast", kNewsBlast);
}

void SystemFunctionManager::endSession() {
    m_host->callVoid("SystemFunctionManager::endSession() failed!", "endSession", kEndSession);
}

void SystemFunctionManager::refreshDCIM(const std::string& path) {
    const std::string* const texts[] = {&path};
    m_host->callWithTexts("SystemFunctionManager::refreshDCIM() failed!", "refreshDCIM", kRefreshDCIM, texts);
}

// Needs only a remembered VM, not a registered object, because the Java method is static and is
// looked up by class name on each call.
int SystemFunctionManager::getDisplayRotation() {
    JNIEnv* env = hotdog::attachCurrentThread();
    if (!env) {
        jniLog("%s", "SystemFunctionManager::getDisplayRotation(): no Java VM");
        return -1;
    }
    jclass activity = env->FindClass(kActivityClass);
    if (!activity) {
        env->ExceptionClear();
        jniLog("SystemFunctionManager::getDisplayRotation(): class %s not found", kActivityClass);
        return -1;
    }
    // Stays -1 unless the call returns normally, so the paths below can share one exit that frees
    // the class reference.
    int rotation = -1;
    jmethodID method = env->GetStaticMethodID(activity, "getDisplayRotation", "()I");
    if (!method) {
        env->ExceptionClear();
        jniLog("%s", "SystemFunctionManager::getDisplayRotation(): method getDisplayRotation not found");
    } else {
        jint value = env->CallStaticIntMethod(activity, method);
        if (!Host::threw(env, "getDisplayRotation")) rotation = value;
    }
    env->DeleteLocalRef(activity);
    return rotation;
}

extern "C" {

// The result of init is not passed on to Java; a failed registration shows only in the log and in
// later calls giving their defaults.
JNIEXPORT void JNICALL Java_com_common_android_jni_STSystemFunction_nativeInit(JNIEnv* env, jobject thiz) {
    jniLog("%s", "Java_com_common_android_jni_STSystemFunction_nativeInit");
    SystemFunctionManager::getInstance()->init(env, thiz);
}

// Deletes the whole instance, global references included; a later nativeInit starts from a fresh
// one.
JNIEXPORT void JNICALL Java_com_common_android_jni_STSystemFunction_nativeDestroy(JNIEnv* env, jobject thiz) {
    SystemFunctionManager::destroy();
}

}  // extern "C"

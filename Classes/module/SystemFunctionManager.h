// SystemFunctionManager: the one place that talks to the host.
//
// DOES: on Android (and in the JVM test library), hold the registered Java object of
// com/common/android/jni/STSystemFunction with its method handles and make one JNI call per
// operation, attaching the calling thread as needed; log a failure line and return a default
// when the Java object is not registered. Elsewhere (the desktop program, the browser page),
// answer the same operations from StandaloneHost.h: alerts, "@host NAME" lines, the pictures
// folder.
// DOES NOT: lock (every call comes from the engine's main thread), or outlive destroy().
//
// Which half is built is chosen at build time: HOTDOG_HOST_JNI selects the JNI half.
#pragma once

#include <memory>
#include <string>

#ifdef HOTDOG_HOST_JNI
#include <jni.h>
#endif

class SystemFunctionManager {
public:
    /// The process-wide instance, made empty (unregistered) on first use.
    static SystemFunctionManager* getInstance();
    /// Deletes the instance; the next getInstance() makes a fresh, unregistered one.
    static void destroy();

#ifdef HOTDOG_HOST_JNI
    /// Registers javaObject: keeps its class, looks up its 17 methods, keeps the object last.
    /// False (logged) at the first failure; the bridge then stays unregistered.
    bool init(JNIEnv* env, jobject javaObject);
    /// Remembers the Java VM that per-call attachment uses (also taken from init's JNIEnv).
    static void setJavaVM(JavaVM* vm);
    /// The Java VM remembered so far, or null.
    static JavaVM* getJavaVM();
#endif

    /// Java sendMailByIntent(subject, body).
    void sendEmail(const std::string& subject, const std::string& body);
    /// Java popAlertDialog(message): a native alert showing the text.
    void popAlertDialog(const std::string& message);
    /// Java makeToast(text).
    void makeToast(const std::string& text);
    /// Java showMoreGame().
    void showMoreGame();
    /// Java go2MarketDetail(packageName).
    void go2MarketDetail(const std::string& packageName);
    /// Java rating().
    void rating();
    /// Java contactUs().
    void contactUs();
    /// Java sendEmailAndAssetPic(subject, body, assetPath).
    void sendEmailAndAssetPic(const std::string& subject, const std::string& body, const std::string& assetPath);
    /// Java sendEmailAndFilePic(subject, body, filePath).
    void sendEmailAndFilePic(const std::string& subject, const std::string& body, const std::string& filePath);
    /// Java getSdCardPath(): the external-storage folder; empty when unknown.
    std::string getSdCardPath();
    /// Java checkNetworkAvailable(); true when the host cannot be asked.
    bool checkNetworkAvailable();
    /// Java isTabletAvailable(); true when the host cannot be asked.
    bool isTabletAvailable();
    /// Java densityScale(); 0 when the host cannot be asked.
    float densityScale();
    /// Java rating() through the rate-us handle.
    void rateUs();
    /// Does nothing: there is no rate-us prompt to dismiss.
    void dismissRateUs();
    /// Java newsBlast().
    void doNewsBlast();
    /// Java endSession() of the system-function object.
    void endSession();
    /// Java refreshDCIM(path): the device's picture index picks up the file.
    void refreshDCIM(const std::string& path);
    /// The static getDisplayRotation() of the activity class; −1 when it cannot be called.
    int getDisplayRotation();

    /// What the host half keeps (Java references on Android, nothing on the desktop).
    struct Host;

private:
    SystemFunctionManager();
    ~SystemFunctionManager();
    SystemFunctionManager(const SystemFunctionManager&) = delete;
    SystemFunctionManager& operator=(const SystemFunctionManager&) = delete;

    std::unique_ptr<Host> m_host;
};

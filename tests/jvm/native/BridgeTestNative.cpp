// Native side of the JVM bridge test: entry points of hotdog.jvmtest.Native that let the Java
// test drive the real bridge (registration entry points, facade, manager) and read its logs.
#include <jni.h>
#include <sys/stat.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Classes/module/Analytics.h"
#include "Classes/module/AlbumFile.h"
#include "Classes/module/CFSystemFunction.h"
#include "Classes/module/JniLog.h"
#include "Classes/module/JniSupport.h"
#include "Classes/module/SystemFunctionManager.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"

extern "C" {
// The bridge's own entry points, declared by hand so that the test can call them as plain
// functions. The names must match the definitions exactly: with C linkage the linker goes by name
// alone and does not compare parameters.
JNIEXPORT void JNICALL Java_com_common_android_jni_STSystemFunction_nativeInit(JNIEnv*, jobject);
JNIEXPORT void JNICALL Java_com_common_android_jni_STSystemFunction_nativeDestroy(JNIEnv*, jobject);
JNIEXPORT void JNICALL Java_com_common_android_analyticscenter_AnalyticsCenterJni_nativeInit(JNIEnv*, jobject);
}

namespace {

// Guards g_log, which the observers fill from whichever thread logs while takeLog empties it.
std::mutex g_logMutex;
std::vector<std::string> g_log;

void keep(const std::string& line) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_log.push_back(line);
}

// What pinnedClock returns; pinClock sets it.
int64_t g_pinnedMilliseconds = 0;
int64_t pinnedClock() { return g_pinnedMilliseconds; }

// Real UTF-8 both ways (the VM's own "UTF" calls use a modified form that splits emoji).
std::string text(JNIEnv* env, jstring s) { return hotdog::javaStringToUtf8(env, s); }

// Left half red, right half blue, so that a decoder can tell the picture is the one we wrote.
engine::Image* makeTestImage(int width, int height) {
    // The caller owns the image and must release it. With a width or height of 0 or less no pixels
    // are set, so the save can be tried with an empty picture.
    auto* image = new engine::Image();
    if (width > 0 && height > 0) {
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Four bytes a pixel, row after row without padding: in a picture 4 wide, x 1, y 2
                // starts at byte (2 × 4 + 1) × 4 = 36. The cast comes first so that the product is
                // not computed in int.
                uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
                // An odd width gives the middle column to the blue half: of 5 columns, 0 and 1 are
                // red. A width of 1 is all blue.
                bool left = x < width / 2;
                p[0] = left ? 230 : 20;
                p[1] = 20;
                p[2] = left ? 20 : 230;
                p[3] = 255;
            }
        }
        image->initWithRawData(rgba.data(), width, height);
    }
    return image;
}

// Runs one void operation by name: "facade.X" through CFSystemFunction, "manager.X" through
// SystemFunctionManager.
void runOperation(const std::string& op, const std::string& a, const std::string& b, const std::string& c) {
    // A new facade for each operation, so nothing stored in the facade object itself carries over
    // to the next one.
    CFSystemFunction facade;
    SystemFunctionManager* manager = SystemFunctionManager::getInstance();
    // Arguments an operation does not take are ignored. An unknown name throws nothing; it only
    // leaves a line in the engine's log, which the Java side sees through takeLog.
    if (op == "facade.sendEmail") facade.sendEmail(a, b);
    else if (op == "facade.popAlertDialog") facade.popAlertDialog(a);
    else if (op == "facade.makeToast") facade.makeToast(a);
    else if (op == "facade.showMoreGame") facade.showMoreGame();
    else if (op == "facade.showPrivacy") facade.showPrivacy();
    else if (op == "facade.showNewsBlast0") facade.showNewsBlast(NewsBlastModeDefault);
    else if (op == "facade.showNewsBlast1") facade.showNewsBlast(static_cast<NewsBlastMode>(1));
    else if (op == "facade.endAnalytics") facade.endAnalytics();
    else if (op == "facade.refreshDCIM") facade.refreshDCIM(a);
    else if (op == "facade.rating") facade.rating();
    else if (op == "facade.go2MarketDetail") facade.go2MarketDetail(a);
    else if (op == "facade.contactUs") facade.contactUs();
    else if (op == "facade.sendEmailAndAssetPic") facade.sendEmailAndAssetPic(a, b, c);
    else if (op == "facade.sendEmailAndFilePic") facade.sendEmailAndFilePic(a, b, c);
    else if (op == "facade.rateUs") facade.rateUs();
    else if (op == "manager.makeToast") manager->makeToast(a);
    else if (op == "manager.dismissRateUs") manager->dismissRateUs();
    else if (op == "manager.endSession") manager->endSession();
    else if (op == "analytics.endSession") Analytics::getInstance()->endSession();
    else engine::log("BridgeTestNative: unknown operation %s", op.c_str());
}

}  // namespace

extern "C" {

// The library is loaded once per test run; the bridge learns the VM only through nativeInit.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*) {
    // Set while the library loads, before Java can call any function below, so that lines logged
    // during registration are kept too. The prefixes let the test tell the two logs apart.
    hotdog::setJniLogObserver([](const std::string& line) { keep("jni: " + line); });
    engine::setLogObserver([](const std::string& line) { keep("engine: " + line); });
    return JNI_VERSION_1_6;
}

// The test's object goes in as the receiver that the VM would pass for an instance method; the
// jclass of this static method is not forwarded.
JNIEXPORT void JNICALL Java_hotdog_jvmtest_Native_register(JNIEnv* env, jclass, jobject object) {
    Java_com_common_android_jni_STSystemFunction_nativeInit(env, object);
}

JNIEXPORT void JNICALL Java_hotdog_jvmtest_Native_registerAnalytics(JNIEnv* env, jclass, jobject object) {
    Java_com_common_android_analyticscenter_AnalyticsCenterJni_nativeInit(env, object);
}

JNIEXPORT void JNICALL Java_hotdog_jvmtest_Native_call(JNIEnv* env, jclass, jstring op, jstring a, jstring b,
                                                      jstring c) {
    runOperation(text(env, op), text(env, a), text(env, b), text(env, c));
}

JNIEXPORT void JNICALL Java_hotdog_jvmtest_Native_callFromNewThread(JNIEnv* env, jclass, jstring op, jstring a) {
    // Converted before the thread starts, because a JNIEnv and its local references are valid only
    // on the thread they belong to.
    std::string name = text(env, op), arg = text(env, a);
    // The new thread is not attached to the VM, so the operation gets no JNIEnv from here. The
    // captures by reference hold because join returns before name and arg go.
    std::thread worker([&] { runOperation(name, arg, "", ""); });
    // Waiting makes the call synchronous: what the operation logged on the worker is in g_log when
    // Java goes on.
    worker.join();
}

JNIEXPORT jstring JNICALL Java_hotdog_jvmtest_Native_sdCardPath(JNIEnv* env, jclass) {
    std::string path = CFSystemFunction().getSDCardPath();
    return hotdog::newJavaString(env, path);
}

JNIEXPORT jboolean JNICALL Java_hotdog_jvmtest_Native_networkAvailable(JNIEnv*, jclass) {
    return CFSystemFunction().checkNetworkAvailable() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_hotdog_jvmtest_Native_tablet(JNIEnv*, jclass) {
    return CFSystemFunction().isTablet() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jfloat JNICALL Java_hotdog_jvmtest_Native_densityScale(JNIEnv*, jclass) {
    return CFSystemFunction().densityScale();
}

JNIEXPORT jint JNICALL Java_hotdog_jvmtest_Native_displayRotation(JNIEnv*, jclass) {
    return SystemFunctionManager::getInstance()->getDisplayRotation();
}

JNIEXPORT jobjectArray JNICALL Java_hotdog_jvmtest_Native_takeLog(JNIEnv* env, jclass) {
    std::vector<std::string> lines;
    {
        // The lock covers only the swap, which also empties g_log so that each line is handed out
        // once. A line logged during the conversion below can then still take this non-recursive
        // mutex, and waits for the next call.
        std::lock_guard<std::mutex> lock(g_logMutex);
        lines.swap(g_log);
    }
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray out = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass, nullptr);
    for (size_t i = 0; i < lines.size(); ++i) {
        jstring s = hotdog::newJavaString(env, lines[i]);
        env->SetObjectArrayElement(out, static_cast<jsize>(i), s);
        // The array keeps its own reference; dropping the local one each turn stops a long log
        // from filling the local reference table.
        env->DeleteLocalRef(s);
    }
    return out;
}

// Saves a test picture through the facade. Returns how the callback answered: 1 true, 0 false,
// −1 not called, −2 called more than once.
JNIEXPORT jint JNICALL Java_hotdog_jvmtest_Native_saveToAlbum(JNIEnv* env, jclass, jint width, jint height,
                                                             jstring album) {
    engine::Image* image = makeTestImage(width, height);
    // A list instead of a flag, so that a second answer can be told from the first. It counts only
    // the answers that came before saveToAlbum returned.
    std::vector<bool> answers;
    CFSystemFunction().saveToAlbum(image, [&](bool ok) { answers.push_back(ok); }, text(env, album));
    // Gives up the reference held since makeTestImage.
    image->release();
    if (answers.empty()) return -1;
    if (answers.size() > 1) return -2;
    return answers[0] ? 1 : 0;
}

JNIEXPORT void JNICALL Java_hotdog_jvmtest_Native_pinClock(JNIEnv*, jclass, jlong milliseconds) {
    // Stored before the clock is installed, so that pinnedClock does not answer with an older
    // value. Zero takes the pinned clock away again, so the time 0 itself cannot be pinned.
    g_pinnedMilliseconds = milliseconds;
    hotdog::setAlbumClock(milliseconds ? pinnedClock : nullptr);
}

JNIEXPORT jint JNICALL Java_hotdog_jvmtest_Native_setUmask(JNIEnv*, jclass, jint mask) {
    // The mask belongs to the whole process. The old one is returned, so that the test can put it
    // back with a second call.
    return static_cast<jint>(::umask(static_cast<mode_t>(mask)));
}

JNIEXPORT void JNICALL Java_hotdog_jvmtest_Native_destroyBridge(JNIEnv* env, jclass, jobject object) {
    Java_com_common_android_jni_STSystemFunction_nativeDestroy(env, object);
}

}  // extern "C"

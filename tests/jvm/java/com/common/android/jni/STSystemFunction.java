package com.common.android.jni;

import java.util.ArrayList;
import java.util.List;

/**
 * Plays the host activity's system-function object: records every call that reaches it as
 * "method(arg1|arg2|...)" and answers queries with values the test sets.
 */
public class STSystemFunction {
    public static final List<String> calls = new ArrayList<>();
    public static volatile String lastThreadName = "";

    public static String sdCardPath = "";
    public static boolean networkAvailable = false;
    public static boolean tablet = false;
    public static float density = 0f;
    /** The next call that reaches this object throws (once). */
    public static boolean throwNext = false;

    public native void nativeInit();
    public native void nativeDestroy();

    /** Registers this object with the native side, as the activity does at start-up. */
    public void register() { nativeInit(); }
    /** Drops the native side's bridge, as the activity does when it is destroyed. */
    public void unregister() { nativeDestroy(); }

    public static synchronized void record(String method, String... args) {
        lastThreadName = Thread.currentThread().getName();
        calls.add(method + "(" + String.join("|", args) + ")");
        if (throwNext) {
            throwNext = false;
            throw new IllegalStateException("thrown on purpose by " + method);
        }
    }

    public static synchronized List<String> takeCalls() {
        List<String> out = new ArrayList<>(calls);
        calls.clear();
        return out;
    }

    public void sendMailByIntent(String subject, String body) { record("sendMailByIntent", subject, body); }
    public void popAlertDialog(String message) { record("popAlertDialog", message); }
    public void makeToast(String text) { record("makeToast", text); }
    public void showMoreGame() { record("showMoreGame"); }
    public void go2MarketDetail(String packageName) { record("go2MarketDetail", packageName); }
    public void rating() { record("rating"); }
    public void contactUs() { record("contactUs"); }
    public void sendEmailAndAssetPic(String subject, String body, String asset) {
        record("sendEmailAndAssetPic", subject, body, asset);
    }
    public void sendEmailAndFilePic(String subject, String body, String file) {
        record("sendEmailAndFilePic", subject, body, file);
    }
    public String getSdCardPath() { record("getSdCardPath"); return sdCardPath; }
    public boolean checkNetworkAvailable() { record("checkNetworkAvailable"); return networkAvailable; }
    public boolean isTabletAvailable() { record("isTabletAvailable"); return tablet; }
    public float densityScale() { record("densityScale"); return density; }
    public void newsBlast() { record("newsBlast"); }
    public void endSession() { record("endSession"); }
    public void refreshDCIM(String path) { record("refreshDCIM", path); }
}

package com.common.android.analyticscenter;

import java.util.HashMap;

import com.common.android.jni.STSystemFunction;

/** Plays the host's analytics object; its calls are recorded with the prefix "analytics.". */
public class AnalyticsCenterJni {
    public native void nativeInit();

    public void register() { nativeInit(); }

    public void endSession() { STSystemFunction.record("analytics.endSession"); }
    public void sendEvent(String event, String value) { STSystemFunction.record("analytics.sendEvent", event, value); }
    public void sendEvent(String event, HashMap<String, String> values) { STSystemFunction.record("analytics.sendEvent", event); }
    public void sendEvent(String event, String a, String b, long time) { STSystemFunction.record("analytics.sendEvent", event, a, b); }
    public void sendScreenEvent(String screen) { STSystemFunction.record("analytics.sendScreenEvent", screen); }
    public void setDebugMode(boolean debug) { STSystemFunction.record("analytics.setDebugMode"); }
    public boolean getDebugMode() { STSystemFunction.record("analytics.getDebugMode"); return false; }
}

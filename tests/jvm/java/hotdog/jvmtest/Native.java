package hotdog.jvmtest;

/** Native test entry points (tests/jvm/native) that drive the real bridge. */
final class Native {
    static { System.loadLibrary("hotdog_jvm_bridge_test"); }

    private Native() {}

    /** Calls the system-function registration entry point with any object. */
    static native void register(Object object);
    /** Calls the analytics registration entry point with any object. */
    static native void registerAnalytics(Object object);
    /** Calls the system-function destroy entry point. */
    static native void destroyBridge(Object object);
    /** Runs "facade.X", "manager.X" or "analytics.endSession" with up to three texts. */
    static native void call(String op, String a, String b, String c);
    /** Like call, from a new native thread that the VM does not know yet. */
    static native void callFromNewThread(String op, String a);
    static native String sdCardPath();
    static native boolean networkAvailable();
    static native boolean tablet();
    static native float densityScale();
    static native int displayRotation();
    /** The bridge's log lines since the last call, "jni: LINE" or "engine: LINE". */
    static native String[] takeLog();
    /** Saves a width × height test picture; 1 true, 0 false, −1 no callback, −2 several. */
    static native int saveToAlbum(int width, int height, String album);
    /** Pins the clock that names album copies; 0 restores the wall clock. */
    static native void pinClock(long milliseconds);
    /** Sets the process umask, returning the previous one. */
    static native int setUmask(int mask);
}

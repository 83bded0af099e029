package com.pinewoodgames.android_tinkerfeast;

/** Plays the host activity: only the static rotation query that the native side calls. */
public class AppActivity {
    public static int rotation = 0;

    public static int getDisplayRotation() { return rotation; }
}

// Analytics: the end of the analytics session.
//
// DOES: on Android, call endSession() of the registered
// com/common/android/analyticscenter/AnalyticsCenterJni object; on the desktop, print
// "@host endSession".
// DOES NOT: send events (the game sends none).
#pragma once

class Analytics {
public:
    /// The process-wide instance; never freed.
    static Analytics* getInstance();
    /// Ends the analytics session; nothing happens when no analytics object is registered.
    void endSession();

private:
    Analytics() = default;
};

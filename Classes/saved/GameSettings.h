// GameSettings: the two values of the game that outlive a run, kept in the engine's settings
// store.
//
// DOES: read and write "sound" (true: sound switched off; absent reads as on) and "fileNumb"
// (the highest favourite number handed out so far; absent reads as 0); flush the store after
// every write, so that a value the child changed survives however the program ends.
// DOES NOT: cache anything (every read asks the store) or notify screens of changes.
#pragma once

class GameSettings {
public:
    /// True when the player switched sound off ("sound"; false when never written).
    static bool isSoundOff();
    /// Stores the sound switch under "sound" and flushes the store.
    static void setSoundOff(bool off);

    /// The highest favourite number handed out so far ("fileNumb"; 0 when never written).
    static int getFileNumb();
    /// Stores number under "fileNumb" and flushes the store; false when the flush failed
    /// (the value is then not known to be on disk).
    static bool setFileNumb(int number);
};

// DataManager: the facts of the current game that one screen hands to the next (which hot dog,
// how the grill was entered, plate and background, the capture numbers, a few dialog flags),
// and what the run has done so far (the numbers of the next captures, whether the loading
// picture was shown).
//
// DOES: keep plain values in memory for the life of the process, starting at 0 / false, and
// start them afresh when the application launches (a launch starts a run: on a phone the
// process may outlive its window and be launched again).
// DOES NOT: validate, notify, or persist anything (the two persistent values live in the
// settings store under "sound" and "fileNumb").
#pragma once

/// The process-wide game state; one instance, created on first use and never destroyed.
class DataManager {
public:
    /// The one instance; the caller never deletes it.
    static DataManager* getInstance();

    /// Every value back to its start (0 / false): the launch of a new run.
    void startRun() { *this = DataManager(); }

    /// Records the plate index; x and y are accepted for the callers' sake and not kept.
    void setPlate(int index, float x, float y);
    /// Index of the plate the dish lies on.
    int getPlateIndex() const { return _plateIndex; }

    /// Records which background picture the result screen draws.
    void setBgIndex(int index) { _bgIndex = index; }
    int getBgIndex() const { return _bgIndex; }

    /// Records the chosen kind of hot dog, 0 to 5.
    void setHotdogIndex(int index) { _hotdogIndex = index; }
    int getHotdogIndex() const { return _hotdogIndex; }

    /// Number of the dish capture the result screen is to show.
    void setImageNum(int number) { _imageNum = number; }
    int getImageNum() const { return _imageNum; }

    /// Number of the extras capture the result screen is to show.
    void setExtrasNum(int number) { _extrasNum = number; }
    int getExtrasNum() const { return _extrasNum; }

    /// True: the grill was entered forward from the chooser; false: pushed from decoration.
    void setIsBake(bool value) { _isBake = value; }
    bool getIsBake() const { return _isBake; }

    /// True: gallery cells show no delete marks; false: the gallery is in delete mode.
    void setIsEdit(bool value) { _isEdit = value; }
    bool getIsEdit() const { return _isEdit; }

    /// True while none of the decoration and result dialogs is open.
    void setIsHadPop(bool value) { _isHadPop = value; }
    bool getIsHadPop() const { return _isHadPop; }

    /// False while a screen is paused behind an open dialog and must be resumed on "no".
    void setIsResum(bool value) { _isResum = value; }
    bool getIsResum() const { return _isResum; }

    /// True when the current dish carries extras, so an extras capture is written and shown.
    void setIsHadExtras(bool value) { _isHadExtras = value; }
    bool getIsHadExtras() const { return _isHadExtras; }

    /// The number of the run's next dish capture, then of its next extras capture: 0, 1, 2, …
    /// through the run, so that every capture of a run has a file name of its own.
    int takeDishCaptureNumber() { return _nextDishCapture++; }
    int takeExtrasCaptureNumber() { return _nextExtrasCapture++; }

    /// True once the home screen's loading picture has shown in this run.
    void setIsLoadingShown(bool value) { _isLoadingShown = value; }
    bool getIsLoadingShown() const { return _isLoadingShown; }

private:
    DataManager() = default;

    int _plateIndex = 0;
    int _bgIndex = 0;
    int _hotdogIndex = 0;
    int _imageNum = 0;
    int _extrasNum = 0;
    bool _isBake = false;
    bool _isEdit = false;
    bool _isHadPop = false;
    bool _isResum = false;
    bool _isHadExtras = false;
    int _nextDishCapture = 0;
    int _nextExtrasCapture = 0;
    bool _isLoadingShown = false;
};

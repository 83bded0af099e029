/*
 * Static accessors over the engine's settings store, where each getter and its setter meet through
 * a shared key constant.
 */
#include "Classes/saved/GameSettings.h"

#include "engine/storage/SettingsStore.h"

namespace {
// Renaming this key would orphan stored choices, and sound would read as on again.
const char* const kSoundKey = "sound";
const char* const kFileNumbKey = "fileNumb";
}  // namespace

bool GameSettings::isSoundOff() { return engine::SettingsStore::getInstance()->getBoolForKey(kSoundKey, false); }

void GameSettings::setSoundOff(bool off) {
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    store->setBoolForKey(kSoundKey, off);
    store->flush();
}

int GameSettings::getFileNumb() { return engine::SettingsStore::getInstance()->getIntegerForKey(kFileNumbKey, 0); }

// Overwrites without comparing, so a smaller number lowers the stored one; keepFileNumbAtLeast
// compares before it calls.
bool GameSettings::setFileNumb(int number) {
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    store->setIntegerForKey(kFileNumbKey, number);
    return store->flush();
}

// The game state's starting values and the two settings that outlive a run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "Classes/saved/DataManager.h"
#include "Classes/saved/GameSettings.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "game/GameHost.h"

namespace {

// Every launch starts a run: whatever an earlier run in the same process left (a phone keeps the
// process when its window goes), every value starts at 0 or false again.
TEST(DataManager, EveryLaunchStartsAtZeroAndFalse) {
    DataManager* state = DataManager::getInstance();
    EXPECT_EQ(state, DataManager::getInstance());
    state->setPlate(4, 12.f, 34.f);
    EXPECT_EQ(state->getPlateIndex(), 4);
    state->setBgIndex(3);
    state->setHotdogIndex(5);
    state->setImageNum(6);
    state->setExtrasNum(2);
    state->setIsBake(true);
    state->setIsEdit(true);
    state->setIsHadPop(true);
    state->setIsResum(true);
    state->setIsHadExtras(true);
    state->setIsLoadingShown(true);
    state->takeDishCaptureNumber();
    state->takeExtrasCaptureNumber();

    GameHost host;
    ASSERT_TRUE(host.started());
    EXPECT_EQ(state->getPlateIndex(), 0);
    EXPECT_EQ(state->getBgIndex(), 0);
    EXPECT_EQ(state->getHotdogIndex(), 0);
    EXPECT_EQ(state->getImageNum(), 0);
    EXPECT_EQ(state->getExtrasNum(), 0);
    EXPECT_FALSE(state->getIsBake());
    EXPECT_FALSE(state->getIsEdit());
    EXPECT_FALSE(state->getIsHadPop());
    EXPECT_FALSE(state->getIsResum());
    EXPECT_FALSE(state->getIsHadExtras());
    EXPECT_EQ(state->takeDishCaptureNumber(), 0);
    EXPECT_EQ(state->takeExtrasCaptureNumber(), 0);
}

TEST(GameSettings, AFirstRunHasSoundOnAndNoFavourites) {
    GameHost host;
    ASSERT_TRUE(host.started());
    EXPECT_FALSE(GameSettings::isSoundOff());
    EXPECT_EQ(GameSettings::getFileNumb(), 0);
}

// A value the game set must be on disk even when the process ends without closing the store
// (the home screen's exit ends the process at once; a crash or a kill does the same).
TEST(GameSettings, EverySetIsOnDiskAtOnce) {
    char tmpl[] = "/tmp/hotdog-settings-XXXXXX";
    std::string data = mkdtemp(tmpl);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::FileUtils::setWritablePath(data);
        GameSettings::setFileNumb(7);
        GameSettings::setSoundOff(true);
        std::_Exit(0);  // no destructors: only what was flushed survives
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    GameHost::Options options;
    options.dataDir = data;
    {
        GameHost host(options);
        ASSERT_TRUE(host.started());
        EXPECT_EQ(GameSettings::getFileNumb(), 7);
        EXPECT_TRUE(GameSettings::isSoundOff());
        EXPECT_TRUE(host.settings()->getBoolForKey("sound"));
    }
    std::filesystem::remove_all(data);
}

}  // namespace

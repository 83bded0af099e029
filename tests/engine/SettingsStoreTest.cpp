// The settings store: defaults, persistence, crash safety and recovery from a broken file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "tests/engine/MediaTestSupport.h"

namespace {

using engine::SettingsStore;

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { SettingsStore::setDatabasePath(dbPath); }
    void TearDown() override {
        SettingsStore::destroyInstance();
        SettingsStore::setDatabasePath("");
    }
    SettingsStore* reopen() {
        SettingsStore::destroyInstance();
        return SettingsStore::getInstance();
    }
    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename());
        return names;
    }

    mediatest::TempDir dir;
    std::string dbPath = dir / "settings.sqlite";
};

TEST_F(SettingsStoreTest, AbsentKeysReadAsTheirDefaultsAndFlushedValuesComeBackSorted) {
    SettingsStore* store = SettingsStore::getInstance();
    EXPECT_FALSE(store->getBoolForKey("sound"));
    EXPECT_TRUE(store->getBoolForKey("sound", true));
    EXPECT_EQ(store->getIntegerForKey("fileNumb"), 0);
    EXPECT_EQ(store->getIntegerForKey("fileNumb", 7), 7);
    EXPECT_TRUE(store->allValues().empty());

    store->setBoolForKey("sound", true);
    store->setIntegerForKey("fileNumb", 3);
    store->setIntegerForKey("Zed", -2147483647 - 1);
    store->setIntegerForKey("a key; DROP TABLE settings; --", 42);  // keys are data, never SQL
    store->setIntegerForKey("fileNumb", 4);                        // the last set wins
    EXPECT_EQ(store->getIntegerForKey("fileNumb"), 4) << "a set is visible before the flush";
    EXPECT_TRUE(store->flush());

    store = reopen();
    EXPECT_TRUE(store->getBoolForKey("sound"));
    EXPECT_EQ(store->getIntegerForKey("fileNumb", 9), 4);
    EXPECT_EQ(store->getIntegerForKey("Zed"), -2147483647 - 1);
    using KV = std::pair<std::string, std::string>;
    EXPECT_EQ(store->allValues(), (std::vector<KV>{{"Zed", "-2147483648"},
                                                   {"a key; DROP TABLE settings; --", "42"},
                                                   {"fileNumb", "4"},
                                                   {"sound", "true"}}));

    // A key may change kind; the listing follows the last set.
    store->setBoolForKey("fileNumb", false);
    store->flush();
    store = reopen();
    EXPECT_EQ(store->allValues()[2], KV("fileNumb", "false"));
    EXPECT_EQ(store->getIntegerForKey("fileNumb", 5), 0);
}

// A child process sets and flushes increasing values and reports each one after its flush
// returned; it is killed with SIGKILL at a random moment. Every value it reported must be
// there afterwards, the file must open cleanly, and the two keys of one flush must agree.
TEST_F(SettingsStoreTest, FlushedValuesSurviveSigkillAtAnyMoment) {
    const unsigned seed = mediatest::killSeed();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int expectedAtLeast = 0;
    mediatest::LogCapture logs;
    for (int round = 0; round < 6; ++round) {
        SettingsStore::destroyInstance();  // the child must not inherit an open connection
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SettingsStore* store = SettingsStore::getInstance();
            for (int i = store->getIntegerForKey("fileNumb") + 1; i < 1000000; ++i) {
                store->setIntegerForKey("fileNumb", i);
                store->setBoolForKey("sound", i % 2 == 1);
                if (!store->flush()) _exit(3);
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
            }
            _exit(0);
        }
        close(fds[1]);
        int value = 0;
        ASSERT_EQ(read(fds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value))
            << "the child wrote nothing";
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 80000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself, status " << status;
        int next;
        while (read(fds[0], &next, sizeof next) == static_cast<ssize_t>(sizeof next)) value = next;
        close(fds[0]);

        SettingsStore* store = reopen();
        int stored = store->getIntegerForKey("fileNumb");
        EXPECT_GE(stored, value) << "round " << round;
        EXPECT_GE(value, expectedAtLeast);
        EXPECT_EQ(store->getBoolForKey("sound"), stored % 2 == 1) << "one flush was half applied";
        expectedAtLeast = stored;
    }
    for (const auto& line : logs.lines) ADD_FAILURE() << "unexpected log line: " << line;
    for (const auto& name : filesInFolder()) EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
}

struct Corruption {
    const char* name;
    void (*damage)(const std::string& path);
};

void PrintTo(const Corruption& c, std::ostream* os) { *os << c.name; }

void overwriteWithNoise(const std::string& path) {
    std::mt19937 random(7);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < 8192; ++i) out.put(static_cast<char>(random()));
}

void overwriteSecondHalfOfFirstPage(const std::string& path) {
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(100);  // past the file header: the schema page's b-tree header and cells
    for (int i = 0; i < 4000; ++i) f.put('\x5a');
}

void writeShortText(const std::string& path) { std::ofstream(path) << "fileNumb=3\n"; }

class SettingsStoreCorruptionTest : public SettingsStoreTest, public ::testing::WithParamInterface<Corruption> {};

TEST_P(SettingsStoreCorruptionTest, BrokenFileIsMovedAsideWithALogLineAndDefaultsAreUsed) {
    SettingsStore* store = SettingsStore::getInstance();
    store->setIntegerForKey("fileNumb", 12);
    store->setBoolForKey("sound", true);
    store->flush();
    SettingsStore::destroyInstance();
    GetParam().damage(dbPath);
    std::ifstream damagedFile(dbPath, std::ios::binary);
    std::string damaged((std::istreambuf_iterator<char>(damagedFile)), {});

    mediatest::LogCapture logs;
    store = SettingsStore::getInstance();
    EXPECT_TRUE(logs.has({"corrupt", dbPath})) << "no log line about the broken file";
    EXPECT_EQ(store->getIntegerForKey("fileNumb"), 0);
    EXPECT_FALSE(store->getBoolForKey("sound"));

    std::string aside;
    for (const auto& name : filesInFolder()) {
        if (name.rfind("settings.sqlite.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos) aside = name;
    }
    ASSERT_FALSE(aside.empty()) << "the broken file was not kept";
    std::ifstream keptFile(dir / aside, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(keptFile)), {}), damaged);

    // The new file works as usual.
    store->setIntegerForKey("fileNumb", 5);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(reopen()->getIntegerForKey("fileNumb"), 5);
}

INSTANTIATE_TEST_SUITE_P(Damage, SettingsStoreCorruptionTest,
                         ::testing::Values(Corruption{"Noise", overwriteWithNoise},
                                           Corruption{"DamagedPage", overwriteSecondHalfOfFirstPage},
                                           Corruption{"ShortText", writeShortText}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, UnwritableLocationKeepsSettingsInMemoryWithoutMovingAnything) {
    SettingsStore::setDatabasePath(dir / "no-such-folder/settings.sqlite");
    mediatest::LogCapture logs;
    SettingsStore* store = SettingsStore::getInstance();
    EXPECT_TRUE(logs.has({"cannot open", "no-such-folder"}));
    store->setIntegerForKey("fileNumb", 2);
    EXPECT_EQ(store->getIntegerForKey("fileNumb"), 2);
    EXPECT_FALSE(logs.has({"corrupt"}));
}

TEST_F(SettingsStoreTest, DefaultFileIsInTheWritableFolder) {
    SettingsStore::setDatabasePath("");
    engine::FileUtils::setWritablePath(dir.path());
    EXPECT_EQ(SettingsStore::getDatabasePath(), dir.path() + "/settings.sqlite");
    SettingsStore::getInstance()->setBoolForKey("sound", true);
    SettingsStore::getInstance()->flush();
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "settings.sqlite"));
    engine::FileUtils::setWritablePath("");
}

}  // namespace

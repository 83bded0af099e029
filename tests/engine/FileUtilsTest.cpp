// File utilities: the writable folder, asset look-up with its cache, atomic writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "engine/storage/FileUtils.h"
#include "tests/engine/MediaTestSupport.h"

namespace {

using engine::FileUtils;

// Drives the FileUtils singleton against real files in a temporary folder that is new for each
// test, and judges it by return values, log text and what is left on disk. Two kinds of state
// matter: the instance with its look-up cache, and the static folder settings, which survive the
// instance. Tests that use relative names set a folder first, and TearDown resets both kinds. The
// last test forks a writer process and kills it to see what a reader then finds.
class FileUtilsTest : public ::testing::Test {
protected:
    // Destroying the instance is not enough: the folder settings outlive it and would point the
    // next test at this test's folder.
    void TearDown() override {
        FileUtils::destroyInstance();
        FileUtils::setWritablePath("");
        FileUtils::setAssetRoot("");
    }
    // Parent folders come first because ofstream does not create them. The stream is a temporary,
    // so the content is flushed and closed before the method returns.
    void makeFile(const std::string& path, const std::string& content) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    // Directory iteration has no defined order, so the names are sorted to compare with a fixed
    // list.
    std::vector<std::string> namesIn(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    mediatest::TempDir dir;
};

TEST_F(FileUtilsTest, WritableFolderIsMadeAbsoluteEndsInASlashAndIsCreated) {
    // The first path gains a slash and needs two new levels; the second already ends in one, which
    // must not be doubled, and its folder exists from the first round.
    for (const char* given : {"given/deep", "given/"}) {
        FileUtils::setWritablePath(dir / given);
        std::string path = FileUtils::getInstance()->getWritablePath();
        std::string expected = dir / given;
        if (expected.back() != '/') expected += '/';
        EXPECT_EQ(path, expected);
        EXPECT_TRUE(std::filesystem::is_directory(path)) << given;
    }
}

TEST_F(FileUtilsTest, AssetLookUpIsCachedUntilPurgedAndFolderSettingsOutliveTheInstance) {
    FileUtils::setAssetRoot(dir / "assets");
    FileUtils::setWritablePath(dir / "data");
    std::string sound = dir / "assets/Audios/add.mp3";
    makeFile(sound, "x");

    FileUtils* files = FileUtils::getInstance();
    EXPECT_EQ(files->fullPathForFilename("Audios/add.mp3"), sound);
    EXPECT_EQ(files->fullPathForFilename("/etc/hostname"), "/etc/hostname") << "absolute paths pass through";
    EXPECT_EQ(files->fullPathForFilename("Audios/none.mp3"), "");
    // Resolved plainly, this path leads back to the existing add.mp3, so the empty result comes
    // from refusing the climb, not from a missing file.
    EXPECT_EQ(files->fullPathForFilename("Audios/../../assets/Audios/add.mp3"), "") << "no climbing out";
    EXPECT_FALSE(files->isFileExist("Audios"));  // a folder is not a file
    EXPECT_FALSE(files->isFileExist(""));

    // The look-up is remembered even after the file went, until the cache is dropped.
    std::filesystem::remove(sound);
    EXPECT_TRUE(files->isFileExist("Audios/add.mp3"));
    files->purgeCachedEntries();
    EXPECT_FALSE(files->isFileExist("Audios/add.mp3"));

    // A file that appears later is found: misses are not cached.
    makeFile(sound, "y");
    EXPECT_TRUE(files->isFileExist("Audios/add.mp3"));

    FileUtils::destroyInstance();
    files = FileUtils::getInstance();
    EXPECT_EQ(files->getWritablePath(), dir / "data/");
    EXPECT_EQ(files->fullPathForFilename("Audios/add.mp3"), sound);
    // The content 'y' shows that the new instance reads the second file, not the removed 'x'.
    EXPECT_EQ(files->getDataFromFile("Audios/add.mp3"), std::vector<uint8_t>{'y'});
}

TEST_F(FileUtilsTest, ReadingAMissingFileIsLoggedAndEmpty) {
    mediatest::LogCapture logs;
    // Starts with one byte so that an empty vector afterwards proves the failed read cleared it.
    std::vector<uint8_t> bytes{1};
    EXPECT_FALSE(FileUtils::getInstance()->getDataFromFile(dir / "nothing.png", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(logs.has({"nothing.png"}));
    makeFile(dir / "empty.png", "");
    EXPECT_TRUE(FileUtils::getInstance()->getDataFromFile(dir / "empty.png", bytes)) << "empty is not a failure";
}

TEST_F(FileUtilsTest, AtomicWriteReplacesContentAndLeavesNoTemporaryFiles) {
    FileUtils::setWritablePath(dir.path());
    FileUtils* files = FileUtils::getInstance();
    // The second content is far shorter, so overwriting in place without truncating would leave
    // 299,000 old bytes behind.
    std::vector<uint8_t> first(300000, 'a'), second(1000, 'b');
    ASSERT_TRUE(files->writeFileAtomically("hotdoged1.png", first));
    // The absolute path names the same file as the relative one above, since the writable folder
    // is the temporary folder itself.
    ASSERT_TRUE(files->writeFileAtomically(dir / "hotdoged1.png", second));
    EXPECT_EQ(files->getDataFromFile(dir / "hotdoged1.png"), second);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"hotdoged1.png"});
    // Other users must be able to read the result; a file kept at owner-only mode, as mkstemp
    // creates it, would fail here.
    EXPECT_EQ(std::filesystem::status(dir / "hotdoged1.png").permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::others_read);

    mediatest::LogCapture logs;
    EXPECT_FALSE(files->writeFileAtomically(dir / "missing-folder/x.png", second));
    EXPECT_TRUE(logs.has({"cannot write", "missing-folder/x.png"}));
    EXPECT_FALSE(files->writeFileAtomically("../escape.png", second));
    EXPECT_FALSE(std::filesystem::exists(dir / "../escape.png"));

    EXPECT_TRUE(files->removeFile("hotdoged1.png"));
    EXPECT_FALSE(files->isFileExist(dir / "hotdoged1.png"));
    EXPECT_TRUE(files->removeFile("hotdoged1.png")) << "removing what is gone succeeds";
}

// A child rewrites one file in a loop with alternating content and is killed at a random
// moment: the file is always one complete version, never a mix or a prefix.
TEST_F(FileUtilsTest, AtomicWriteIsCompleteOrAbsentWhenTheWriterIsKilled) {
    const unsigned seed = mediatest::killSeed();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const std::string target = dir / "capture.png";
    // 2 × 1,048,576 = 2,097,152 bytes, large enough that a kill can land in the middle of a write.
    const size_t size = 2 << 20;
    for (int round = 0; round < 5; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            std::vector<uint8_t> bytes(size);
            // The loop has no normal end: the child leaves through _exit or the kill, so it never
            // reaches the parent's code below or runs the test framework's exit handlers.
            for (int i = 0;; ++i) {
                std::fill(bytes.begin(), bytes.end(), static_cast<uint8_t>('A' + i % 2));
                if (!FileUtils::getInstance()->writeFileAtomically(target, bytes)) _exit(3);
                // Signals only after the first complete write, so the target surely exists when
                // the parent reads it.
                if (i == 0 && write(fds[1], "w", 1) != 1) _exit(4);
            }
        }
        // With the parent's write end closed, a child that exits early makes the read return 0
        // instead of blocking forever.
        close(fds[1]);
        char c;
        ASSERT_EQ(read(fds[0], &c, 1), 1);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 50000)(random)));
        kill(child, SIGKILL);
        // Waiting reaps the child and ensures the writer is gone before the file is checked.
        waitpid(child, nullptr, 0);
        close(fds[0]);

        std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(target);
        // Stops the test on a wrong size, so bytes[0] below always exists.
        ASSERT_EQ(bytes.size(), size) << "round " << round;
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [&](uint8_t b) { return b == bytes[0]; }))
            << "mixed content in round " << round;
    }
}

}  // namespace

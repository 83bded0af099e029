// The settings store: defaults, persistence, crash safety and recovery from a broken file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <random>
#include <thread>

#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "tests/engine/MediaTestSupport.h"

namespace {

using engine::SettingsStore;

// Checks the settings store by writing values, dropping the instance, harming or replacing what
// lies beneath it, and looking at what a new instance reads, logs and leaves in the folder. The
// store is one instance per process with a global path, so the path is set before the instance is
// asked for. The fixture gives each test its own folder; two parameterised fixtures run the same
// steps over several kinds of damage. Child processes stand for sudden ends, and a wrapped SQLite
// file system stands for a full disk.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { SettingsStore::setDatabasePath(dbPath); }
    // Runs before the fixture's members are destroyed, so the store is closed while its folder
    // still exists.
    void TearDown() override {
        SettingsStore::destroyInstance();
        SettingsStore::setDatabasePath("");
    }
    // The new instance has to take its values from disk, which is what makes this a persistence
    // check. Pointers from before the call are dead, so callers must take the returned one.
    SettingsStore* reopen() {
        SettingsStore::destroyInstance();
        return SettingsStore::getInstance();
    }
    // Bare names in no particular order, with SQLite's side files included when they exist.
    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename());
        return names;
    }

    mediatest::TempDir dir;
    // Must stay declared after dir, since members are initialised in order and this one uses it.
    std::string dbPath = dir / "settings.sqlite";
};

TEST_F(SettingsStoreTest, AbsentKeysReadAsTheirDefaultsAndFlushedValuesComeBackSorted) {
    SettingsStore* store = SettingsStore::getInstance();
    EXPECT_FALSE(store->getBoolForKey("sound"));
    EXPECT_TRUE(store->getBoolForKey("sound", true));
    EXPECT_EQ(store->getIntegerForKey("fileNumb"), 0);
    EXPECT_EQ(store->getIntegerForKey("fileNumb", 7), 7);
    // Reading with a default must not store that default.
    EXPECT_TRUE(store->allValues().empty());

    store->setBoolForKey("sound", true);
    store->setIntegerForKey("fileNumb", 3);
    // The smallest int, written as a difference because 2147483648 does not fit an int literal.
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
    // The order is by byte value, so the capital Z comes before the lower-case keys. Values are
    // listed as text, whichever kind they were set as.
    EXPECT_EQ(store->allValues(), (std::vector<KV>{{"Zed", "-2147483648"},
                                                   {"a key; DROP TABLE settings; --", "42"},
                                                   {"fileNumb", "4"},
                                                   {"sound", "true"}}));

    // A key may change kind; the listing follows the last set.
    store->setBoolForKey("fileNumb", false);
    store->flush();
    store = reopen();
    EXPECT_EQ(store->allValues()[2], KV("fileNumb", "false"));
    // The key is present and holds "false", so it reads as 0; the default 5 is for absent keys
    // only.
    EXPECT_EQ(store->getIntegerForKey("fileNumb", 5), 0);
}

// A child process sets and flushes increasing values and reports each one after its flush
// returned; it is killed with SIGKILL at a random moment. Every value it reported must be
// there afterwards, the file must open cleanly, and the two keys of one flush must agree.
TEST_F(SettingsStoreTest, FlushedValuesSurviveSigkillAtAnyMoment) {
    // The seed decides the kill moments and is part of each failure message, so a failing run's
    // delays can be drawn again.
    const unsigned seed = mediatest::killSeed();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int expectedAtLeast = 0;
    mediatest::LogCapture logs;
    for (int round = 0; round < 6; ++round) {
        SettingsStore::destroyInstance();  // the child must not inherit an open connection
        int fds[2];
        // Made before the fork so that both processes hold its ends.
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SettingsStore* store = SettingsStore::getInstance();
            // Goes on from what the last round stored, so values rise across all rounds. Should
            // the loop ever finish, the normal exit fails the parent's WIFSIGNALED check.
            for (int i = store->getIntegerForKey("fileNumb") + 1; i < 1000000; ++i) {
                store->setIntegerForKey("fileNumb", i);
                // The flag is the parity of the number, for example 7 with true and 8 with false,
                // so the parent can tell whether both keys come from the same flush.
                store->setBoolForKey("sound", i % 2 == 1);
                // _exit skips destructors and exit handlers, which in a forked child would act on
                // the test runner's copied state. The codes 3 and 4 tell a failed flush from a
                // failed report.
                if (!store->flush()) _exit(3);
                // Sent only after the flush returned, so each number in the pipe is a promise that
                // it is saved. A write this small to a pipe is atomic, so the parent cannot read
                // half a number.
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
            }
            _exit(0);
        }
        // Without this the parent would hold a write end itself, and the draining loop below would
        // wait forever instead of seeing the end of the pipe.
        close(fds[1]);
        int value = 0;
        // Blocks until the first flush is reported, so the kill never comes before there is
        // something to check.
        ASSERT_EQ(read(fds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value))
            << "the child wrote nothing";
        // Up to 80 milliseconds, so the kill can land at any stage of a flush.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 80000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself, status " << status;
        // What the child wrote stays readable after its death; the loop leaves the last reported
        // number in value.
        int next;
        while (read(fds[0], &next, sizeof next) == static_cast<ssize_t>(sizeof next)) value = next;
        close(fds[0]);

        SettingsStore* store = reopen();
        int stored = store->getIntegerForKey("fileNumb");
        // Not an equality: a child killed between the flush and the report leaves, say, 42 stored
        // while 41 was the last number reported.
        EXPECT_GE(stored, value) << "round " << round;
        EXPECT_GE(value, expectedAtLeast);
        EXPECT_EQ(store->getBoolForKey("sound"), stored % 2 == 1) << "one flush was half applied";
        // The next child starts above this number, so its reports may not fall below it.
        expectedAtLeast = stored;
    }
    // Recovery after a kill has to be silent: a log line of any kind fails the test, and so does a
    // file set aside as corrupt.
    for (const auto& line : logs.lines) ADD_FAILURE() << "unexpected log line: " << line;
    for (const auto& name : filesInFolder()) EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
}

// One way to break a file. The name becomes part of the test's name, so it may hold only letters,
// digits and underscores.
struct Corruption {
    const char* name;
    void (*damage)(const std::string& path);
};

// GoogleTest finds this by argument lookup, so it must stay in the type's namespace; without it,
// parameters print as raw bytes.
void PrintTo(const Corruption& c, std::ostream* os) { *os << c.name; }

// The fixed seed gives the same 8192 bytes on every run, and the old content is dropped. It serves
// for the database and for its write-ahead log.
void overwriteWithNoise(const std::string& path) {
    std::mt19937 random(7);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < 8192; ++i) out.put(static_cast<char>(random()));
}

void overwriteSecondHalfOfFirstPage(const std::string& path) {
    // Opening for both reading and writing keeps the existing content; an output stream alone
    // would empty the file.
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(100);  // past the file header: the schema page's b-tree header and cells
    // Bytes 100 to 4099 are replaced. The header before them stays valid, so the file still passes
    // for a database until its schema is read.
    for (int i = 0; i < 4000; ++i) f.put('\x5a');
}

// Leaves 11 bytes, fewer than SQLite's 100-byte database header. The temporary stream is closed at
// the end of the statement, so the text is on file when the function returns.
void writeShortText(const std::string& path) { std::ofstream(path) << "fileNumb=3\n"; }

class SettingsStoreCorruptionTest : public SettingsStoreTest, public ::testing::WithParamInterface<Corruption> {};

TEST_P(SettingsStoreCorruptionTest, BrokenFileIsMovedAsideWithALogLineAndDefaultsAreUsed) {
    SettingsStore* store = SettingsStore::getInstance();
    store->setIntegerForKey("fileNumb", 12);
    store->setBoolForKey("sound", true);
    store->flush();
    // The connection must be closed before the damage, or it could still write to the file
    // afterwards.
    SettingsStore::destroyInstance();
    GetParam().damage(dbPath);
    std::ifstream damagedFile(dbPath, std::ios::binary);
    // Taken before the store sees the file, to compare with the copy it sets aside.
    std::string damaged((std::istreambuf_iterator<char>(damagedFile)), {});

    mediatest::LogCapture logs;
    store = SettingsStore::getInstance();
    EXPECT_TRUE(logs.has({"corrupt", dbPath})) << "no log line about the broken file";
    // Neither the 12 saved earlier nor the 3 in the short text may show through.
    EXPECT_EQ(store->getIntegerForKey("fileNumb"), 0);
    EXPECT_FALSE(store->getBoolForKey("sound"));

    std::string aside;
    for (const auto& name : filesInFolder()) {
        // rfind at position 0 tests for a prefix. A log file set aside as well would match it too,
        // so names with "-wal" are passed over.
        if (name.rfind("settings.sqlite.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos) aside = name;
    }
    ASSERT_FALSE(aside.empty()) << "the broken file was not kept";
    std::ifstream keptFile(dir / aside, std::ios::binary);
    // The broken file must be kept byte for byte, not repaired or cut short.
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

// The game's exit ends the process at once, without closing the store. What a child flushed
// before such an end must be in the database file itself: the write-ahead log beside it may be
// lost or damaged, and a damaged one is reported like a damaged database.
struct LogDamage {
    const char* name;
    void (*damage)(const std::string& walPath);
    // Whether a log line is expected: a missing log leaves nothing to report, while a damaged one
    // must be named.
    bool logged;
};

void PrintTo(const LogDamage& d, std::ostream* os) { *os << d.name; }

class SettingsStoreLogDamageTest : public SettingsStoreTest, public ::testing::WithParamInterface<LogDamage> {};

TEST_P(SettingsStoreLogDamageTest, FlushedValuesAreInTheFileWhenTheLogIsLostOrDamaged) {
    SettingsStore::destroyInstance();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SettingsStore* store = SettingsStore::getInstance();
        store->setIntegerForKey("fileNumb", 3);
        store->setBoolForKey("sound", true);
        // The flush result travels as the exit status. Since _exit runs no destructors, SQLite
        // does not get to copy its log into the database on close; the flush must have done that
        // already.
        _exit(store->flush() ? 0 : 3);  // no close, as at the game's exit
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // SQLite names the write-ahead log after the database with "-wal" added.
    GetParam().damage(dbPath + "-wal");

    mediatest::LogCapture logs;
    SettingsStore* store = SettingsStore::getInstance();
    EXPECT_EQ(store->getIntegerForKey("fileNumb"), 3);
    EXPECT_TRUE(store->getBoolForKey("sound"));
    // Compared in both directions, so the removed log also has to pass without a report.
    EXPECT_EQ(logs.has({"corrupt", dbPath + "-wal"}), GetParam().logged);
    store->setIntegerForKey("fileNumb", 4);
    // A bad log must not stop later saves either.
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(reopen()->getIntegerForKey("fileNumb"), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Log, SettingsStoreLogDamageTest,
    ::testing::Values(LogDamage{"Removed", [](const std::string& wal) { std::remove(wal.c_str()); }, false},
                      LogDamage{"Noise", overwriteWithNoise, true},
                      LogDamage{"ShortText", writeShortText, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A disk with no free block: SQLite's -shm file cannot be sized and no write gets through,
// while reading works. Wraps the default VFS and becomes the default for the test.
class FullDisk {
public:
    // Copies the default VFS and changes only what is needed, so deleting, path handling and the
    // rest stay the real ones. The structure is registered by address, so the object must stay in
    // place while it is registered.
    FullDisk() {
        _real = sqlite3_vfs_find(nullptr);
        _vfs = *_real;
        _vfs.zName = "full-disk";
        // SQLite allocates this many bytes for each open file: the wrapper first, then room for
        // the real file behind it.
        _vfs.szOsFile = static_cast<int>(sizeof(File)) + _real->szOsFile;
        _vfs.pAppData = this;
        _vfs.xOpen = open;
        // The 1 makes it the default, which is how a store that names no VFS ends up here.
        sqlite3_vfs_register(&_vfs, 1);
    }
    /// Store connections opened meanwhile must be closed first.
    ~FullDisk() { sqlite3_vfs_unregister(&_vfs); }

private:
    // base must come first: SQLite only knows the address of a sqlite3_file, and real() casts that
    // address back to File.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    // One table, built on first use and shared by all files; being static, it outlives them.
    static const sqlite3_io_methods* methods() {
        static sqlite3_io_methods m = [] {
            sqlite3_io_methods io{};
            // Version 2 includes the shared-memory calls but not the memory-mapping ones of
            // version 3, so SQLite has to read and write through the functions below.
            io.iVersion = 2;
            io.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
            io.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); };
            // Fails for whichever file is written, database or log, while reads and locks go
            // through to the real file.
            io.xWrite = [](sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_FULL; };
            io.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) { return real(f)->pMethods->xTruncate(real(f), s); };
            io.xSync = [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
            io.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); };
            io.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
            io.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
            io.xCheckReservedLock = [](sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); };
            io.xFileControl = [](sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); };
            io.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
            io.xDeviceCharacteristics = [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); };
            // The error SQLite's own VFS gives when it cannot size the -shm file. Write-ahead
            // logging normally depends on that file, so the store needs another way to open the
            // database.
            io.xShmMap = [](sqlite3_file*, int, int, int, void volatile**) { return SQLITE_IOERR_SHMSIZE; };
            io.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); };
            io.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
            io.xShmUnmap = [](sqlite3_file* f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); };
            return io;
        }();
        return &m;
    }
    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        sqlite3_vfs* realVfs = static_cast<FullDisk*>(vfs->pAppData)->_real;
        File* f = reinterpret_cast<File*>(file);
        // The real file's object sits right behind the wrapper, in the space the constructor asked
        // for.
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        // The real VFS is handed its own structure, since the copy's pAppData now points to this
        // object.
        int rc = realVfs->xOpen(realVfs, name, f->real, flags, outFlags);
        // SQLite calls xClose on a file whose pMethods is set, even if opening failed. Null after
        // a failure keeps it from closing the file a second time, as the next line does that here.
        f->base.pMethods = f->real->pMethods && rc == SQLITE_OK ? methods() : nullptr;
        if (rc != SQLITE_OK && f->real->pMethods) f->real->pMethods->xClose(f->real);
        return rc;
    }

    sqlite3_vfs* _real = nullptr;
    sqlite3_vfs _vfs{};
};

TEST_F(SettingsStoreTest, AFullDiskAtStartStillReadsTheSavedValuesAndWritesFailWithALogLine) {
    SettingsStore* store = SettingsStore::getInstance();
    store->setBoolForKey("sound", true);
    store->setIntegerForKey("fileNumb", 6);
    ASSERT_TRUE(store->flush());
    SettingsStore::destroyInstance();
    std::remove((dbPath + "-shm").c_str());  // the next open has to make it anew

    // Must exist before the store opens, because the default VFS is chosen at that moment.
    FullDisk full;
    mediatest::LogCapture logs;
    store = SettingsStore::getInstance();
    EXPECT_TRUE(store->getBoolForKey("sound")) << "the muted sound came back on";
    EXPECT_EQ(store->getIntegerForKey("fileNumb"), 6);
    EXPECT_TRUE(logs.has({dbPath, "without shared memory"}));
    // A full disk must not be taken for damage, which would move good settings aside.
    EXPECT_FALSE(logs.has({"corrupt"}));

    store->setBoolForKey("sound", false);
    EXPECT_FALSE(store->flush());
    EXPECT_TRUE(logs.has({"cannot save settings", dbPath}));
    EXPECT_FALSE(store->getBoolForKey("sound")) << "the change stays in memory";
    // TearDown would be too late: full is destroyed when the test body ends, and the connection
    // would be left with an unregistered file system.
    SettingsStore::destroyInstance();  // while its file system is still there
}

TEST_F(SettingsStoreTest, UnwritableLocationKeepsSettingsInMemoryWithoutMovingAnything) {
    // SQLite creates missing files but not missing folders, so opening fails here whatever rights
    // the user has.
    SettingsStore::setDatabasePath(dir / "no-such-folder/settings.sqlite");
    mediatest::LogCapture logs;
    SettingsStore* store = SettingsStore::getInstance();
    EXPECT_TRUE(logs.has({"cannot open", "no-such-folder"}));
    store->setIntegerForKey("fileNumb", 2);
    EXPECT_EQ(store->getIntegerForKey("fileNumb"), 2);
    // An open that fails says nothing about the content, so it must not be handled as corruption.
    EXPECT_FALSE(logs.has({"corrupt"}));
}

TEST_F(SettingsStoreTest, DefaultFileIsInTheWritableFolder) {
    SettingsStore::setDatabasePath("");
    engine::FileUtils::setWritablePath(dir.path());
    EXPECT_EQ(SettingsStore::getDatabasePath(), dir.path() + "/settings.sqlite");
    SettingsStore::getInstance()->setBoolForKey("sound", true);
    // The check below looks at the disk, so the value is flushed first.
    SettingsStore::getInstance()->flush();
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "settings.sqlite"));
    // TearDown does not touch the writable folder, which is global, so this test has to undo its
    // own setting.
    engine::FileUtils::setWritablePath("");
}

}  // namespace

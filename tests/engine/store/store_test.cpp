/*
 * Runs the store against real files in a temporary folder and checks what a player's progress goes
 * through: first launch, reopening, a killed process, damaged or foreign files, and files that
 * cannot be written. Many tests first craft the file with plain SQLite or raw bytes, then open it
 * through Store and look at three things: the values read, the error lines logged and the files
 * set aside. Closing a store before reopening its path matters throughout, since that is what
 * shows a value came from disk and not from memory.
 */
#include "engine/store/store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/app/log.h"
#include "tests/engine/store/raw_record.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Each test works in a folder named after itself, so tests do not see each other's files. The log
// lives as long as the test and gathers lines from every store opened with it, so an error count
// covers all opens so far, unless the log is cleared.
class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("vaultline_store_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Removes what an interrupted run left behind. The folder is not created here: the
        // first-launch test needs it missing, and tests that craft a file create it themselves.
        fs::remove_all(dir);
        log.echo = false;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string File() const { return (dir / "progress.db").string(); }
    int Errors() const {
        int n = 0;
        for (auto& l : log.lines()) n += l.level == Log::Level::Error;
        return n;
    }
    // Counts databases, not files: the -wal and -shm companions of a set-aside file are skipped,
    // so one move gives one entry. The folder must exist, or the iterator throws.
    std::vector<fs::path> SetAside() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir))
            if (const std::string n = e.path().filename().string();
                n.rfind("progress.db.corrupt-", 0) == 0 && !n.ends_with("-wal") &&
                !n.ends_with("-shm"))
                out.push_back(e.path());
        return out;
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void Write(const fs::path& p, const std::string& bytes) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }

    fs::path dir;
    Log log;
};

TEST_F(StoreTest, FirstLaunchGivesEveryReadersDefault) {
    auto store = Store::Open(File(), log);
    EXPECT_TRUE(fs::exists(File())) << "the missing file and its folder are created";
    EXPECT_FALSE(store->HasKey("Gold"));
    EXPECT_EQ(store->GetInt("Gold"), 0);
    EXPECT_EQ(store->GetInt("LevelProgression", 2), 2);
    EXPECT_EQ(store->GetInt("ChoosenCharacter"), 0);
    EXPECT_EQ(store->GetString("Repairer"), "");
    EXPECT_EQ(store->GetString("Amazon", "False"), "False");
    EXPECT_EQ(Errors(), 0);
}

TEST_F(StoreTest, ValuesSurviveClosingAndReopening) {
    {
        // The inner scope closes this store, so the reads below come from a new one. Gold is set
        // twice to show that the later value replaces the earlier one.
        auto store = Store::Open(File(), log);
        store->SetInt("Gold", 150);
        store->SetInt("Gold", 175);
        store->SetInt("LevelProgression", -3);
        store->SetString("Repairer", "True");
        store->SetString("Empty", "");
    }
    auto store = Store::Open(File(), log);
    EXPECT_EQ(store->GetInt("Gold"), 175);
    EXPECT_EQ(store->GetInt("LevelProgression", 2), -3);
    EXPECT_EQ(store->GetString("Repairer"), "True");
    EXPECT_TRUE(store->HasKey("Empty")) << "an empty string is a value, not a missing key";
    EXPECT_EQ(store->GetString("Empty", "x"), "");
    EXPECT_EQ(store->path(), File());
    EXPECT_EQ(Errors(), 0);
}

// A crash leaves the WAL behind un-checkpointed; another connection (a later
// launch, a tool reading the save) must still see every set.
TEST_F(StoreTest, EverySetIsCommittedAtOnce) {
    auto store = Store::Open(File(), log);
    store->SetInt("Gold", 7);
    // The store is still open here, so the value has to be visible to a second connection without
    // any close. It comes back as "7" because the helper reads every value as text.
    EXPECT_EQ(store_test::RawValue(File(), "Gold"), "7");
}

// The process dies by SIGKILL right after its sets: no destructor, no close.
TEST_F(StoreTest, AKilledProcessLosesNothingAlreadySet) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log quiet;
        quiet.echo = false;
        // release() leaves the store without an owner, so no destructor can close it on the way
        // out.
        auto store = Store::Open(File(), quiet).release();
        store->SetInt("Gold", 99);
        store->SetString("Hero", "True");
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Makes sure the child died by the signal; an ordinary exit would not test the crash.
    ASSERT_TRUE(WIFSIGNALED(status));
    auto store = Store::Open(File(), log);
    EXPECT_EQ(store->GetInt("Gold"), 99);
    EXPECT_EQ(store->GetString("Hero"), "True");
    EXPECT_EQ(Errors(), 0);
}

TEST_F(StoreTest, KeysAreCaseSensitive) {
    auto store = Store::Open(":memory:", log);
    store->SetInt("Gold", 5);
    store->SetString("repairer", "True");
    EXPECT_FALSE(store->HasKey("gold"));
    EXPECT_EQ(store->GetInt("GOLD", -1), -1);
    EXPECT_EQ(store->GetString("Repairer"), "");
    EXPECT_EQ(store->GetString("repairer"), "True");
}

TEST_F(StoreTest, SettingOneKindReplacesTheOtherAndTheWrongKindReadsTheDefault) {
    auto store = Store::Open(File(), log);
    store->SetString("Hero", "True");
    // "True" is no number, so the integer read gives its default and leaves the string in place.
    // Text that spells a number exactly, such as '500', would read as that number.
    EXPECT_EQ(store->GetInt("Hero", 9), 9);
    store->SetInt("Hero", 3);
    EXPECT_EQ(store->GetInt("Hero"), 3);
    EXPECT_EQ(store->GetString("Hero", "none"), "none");
    store->SetString("Hero", "True");
    store.reset();
    auto again = Store::Open(File(), log);
    EXPECT_EQ(again->GetString("Hero"), "True");
    EXPECT_EQ(again->GetInt("Hero", -1), -1);
}

TEST_F(StoreTest, MemoryStoresAreSeparateAndTouchNoFile) {
    auto a = Store::Open(":memory:", log);
    auto b = Store::Open(":memory:", log);
    a->SetInt("Gold", 1);
    EXPECT_FALSE(b->HasKey("Gold"));
    // The name must not be taken for a relative path, which would leave a file in the working
    // directory.
    EXPECT_FALSE(fs::exists(":memory:"));
}

// One way a file can be unusable. make writes it at the given path before the store opens;
// carriedGold is compared with GetInt("Gold", -1), so -1 stands for a key that did not come
// across.
struct CorruptCase {
    const char* name;
    void (*make)(const std::string& file);
    int carriedGold = -1;  // the "Gold" a readable file carries over; -1: none
};

void NotADatabase(const std::string& file) {
    std::ofstream(file, std::ios::binary) << std::string(5000, 'x') << "not a database";
}

void SomeoneElsesDatabase(const std::string& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(
        db, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1)",
        nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The table has the expected name but not the key and value columns, so finding a table called
// progress is not enough to accept a file.
void WrongColumns(const std::string& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE progress (k TEXT, v INTEGER)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void DamagedPages(const std::string& file) {
    {
        // The store must close before the damage is done: SQLite then folds the WAL into the main
        // file. The 400 values of 100 bytes make that file at least 40,000 bytes long, spread over
        // many pages.
        Log quiet;
        quiet.echo = false;
        auto s = Store::Open(file, quiet);
        for (int i = 0; i < 400; ++i)
            s->SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
    // Keep the header, scribble over the b-tree pages.
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    // Opening for both reading and writing keeps the existing content. The scribble covers bytes
    // 4106 to 12297, which is inside the file, so its length does not change.
    f.seekp(4096 + 10);
    f << std::string(8192, '\x5a');
}

using store_test::Exec;

// A crafted file whose statements no longer prepare crashed every start.
void ProgressIsAView(const std::string& file) {
    // A view answers the same SELECT as the table would, but SQLite refuses an INSERT into it
    // unless a trigger handles it.
    Exec(file,
         "CREATE TABLE t (key TEXT, value); CREATE VIEW progress AS SELECT key, value FROM t");
}

void TriggerRefusesWrites(const std::string& file) {
    // Gold goes in before the trigger exists. From then on reads work and every insert aborts, so
    // the 12 can be carried over although the file takes no writes.
    Exec(file,
         "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
         "INSERT INTO progress VALUES ('Gold', 12);"
         "CREATE TRIGGER no BEFORE INSERT ON progress BEGIN SELECT RAISE(ABORT, 'read only'); END");
}

// Writes would add rows beside the old ones while reads kept the first.
void NoUniqueKey(const std::string& file) {
    // Gold appears twice, and the case expects 30, the row added last, to be the one carried over.
    Exec(file,
         "CREATE TABLE progress (key TEXT NOT NULL, value NOT NULL);"
         "INSERT INTO progress VALUES ('Gold', 10), ('Hero', 'True'), ('Gold', 30)");
}

void KeysUniqueOnlyRegardlessOfCase(const std::string& file) {
    // Here 'Gold' and 'gold' would collide as one key, while the store treats them as two.
    Exec(file,
         "CREATE TABLE progress (key TEXT PRIMARY KEY COLLATE NOCASE, value NOT NULL);"
         "INSERT INTO progress VALUES ('Gold', 30)");
}

void ConstraintRefusesStrings(const std::string& file) {
    // Integers pass this check and strings do not, so a trial write of an integer alone would not
    // reveal the problem. The table is empty, so nothing is carried over.
    Exec(file,
         "CREATE TABLE progress (key TEXT PRIMARY KEY, value CHECK (typeof(value) = 'integer'))");
}

// googletest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const CorruptCase& c, std::ostream* os) {
    *os << c.name;
}

class StoreCorruptTest : public StoreTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(StoreCorruptTest, IsSetAsideKeptAndReplacedByAFreshRecord) {
    fs::create_directories(dir);
    GetParam().make(File());
    // Read before the store opens, because opening replaces the file at this path.
    std::string original = Read(File());

    auto store = Store::Open(File(), log);
    ASSERT_EQ(Errors(), 1) << "one error line";
    EXPECT_NE(log.lines().back().text.find("corrupt"), std::string::npos);
    auto aside = SetAside();
    ASSERT_EQ(aside.size(), 1u);
    // Comparing inside EXPECT_TRUE keeps a failure from printing kilobytes of binary data.
    EXPECT_TRUE(Read(aside[0]) == original) << "the original bytes are kept";
    EXPECT_NE(log.lines().back().text.find(aside[0].string()), std::string::npos);

    EXPECT_EQ(store->path(), File());
    EXPECT_EQ(store->GetInt("Gold", -1), GetParam().carriedGold) << "what it held is carried over";
    store->SetInt("Gold", 4);
    store.reset();
    EXPECT_EQ(Store::Open(File(), log)->GetInt("Gold"), 4) << "the fresh record is a real file";
    // Still one: reopening the fresh record finds nothing to complain about.
    EXPECT_EQ(Errors(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoreCorruptTest,
    ::testing::Values(CorruptCase{"NotADatabase", NotADatabase},
                      CorruptCase{"SomeoneElsesDatabase", SomeoneElsesDatabase},
                      CorruptCase{"WrongColumns", WrongColumns},
                      CorruptCase{"DamagedPages", DamagedPages},
                      CorruptCase{"ProgressIsAView", ProgressIsAView},
                      CorruptCase{"TriggerRefusesWrites", TriggerRefusesWrites, 12},
                      CorruptCase{"NoUniqueKey", NoUniqueKey, 30},
                      CorruptCase{"KeysUniqueOnlyRegardlessOfCase", KeysUniqueOnlyRegardlessOfCase,
                                  30},
                      CorruptCase{"ConstraintRefusesStrings", ConstraintRefusesStrings}),
    [](const auto& p) { return std::string(p.param.name); });

// A file that passes every check at start but refuses one key's write later:
// the file is kept aside as it was, and a fresh record goes on with every
// value the old one held plus the write that failed.
TEST_F(StoreTest, AWriteTheFileRefusesMovesProgressToAFreshRecord) {
    fs::create_directories(dir);
    // The trigger fires only for Gold, so opening logs nothing and the refusal first shows when
    // Gold is set.
    Exec(File(),
         "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
         "INSERT INTO progress VALUES ('Gold', 12), ('Hero', 'True');"
         "CREATE TRIGGER no BEFORE INSERT ON progress WHEN NEW.key = 'Gold' "
         "BEGIN SELECT RAISE(ABORT, 'gold is frozen'); END");
    auto store = Store::Open(File(), log);
    EXPECT_EQ(Errors(), 0);
    store->SetInt("Gold", 40);
    EXPECT_EQ(Errors(), 1);
    EXPECT_NE(log.lines().back().text.find("gold is frozen"), std::string::npos);
    EXPECT_EQ(store->GetInt("Gold"), 40);
    EXPECT_EQ(store->GetString("Hero"), "True");
    auto aside = SetAside();
    ASSERT_EQ(aside.size(), 1u);
    store.reset();
    auto again = Store::Open(File(), log);
    EXPECT_EQ(again->GetInt("Gold"), 40) << "the fresh record is saved";
    EXPECT_EQ(again->GetString("Hero"), "True");
    auto old = Store::Open(aside[0].string(), log);
    EXPECT_EQ(old->GetInt("Gold"), 12) << "the set-aside file still holds the player's record";
}

// A file another program is writing is not damaged: it is left where it is,
// and the game keeps its progress in memory for this run.
TEST_F(StoreTest, AFileAnotherProgramIsWritingIsLeftAlone) {
    fs::create_directories(dir);
    // The temporary store closes at the end of this statement, before the other connection takes
    // its lock.
    Store::Open(File(), log)->SetInt("Gold", 9);
    sqlite3* other = nullptr;
    sqlite3_open(File().c_str(), &other);
    // BEGIN IMMEDIATE takes the write lock at once, without changing anything. It has to be held
    // while the store opens and dropped before the last open, which expects the untouched 9.
    sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    auto store = Store::Open(File(), log);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(store->path(), ":memory:");
    EXPECT_EQ(Errors(), 1);
    EXPECT_TRUE(SetAside().empty());
    EXPECT_EQ(Store::Open(File(), log)->GetInt("Gold"), 9);
}

// Integers are kept in 64 bits; a 32-bit reader never sees one wrapped.
TEST_F(StoreTest, IntegersBeyondThirtyTwoBitsAreOutOfRangeNotWrapped) {
    fs::create_directories(dir);
    // 4294967307 is 2^32 + 11 and would wrap to 11, a believable character number; -4294967296 is
    // -2^32 and would wrap to 0. The 32-bit read must give the caller's default instead.
    Exec(File(),
         "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
         "INSERT INTO progress VALUES ('ChoosenCharacter', 4294967307), ('Gold', -4294967296)");
    auto store = Store::Open(File(), log);
    EXPECT_EQ(store->GetInt("ChoosenCharacter", -1), -1);
    EXPECT_EQ(store->GetInt64("ChoosenCharacter"), 4294967307);
    EXPECT_EQ(store->GetInt("Gold", 7), 7);
    store->SetInt64("Big", int64_t{1} << 40);
    EXPECT_EQ(Store::Open(File(), log)->GetInt64("Big"), int64_t{1} << 40);
    // The smallest int is still in range. It is written as a subtraction because 2147483648 does
    // not fit an int literal.
    store->SetInt("Small", -2147483647 - 1);
    EXPECT_EQ(store->GetInt("Small", 0), -2147483647 - 1);
}

TEST_F(StoreTest, TwoCorruptionsInOneSecondKeepBothFiles) {
    fs::create_directories(dir);
    NotADatabase(File());
    Store::Open(File(), log).reset();
    // The first open left a fresh record here. It goes together with its companions, so that the
    // second bad file does not meet a WAL belonging to another database.
    fs::remove(File());
    fs::remove(File() + "-wal");
    fs::remove(File() + "-shm");
    Write(File(), "second bad file, long enough to be looked at as a database header......");
    Store::Open(File(), log).reset();
    // Both moves normally fall within one second, so a name built from the time alone would let
    // the second file replace the first.
    EXPECT_EQ(SetAside().size(), 2u);
}

// Root may read anything, so the unusable paths are ones no permission fixes:
// a folder where the file should be, and a file where a folder should be.
TEST_F(StoreTest, UnusablePathsFallBackToMemoryAndLeaveTheFileAlone) {
    fs::create_directories(dir / "progress.db");
    Write(dir / "blocker", "a file, not a folder");
    for (std::string path : {File(), (dir / "blocker" / "progress.db").string()}) {
        // Each path starts with an empty log, so the count of one applies to it alone.
        log.Clear();
        auto store = Store::Open(path, log);
        ASSERT_TRUE(store);
        EXPECT_EQ(Errors(), 1) << path;
        EXPECT_NE(log.lines().back().text.find(path), std::string::npos);
        EXPECT_EQ(store->path(), ":memory:");
        store->SetInt("Gold", 3);
        EXPECT_EQ(store->GetInt("Gold"), 3) << "the game plays on";
        EXPECT_TRUE(SetAside().empty()) << "nothing is moved aside";
    }
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_EQ(Read(dir / "blocker"), "a file, not a folder");
}

// A save the game may only read (an immutable file, a read-only mount):
// the player's record is read, the run goes on in memory, said once.
TEST_F(StoreTest, AReadOnlyFileIsReadAndTheRunKeptInMemory) {
    {
        auto s = Store::Open(File(), log);
        s->SetInt("Gold", 10);
        s->SetString("Hero", "True");
    }
    std::string before = Read(File());
    // Root writes past permission bits, not past the immutable flag.
    const bool root = ::geteuid() == 0;
    // Setting the flag needs root and a file system that supports it; where chattr fails, the test
    // is skipped.
    if (root && std::system(("chattr +i '" + File() + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no immutable flag on this file system";
    if (!root)
        fs::permissions(File(),
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    auto store = Store::Open(File(), log);
    // Cleared as soon as the store is open, or TearDown could not delete the file. The file is
    // writable again for root from here on, yet the later set must still not reach it.
    if (root) std::system(("chattr -i '" + File() + "'").c_str());
    EXPECT_EQ(Errors(), 1);
    EXPECT_NE(log.lines().back().text.find("kept in memory"), std::string::npos);
    EXPECT_EQ(store->path(), ":memory:");
    EXPECT_EQ(store->GetInt("Gold"), 10) << "the progress is read, not wiped";
    EXPECT_EQ(store->GetString("Hero"), "True");
    store->SetInt("Gold", 11);
    EXPECT_EQ(store->GetInt("Gold"), 11);
    EXPECT_EQ(Read(File()), before);
    EXPECT_TRUE(SetAside().empty());
}

// A number kept as text or as a real reads as that number when it is one
// exactly; anything else reads as missing.
TEST_F(StoreTest, NumbersStoredAsTextOrRealReadWhenExact) {
    fs::create_directories(dir);
    // The value column has no declared type, so SQLite keeps each literal as written; an INTEGER
    // column would turn '500' into a number on insert. 2.5 is not whole, 1e300 exceeds 64 bits,
    // and ' 5' and '5abc' carry extra characters, so these read as the default.
    Exec(File(),
         "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
         "INSERT INTO progress VALUES ('text', '500'), ('plus', '+7'), ('negative', '-3'),"
         "('real', 500.0), ('half', 2.5), ('huge', 1e300), ('spaced', ' 5'), ('word', '5abc'),"
         "('blob', x'05'), ('empty', '')");
    auto store = Store::Open(File(), log);
    const std::pair<const char*, int64_t> cases[] = {
        {"text", 500}, {"plus", 7},    {"negative", -3}, {"real", 500}, {"half", -1},
        {"huge", -1},  {"spaced", -1}, {"word", -1},     {"blob", -1},  {"empty", -1}};
    for (auto [key, expected] : cases) EXPECT_EQ(store->GetInt64(key, -1), expected) << key;
}

// Overwriting a value the game cannot read as a number keeps a copy of the
// record first, and says so with the value.
TEST_F(StoreTest, AnOddValueIsSetAsideBeforeItIsWrittenOver) {
    fs::create_directories(dir);
    Exec(File(),
         "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
         "INSERT INTO progress VALUES ('Gold', '1,500')");
    auto store = Store::Open(File(), log);
    EXPECT_EQ(store->GetInt("Gold"), 0);
    EXPECT_EQ(Errors(), 1) << "the odd value is reported once";
    store->SetInt("Gold", 1);
    // This write replaces the plain number 1, not the odd text, so it makes no second copy.
    store->SetInt("Gold", 2);
    auto aside = SetAside();
    ASSERT_EQ(aside.size(), 1u) << "one copy, before the first write over it";
    EXPECT_NE(log.lines().back().text.find("1,500"), std::string::npos);
    EXPECT_EQ(store->GetInt("Gold"), 2);
    EXPECT_EQ(store_test::RawValue(aside[0].string(), "Gold"), "1,500");
}

}  // namespace

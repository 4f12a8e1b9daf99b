// The saved progress through what goes wrong around it: a disk that fills, a
// move aside cut short at each of its steps, and two copies of the game on
// one save. In none of them may a committed value be lost.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/app/log.h"
#include "engine/store/store.h"
#include "tests/engine/store/raw_record.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using store_test::Exec;

constexpr const char* kRecord =
    "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
    "INSERT INTO progress VALUES ('Gold', 12), ('Hero', 'True');";
constexpr const char* kRefusingRecord =
    "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
    "INSERT INTO progress VALUES ('Gold', 12), ('Hero', 'True');"
    "CREATE TRIGGER no BEFORE INSERT ON progress BEGIN SELECT RAISE(ABORT, 'frozen'); END";

struct StoreRecovery : ::testing::Test {
    fs::path dir;
    Log log;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("vaultline_recovery_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        ::umount2(dir.c_str(), MNT_DETACH);  // a full disk left by a run that stopped
        fs::remove_all(dir);
        fs::create_directories(dir);
        log.echo = false;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string File() const { return (dir / "progress.db").string(); }
    int Errors(const char* containing = "") const {
        int n = 0;
        for (auto& l : log.lines())
            n += l.level == Log::Level::Error && l.text.find(containing) != std::string::npos;
        return n;
    }
    int Copies() const {
        int n = 0;
        for (auto& e : fs::directory_iterator(dir))
            n += e.path().filename().string().find(".corrupt-") != std::string::npos &&
                 !e.path().string().ends_with("-wal");
        return n;
    }
};

// States a move aside can be killed in, made by hand: each start must find
// the player's 12 gold, and a record that takes writes.
struct Interrupted {
    const char* name;
    std::function<void(const std::string& file)> make;
};

void PrintTo(const Interrupted& c, std::ostream* os) {
    *os << c.name;
}

const Interrupted kInterrupted[] = {
    // Killed after the file was renamed away (as earlier versions moved it).
    {"MovedAsideNothingInItsPlace",
     [](const std::string& f) { Exec(f + ".corrupt-20270101T000000Z", kRefusingRecord); }},
    {"MovedAsideAnEmptyRecordInItsPlace",
     [](const std::string& f) {
         Exec(f + ".corrupt-20270101T000000Z", kRefusingRecord);
         Exec(f,
              "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
              "WITHOUT ROWID");
     }},
    // The copy went aside without its WAL, which holds the last commit.
    {"CopyAsideWithoutItsWal",
     [](const std::string& f) {
         const std::string copy = f + ".corrupt-20270101T000000Z";
         Exec(copy,
              "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
              "WITHOUT ROWID; INSERT INTO progress VALUES ('Gold', 1)");
         // A second connection keeps the WAL from being folded in at close.
         sqlite3 *a = nullptr, *b = nullptr;
         sqlite3_open(copy.c_str(), &a);
         sqlite3_exec(a, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
         sqlite3_open(copy.c_str(), &b);
         sqlite3_exec(b, "SELECT 1 FROM progress", nullptr, nullptr, nullptr);
         sqlite3_exec(a,
                      "PRAGMA wal_autocheckpoint=0; UPDATE progress SET value = 12 WHERE key = "
                      "'Gold'; INSERT INTO progress VALUES ('Hero', 'True')",
                      nullptr, nullptr, nullptr);
         fs::copy_file(copy + "-wal", f + "-wal");
         fs::copy_file(copy, copy + ".main");
         sqlite3_close(b);
         sqlite3_close(a);
         fs::remove(copy + "-wal");
         fs::remove(copy + "-shm");
         fs::rename(copy + ".main", copy);
     }},
    // Killed with the whole fresh record written beside the old file.
    {"WholeFreshRecordBesideTheOldFile",
     [](const std::string& f) {
         Exec(f, kRefusingRecord);
         Exec(f + ".fresh", kRecord);
     }},
    // Killed while the fresh record was being written.
    {"PartOfAFreshRecordBesideTheOldFile",
     [](const std::string& f) {
         Exec(f, kRefusingRecord);
         std::ofstream(f + ".fresh-part") << "SQLite format 3";
     }},
};

class InterruptedMoveAside : public StoreRecovery,
                             public ::testing::WithParamInterface<Interrupted> {};

TEST_P(InterruptedMoveAside, TheNextStartFindsTheRecord) {
    GetParam().make(File());
    auto store = Store::Open(File(), log);
    EXPECT_EQ(store->path(), File());
    EXPECT_EQ(store->GetInt("Gold"), 12);
    EXPECT_EQ(store->GetString("Hero"), "True");
    store->SetInt("Gold", 13);
    store.reset();
    EXPECT_EQ(Store::Open(File(), log)->GetInt("Gold"), 13) << "the record takes writes";
}

INSTANTIATE_TEST_SUITE_P(States, InterruptedMoveAside, ::testing::ValuesIn(kInterrupted),
                         [](const auto& p) { return std::string(p.param.name); });

// A small file system of its own, filled up: needs the right to mount.
struct FullDisk : StoreRecovery {
    bool mounted = false;
    void SetUp() override {
        StoreRecovery::SetUp();
        mounted = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=640k") == 0;
        if (!mounted) GTEST_SKIP() << "cannot mount a small tmpfs here";
    }
    void TearDown() override {
        if (mounted) ::umount2(dir.c_str(), MNT_DETACH);
        StoreRecovery::TearDown();
    }
    void Fill() {
        std::ofstream filler(dir / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
};

// A full disk is no damaged file: it stays where it is with every value it
// took, the run goes on in memory with one line, and what it holds reaches
// the file once there is room again.
TEST_F(FullDisk, KeepsTheFileAndSavesOnceThereIsRoom) {
    auto store = Store::Open(File(), log);
    store->SetInt("Gold", 100);
    Fill();
    int gold = 100;
    const std::string padding(2000, 'p');
    for (int i = 0; i < 400 && Errors() == 0; ++i) {
        store->SetInt("Gold", ++gold);
        store->SetString("note" + std::to_string(i), padding);
    }
    ASSERT_EQ(Errors(), 1) << "the disk filled up, said once";
    EXPECT_NE(log.lines().back().text.find("kept in memory"), std::string::npos);
    for (int i = 0; i < 50; ++i) store->SetInt("Gold", ++gold);
    EXPECT_EQ(store->GetInt("Gold"), gold) << "the run goes on";
    EXPECT_EQ(Copies(), 0) << "nothing is set aside";
    EXPECT_EQ(Errors(), 1);
    // The file is where it was, with the values it took before the disk filled.
    const auto onDisk = store_test::RawValue(File(), "Gold");
    ASSERT_TRUE(onDisk);
    EXPECT_GE(std::stoi(*onDisk), 100);
    fs::remove(dir / "filler");
    store.reset();  // the last chance to save: there is room now
    auto again = Store::Open(File(), log);
    EXPECT_EQ(again->GetInt("Gold"), gold);
}

// Two copies of the game on one save: the second reads the record, says in
// one line that the save is in use, and never writes to it.
TEST_F(StoreRecovery, ASecondCopyRunsInMemoryAndNeverOverwritesTheFirst) {
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        Log quiet;
        quiet.echo = false;
        auto store = Store::Open(File(), quiet);
        store->SetInt("Gold", 100);
        char c = 'r';
        if (write(ready[1], &c, 1) != 1) _exit(2);
        if (read(done[0], &c, 1) != 1) _exit(2);
        store->SetInt("Gold", store->GetInt("Gold") + 50);  // the first copy's reward
        kill(getpid(), SIGKILL);  // dies without closing: the lock goes with it
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    auto second = Store::Open(File(), log);
    EXPECT_EQ(second->path(), ":memory:");
    EXPECT_EQ(Errors("another copy of the game"), 1);
    EXPECT_EQ(log.lines().size(), 1u) << "one line";
    EXPECT_EQ(second->GetInt("Gold"), 100) << "the second copy shows the player's record";
    second->SetInt("Gold", second->GetInt("Gold") - 80);  // a character bought in the second
    ASSERT_EQ(write(done[1], &c, 1), 1);
    int status = 0;
    waitpid(first, &status, 0);
    second.reset();
    auto after = Store::Open(File(), log);
    EXPECT_EQ(after->path(), File()) << "the lock died with the first copy";
    EXPECT_EQ(after->GetInt("Gold"), 150) << "nothing the first copy stored is overwritten";
}

}  // namespace

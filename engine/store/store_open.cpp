// Opening the saved progress: create what is missing, set aside what is
// corrupt (carrying over what can still be read), read what may only be read,
// and fall back to memory when the file cannot be written, so a bad file
// never stops the game and never costs the player a committed value.
#include <fmt/format.h>

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/app/log.h"
#include "engine/store/record_rows.h"
#include "engine/store/save_lock.h"
#include "engine/store/set_aside.h"
#include "engine/store/sqlite_store.h"
#include "engine/store/store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMemory = ":memory:";
constexpr const char* kCreateTable = SqliteStore::kCreateSql;

enum class Outcome { Ready, Corrupt, Unusable };

struct Attempt {
    Outcome outcome = Outcome::Unusable;
    sqlite::Db db;
    std::string reason;
};

Outcome Classify(int code) {
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? Outcome::Corrupt : Outcome::Unusable;
}

Attempt Fail(sqlite3* db, std::string what) {
    Attempt a;
    a.outcome = Classify(sqlite3_extended_errcode(db));
    a.reason = fmt::format("{}: {}", what, sqlite3_errmsg(db));
    return a;
}

Attempt Fail(Outcome outcome, std::string reason) {
    Attempt a;
    a.outcome = outcome;
    a.reason = std::move(reason);
    return a;
}

// The single text result of a statement, or nullopt (error on the connection).
std::optional<std::string> QueryText(sqlite3* db, const char* sql) {
    auto s = sqlite::Prepare(db, sql);
    if (!s) return std::nullopt;
    int rc = sqlite3_step(s.get());
    if (rc == SQLITE_DONE) return std::string();
    if (rc != SQLITE_ROW) return std::nullopt;
    auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
    return std::string(t ? t : "");
}

// The progress table's column names, or nullopt (error on the connection).
std::optional<std::vector<std::string>> Columns(sqlite3* db) {
    std::vector<std::string> names;
    auto s = sqlite::Prepare(db, "SELECT name FROM pragma_table_info('progress') ORDER BY cid");
    if (!s) return std::nullopt;
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
    if (rc != SQLITE_DONE) return std::nullopt;
    return names;
}

// Another program holds the file: nothing wrong with it, it just cannot be had now.
bool InUse(int code) {
    code &= 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// Whether one unique, whole-table index (or the primary key) covers `key`
// alone, comparing keys byte for byte: otherwise a write of a key adds a row
// beside the old one, and reads keep finding the old one.
std::optional<bool> KeyIsUnique(sqlite3* db) {
    auto s =
        sqlite::Prepare(db,
                        "SELECT count(*) FROM pragma_index_list('progress') AS l "
                        "WHERE l.\"unique\" = 1 AND l.partial = 0 "
                        "AND (SELECT count(*) FROM pragma_index_xinfo(l.name) WHERE key = 1) = 1 "
                        "AND (SELECT count(*) FROM pragma_index_xinfo(l.name) "
                        "     WHERE key = 1 AND name = 'key' AND coll = 'BINARY') = 1");
    if (!s || sqlite3_step(s.get()) != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int(s.get(), 0) > 0;
}

// The table is ours, or the database is empty and will get it; anything else
// is someone else's file or a damaged one. Only reads, so a file set aside
// afterwards keeps its bytes.
Attempt CheckSchema(sqlite3* h, bool& empty) {
    // The first read of the file: a file that is not a database fails here.
    auto objects = QueryText(h, "SELECT count(*) FROM sqlite_schema");
    if (!objects) return Fail(h, "reading the schema");
    auto check = QueryText(h, "PRAGMA quick_check");
    if (!check) return Fail(h, "checking");
    if (*check != "ok")
        return Fail(Outcome::Corrupt,
                    fmt::format("the check failed: {}", EscapedForLog(*check, 120)));
    auto columns = Columns(h);
    if (!columns) return Fail(h, "reading the progress table");
    empty = columns->empty();
    if (empty && *objects != "0") return Fail(Outcome::Corrupt, "it holds no progress table");
    if (!empty && *columns != std::vector<std::string>{"key", "value"})
        return Fail(Outcome::Corrupt, "its progress table has the wrong columns");
    if (!empty) {
        auto kind = QueryText(h, "SELECT type FROM sqlite_schema WHERE name = 'progress'");
        if (!kind) return Fail(h, "reading the schema");
        if (*kind != "table")
            return Fail(Outcome::Corrupt, fmt::format("its progress is a {}, not a table", *kind));
        auto unique = KeyIsUnique(h);
        if (!unique) return Fail(h, "reading the progress table's keys");
        if (!*unique) return Fail(Outcome::Corrupt, "its progress table can hold a key twice");
    }
    return Attempt{Outcome::Ready, nullptr, {}};
}

// The game's own statements compile, and a write of each kind goes through
// (undone at once, so the file keeps its bytes). A schema that looks right
// but refuses writes (a constraint, a trigger) is found here, before the
// file is changed in any way.
Attempt CheckWrites(sqlite3* h) {
    auto select = sqlite::Prepare(h, SqliteStore::kSelectSql);
    auto upsert = sqlite::Prepare(h, SqliteStore::kUpsertSql);
    if (!select || !upsert)
        return Fail(Outcome::Corrupt,
                    fmt::format("its progress table cannot be used: {}", sqlite3_errmsg(h)));
    if (sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return Fail(h, "starting a trial write");
    std::string refused;
    int code = SQLITE_OK;
    for (int kind = 0; kind < 2 && refused.empty(); ++kind) {
        sqlite::StatementUse use(upsert.get());
        sqlite::BindText(use.get(), 1, "\x01trial write");
        if (kind == 0)
            sqlite3_bind_int64(use.get(), 2, 1);
        else
            sqlite::BindText(use.get(), 2, "True");
        if (sqlite3_step(use.get()) != SQLITE_DONE) {
            code = sqlite3_extended_errcode(h);
            refused = sqlite3_errmsg(h);
        }
    }
    sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    if (InUse(code))
        return Fail(Outcome::Unusable, fmt::format("another program is writing it: {}", refused));
    if (!refused.empty())
        return Fail(Outcome::Corrupt, fmt::format("it refuses the game's writes: {}", refused));
    return Attempt{Outcome::Ready, nullptr, {}};
}

Attempt TryOpen(const std::string& path) {
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite::Db db(raw);
    if (rc != SQLITE_OK) return Fail(db.get(), "opening");
    sqlite3* h = db.get();
    // SQLite quietly opens a file it may not write read-only; the game's writes
    // would then fail one by one, so treat it as unusable now.
    if (sqlite3_db_readonly(h, "main") == 1)
        return Fail(Outcome::Unusable, "the file is read-only");
    sqlite3_busy_timeout(h, 2000);
    bool empty = false;
    if (auto checked = CheckSchema(h, empty); checked.outcome != Outcome::Ready) return checked;
    if (!empty)
        if (auto checked = CheckWrites(h); checked.outcome != Outcome::Ready) return checked;
    auto mode = QueryText(h, "PRAGMA journal_mode=WAL");
    if (!mode) return Fail(h, "switching to WAL");
    if (path != kMemory && *mode != "wal")
        return Fail(Outcome::Unusable, fmt::format("the journal stays in {} mode", *mode));
    // In WAL mode a commit is in the log file when it returns, so a process
    // that is killed loses none; the log is flushed to the disk at its
    // checkpoints instead of at every coin counted.
    if (sqlite3_exec(h, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return Fail(h, "setting synchronous");
    if (empty && sqlite3_exec(h, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK)
        return Fail(h, "creating the progress table");
    return Attempt{Outcome::Ready, std::move(db), {}};
}

// The fresh record is built under these names beside the save: "-part"
// while it is written, then renamed whole; a start that finds the whole one
// finishes putting it in place.
std::string FreshName(const std::string& path) {
    return path + ".fresh";
}

// A new record holding `rows`, durable, at `file` (in rollback-journal mode,
// so it is one self-contained file).
bool WriteFresh(const std::string& file, const sqlite::Rows& rows, std::string& error) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite::Db db(raw);
    if (sqlite3_errcode(raw) != SQLITE_OK ||
        sqlite3_exec(raw, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", nullptr, nullptr,
                     nullptr) != SQLITE_OK ||
        sqlite3_exec(raw, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK ||
        !sqlite::WriteRows(raw, rows)) {
        error = fmt::format("making {}: {}", file, sqlite3_errmsg(raw));
        return false;
    }
    db.reset();
    if (!SyncFile(file)) {
        error = fmt::format("making {} durable", file);
        return false;
    }
    return true;
}

// The whole fresh record takes the save's place: the old file's WAL goes
// first (its copy is set aside already), since SQLite would replay a WAL
// left beside the new file into it.
bool InstallFresh(const std::string& path, std::string& error) {
    std::error_code ec;
    for (const char* suffix : {"-wal", "-shm"}) fs::remove(path + suffix, ec);
    fs::rename(FreshName(path), path, ec);
    if (ec) {
        error = fmt::format("putting the fresh record in place: {}", ec.message());
        return false;
    }
    SyncFolderOf(path);
    return true;
}

// Replaces the save (already copied aside) by a fresh record holding `rows`.
// Killed at any point, the next start finds the old file, or the whole fresh
// one beside it (FinishInterruptedReplace), or the fresh one in place.
bool ReplaceWithFresh(const std::string& path, const sqlite::Rows& rows, std::string& error) {
    const std::string part = FreshName(path) + "-part";
    std::error_code ec;
    fs::remove(part, ec);
    fs::remove(part + "-journal", ec);
    if (!WriteFresh(part, rows, error)) return false;
    fs::rename(part, FreshName(path), ec);
    if (ec) {
        error = fmt::format("naming the fresh record: {}", ec.message());
        return false;
    }
    SyncFolderOf(path);
    return InstallFresh(path, error);
}

void FinishInterruptedReplace(const std::string& path, Log& log) {
    std::error_code ec;
    // A WAL without its file belongs to a file moved aside without it (by a
    // start cut short): it goes back beside that copy, never into a new file.
    if (!fs::exists(path, ec) && fs::exists(path + "-wal", ec)) {
        for (const std::string& copy : SetAsideCopies(path))
            if (!fs::exists(copy + "-wal", ec)) {
                fs::rename(path + "-wal", copy + "-wal", ec);
                if (!ec) log.Info(fmt::format("saved progress: {}-wal rejoined {}", path, copy));
                break;
            }
        if (fs::exists(path + "-wal", ec)) fs::rename(path + "-wal", path + ".orphan-wal", ec);
        fs::remove(path + "-shm", ec);
    }
    const std::string part = FreshName(path) + "-part";
    if (fs::exists(part, ec)) {
        fs::remove(part, ec);
        fs::remove(part + "-journal", ec);
    }
    if (!fs::exists(FreshName(path), ec)) return;
    std::string error;
    if (InstallFresh(path, error))
        log.Info(
            fmt::format("saved progress: finished putting the fresh record in place at {}", path));
    else
        log.Error(fmt::format("saved progress: {}: {}", path, error));
}

// The rows of the record at `path`, opened only to read; nullopt when it
// cannot be read.
std::optional<sqlite::Rows> ReadOnly(const std::string& path) {
    for (const std::string& name : {path, "file:" + path + "?immutable=1"}) {
        sqlite3* raw = nullptr;
        sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        sqlite::Db db(raw);
        if (sqlite3_errcode(raw) != SQLITE_OK) continue;
        sqlite3_busy_timeout(raw, 2000);
        if (auto rows = sqlite::ReadRows(raw)) return rows;
    }
    return std::nullopt;
}

std::unique_ptr<Store> InMemory(Log& log, const sqlite::Rows& rows = {}) {
    auto a = TryOpen(kMemory);
    sqlite::WriteRows(a.db.get(), rows);
    return std::make_unique<SqliteStore>(std::move(a.db), kMemory, log);
}

// A save the game cannot write this run: its record read, if it can be, and
// the run kept in memory, said in one line.
std::unique_ptr<Store> ReadIntoMemory(const std::string& path, const std::string& why, Log& log) {
    auto rows = ReadOnly(path);
    if (rows && !rows->empty()) {
        log.Error(fmt::format(
            "saved progress: {} cannot be written ({}); its record is read, and this run's "
            "progress is kept in memory only",
            path, why));
        return InMemory(log, *rows);
    }
    log.Error(fmt::format("saved progress: cannot use {} ({}); progress is kept in memory only",
                          path, why));
    return InMemory(log);
}

// A record with nothing in it, beside a set-aside copy that holds one (left
// by a move aside that was cut short): the copy's values are carried in.
void RecoverFromCopy(sqlite3* db, const std::string& path, Log& log) {
    auto rows = sqlite::ReadRows(db);
    if (!rows || !rows->empty()) return;
    for (const std::string& copy : SetAsideCopies(path)) {
        auto held = ReadOnly(copy);
        if (!held || held->empty()) continue;
        if (sqlite::WriteRows(db, *held))
            log.Error(
                fmt::format("saved progress: {} held no record; carried {} values over from {}",
                            path, held->size(), copy));
        return;
    }
}

}  // namespace

std::unique_ptr<Store> Store::Open(const std::string& path, Log& log) {
    if (path.empty() || path == kMemory) return InMemory(log);
    std::error_code ec;
    fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) return ReadIntoMemory(path, fmt::format("creating its folder: {}", ec.message()), log);

    SaveLock::Outcome held;
    std::string lockError;
    SaveLock lock = SaveLock::Take(path, held, lockError);
    if (held == SaveLock::Outcome::InUse)
        return ReadIntoMemory(path, "another copy of the game is using it", log);
    if (held == SaveLock::Outcome::Failed)
        return ReadIntoMemory(path, fmt::format("locking it: {}", lockError), log);
    // Only the copy holding the save may finish what an earlier one left.
    FinishInterruptedReplace(path, log);

    Attempt a = TryOpen(path);
    if (a.outcome == Outcome::Corrupt) {
        a.db.reset();
        // What can still be read is carried over; the file itself is kept as it was.
        const sqlite::Rows rows = ReadOnly(path).value_or(sqlite::Rows{});
        std::string error;
        auto copy = CopyAside(path, error);
        if (!copy || !ReplaceWithFresh(path, rows, error))
            return ReadIntoMemory(
                path, fmt::format("{}, and setting it aside failed: {}", a.reason, error), log);
        log.Error(fmt::format(
            "saved progress: {} was corrupt ({}); kept as {}, going on in a fresh record{}", path,
            a.reason, *copy,
            rows.empty() ? "" : fmt::format(" with the {} values it held", rows.size())));
        a = TryOpen(path);
    }
    if (a.outcome != Outcome::Ready) return ReadIntoMemory(path, a.reason, log);
    RecoverFromCopy(a.db.get(), path, log);
    // A file that takes the checks but refuses a later write goes the same
    // way: set aside, and a fresh record with every value it held.
    auto replace = [path, &log](const std::string& why,
                                const sqlite::Rows& rows) -> std::pair<sqlite::Db, std::string> {
        std::string error;
        if (auto copy = CopyAside(path, error); copy && ReplaceWithFresh(path, rows, error)) {
            Attempt fresh = TryOpen(path);
            if (fresh.outcome == Outcome::Ready) {
                log.Error(fmt::format(
                    "saved progress: {} could not take the game's writes ({}); kept as {}, going "
                    "on in a fresh record",
                    path, why, *copy));
                return {std::move(fresh.db), path};
            }
            error = fresh.reason;
        }
        log.Error(fmt::format(
            "saved progress: {} could not take the game's writes ({}) and no fresh file could be "
            "made ({}); progress is kept in memory only",
            path, why, error));
        auto memory = TryOpen(kMemory);
        sqlite::WriteRows(memory.db.get(), rows);
        return {std::move(memory.db), kMemory};
    };
    return std::make_unique<SqliteStore>(std::move(a.db), path, log, replace, std::move(lock));
}

}  // namespace engine

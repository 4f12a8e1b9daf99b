// Opening the saved progress: create what is missing, set aside what is
// corrupt, and fall back to memory when the file cannot be used at all, so a
// bad file never stops the game.
#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/app/log.h"
#include "engine/store/sqlite_store.h"
#include "engine/store/store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMemory = ":memory:";
constexpr const char* kCreateTable =
    "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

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

// The table is ours, or the database is empty and will get it; anything else
// is someone else's file or a damaged one. Only reads, so a file set aside
// afterwards keeps its bytes.
Attempt CheckSchema(sqlite3* h, bool& empty) {
    // The first read of the file: a file that is not a database fails here.
    auto objects = QueryText(h, "SELECT count(*) FROM sqlite_schema");
    if (!objects) return Fail(h, "reading the schema");
    auto check = QueryText(h, "PRAGMA quick_check");
    if (!check) return Fail(h, "checking");
    if (*check != "ok") return Fail(Outcome::Corrupt, fmt::format("the check failed: {}", *check));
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
    // Every committed set is on disk before it returns.
    if (sqlite3_exec(h, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return Fail(h, "setting synchronous");
    if (empty && sqlite3_exec(h, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK)
        return Fail(h, "creating the progress table");
    return Attempt{Outcome::Ready, std::move(db), {}};
}

std::string UtcStamp() {
    auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    return fmt::format("{:%Y%m%dT%H%M%SZ}", now);
}

// Moves the file (and its WAL beside it, so the pair still opens together)
// to <file>.corrupt-<UTC stamp>, never over an earlier one.
std::optional<std::string> MoveAside(const std::string& path, std::string& error) {
    std::string base = path + ".corrupt-" + UtcStamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec); ++n) target = fmt::format("{}-{}", base, n);
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (const char* suffix : {"-wal", "-shm"})
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, target + suffix, ec);
    return target;
}

std::unique_ptr<Store> InMemory(Log& log) {
    auto a = TryOpen(kMemory);
    return std::make_unique<SqliteStore>(std::move(a.db), kMemory, log);
}

}  // namespace

std::unique_ptr<Store> Store::Open(const std::string& path, Log& log) {
    if (path.empty() || path == kMemory) return InMemory(log);
    auto fallBack = [&](const std::string& why) {
        log.Error(fmt::format("saved progress: cannot use {} ({}); progress is kept in memory only",
                              path, why));
        return InMemory(log);
    };

    std::error_code ec;
    fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) return fallBack(fmt::format("creating its folder: {}", ec.message()));

    Attempt a = TryOpen(path);
    if (a.outcome == Outcome::Corrupt) {
        a.db.reset();
        std::string error;
        auto moved = MoveAside(path, error);
        if (!moved)
            return fallBack(fmt::format("{}, and moving it aside failed: {}", a.reason, error));
        log.Error(
            fmt::format("saved progress: {} was corrupt ({}); kept as {}, starting a fresh record",
                        path, a.reason, *moved));
        a = TryOpen(path);
    }
    if (a.outcome != Outcome::Ready) return fallBack(a.reason);
    // A file that takes the checks but refuses a later write goes the same way.
    auto replace = [path, &log](const std::string& why) -> std::pair<sqlite::Db, std::string> {
        std::string error;
        if (auto moved = MoveAside(path, error)) {
            Attempt fresh = TryOpen(path);
            if (fresh.outcome == Outcome::Ready) {
                log.Error(fmt::format(
                    "saved progress: {} could not take the game's writes ({}); kept as {}, going "
                    "on in a fresh record",
                    path, why, *moved));
                return {std::move(fresh.db), path};
            }
            error = fresh.reason;
        }
        log.Error(fmt::format(
            "saved progress: {} could not take the game's writes ({}) and no fresh file could be "
            "made ({}); progress is kept in memory only",
            path, why, error));
        return {TryOpen(kMemory).db, kMemory};
    };
    return std::make_unique<SqliteStore>(std::move(a.db), path, log, replace);
}

}  // namespace engine

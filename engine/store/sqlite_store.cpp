/*
 * Keeps progress as key and value rows, through one cached select and one cached upsert on `db_`.
 * The setters all end in Write, which answers a refused write in one of three ways: it logs it,
 * goes on in a memory copy, or moves to a fresh record from `replace_`. While `waiting_` is set it
 * holds the file's connection, `db_` is the memory copy, and `unsaved_` names the keys owed to the
 * file; RetryFile pays them back on later writes and at destruction. Whatever swaps `db_` must
 * call Prepare, since statements belong to one connection.
 */
#include "engine/store/sqlite_store.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/app/log.h"
#include "engine/store/set_aside.h"

namespace engine {

namespace {

// The shortest time between two attempts on a waiting file, so that a burst of writes does not try
// it each time.
constexpr auto kRetryEvery = std::chrono::seconds(2);

// A value the game did not write as an integer, read as one when it is
// exactly one: text such as '500' or a real such as 500.0.
std::optional<int64_t> Exactly(sqlite3_stmt* s) {
    switch (sqlite3_column_type(s, 0)) {
        case SQLITE_INTEGER:
            return sqlite3_column_int64(s, 0);
        case SQLITE_FLOAT: {
            const double d = sqlite3_column_double(s, 0);
            // 2^63 is the first double past int64's range.
            if (std::isfinite(d) && d == std::trunc(d) && d >= -9223372036854775808.0 &&
                d < 9223372036854775808.0)
                return static_cast<int64_t>(d);
            return std::nullopt;
        }
        case SQLITE_TEXT: {
            // The text is fetched before its length: sqlite3_column_bytes then counts the bytes of
            // that same text.
            auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            const char* end = t + sqlite3_column_bytes(s, 0);
            // from_chars accepts a minus sign but no plus, so '+500' is read from its first digit.
            if (t != end && *t == '+') ++t;
            int64_t v = 0;
            auto [at, ec] = std::from_chars(t, end, v);
            // The whole text must be used up: '500 coins' and an empty text are no number, and one
            // too large for int64 fails through `ec`.
            if (ec == std::errc() && at == end && t != end) return v;
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

// A stored value as a person would read it in a log line, cut short.
std::string Shown(sqlite3_stmt* s) {
    // Asking for text may convert the value in place, so Exactly has to look at its type before
    // this runs. A NULL comes back as a null pointer and is shown as empty.
    auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    std::string text = t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(s, 0))) : "";
    return EscapedForLog(text, 40);
}

}  // namespace

SqliteStore::SqliteStore(sqlite::Db db, std::string path, Log& log, Replace replace, SaveLock lock)
    : lock_(std::move(lock)),
      db_(std::move(db)),
      path_(std::move(path)),
      log_(log),
      replace_(std::move(replace)) {
    Prepare();
}

SqliteStore::~SqliteStore() {
    // The last chance to save, so the retry interval is ignored. Success empties `waiting_`; if it
    // is still set below, the file refused again.
    RetryFile(true);
    if (waiting_)
        log_.Error(
            fmt::format("saved progress: {} still refuses writes; {} values of this run "
                        "were not saved",
                        path_, unsaved_.size()));
}

// A statement that fails to compile stays null; Select and TryWrite test for that and report
// failure.
void SqliteStore::Prepare() {
    select_ = sqlite::Prepare(db_.get(), kSelectSql);
    upsert_ = sqlite::Prepare(db_.get(), kUpsertSql);
}

// The row can be read only while `use` lives, which is why the caller owns it. The key is bound
// without a copy and must last as long.
int SqliteStore::Select(std::string_view key, sqlite::StatementUse& use) const {
    if (!use.get()) return SQLITE_ERROR;
    sqlite::BindText(use.get(), 1, key);
    const int rc = sqlite3_step(use.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        log_.Error(fmt::format("saved progress: could not read \"{}\" from {}: {}",
                               EscapedForLog(key), path_, sqlite3_errmsg(db_.get())));
    return rc;
}

bool SqliteStore::HasKey(std::string_view key) const {
    sqlite::StatementUse use(select_.get());
    // A key that could not be read may well be there: say so, so that no
    // default is written over it.
    return Select(key, use) != SQLITE_DONE;
}

std::optional<int64_t> SqliteStore::ReadInteger(std::string_view key) const {
    sqlite::StatementUse use(select_.get());
    if (Select(key, use) != SQLITE_ROW) return std::nullopt;
    if (auto v = Exactly(use.get())) return v;
    // The insert succeeds once per key, so a value read every frame is logged a single time.
    if (reported_.insert(std::string(key)).second)
        log_.Error(fmt::format(
            "saved progress: \"{}\" in {} holds '{}', which is no whole number; it reads as "
            "missing, and the record is kept aside before it is written over",
            EscapedForLog(key), path_, Shown(use.get())));
    return std::nullopt;
}

std::optional<std::string> SqliteStore::NotAWholeNumber(std::string_view key) const {
    sqlite::StatementUse use(select_.get());
    // A missing or unreadable key also gives nullopt, so SetInt64 sets a copy aside only for a
    // value it has really seen.
    if (Select(key, use) != SQLITE_ROW || Exactly(use.get())) return std::nullopt;
    return Shown(use.get());
}

int SqliteStore::GetInt(std::string_view key, int defaultValue) const {
    auto v = ReadInteger(key);
    // A number outside int's range gives the default and is not wrapped: 3000000000 is readable
    // through GetInt64 only.
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(*v);
}

int64_t SqliteStore::GetInt64(std::string_view key, int64_t defaultValue) const {
    return ReadInteger(key).value_or(defaultValue);
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) const {
    sqlite::StatementUse use(select_.get());
    // Only stored text counts: an integer 500 gives the default here, though GetInt reads the text
    // '500'.
    if (Select(key, use) != SQLITE_ROW || sqlite3_column_type(use.get(), 0) != SQLITE_TEXT)
        return std::string(defaultValue);
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 0));
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(use.get(), 0)));
}

void SqliteStore::SetInt(std::string_view key, int value) {
    SetInt64(key, value);
}

void SqliteStore::SetInt64(std::string_view key, int64_t value) {
    // A value the game cannot read as a number is the player's, or someone's:
    // it is never written over without a copy.
    if (auto odd = NotAWholeNumber(key)) {
        std::string error;
        // No copy is tried while the file is waiting or when the store lives in memory; `error`
        // then stays empty and the log line gives no reason.
        auto copy = waiting_ || path_ == ":memory:" ? std::nullopt : CopyAside(path_, error);
        log_.Error(fmt::format(
            "saved progress: \"{}\" held '{}', no whole number; {} before {} "
            "is written over it",
            EscapedForLog(key), *odd,
            copy ? "the record is kept as " + *copy
                 : "the record could not be kept aside" + (error.empty() ? "" : " (" + error + ")"),
            value));
    }
    // Binding is passed as a function because Write may run it twice, on the old record and on its
    // replacement. Parameter 1 is the key, 2 the value.
    Write(key, [value](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, value); });
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    Write(key, [value](sqlite3_stmt* s) { sqlite::BindText(s, 2, value); });
}

// Outside an explicit transaction the statement is its own transaction:
// committed when step returns.
bool SqliteStore::TryWrite(std::string_view key, const Bind& bindValue) {
    if (!upsert_) return false;
    sqlite::StatementUse use(upsert_.get());
    sqlite::BindText(use.get(), 1, key);
    bindValue(use.get());
    return sqlite3_step(use.get()) == SQLITE_DONE;
}

void SqliteStore::Write(std::string_view key, const Bind& bindValue) {
    if (waiting_) {
        // Memory is updated before the retry, so this value goes to the file with the others if it
        // takes writes again.
        TryWrite(key, bindValue);
        unsaved_.emplace(key);
        RetryFile(false);
        return;
    }
    if (TryWrite(key, bindValue)) return;
    // The message and the code belong to the last call on the connection, so both are taken before
    // anything else uses it.
    const std::string why =
        fmt::format("it refused to save \"{}\": {}", EscapedForLog(key), sqlite3_errmsg(db_.get()));
    // The low byte is the primary code: SQLITE_CONSTRAINT_NOTNULL, 1299, becomes 19,
    // SQLITE_CONSTRAINT.
    const int code = sqlite3_extended_errcode(db_.get()) & 0xff;
    if (!replace_) {
        log_.Error(fmt::format("saved progress: could not save \"{}\" to {}: {}",
                               EscapedForLog(key), path_, sqlite3_errmsg(db_.get())));
        return;
    }
    // Only a file whose contents refuse the write is set aside; a full disk,
    // an I/O error or another program holding the file is no fault of it.
    const bool refused = code == SQLITE_CONSTRAINT || code == SQLITE_CORRUPT ||
                         code == SQLITE_NOTADB || code == SQLITE_MISMATCH || code == SQLITE_ERROR;
    if (!refused) {
        KeepInMemory(why);
        // Set only if the move to memory worked. The failed value is not among the copied rows, so
        // it is written again and noted as owed.
        if (waiting_) {
            TryWrite(key, bindValue);
            unsaved_.emplace(key);
        }
        return;
    }
    MoveToFreshRecord(why);
    // One more try, on the new connection and its new statements; a second refusal is logged and
    // not followed by another move.
    if (TryWrite(key, bindValue)) return;
    log_.Error(fmt::format("saved progress: could not save \"{}\" to {} either: {}",
                           EscapedForLog(key), path_, sqlite3_errmsg(db_.get())));
}

void SqliteStore::KeepInMemory(const std::string& why) {
    auto rows = sqlite::ReadRows(db_.get());
    sqlite3* raw = nullptr;
    sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite can hand back a connection even when opening fails, so it gets its owner before any
    // check.
    sqlite::Db memory(raw);
    if (!rows || sqlite3_exec(raw, kCreateSql, nullptr, nullptr, nullptr) != SQLITE_OK ||
        !sqlite::WriteRows(raw, *rows)) {
        // Nothing has been swapped yet: `db_` is still the file, and the next write tries it
        // again.
        log_.Error(fmt::format("saved progress: could not save to {}: {}", path_, why));
        return;
    }
    log_.Error(fmt::format(
        "saved progress: could not save to {} ({}); the file is kept as it is, and this run's "
        "progress is kept in memory and saved to it once it takes writes again",
        path_, why));
    // The file's connection stays open in `waiting_`, so Prepare can release its old statements
    // before it puts new ones on the memory copy.
    waiting_ = std::move(db_);
    db_ = std::move(memory);
    Prepare();
    nextRetry_ = std::chrono::steady_clock::now() + kRetryEvery;
}

void SqliteStore::RetryFile(bool now) {
    if (!waiting_) return;
    const auto time = std::chrono::steady_clock::now();
    if (!now && time < nextRetry_) return;
    // Set before the attempt, so a failed one waits its full turn too.
    nextRetry_ = time + kRetryEvery;
    sqlite::Rows rows;
    auto read = sqlite::Prepare(db_.get(), "SELECT key, value FROM progress WHERE key = ?1");
    // Only the owed keys are written back; other rows in the file are left alone.
    for (const std::string& key : unsaved_) {
        sqlite::StatementUse use(read.get());
        if (!use.get()) return;
        sqlite::BindText(use.get(), 1, key);
        // A key whose write to memory failed may have no row, and then there is nothing to pass
        // on.
        if (sqlite3_step(use.get()) != SQLITE_ROW) continue;
        // A column's value is valid only until the statement moves on, so each is duplicated to
        // outlive the loop.
        rows.emplace_back(sqlite::Value(sqlite3_value_dup(sqlite3_column_value(use.get(), 0))),
                          sqlite::Value(sqlite3_value_dup(sqlite3_column_value(use.get(), 1))));
    }
    // The rows go in as one transaction. On failure the file is unchanged, and `waiting_` and
    // `unsaved_` stay for the next attempt.
    if (!sqlite::WriteRows(waiting_.get(), rows)) return;
    select_.reset();
    upsert_.reset();
    // This closes the memory copy and leaves `waiting_` null, which ends the waiting state.
    db_ = std::move(waiting_);
    Prepare();
    unsaved_.clear();
    log_.Info(
        fmt::format("saved progress: {} takes writes again; this run's progress is in it", path_));
}

void SqliteStore::MoveToFreshRecord(const std::string& why) {
    // What the old record holds, read before its file is set aside.
    sqlite::Rows rows = sqlite::ReadRows(db_.get()).value_or(sqlite::Rows{});
    // The statements go first: SQLite keeps a connection open behind the scenes until its last
    // statement is finalized, and the file should be closed before `replace_` deals with it.
    select_.reset();
    upsert_.reset();
    db_.reset();
    auto [db, path] = replace_(why, rows);
    db_ = std::move(db);
    // The new record may have another path, and later log lines and copies must name that one.
    path_ = std::move(path);
    Prepare();
}

}  // namespace engine

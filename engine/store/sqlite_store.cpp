/*
 * Reads and writes single keys through two cached statements on one SQLite connection. Getters
 * step the select and fall back to the default when the row is absent, unreadable or of another
 * kind. Setters pass a value binder to Write, which runs the upsert and, if it is refused, may
 * swap in a new connection, copy the old rows across and try once more. Both statements belong to
 * the current connection, so they must be prepared again after a swap.
 */
#include "engine/store/sqlite_store.h"

#include <fmt/format.h>

#include <limits>
#include <vector>

#include "engine/app/log.h"

namespace engine {

namespace {
// sqlite3_value_dup hands its copy to the caller, who must free it.
struct FreeValue {
    void operator()(sqlite3_value* v) const { sqlite3_value_free(v); }
};
using Value = std::unique_ptr<sqlite3_value, FreeValue>;
}  // namespace

SqliteStore::SqliteStore(sqlite::Db db, std::string path, Log& log, Replace replace)
    : db_(std::move(db)), path_(std::move(path)), log_(log), replace_(std::move(replace)) {
    Prepare();
}

void SqliteStore::Prepare() {
    select_ = sqlite::Prepare(db_.get(), kSelectSql);
    upsert_ = sqlite::Prepare(db_.get(), kUpsertSql);
}

int SqliteStore::Select(std::string_view key, sqlite::StatementUse& use) const {
    // The select is null when it failed to compile. Getters then give their defaults, while HasKey
    // answers true.
    if (!use.get()) return SQLITE_ERROR;
    // The key is bound without a copy and the row is read after this returns, so the caller owns
    // `use` and must keep the key alive as long.
    sqlite::BindText(use.get(), 1, key);
    const int rc = sqlite3_step(use.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        log_.Error(fmt::format("saved progress: could not read \"{}\" from {}: {}", key, path_,
                               sqlite3_errmsg(db_.get())));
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
    // SQLite would convert text to a number here, so the kind is checked first: a stored "5" is
    // not an integer.
    if (sqlite3_column_type(use.get(), 0) != SQLITE_INTEGER) return std::nullopt;
    return sqlite3_column_int64(use.get(), 0);
}

int SqliteStore::GetInt(std::string_view key, int defaultValue) const {
    auto v = ReadInteger(key);
    // 3000000000 gives the default here, though GetInt64 returns it whole.
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(*v);
}

int64_t SqliteStore::GetInt64(std::string_view key, int64_t defaultValue) const {
    return ReadInteger(key).value_or(defaultValue);
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) const {
    sqlite::StatementUse use(select_.get());
    if (Select(key, use) != SQLITE_ROW || sqlite3_column_type(use.get(), 0) != SQLITE_TEXT)
        return std::string(defaultValue);
    // Text is fetched before its byte count, so the count fits the UTF-8 form, and both are copied
    // out before `use` resets the row.
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 0));
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(use.get(), 0)));
}

void SqliteStore::SetInt(std::string_view key, int value) {
    SetInt64(key, value);
}

void SqliteStore::SetInt64(std::string_view key, int64_t value) {
    Write(key, [value](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, value); });
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    Write(key, [value](sqlite3_stmt* s) { sqlite::BindText(s, 2, value); });
}

// Outside an explicit transaction the statement is its own transaction:
// committed (and, with synchronous=FULL, on disk) when step returns.
bool SqliteStore::TryWrite(std::string_view key, const Bind& bindValue) {
    if (!upsert_) return false;
    sqlite::StatementUse use(upsert_.get());
    sqlite::BindText(use.get(), 1, key);
    bindValue(use.get());
    return sqlite3_step(use.get()) == SQLITE_DONE;
}

void SqliteStore::Write(std::string_view key, const Bind& bindValue) {
    if (TryWrite(key, bindValue)) return;
    // Put together now, because the swap replaces the connection that holds the message.
    const std::string why =
        fmt::format("it refused to save \"{}\": {}", key, sqlite3_errmsg(db_.get()));
    // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT, 517, becomes 5, SQLITE_BUSY.
    const int code = sqlite3_extended_errcode(db_.get()) & 0xff;
    // A file another program holds is not at fault: it stays where it is.
    if (!replace_ || code == SQLITE_BUSY || code == SQLITE_LOCKED) {
        log_.Error(fmt::format("saved progress: could not save \"{}\" to {}: {}", key, path_,
                               sqlite3_errmsg(db_.get())));
        return;
    }
    MoveToFreshRecord(why);
    // The last try: a second refusal is logged and the value is not saved.
    if (TryWrite(key, bindValue)) return;
    log_.Error(fmt::format("saved progress: could not save \"{}\" to {} either: {}", key, path_,
                           sqlite3_errmsg(db_.get())));
}

void SqliteStore::MoveToFreshRecord(const std::string& why) {
    // What the old record holds, read before its file is moved aside.
    std::vector<std::pair<Value, Value>> rows;
    // Column values last only until the next step, hence the copies. If the table cannot be read,
    // the rows gathered so far are what moves.
    if (auto all = sqlite::Prepare(db_.get(), "SELECT key, value FROM progress"))
        while (sqlite3_step(all.get()) == SQLITE_ROW)
            rows.emplace_back(Value(sqlite3_value_dup(sqlite3_column_value(all.get(), 0))),
                              Value(sqlite3_value_dup(sqlite3_column_value(all.get(), 1))));
    // Finalized first, so that the old connection can really close when db_ is reassigned.
    select_.reset();
    upsert_.reset();
    auto [db, path] = replace_(why);
    db_ = std::move(db);
    path_ = std::move(path);
    Prepare();
    // One transaction, so the new record gets all the old rows or none.
    bool carried =
        upsert_ && sqlite3_exec(db_.get(), "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (auto& [k, v] : rows) {
        if (!carried) break;
        sqlite::StatementUse use(upsert_.get());
        // Binding the value itself keeps its kind, integer or text.
        sqlite3_bind_value(use.get(), 1, k.get());
        sqlite3_bind_value(use.get(), 2, v.get());
        carried = sqlite3_step(use.get()) == SQLITE_DONE;
    }
    carried = carried && sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!carried) {
        log_.Error(fmt::format("saved progress: could not carry the old values over to {}: {}",
                               path_, sqlite3_errmsg(db_.get())));
        // Ends the transaction, so that Write's retry commits on its own. It comes after the log
        // line, which needs the earlier error message.
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

}  // namespace engine

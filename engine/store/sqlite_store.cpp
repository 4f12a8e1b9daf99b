#include "engine/store/sqlite_store.h"

#include <fmt/format.h>

#include "engine/app/log.h"

namespace engine {

SqliteStore::SqliteStore(sqlite::Db db, std::string path, Log& log)
    : db_(std::move(db)), path_(std::move(path)), log_(log) {
    select_ = sqlite::Prepare(db_.get(), "SELECT value FROM progress WHERE key = ?1");
    // A key holds one value of either kind, so a set of the other kind replaces it.
    upsert_ =
        sqlite::Prepare(db_.get(), "INSERT OR REPLACE INTO progress (key, value) VALUES (?1, ?2)");
}

bool SqliteStore::HasKey(std::string_view key) const {
    sqlite::StatementUse use(select_.get());
    sqlite::BindText(use.get(), 1, key);
    return sqlite3_step(use.get()) == SQLITE_ROW;
}

int SqliteStore::GetInt(std::string_view key, int defaultValue) const {
    sqlite::StatementUse use(select_.get());
    sqlite::BindText(use.get(), 1, key);
    if (sqlite3_step(use.get()) != SQLITE_ROW) return defaultValue;
    if (sqlite3_column_type(use.get(), 0) != SQLITE_INTEGER) return defaultValue;
    return sqlite3_column_int(use.get(), 0);
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) const {
    sqlite::StatementUse use(select_.get());
    sqlite::BindText(use.get(), 1, key);
    if (sqlite3_step(use.get()) != SQLITE_ROW || sqlite3_column_type(use.get(), 0) != SQLITE_TEXT)
        return std::string(defaultValue);
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 0));
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(use.get(), 0)));
}

void SqliteStore::SetInt(std::string_view key, int value) {
    sqlite::StatementUse use(upsert_.get());
    sqlite::BindText(use.get(), 1, key);
    sqlite3_bind_int(use.get(), 2, value);
    Commit(key);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    sqlite::StatementUse use(upsert_.get());
    sqlite::BindText(use.get(), 1, key);
    sqlite::BindText(use.get(), 2, value);
    Commit(key);
}

// Outside an explicit transaction the statement is its own transaction:
// committed (and, with synchronous=FULL, on disk) when step returns.
void SqliteStore::Commit(std::string_view key) {
    if (sqlite3_step(upsert_.get()) == SQLITE_DONE) return;
    log_.Error(fmt::format("saved progress: could not save \"{}\" to {}: {}", key, path_,
                           sqlite3_errmsg(db_.get())));
}

}  // namespace engine

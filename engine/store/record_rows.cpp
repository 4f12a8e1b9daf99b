#include "engine/store/record_rows.h"

#include <optional>

#include "engine/store/sqlite_handle.h"
#include "engine/store/sqlite_store.h"

namespace engine::sqlite {

std::optional<Rows> ReadRows(sqlite3* db) {
    // A table with row ids may hold a key twice: the highest row id is the last write.
    auto all = Prepare(db,
                       "SELECT key, value FROM progress WHERE rowid IN "
                       "(SELECT max(rowid) FROM progress GROUP BY key)");
    if (!all) all = Prepare(db, "SELECT key, value FROM progress");
    if (!all) return std::nullopt;
    Rows rows;
    int rc;
    while ((rc = sqlite3_step(all.get())) == SQLITE_ROW)
        // A damaged table can hand back rows no write of the game makes.
        if (sqlite3_column_type(all.get(), 0) == SQLITE_TEXT &&
            sqlite3_column_type(all.get(), 1) != SQLITE_NULL)
            rows.emplace_back(Value(sqlite3_value_dup(sqlite3_column_value(all.get(), 0))),
                              Value(sqlite3_value_dup(sqlite3_column_value(all.get(), 1))));
    if (rc != SQLITE_DONE) return std::nullopt;
    return rows;
}

bool WriteRows(sqlite3* db, const Rows& rows) {
    auto upsert = Prepare(db, SqliteStore::kUpsertSql);
    if (!upsert || sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    for (auto& [k, v] : rows) {
        StatementUse use(upsert.get());
        sqlite3_bind_value(use.get(), 1, k.get());
        sqlite3_bind_value(use.get(), 2, v.get());
        if (sqlite3_step(use.get()) != SQLITE_DONE) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

}  // namespace engine::sqlite

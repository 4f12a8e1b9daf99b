#pragma once
// A record's rows as SQLite values (each keeps its own kind: integer, real,
// text), read from one connection and written into another.
#include <sqlite3.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine::sqlite {

struct FreeValue {
    void operator()(sqlite3_value* v) const { sqlite3_value_free(v); }
};
using Value = std::unique_ptr<sqlite3_value, FreeValue>;
using Rows = std::vector<std::pair<Value, Value>>;

// Every key's value in `progress`. A table that let a key be stored twice
// gives the last row written for it, the newest value the game saved.
// Nullopt when the table cannot be read.
std::optional<Rows> ReadRows(sqlite3* db);

// Upserts every row in one transaction; false (rolled back) on failure.
bool WriteRows(sqlite3* db, const Rows& rows);

}  // namespace engine::sqlite

#pragma once
// Thin owning wrappers over the SQLite C handles, so every early return and
// exception closes what it opened.
#include <sqlite3.h>

#include <memory>
#include <string_view>

namespace engine::sqlite {

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct Finalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// Compiles one statement; null (with the error left on the connection) on failure.
inline Statement Prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &s,
                       nullptr);
    return Statement(s);
}

// Resets a cached statement when a call is done with it, so it holds no read lock.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* s) : s_(s) {}
    ~StatementUse() {
        if (!s_) return;
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* get() const { return s_; }

  private:
    sqlite3_stmt* s_;
};

// An empty view may carry no pointer, which SQLite would bind as NULL.
inline void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text(s, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

}  // namespace engine::sqlite

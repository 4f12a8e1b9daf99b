#pragma once
// The store over one open SQLite connection whose `progress` table is ready.
#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "engine/store/record_rows.h"
#include "engine/store/save_lock.h"
#include "engine/store/sqlite_handle.h"
#include "engine/store/store.h"

namespace engine {

class SqliteStore : public Store {
  public:
    static constexpr const char* kCreateSql =
        "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
    static constexpr const char* kSelectSql = "SELECT value FROM progress WHERE key = ?1";
    // A key holds one value of either kind, so a set of the other kind replaces it.
    static constexpr const char* kUpsertSql =
        "INSERT OR REPLACE INTO progress (key, value) VALUES (?1, ?2)";

    // A fresh connection (with its path) in place of one whose file refused a
    // write: the old file set aside and a new one made holding `rows`, or
    // memory when no file can be.
    using Replace = std::function<std::pair<sqlite::Db, std::string>(const std::string& why,
                                                                     const sqlite::Rows& rows)>;

    // The connection must already hold the `progress` table; `lock` is held
    // for as long as the store lives.
    SqliteStore(sqlite::Db db, std::string path, Log& log, Replace replace = {},
                SaveLock lock = {});
    ~SqliteStore() override;

    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    int64_t GetInt64(std::string_view key, int64_t defaultValue = 0) const override;
    void SetInt64(std::string_view key, int64_t value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
    void SetString(std::string_view key, std::string_view value) override;
    const std::string& path() const override { return path_; }

  private:
    using Bind = std::function<void(sqlite3_stmt*)>;
    // Steps the select for `key`: SQLITE_ROW, SQLITE_DONE, or an error (logged).
    int Select(std::string_view key, sqlite::StatementUse& use) const;
    std::optional<int64_t> ReadInteger(std::string_view key) const;
    // The stored value as text, when it is there and no whole number.
    std::optional<std::string> NotAWholeNumber(std::string_view key) const;
    void Write(std::string_view key, const Bind& bindValue);
    bool TryWrite(std::string_view key, const Bind& bindValue);
    // Moves every value over to a replacement connection.
    void MoveToFreshRecord(const std::string& why);
    // The file cannot take writes now (a full disk, an I/O error): it is kept
    // as it is, the run goes on in memory, and the writes made since go to
    // the file once it takes them again.
    void KeepInMemory(const std::string& why);
    void RetryFile(bool now);
    void Prepare();

    SaveLock lock_;  // first in, last out: held until the connection is closed
    sqlite::Db db_;
    std::string path_;
    Log& log_;
    Replace replace_;
    sqlite::Statement select_, upsert_;
    // While the file refuses writes: its connection, and the keys set since.
    sqlite::Db waiting_;
    std::set<std::string, std::less<>> unsaved_;
    std::chrono::steady_clock::time_point nextRetry_;
    mutable std::set<std::string, std::less<>> reported_;  // keys whose odd value was logged
};

}  // namespace engine

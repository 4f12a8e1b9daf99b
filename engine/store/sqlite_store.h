#pragma once
// The store over one open SQLite connection whose `progress` table is ready.
#include <string>

#include "engine/store/sqlite_handle.h"
#include "engine/store/store.h"

namespace engine {

class SqliteStore : public Store {
  public:
    // The connection must already hold the `progress` table.
    SqliteStore(sqlite::Db db, std::string path, Log& log);

    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
    void SetString(std::string_view key, std::string_view value) override;
    const std::string& path() const override { return path_; }

  private:
    void Commit(std::string_view key);

    sqlite::Db db_;
    std::string path_;
    Log& log_;
    sqlite::Statement select_, upsert_;
};

}  // namespace engine

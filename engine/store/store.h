#pragma once
// The saved-progress store: a flat map from case-sensitive keys to an int or
// a string, kept in an SQLite file. Every set is one committed transaction,
// so a crash loses nothing already set. A missing, unreadable or corrupt file
// never stops the game: a corrupt one is moved aside, an error is logged and
// a fresh record starts.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Log;

class Store {
  public:
    // Opens (or creates) the store at `path`; ":memory:" keeps it in memory.
    static std::unique_ptr<Store> Open(const std::string& path, Log& log);
    virtual ~Store() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual std::string GetString(std::string_view key,
                                  std::string_view defaultValue = "") const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual const std::string& path() const = 0;
};

}  // namespace engine

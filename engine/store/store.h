#pragma once
// The saved-progress store: a flat map from case-sensitive keys to an integer
// (kept as 64 bits) or a string, in an SQLite file. Every set is one committed
// transaction, so a killed process loses nothing already set. A missing,
// unreadable or corrupt file never stops the game and never costs a committed
// value: a corrupt one, or one that refuses the game's writes, is copied aside
// with its bytes and replaced by a fresh record carrying over what it held; a
// full disk keeps the file and the run in memory until the file takes writes
// again; a save that may only be read, or that another running copy of the
// game holds, is read and the run kept in memory. See store_open.cpp.
#include <cstdint>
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
    // A stored integer outside 32 bits is out of range for this reader and
    // gives `defaultValue`, never a wrapped number.
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual int64_t GetInt64(std::string_view key, int64_t defaultValue = 0) const = 0;
    virtual void SetInt64(std::string_view key, int64_t value) = 0;
    virtual std::string GetString(std::string_view key,
                                  std::string_view defaultValue = "") const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual const std::string& path() const = 0;
};

}  // namespace engine

// Placeholder until the SQLite store lands.
#include <map>

#include "engine/store/store.h"

namespace engine {
namespace {
// Integers and strings live in separate maps, and each setter erases the key from the other map,
// so a key holds one kind at a time. A getter looks only in its own map: a string read as an
// integer gives the default.
class MemoryStore : public Store {
public:
    // The maps compare std::string keys only, so each lookup builds one from the view.
    bool HasKey(std::string_view k) const override { return ints_.count(std::string(k)) || strs_.count(std::string(k)); }
    int GetInt(std::string_view k, int d) const override {
        auto it = ints_.find(std::string(k));
        return it == ints_.end() ? d : it->second;
    }
    void SetInt(std::string_view k, int v) override { strs_.erase(std::string(k)); ints_[std::string(k)] = v; }
    std::string GetString(std::string_view k, std::string_view d) const override {
        auto it = strs_.find(std::string(k));
        return it == strs_.end() ? std::string(d) : it->second;
    }
    void SetString(std::string_view k, std::string_view v) override { ints_.erase(std::string(k)); strs_[std::string(k)] = std::string(v); }
    const std::string& path() const override { return path_; }
    std::map<std::string, int> ints_;
    std::map<std::string, std::string> strs_;
    std::string path_ = ":memory:";
};
}  // namespace
std::unique_ptr<Store> Store::Open(const std::string&, Log&) { return std::make_unique<MemoryStore>(); }
}  // namespace engine

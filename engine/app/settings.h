#pragma once
// The game's settings that are not tuning values: identifiers and addresses it
// hands to outside services (ad networks, the privacy-policy page). The shipped
// defaults come from assets/settings.json; a settings.json in the user's data
// folder, loaded after it, overrides them key by key. Values are never written
// to the log: some of them (an SDK key) are secrets.
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Log;

inline constexpr size_t kMaxSettingsBytes = size_t{1} << 20;

class Settings {
  public:
    // Reads a JSON object whose values are strings. A missing file changes
    // nothing; a malformed one (or a folder, or a file past kMaxSettingsBytes)
    // is reported in one error line that says what is wrong and where (naming
    // the file, never a value) and changes nothing.
    void LoadFile(const std::string& path, Log& log);
    std::string Get(std::string_view key, std::string_view fallback = "") const;
    bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
    void Set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }

  private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine

/*
 * Keeps the settings as a map of text by key and fills it from JSON files. A file is taken whole
 * or not at all: LoadFile reads it with a size limit, parses it, gathers its values in a separate
 * map and only then merges them, reporting the first problem in the log. Files loaded later
 * override earlier ones.
 */
#include "engine/app/settings.h"

#include <fmt/format.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/app/log.h"
#include "engine/core/bounded_file.h"
#include "engine/core/json_error_text.h"

namespace engine {

void Settings::LoadFile(const std::string& path, Log& log) {
    std::error_code ec;
    // With an error code exists() does not throw; a path that cannot be examined counts as
    // missing.
    if (!std::filesystem::exists(path, ec)) return;
    std::string error;
    const std::optional<std::string> text = ReadBoundedFile(path, kMaxSettingsBytes, error);
    if (!text) {
        log.Error(fmt::format("{}: cannot read the settings ({}); ignored", path, error));
        return;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        // Where and what, but not the text read there: it may be a secret.
        std::string what = JsonErrorText(e, *text);
        for (const char* quote : {"; last read", " parsing '"})
            if (size_t at = what.find(quote); at != std::string::npos) what.resize(at);
        log.Error(fmt::format("{}: the settings are not valid JSON{}; ignored", path,
                              EscapedForLog(what)));
        return;
    }
    if (!doc.is_object()) {
        log.Error(fmt::format("{}: settings are not a JSON object (it holds {}); ignored", path,
                              doc.type_name()));
        return;
    }
    // Gathered apart, so a bad value halfway through leaves values_ as it was.
    std::map<std::string, std::string, std::less<>> read;
    for (auto& [key, value] : doc.items()) {
        if (!value.is_string()) {
            log.Error(fmt::format("{}: setting \"{}\" is not a string; file ignored", path,
                                  EscapedForLog(key, 80)));
            return;
        }
        read[key] = value.get<std::string>();
    }
    // Keys the file does not name keep their value.
    for (auto& [key, value] : read) values_[key] = std::move(value);
}

std::string Settings::Get(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

}  // namespace engine

/*
 * Merges JSON settings files into one map, so a file loaded later overrides earlier ones key by
 * key, and lookups fall back to the caller's text.
 */
#include "engine/app/settings.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/log.h"

namespace engine {

void Settings::LoadFile(const std::string& path, Log& log) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return;
    std::ifstream in(path);
    // With exceptions off, bad syntax yields a discarded value, tested below.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        log.Error(fmt::format("{}: settings are not a JSON object; ignored", path));
        return;
    }
    // Gathered aside first: a non-string value found halfway returns before anything reaches
    // values_.
    std::map<std::string, std::string, std::less<>> read;
    for (auto& [key, value] : doc.items()) {
        if (!value.is_string()) {
            log.Error(fmt::format("{}: setting \"{}\" is not a string; file ignored", path, key));
            return;
        }
        read[key] = value.get<std::string>();
    }
    for (auto& [key, value] : read) values_[key] = std::move(value);
}

std::string Settings::Get(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

}  // namespace engine

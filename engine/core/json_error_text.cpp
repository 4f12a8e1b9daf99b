/*
 * Builds the text for a JSON exception, adding line and column to a parse error by counting
 * newlines up to its byte offset.
 */
#include "engine/core/json_error_text.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

namespace {

// nlohmann's message without its "[json.exception...] parse error at ...:" prefix.
std::string Reason(const std::string& what) {
    size_t at = what.find("column ");
    if (at != std::string::npos) at = what.find(": ", at);
    if (at != std::string::npos) return what.substr(at + 2);
    at = what.find("] ");
    return at == std::string::npos ? what : what.substr(at + 2);
}

}  // namespace

std::string JsonErrorText(const nlohmann::json::exception& e, std::string_view text) {
    const auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(&e);
    if (!parse) return ": " + Reason(e.what());
    const size_t end = std::min<size_t>(parse->byte > 0 ? parse->byte - 1 : 0, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return fmt::format(" at line {}, column {}: {}", line, column, Reason(e.what()));
}

}  // namespace engine

#pragma once
// What is wrong with a JSON text, and where, as a person editing it reads it:
// "at line 3, column 14: syntax error while parsing object - unexpected '}'"
// (line and column counted as editors show them), or for a number too large
// for a double, ": number overflow parsing '1e999'".
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

std::string JsonErrorText(const nlohmann::json::exception& e, std::string_view text);

}  // namespace engine

#pragma once
// Base64 (RFC 4648, with padding), for binary data inside JSON files.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string EncodeBase64(std::string_view bytes);
// Nullopt for anything but well-formed base64 (wrong length, a foreign
// character, padding inside the text).
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace engine

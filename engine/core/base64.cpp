/*
 * Converts between bytes and base64 text, three bytes to four characters at a time, with both
 * directions working from one alphabet.
 */
#include "engine/core/base64.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace engine {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts the alphabet; -1 marks a foreign character, and '=' counts as one.
constexpr std::array<int8_t, 256> Values() {
    std::array<int8_t, 256> v{};
    for (auto& x : v) x = -1;
    for (int i = 0; i < 64; ++i) v[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return v;
}
constexpr std::array<int8_t, 256> kValues = Values();
}  // namespace

std::string EncodeBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t v = 0;
        for (size_t k = 0; k < 3; ++k)
            v = (v << 8) | (k < n ? static_cast<uint8_t>(bytes[i + k]) : 0u);
        // n bytes fill n + 1 characters and '=' fills the rest: the single byte "M" (0x4D) gives
        // "TQ==".
        for (size_t k = 0; k < 4; ++k)
            out.push_back(k <= n ? kAlphabet[(v >> (18 - 6 * k)) & 63] : '=');
    }
    return out;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
    if (text.size() % 4) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        size_t padding = 0;
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Padding is accepted only in the last two places of the final group; any other '='
            // fails the lookup below.
            if (c == '=' && last && k >= 2) {
                ++padding;
                v <<= 6;
                continue;
            }
            const int8_t d = kValues[static_cast<uint8_t>(c)];
            if (d < 0 || padding) return std::nullopt;  // a foreign character, or data after '='
            v = (v << 6) | static_cast<uint32_t>(d);
        }
        // Each '=' takes one byte off the group: "TQ==" has two, so only the top byte is kept.
        for (size_t k = 0; k < 3 - padding; ++k)
            out.push_back(static_cast<char>((v >> (16 - 8 * k)) & 0xff));
    }
    return out;
}

}  // namespace engine

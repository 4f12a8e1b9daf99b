/*
 * Lays out JSON as text by recursion, appending to one string handed down the calls. The depth,
 * from 0 at the root, sets the indent, and a final newline closes the text.
 */
#include "game/levels/scene_text.h"

namespace game {

namespace {

bool Flat(const nlohmann::json& array) {
    for (const auto& v : array)
        if (v.is_structured()) return false;
    return true;
}

// An empty object skips the first branch and is dumped as {}, while an empty array counts as flat
// and comes out as [].
void Write(const nlohmann::json& v, int depth, std::string& out) {
    const std::string pad(static_cast<size_t>(depth + 1), ' '),
        back(static_cast<size_t>(depth), ' ');
    if (v.is_object() && !v.empty()) {
        out += "{\n";
        bool first = true;
        for (const auto& [key, item] : v.items()) {
            if (!first) out += ",\n";
            first = false;
            // Dumping the key as a JSON string gives it quotes and escapes.
            out += pad + nlohmann::json(key).dump() + ": ";
            Write(item, depth + 1, out);
        }
        out += "\n" + back + "}";
    } else if (v.is_array() && !v.empty() && !Flat(v)) {
        out += "[\n";
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) out += ",\n";
            out += pad;
            Write(v[i], depth + 1, out);
        }
        out += "\n" + back + "]";
    } else if (v.is_array()) {
        out += "[";
        for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + v[i].dump();
        out += "]";
    } else {
        out += v.dump();
    }
}

}  // namespace

std::string SceneText(const nlohmann::json& doc) {
    std::string out;
    Write(doc, 0, out);
    return out + "\n";
}

}  // namespace game

#pragma once
// A scene document as the files under assets/ hold it: one key a line, short
// lists of numbers and names kept on one line, so a change to a level reads
// as a small diff.
#include <nlohmann/json.hpp>
#include <string>

namespace game {

std::string SceneText(const nlohmann::json& doc);

}  // namespace game

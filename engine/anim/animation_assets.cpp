#include "engine/anim/animation_assets.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>

#include "engine/app/engine.h"

namespace engine {

std::shared_ptr<const StateMachine> AnimationAssets::Load(const std::string& path) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    Engine& engine = scene_.engine();
    std::string file = (std::filesystem::path(engine.assetRoot) / path).string();
    std::shared_ptr<const StateMachine> result;
    std::ifstream in(file);
    if (!in) {
        engine.log.Error(fmt::format("animation state machine {}: cannot open the file", file));
    } else {
        try {
            result =
                std::make_shared<const StateMachine>(ParseStateMachine(nlohmann::json::parse(in)));
        } catch (const std::exception& e) {
            engine.log.Error(fmt::format("animation state machine {}: {}", file, e.what()));
        }
    }
    cache_.emplace(path, result);
    return result;
}

}  // namespace engine

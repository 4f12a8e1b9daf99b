/*
 * Turns a JSON state machine file into a shared, read-only asset. Load answers from the cache or
 * parses the file, and BindMotions then attaches skeletal clips fetched through the scene's
 * ModelAssets. ReadAhead takes the same path early for a scene's animators.
 */
#include "engine/anim/animation_assets.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/animator.h"
#include "engine/app/engine.h"
#include "engine/assets/model_assets.h"

namespace engine {

void AnimationAssets::BindMotions(StateMachine& m) {
    for (size_t i = 0; i < m.states.size(); ++i) {
        const Motion& mo = m.states[i].motion;
        // A state without a motion file keeps a null motion.data, so hasMotion() stays false for
        // it.
        if (mo.file.empty()) continue;
        std::string error;
        auto model = scene_.System<ModelAssets>().Load(mo.file, error);
        if (!model)
            throw std::runtime_error(
                fmt::format("state \"{}\": {}: {}", m.states[i].name, mo.file, error));
        const SkeletalClip* clip = model->FindClip(mo.clip);
        if (!clip)
            throw std::runtime_error(fmt::format("state \"{}\": {} has no clip \"{}\"",
                                                 m.states[i].name, mo.file, mo.clip));
        // The model goes along as owner because the clip pointer refers to its data.
        BindMotion(m, i, model, *clip);
    }
}

std::shared_ptr<const StateMachine> AnimationAssets::Load(const std::string& path) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    Engine& engine = scene_.engine();
    std::string file = (std::filesystem::path(engine.assetRoot) / path).string();
    std::shared_ptr<const StateMachine> result;
    std::ifstream in(file);
    if (!in) {
        engine.log.Error(fmt::format("animation state machine {}: cannot open the file", file));
    } else {
        // Parse errors and BindMotions' throws both end in the catch with result still null, so a
        // half-bound machine never gets out.
        try {
            auto machine =
                std::make_shared<StateMachine>(ParseStateMachine(nlohmann::json::parse(in)));
            BindMotions(*machine);
            result = machine;
        } catch (const std::exception& e) {
            engine.log.Error(fmt::format("animation state machine {}: {}", file, e.what()));
        }
    }
    // A null result is stored too, so a file repaired during the run is not picked up.
    cache_.emplace(path, result);
    return result;
}

void AnimationAssets::ReadAhead(const Scene& scene) {
    for (Component* c : scene.components())
        if (auto* a = dynamic_cast<Animator*>(c); a && !a->controller.empty()) Load(a->controller);
}

}  // namespace engine

#pragma once
// State machine assets, each read once per engine (kept on the persistent
// scene, so every scene's animators share them). A file that is missing or
// malformed logs one error and is remembered as absent.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/anim/state_machine.h"
#include "engine/core/scene.h"

namespace engine {

class AnimationAssets : public SceneSystem {
  public:
    explicit AnimationAssets(Scene& persistent) : scene_(persistent) {}
    // The asset at engine.assetRoot + path; nullptr when it cannot be read.
    std::shared_ptr<const StateMachine> Load(const std::string& path);
    // Reads the state machines the animators of `scene` name, so that their
    // Starts find them read (the windowed start does this while the window
    // opens). A file that cannot be read logs its error now instead.
    void ReadAhead(const Scene& scene);

  private:
    // Finds each state's motion in its glTF file; throws naming the state.
    void BindMotions(StateMachine& m);
    Scene& scene_;
    std::unordered_map<std::string, std::shared_ptr<const StateMachine>> cache_;
};

}  // namespace engine

#pragma once
// glTF models, each read once per engine (kept on the persistent scene, so
// every scene's copies share them), without their geometry: the renderer
// reads that itself when it first draws one. A file that cannot be read is
// remembered as absent, with the reason.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/assets/gltf_model.h"
#include "engine/core/scene.h"

namespace engine {

class ModelAssets : public SceneSystem {
  public:
    explicit ModelAssets(Scene& persistent) : scene_(persistent) {}
    // The model at engine.assetRoot + path; null with `error` set when it cannot be read.
    std::shared_ptr<const ModelAsset> Load(const std::string& path, std::string& error);

  private:
    struct Entry {
        std::shared_ptr<const ModelAsset> model;
        std::string error;
    };
    Scene& scene_;
    std::unordered_map<std::string, Entry> cache_;
};

}  // namespace engine

#pragma once
// The skinned models' files read again with their geometry (the game keeps
// its models without), ahead of the first frame that draws them and with no
// GL. Filled on one thread while nothing else touches the engine (the window
// opening meanwhile); the skinned pass then only uploads. Dropped after the
// first frame.
#include <map>
#include <memory>
#include <string>

namespace engine {
class Engine;
struct ModelAsset;
}  // namespace engine

namespace engine::render {

class ModelPrefetch {
  public:
    // Reads the model of every live SkinnedMeshRenderer of the engine's
    // scenes. A file that cannot be read is left out: its first draw reads
    // it and reports it as without the prefetch.
    void Read(Engine& engine);
    // `file` with its geometry, or null when it was not read ahead.
    std::shared_ptr<const ModelAsset> Geometry(const std::string& file) const;

  private:
    std::map<std::string, std::shared_ptr<const ModelAsset>> models_;
};

}  // namespace engine::render

#pragma once
// A mesh of a glTF model bent by a skeleton. The joints are the model's own
// nodes, found by name below the renderer's parent (the node the model was
// imported under), so a copy of the model binds to its own skeleton. The
// renderer's `color` tints the model's materials.
#include <memory>
#include <string>
#include <vector>

#include "engine/fx/mesh_renderer.h"

namespace engine {

struct ModelAsset;

class SkinnedMeshRenderer : public MeshRenderer {
  public:
    SkinnedMeshRenderer() = default;
    // A copy binds its own joints when it wakes.
    SkinnedMeshRenderer(const SkinnedMeshRenderer& o)
        : MeshRenderer(o), model(o.model), meshIndex(o.meshIndex), skin(o.skin) {}

    // Scene-set fields.
    std::string model;  // asset path of the glTF file
    int meshIndex = 0;
    int skin = 0;

    bool skinned() const override { return true; }
    void Awake() override;

    const ModelAsset* asset() const { return asset_.get(); }
    // Joint world transforms times their inverse bind matrices: what the
    // vertex shader blends. False when the skeleton is incomplete.
    bool JointMatrices(std::vector<glm::mat4>& out) const;
    size_t jointCount() const { return joints_.size(); }

  private:
    std::shared_ptr<const ModelAsset> asset_;
    std::vector<Ref<Node>> joints_;
};

}  // namespace engine

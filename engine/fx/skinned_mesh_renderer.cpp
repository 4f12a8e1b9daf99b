/*
 * Awake loads the model and binds its skin's joints to scene nodes, and JointMatrices then
 * combines their current transforms with the model's inverse bind matrices at each call.
 */
#include "engine/fx/skinned_mesh_renderer.h"

#include "engine/app/engine.h"
#include "engine/assets/model_assets.h"
#include "engine/assets/model_import.h"

namespace engine {

void SkinnedMeshRenderer::Awake() {
    MeshRenderer::Awake();
    std::string error;
    asset_ = engine().persistentScene().System<ModelAssets>().Load(model, error);
    joints_.clear();
    if (!asset_) {
        engine().log.Error("model " + model + ": " + error);
        return;
    }
    if (skin < 0 || static_cast<size_t>(skin) >= asset_->skins.size()) return;
    Node* top = node().parent() ? node().parent() : &node();
    // Entries follow the skin's joint order, because JointMatrices pairs joint i with inverse bind
    // matrix i.
    for (int j : asset_->skins[static_cast<size_t>(skin)].joints)
        joints_.emplace_back(FindNodeNamed(*top, asset_->nodes[static_cast<size_t>(j)].name));
}

bool SkinnedMeshRenderer::JointMatrices(std::vector<glm::mat4>& out) const {
    out.clear();
    if (!asset_ || joints_.empty()) return false;
    const auto& inverseBind = asset_->skins[static_cast<size_t>(skin)].inverseBindMatrices;
    for (size_t i = 0; i < joints_.size(); ++i) {
        const Node* j = joints_[i].get();
        // `out` may already hold the matrices before the missing joint, so use it only when the
        // result is true.
        if (!j) return false;
        out.push_back(j->localToWorld() * inverseBind[i]);
    }
    return true;
}

}  // namespace engine

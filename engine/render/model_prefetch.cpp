/*
 * Loads skinned models that lack geometry into a map keyed by file name, from which Geometry hands
 * out shared pointers.
 */
#include "engine/render/model_prefetch.h"

#include "engine/assets/gltf_model.h"
#include "engine/fx/skinned_mesh_renderer.h"
#include "engine/render/scene_walk.h"

namespace engine::render {

void ModelPrefetch::Read(Engine& engine) {
    ForEachLiveComponent(engine, [&](Component& c) {
        auto* r = dynamic_cast<SkinnedMeshRenderer*>(&c);
        if (!r || !r->asset() || r->asset()->geometry) return;
        const std::string& file = r->asset()->file;
        // Renderers that share a file load it once. A failed load is not stored, so the next
        // renderer naming it tries again.
        if (models_.count(file)) return;
        std::string error;
        if (auto model = LoadGltfModel(file, error)) models_.emplace(file, std::move(model));
    });
}

std::shared_ptr<const ModelAsset> ModelPrefetch::Geometry(const std::string& file) const {
    auto it = models_.find(file);
    return it == models_.end() ? nullptr : it->second;
}

}  // namespace engine::render

/*
 * Looks a model up by the path as given and parses its file on the first request only; later
 * requests, even for a file that failed, are answered from the cache.
 */
#include "engine/assets/model_assets.h"

#include <filesystem>

#include "engine/app/engine.h"

namespace engine {

std::shared_ptr<const ModelAsset> ModelAssets::Load(const std::string& path, std::string& error) {
    auto it = cache_.find(path);
    if (it == cache_.end()) {
        Entry e;
        std::string file = (std::filesystem::path(scene_.engine().assetRoot) / path).string();
        e.model = LoadGltfModel(file, e.error, GltfRead::WithoutGeometry);
        it = cache_.emplace(path, std::move(e)).first;
    }
    error = it->second.error;
    return it->second.model;
}

}  // namespace engine

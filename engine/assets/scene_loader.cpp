// Placeholder until the scene file loader lands.
#include "engine/assets/scene_loader.h"

#include "engine/app/engine.h"

namespace engine {

SceneError::SceneError(const std::string& f, const std::string& p, const std::string& w)
    : std::runtime_error(f + ": " + p + ": " + w), file(f), jsonPath(p) {}

SceneLoader::SceneLoader(Engine& engine) : engine_(engine) {}
SceneLoader::~SceneLoader() = default;

nlohmann::json SceneLoader::ParseFile(const std::string&) const { return {}; }
std::unique_ptr<Scene> SceneLoader::Build(const nlohmann::json&, const std::string& file, int index) {
    auto s = std::make_unique<Scene>(engine_, file, index);
    s->BeginBuild();
    return s;
}
std::unique_ptr<Scene> SceneLoader::Load(const std::string& file, int index) { return Build({}, file, index); }
std::shared_ptr<Node> SceneLoader::Prefab(const std::string&) { return nullptr; }
std::vector<std::string> SceneLoader::LoadBuildList(const std::string&) const { return {}; }
std::string SceneLoader::Resolve(const std::string& file) const { return file; }

}  // namespace engine

#include "engine/assets/scene_loader.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/engine.h"
#include "engine/assets/scene_builder.h"

namespace engine {

namespace {

std::string Describe(const std::string& f, const std::string& p, const std::string& w) {
    return p.empty() ? f + ": " + w : f + ": " + p + ": " + w;
}

// nlohmann's message without its "[json.exception...] parse error at ...:" prefix.
std::string ParseReason(const std::string& what) {
    size_t at = what.find("column ");
    if (at != std::string::npos) at = what.find(": ", at);
    return at == std::string::npos ? what : what.substr(at + 2);
}

}  // namespace

SceneError::SceneError(const std::string& f, const std::string& p, const std::string& w)
    : std::runtime_error(Describe(f, p, w)), file(f), jsonPath(p), reason(w) {}

SceneLoader::SceneLoader(Engine& engine) : engine_(engine) {}
SceneLoader::~SceneLoader() = default;

std::string SceneLoader::Resolve(const std::string& file) const {
    std::filesystem::path p(file);
    if (p.is_absolute() || engine_.assetRoot.empty()) return file;
    return (std::filesystem::path(engine_.assetRoot) / p).string();
}

nlohmann::json SceneLoader::ParseFile(const std::string& file) const {
    return ParseResolved(Resolve(file), file);
}

nlohmann::json SceneLoader::ParseResolved(const std::string& path, const std::string& name) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw SceneError(name, "", fmt::format("cannot open {}: {}", path, std::strerror(errno)));
    std::ostringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    try {
        return nlohmann::json::parse(s);
    } catch (const nlohmann::json::parse_error& e) {
        // Line and column from the byte offset, counted the way editors show them.
        size_t end = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, s.size());
        size_t line = 1, column = 1;
        for (size_t i = 0; i < end; ++i) {
            if (s[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw SceneError(
            name, "",
            fmt::format("bad JSON at line {}, column {}: {}", line, column, ParseReason(e.what())));
    }
}

std::unique_ptr<Scene> SceneLoader::Build(const nlohmann::json& doc, const std::string& file,
                                          int buildIndex) {
    // Every tree is complete and every reference bound before a scene sees any of it.
    SceneBuilder builder(*this, engine_, file, false);
    auto roots = builder.BuildFile(doc);
    auto scene =
        std::make_unique<Scene>(engine_, std::filesystem::path(file).stem().string(), buildIndex);
    scene->path = file;
    scene->BeginBuild();
    for (auto& r : roots) scene->Adopt(std::move(r), nullptr);
    return scene;
}

std::unique_ptr<Scene> SceneLoader::Load(const std::string& file, int buildIndex) {
    return Build(ParseFile(file), file, buildIndex);
}

std::shared_ptr<Node> SceneLoader::Prefab(const std::string& file) {
    return PrefabFrom(file, file, "");
}

const std::shared_ptr<Node>& SceneLoader::PrefabFrom(const std::string& file,
                                                     const std::string& from,
                                                     const std::string& at) {
    const std::string path = Resolve(file);
    if (auto it = prefabs_.find(path); it != prefabs_.end()) return it->second;
    if (building_.count(path))
        throw SceneError(from, at, fmt::format("prefab '{}' contains itself", file));
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw SceneError(from, at, fmt::format("missing prefab '{}' (no file {})", file, path));
    building_.insert(path);
    struct Done {
        std::set<std::string>& set;
        const std::string& key;
        ~Done() { set.erase(key); }
    } done{building_, path};
    try {
        SceneBuilder builder(*this, engine_, file, true);
        auto roots = builder.BuildFile(ParseResolved(path, file));
        return prefabs_[path] = std::move(roots.front());
    } catch (const SceneError& e) {
        if (at.empty()) throw;
        // The fault is in the prefab; say where it was used from too.
        throw SceneError(e.file, e.jsonPath,
                         fmt::format("{} (prefab used at {} {})", e.reason, from, at));
    }
}

std::vector<std::string> SceneLoader::LoadBuildList(const std::string& file) const {
    const nlohmann::json doc = ParseFile(file);
    if (!doc.is_object() || !doc.contains("scenes"))
        throw SceneError(file, "", "expected an object with a \"scenes\" list");
    const auto& scenes = doc["scenes"];
    if (!scenes.is_array())
        throw SceneError(file, "/scenes",
                         "expected a list of scene files, got " + JsonTypeName(scenes));
    if (scenes.empty())
        throw SceneError(file, "/scenes", "the build list is empty (index 0 is the menu)");
    std::vector<std::string> out;
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (!scenes[i].is_string())
            throw SceneError(file, fmt::format("/scenes/{}", i),
                             "expected a scene file name, got " + JsonTypeName(scenes[i]));
        out.push_back(scenes[i].get<std::string>());
    }
    return out;
}

}  // namespace engine

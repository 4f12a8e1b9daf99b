/*
 * Turns JSON files into scenes, prefab templates and the build list, reporting faults as
 * SceneError with the file and JSON path. Text is read with a size limit, parsed, checked for
 * nesting depth and given to a SceneBuilder. Finished prefabs are cached by resolved path, while a
 * stack of those still being built catches cycles and overlong chains.
 */
#include "engine/assets/scene_loader.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "engine/app/engine.h"
#include "engine/assets/scene_builder.h"
#include "engine/core/bounded_file.h"
#include "engine/core/json_error_text.h"

namespace engine {

namespace {

std::string Describe(const std::string& f, const std::string& p, const std::string& w) {
    return p.empty() ? f + ": " + w : f + ": " + p + ": " + w;
}

// Refuses values nested deeper than kMaxJsonDepth, walking without recursion.
void CheckDepth(const nlohmann::json& doc, const std::string& name) {
    // One open container and the next child to look at in it; the stack of these stands in for the
    // call stack.
    struct Frame {
        const nlohmann::json* j;
        nlohmann::json::const_iterator it;
    };
    std::vector<Frame> stack;
    if (doc.is_structured()) stack.push_back({&doc, doc.cbegin()});
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.it == top.j->cend()) {
            stack.pop_back();
            continue;
        }
        const nlohmann::json& child = *top.it;
        // Stepped before the push below, which may move the frames and leave top dangling.
        ++top.it;
        // Scalars and empty containers open no further level, so they never count towards the
        // limit.
        if (!child.is_structured() || child.empty()) continue;
        if (static_cast<int>(stack.size()) >= kMaxJsonDepth) {
            std::string path;
            for (const Frame& f : stack) {
                // Each iterator has already moved past the child it led into, so one step back
                // names that child. Array elements give their index and object members their
                // escaped key, as in /nodes/2/children.
                auto at = std::prev(f.it);
                path += f.j->is_array() ? fmt::format("/{}", std::distance(f.j->cbegin(), at))
                                        : "/" + JsonPointerToken(at.key());
            }
            throw SceneError(name, path,
                             fmt::format("values nested more than {} deep", kMaxJsonDepth));
        }
        stack.push_back({&child, child.cbegin()});
    }
}

}  // namespace

SceneError::SceneError(const std::string& f, const std::string& p, const std::string& w)
    : std::runtime_error(Describe(f, p, w)), file(f), jsonPath(p), reason(w) {}

SceneLoader::SceneLoader(Engine& engine) : engine_(engine) {}
SceneLoader::~SceneLoader() = default;

std::string SceneLoader::Resolve(const std::string& file) const {
    std::filesystem::path p(file);
    // Absolute paths, and all paths when no asset root is set, are used as given.
    if (p.is_absolute() || engine_.assetRoot.empty()) return file;
    return (std::filesystem::path(engine_.assetRoot) / p).string();
}

nlohmann::json SceneLoader::ParseFile(const std::string& file) const {
    return ParseResolved(Resolve(file), file);
}

nlohmann::json SceneLoader::ParseResolved(const std::string& path, const std::string& name) {
    std::string error;
    const std::optional<std::string> read = ReadBoundedFile(path, kMaxSceneFileBytes, error);
    if (!read) throw SceneError(name, "", fmt::format("cannot open {}: {}", path, error));
    const std::string& s = *read;
    try {
        nlohmann::json doc = nlohmann::json::parse(s);
        // A SceneError from here passes the catch below, which takes only the JSON library's own
        // exceptions, so its path survives.
        CheckDepth(doc, name);
        return doc;
    } catch (const nlohmann::json::exception& e) {
        throw SceneError(name, "", "bad JSON" + JsonErrorText(e, s));
    }
}

std::unique_ptr<Scene> SceneLoader::Build(const nlohmann::json& doc, const std::string& file,
                                          int buildIndex) {
    // Every tree is complete and every reference bound before a scene sees any of it.
    SceneBuilder builder(*this, engine_, file, false);
    auto roots = builder.BuildFile(doc);
    // The scene is named after the file without folder or extension: levels/town.json gives town.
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

// Returns the cached template, building it on first use. `from` and `at` say which file and JSON
// path asked for it, and appear in the errors. The lookup order matters: finished prefabs first,
// then the cycle test, then the disk. A build that throws is not cached, so the next request tries
// again.
const std::shared_ptr<Node>& SceneLoader::PrefabFrom(const std::string& file,
                                                     const std::string& from,
                                                     const std::string& at) {
    const std::string path = Resolve(file);
    // How deep the prefab chain runs below the prefab being built.
    auto noteDepth = [this, &from, &at](int depth) {
        if (static_cast<int>(building_.size()) + depth > kMaxPrefabDepth)
            throw SceneError(from, at,
                             fmt::format("prefabs nested more than {} deep", kMaxPrefabDepth));
        // Also tells the prefab now being built how far its chain reaches, which its own stored
        // depth is worked out from.
        if (!deepestBelow_.empty()) deepestBelow_.back() = std::max(deepestBelow_.back(), depth);
    };
    if (auto it = prefabs_.find(path); it != prefabs_.end()) {
        // A cached prefab is not rebuilt, so its stored depth stands in for the nested calls that
        // would have found the limit.
        noteDepth(prefabDepth_[path]);
        return it->second;
    }
    if (auto it = std::find(building_.begin(), building_.end(), path); it != building_.end()) {
        std::string chain;
        // With A and B being built and A asked for again, the text reads A -> B -> A.
        for (; it != building_.end(); ++it) chain += *it + " -> ";
        throw SceneError(from, at,
                         fmt::format("prefab '{}' contains itself ({}{})", file, chain, path));
    }
    noteDepth(1);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw SceneError(from, at, fmt::format("missing prefab '{}' (no file {})", file, path));
    building_.push_back(path);
    // Runs in step with building_: one entry per prefab under construction, holding the deepest
    // chain found below it so far.
    deepestBelow_.push_back(0);
    // Pops both stacks on return and on throw alike, so a failed prefab is not later mistaken for
    // a cycle.
    struct Done {
        SceneLoader& loader;
        ~Done() {
            loader.building_.pop_back();
            loader.deepestBelow_.pop_back();
        }
    } done{*this};
    try {
        SceneBuilder builder(*this, engine_, file, true);
        auto roots = builder.BuildFile(ParseResolved(path, file));
        // A prefab that uses no others has depth 1. If A uses B and B uses C, C gets 1, B gets 2
        // and A gets 3.
        const int depth = deepestBelow_.back() + 1;
        prefabDepth_[path] = depth;
        // The entry before the last belongs to the prefab that asked for this one; until now it
        // had only been told of a depth of 1.
        if (deepestBelow_.size() > 1)
            deepestBelow_[deepestBelow_.size() - 2] =
                std::max(deepestBelow_[deepestBelow_.size() - 2], depth);
        // Only the first root becomes the template. The returned reference stays good as later
        // prefabs are added, since an unordered_map does not move its elements when it grows.
        return prefabs_[path] = std::move(roots.front());
    } catch (const SceneError& e) {
        // An empty `at` means no JSON location asked for it, as when called through Prefab, so
        // there is nothing to add. Otherwise each enclosing prefab appends its own place of use as
        // the error travels outwards.
        if (at.empty()) throw;
        // The fault is in the prefab; say where it was used from too.
        throw SceneError(e.file, e.jsonPath,
                         fmt::format("{} (prefab used at {} {})", e.reason, from, at));
    }
}

// Keeps the order of the file's list and stops at the first entry that is not a string, naming its
// index.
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

/*
 * Walks each built tree depth first and throws at the first component whose declared requirement
 * reports a miss. The tree being walked and the scene the requirements are checked against are
 * passed separately.
 */
#include "engine/assets/requirement_check.h"

#include "engine/assets/scene_loader.h"
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/type_registry.h"

namespace engine {

namespace {
void CheckTree(const Node& n, const SceneContents& scene, const std::string& file,
               const std::function<std::string(const Component&)>& pathOf) {
    for (auto& c : n.components()) {
        const TypeInfo* t = c->typeInfo();
        // Components without type information declare no requirements to check.
        if (!t) continue;
        for (auto& r : t->requirements)
            if (auto m = r.check(*c, scene))
                throw SceneError(file, pathOf(*c) + m->at, t->name + ": " + m->what);
    }
    for (auto& ch : n.children()) CheckTree(*ch, scene, file, pathOf);
}
}  // namespace

void CheckRequirements(const std::vector<std::shared_ptr<Node>>& trees,
                       const std::vector<std::shared_ptr<Node>>& scene, const std::string& file,
                       const std::function<std::string(const Component&)>& pathOf) {
    // One view of the scene serves all the trees.
    const SceneContents contents(&scene);
    for (auto& t : trees) CheckTree(*t, contents, file, pathOf);
}

}  // namespace engine

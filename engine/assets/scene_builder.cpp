/*
 * Turns parsed JSON into detached node trees in two passes. The first builds nodes depth first and
 * carries the JSON path of the value at hand, so that a fault can name its place. References met
 * on the way are queued by DeferNode, because their target may stand later in the file. The second
 * pass binds them, after which component requirements are checked. A prefab instance is a copy of
 * a template held by SceneLoader, with overrides and additions laid on top. BuildFile moves the
 * roots out at the end, so one builder serves one file.
 */
#include "engine/assets/scene_builder.h"

#include <fmt/format.h>

#include <initializer_list>
#include <optional>

#include "engine/app/engine.h"
#include "engine/assets/model_assets.h"
#include "engine/assets/model_import.h"
#include "engine/assets/requirement_check.h"
#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"

namespace engine {

// "~" is escaped along with "/" so that two different keys cannot give the same token: "a/b"
// becomes "a~1b", while a key spelled "a~1b" becomes "a~01b".
std::string JsonPointerToken(const std::string& key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

namespace {

using Json = nlohmann::json;

std::string Sub(const std::string& path, const std::string& key) {
    return path + "/" + JsonPointerToken(key);
}
std::string Sub(const std::string& path, size_t index) {
    return fmt::format("{}/{}", path, index);
}

// Where `target` sits inside `root` (both in the same parsed document).
std::optional<std::string> Locate(const Json& root, const Json* target) {
    // Addresses are compared, not values, so equal strings elsewhere in the document are not
    // mistaken for the target. An empty path means the root itself.
    if (&root == target) return std::string();
    if (root.is_array()) {
        // The path grows on the way back up, each level putting its own index or key in front. For
        // the second element of a list the result is "/1".
        for (size_t i = 0; i < root.size(); ++i)
            if (auto p = Locate(root[i], target)) return Sub("", i) + *p;
    } else if (root.is_object()) {
        for (auto& [k, v] : root.items())
            if (auto p = Locate(v, target)) return Sub("", k) + *p;
    }
    return std::nullopt;
}

bool Allowed(const std::string& key, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

// "prefab" is not listed because BuildNode hands nodes that have it to BuildInstance before
// checking keys.
const std::initializer_list<const char*> kNodeKeys = {
    "name",  "tag",        "layer",    "active", "position",  "rotation",
    "scale", "components", "children", "model",  "modelNodes"};
// "overrides" is valid only on an instance, and an instance cannot take a "model" of its own.
const std::initializer_list<const char*> kInstanceKeys = {
    "prefab",   "name",  "tag",       "layer",      "active",  "position",
    "rotation", "scale", "overrides", "components", "children"};

}  // namespace

// `prefab` changes three things: the file must have exactly one root, that root is what "./"
// refers to, and the requirements of the file's own trees are not checked.
SceneBuilder::SceneBuilder(SceneLoader& loader, Engine& engine, std::string file, bool prefab)
    : loader_(loader), engine_(engine), file_(std::move(file)), prefab_(prefab) {}

SceneError SceneBuilder::Error(const std::string& path, const std::string& what) const {
    return SceneError(file_, path, what);
}

std::vector<std::shared_ptr<Node>> SceneBuilder::BuildFile(const Json& doc) {
    if (!doc.is_object())
        throw Error("", "expected an object with a \"nodes\" list, got " + JsonTypeName(doc));
    // Unknown keys are reported before the missing list, so a misspelt "node" is named as such
    // instead of showing up as a missing "nodes".
    for (auto& [k, v] : doc.items())
        if (k != "nodes")
            throw Error(Sub("", k),
                        fmt::format("unknown key '{}' (a file holds only \"nodes\")", k));
    auto it = doc.find("nodes");
    if (it == doc.end()) throw Error("", "missing \"nodes\"");
    if (!it->is_array())
        throw Error("/nodes", "expected a list of nodes, got " + JsonTypeName(*it));
    // SceneLoader keeps the single root as the template, so none or several cannot be accepted.
    if (prefab_ && it->size() != 1)
        throw Error("/nodes",
                    fmt::format("a prefab holds exactly one root node, not {}", it->size()));
    // A prefab's root does not exist yet and cannot be passed as its own base, hence the flag.
    // Roots of a scene have no base. The depth count starts at 1.
    for (size_t i = 0; i < it->size(); ++i)
        roots_.push_back(BuildNode((*it)[i], Sub("/nodes", i), nullptr, prefab_, 1));
    // FindPath searches `roots_`, so binding has to wait for the last root and must come before
    // the roots are moved out.
    ResolveDeferred();
    CheckBuilt();
    // Only the shared pointers move. The nodes keep their addresses, so the pointers handed to the
    // bind callbacks still hold.
    return std::move(roots_);
}

std::shared_ptr<Node> SceneBuilder::BuildNode(const Json& j, const std::string& path, Node* base,
                                              bool isBase, int depth) {
    if (!j.is_object()) throw Error(path, "expected a node (an object), got " + JsonTypeName(j));
    // Bounds the recursion between BuildNode and AddChildren. A node at exactly kMaxNodeDepth is
    // still accepted.
    if (depth > kMaxNodeDepth)
        throw Error(path, fmt::format("nodes nested more than {} deep", kMaxNodeDepth));
    // Comes before the key check because an instance has its own list of allowed keys.
    if (j.contains("prefab")) return BuildInstance(j, path, depth);
    for (auto& [k, v] : j.items())
        if (!Allowed(k, kNodeKeys))
            throw Error(Sub(path, k), fmt::format("unknown node key '{}'", k));
    auto node = std::make_shared<Node>();
    if (isBase) base = node.get();
    ReadNodeKeys(*node, j, path);
    // The model's nodes are added before this node's "children", so a name in "modelNodes" cannot
    // match one of those children.
    ImportModel(*node, j, path, base, depth);
    if (auto c = j.find("components"); c != j.end())
        AddComponents(*node, *c, Sub(path, "components"), base);
    AddChildren(*node, j, path, base, depth);
    return node;
}

std::shared_ptr<Node> SceneBuilder::BuildInstance(const Json& j, const std::string& path,
                                                  int depth) {
    for (auto& [k, v] : j.items())
        if (!Allowed(k, kInstanceKeys))
            throw Error(Sub(path, k), fmt::format("unknown prefab instance key '{}'", k));
    const Json& file = j["prefab"];
    if (!file.is_string())
        throw Error(Sub(path, "prefab"), "expected a prefab file name, got " + JsonTypeName(file));
    const std::string prefab = file.get<std::string>();
    const auto& tmpl = loader_.PrefabFrom(prefab, file_, Sub(path, "prefab"));
    // The template is shared by all instances of the file, so the keys and overrides below must
    // work on a copy.
    std::shared_ptr<Node> root = CopyTree(engine_, *tmpl);
    // Must run before anything is added to the tree: it records a path for each typed component it
    // finds and would replace those of the instance's own additions.
    RecordCopies(*root, Sub(path, "overrides"), "");
    // Only keys that are present get written, so whatever the instance leaves out keeps the
    // template's value.
    ReadNodeKeys(*root, j, path);
    // "./" inside the instance's own additions means the instance root.
    if (auto o = j.find("overrides"); o != j.end())
        ApplyOverrides(*root, *o, Sub(path, "overrides"), prefab);
    // Added after the overrides, which can therefore match only components that came with the
    // prefab.
    if (auto c = j.find("components"); c != j.end())
        AddComponents(*root, *c, Sub(path, "components"), root.get());
    AddChildren(*root, j, path, root.get(), depth);
    return root;
}

void SceneBuilder::ImportModel(Node& node, const Json& j, const std::string& path, Node* base,
                               int depth) {
    auto it = j.find("model");
    if (it == j.end()) {
        // Reported instead of ignored, since without a model there are no nodes for these
        // additions to go to.
        if (j.contains("modelNodes"))
            throw Error(Sub(path, "modelNodes"), "\"modelNodes\" needs a \"model\"");
        return;
    }
    if (!it->is_string())
        throw Error(Sub(path, "model"), "expected a model file name, got " + JsonTypeName(*it));
    std::string error;
    auto model =
        engine_.persistentScene().System<ModelAssets>().Load(it->get<std::string>(), error);
    if (!model)
        throw Error(Sub(path, "model"),
                    fmt::format("model '{}': {}", it->get<std::string>(), error));
    // The model's roots become children of `node`, which keeps the name and transform read from
    // the scene file.
    ImportModelNodes(engine_, *model, it->get<std::string>(), node);
    // Components and children added to the model's own nodes (a trail on a hand joint).
    auto extra = j.find("modelNodes");
    if (extra == j.end()) return;
    const std::string at = Sub(path, "modelNodes");
    if (!extra->is_object())
        throw Error(at, "expected an object of model node names, got " + JsonTypeName(*extra));
    // nlohmann::json keeps object keys sorted by default, so entries are handled in name order and
    // not as written in the file.
    for (auto& [name, keys] : extra->items()) {
        const std::string nodeAt = Sub(at, name);
        Node* target = FindNodeNamed(node, name);
        if (!target)
            throw Error(nodeAt,
                        fmt::format("no node '{}' in model '{}'", name, it->get<std::string>()));
        if (!keys.is_object()) throw Error(nodeAt, "expected an object, got " + JsonTypeName(keys));
        for (auto& [k, v] : keys.items())
            if (k != "components" && k != "children")
                throw Error(Sub(nodeAt, k), fmt::format("unknown model node key '{}'", k));
        // `base` is passed on unchanged, so "./" in these additions does not mean the model node
        // they are attached to.
        if (auto c = keys.find("components"); c != keys.end())
            AddComponents(*target, *c, Sub(nodeAt, "components"), base);
        // The model node counts as one level, wherever it lies in the model: with `node` at depth
        // 3, a child added here is built at depth 5.
        AddChildren(*target, keys, nodeAt, base, depth + 1);
    }
}

void SceneBuilder::AddChildren(Node& node, const Json& j, const std::string& path, Node* base,
                               int depth) {
    auto it = j.find("children");
    if (it == j.end()) return;
    const std::string at = Sub(path, "children");
    if (!it->is_array()) throw Error(at, "expected a list of nodes, got " + JsonTypeName(*it));
    // A child's whole subtree is built before it is linked to its parent. It inherits `base`,
    // unless it is a prefab instance, which uses its own root instead.
    for (size_t i = 0; i < it->size(); ++i)
        BuildNode((*it)[i], Sub(at, i), base, false, depth + 1)->SetParent(&node, false);
}

void SceneBuilder::ReadNodeKeys(Node& node, const Json& j, const std::string& path) {
    // Runs `read` only when the key is present. A FieldError carries no position, so it is turned
    // into a SceneError with the path of the key.
    auto field = [&](const char* key, auto&& read) {
        auto it = j.find(key);
        if (it == j.end()) return;
        try {
            read(*it);
        } catch (const FieldError& e) {
            throw Error(Sub(path, key), e.what());
        }
    };
    field("name", [&](const Json& v) { FieldCodec<std::string>::Read(v, node.name, *this); });
    field("tag", [&](const Json& v) { FieldCodec<std::string>::Read(v, node.tag, *this); });
    field("layer", [&](const Json& v) {
        int layer = -1;
        if (v.is_string()) {
            layer = LayerFromName(v.get<std::string>());
            if (layer < 0)
                throw FieldError(fmt::format("unknown layer '{}'", v.get<std::string>()));
        } else if (v.is_number_integer()) {
            layer = ReadSceneInteger<int>(v);
            if (layer < 0 || layer >= 32)
                throw FieldError(fmt::format("layer {} is outside 0-31", layer));
        } else {
            throw FieldError("expected a layer name or number, got " + JsonTypeName(v));
        }
        // Reached only with a valid layer: a known name, or a number from 0 to 31. A rejected
        // value leaves the node's layer untouched.
        node.layer = layer;
    });
    field("active", [&](const Json& v) {
        bool on = true;
        FieldCodec<bool>::Read(v, on, *this);
        node.SetActive(on);
    });
    glm::vec3 v3{0};
    field("position", [&](const Json& v) {
        FieldCodec<glm::vec3>::Read(v, v3, *this);
        node.SetLocalPosition(v3);
    });
    field("rotation", [&](const Json& v) {
        FieldCodec<glm::vec3>::Read(v, v3, *this);
        // The file gives three angles in degrees, which are converted here to what the node takes.
        node.SetLocalRotation(EulerDegrees(v3));
    });
    field("scale", [&](const Json& v) {
        FieldCodec<glm::vec3>::Read(v, v3, *this);
        node.SetLocalScale(v3);
    });
}

// Serves both "components" entries, where the name may be any JSON value, and overrides, where it
// is an object key wrapped as a string and so passes the first check.
const TypeInfo& SceneBuilder::FindType(const Json& name, const std::string& path) const {
    if (!name.is_string())
        throw Error(path, "expected a component type name, got " + JsonTypeName(name));
    const TypeInfo* t = engine_.registry.Find(name.get<std::string>());
    if (!t) throw Error(path, fmt::format("unknown component type '{}'", name.get<std::string>()));
    return *t;
}

void SceneBuilder::AddComponents(Node& node, const Json& list, const std::string& path,
                                 Node* base) {
    if (!list.is_array())
        throw Error(path, "expected a list of components, got " + JsonTypeName(list));
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        const std::string at = Sub(path, i);
        if (!entry.is_object())
            throw Error(at, "expected a component (an object), got " + JsonTypeName(entry));
        auto type = entry.find("type");
        if (type == entry.end()) throw Error(at, "missing component \"type\"");
        const TypeInfo& t = FindType(*type, Sub(at, "type"));
        std::shared_ptr<Component> c = t.create();
        c->SetTypeInfo(&t);
        // `c` is moved into the node below, while the component itself stays where it is, so this
        // reference and the address used as map key remain good.
        Component& raw = *c;
        componentPaths_[&raw] = at;
        node.Attach(std::move(c));  // off-scene: nothing wakes
        // The entry holds "type" next to the fields, and `true` makes ReadFields pass over it.
        ReadFields(raw, t, entry, at, base, true);
    }
}

// Overrides nest node path, component type and field. {"Arm/Hand": {"Light": {"range": 5}}} sets
// one field on the node Hand, and a fault in it is reported at
// ".../overrides/Arm~1Hand/Light/range".
void SceneBuilder::ApplyOverrides(Node& root, const Json& overrides, const std::string& path,
                                  const std::string& prefab) {
    if (!overrides.is_object())
        throw Error(path, "expected an object of node paths inside the prefab, got " +
                              JsonTypeName(overrides));
    for (auto& [nodePath, types] : overrides.items()) {
        const std::string at = Sub(path, nodePath);
        Node* target = nodePath.empty() ? &root : root.Find(nodePath);
        if (!target) throw Error(at, fmt::format("no node '{}' in prefab '{}'", nodePath, prefab));
        if (!types.is_object())
            throw Error(at, "expected an object of component types, got " + JsonTypeName(types));
        for (auto& [typeName, fields] : types.items()) {
            const std::string typeAt = Sub(at, typeName);
            const TypeInfo& t = FindType(Json(typeName), typeAt);
            Component* c = nullptr;
            // If the node has several components that match the type, the first one is overridden
            // and the others cannot be reached.
            for (auto& x : target->components())
                if (t.isInstance(*x)) {
                    c = x.get();
                    break;
                }
            if (!c)
                throw Error(typeAt, fmt::format("no {} component on '{}' in prefab '{}'", typeName,
                                                nodePath.empty() ? "." : nodePath, prefab));
            if (!fields.is_object())
                throw Error(typeAt, "expected an object of fields, got " + JsonTypeName(fields));
            // The type is the enclosing key here, so a "type" key gets no special treatment and
            // must name a real field.
            ReadFields(*c, t, fields, typeAt, &root, false);
        }
    }
}

void SceneBuilder::ReadFields(Component& c, const TypeInfo& type, const Json& fields,
                              const std::string& path, Node* base, bool skipType) {
    // Fields are read in sorted key order, so a field's reader cannot count on the order written
    // in the file.
    for (auto& [key, value] : fields.items()) {
        if (skipType && key == "type") continue;
        const std::string at = Sub(path, key);
        // Every component takes this key. It is handled before the type's own fields, so a
        // declared field of the same name would never be read from here.
        if (key == "enabled") {
            if (!value.is_boolean())
                throw Error(at, "expected a boolean, got " + JsonTypeName(value));
            c.SetEnabled(value.get<bool>());
            continue;
        }
        const FieldInfo* f = type.field(key);
        if (!f) throw Error(at, fmt::format("unknown field '{}' of {}", key, type.name));
        // `read` may call DeferNode, which receives only the reference. These three members tell
        // it which field is being read and what "./" means there.
        fieldValue_ = &value;
        fieldPath_ = at;
        fieldBase_ = base;
        try {
            f->read(c, value, *this);
        } catch (const FieldError& e) {
            throw Error(at, e.what());
        }
        // Cleared so that a later DeferNode call does not search a value whose reading is over.
        fieldValue_ = nullptr;
    }
}

void SceneBuilder::DeferNode(const Json& ref, std::function<void(Node*)> bind) {
    bool ok = ref.is_null() || ref.is_string();
    // An object must have exactly one key, so giving both "node" and "prefab" is refused.
    if (ref.is_object() && ref.size() == 1) {
        auto it = ref.begin();
        ok = (it.key() == "node" || it.key() == "prefab") && it->is_string();
    }
    // A FieldError, because ReadFields catches it and adds the path.
    if (!ok)
        throw FieldError(
            "expected a reference (a node path, {\"node\": path}, {\"prefab\": file} or null), "
            "got " +
            JsonTypeName(ref));
    // For a reference inside a larger value the path is made exact: the second element of
    // "targets" gives ".../targets/1". Locate works by address, so if `ref` is not part of the
    // field's value the path of the field is used alone.
    std::string path = fieldPath_;
    if (fieldValue_)
        if (auto sub = Locate(*fieldValue_, &ref)) path += *sub;
    // The base is stored with the entry because `fieldBase_` will have changed by the time the
    // reference is bound.
    deferred_.push_back({ref, std::move(bind), std::move(path), fieldBase_});
}

// A copied component has no entry of its own in this file, so it gets the path where an override
// for it would stand. A Light on Arm/Hand is recorded as ".../overrides/Arm~1Hand/Light".
void SceneBuilder::RecordCopies(const Node& n, const std::string& overridesPath,
                                const std::string& nodePath) {
    // For the instance root `nodePath` is empty, which gives ".../overrides//Light": the empty
    // token is the empty key that ApplyOverrides takes as the root.
    for (auto& c : n.components())
        if (const TypeInfo* t = c->typeInfo())
            componentPaths_[c.get()] = Sub(Sub(overridesPath, nodePath), t->name);
    for (auto& ch : n.children())
        RecordCopies(*ch, overridesPath, nodePath.empty() ? ch->name : nodePath + "/" + ch->name);
}

void SceneBuilder::CheckBuilt() {
    // A prefab file may leave references to the scenes that place it; its
    // instances are checked there, with their overrides applied.
    if (!prefab_)
        CheckRequirements(roots_, roots_, file_, [this](const Component& c) {
            auto it = componentPaths_.find(&c);
            return it == componentPaths_.end() ? std::string() : it->second;
        });
    // Runs for prefab files too. The components of a template were set up by another file, so a
    // fault in one is reported at the reference that uses it.
    for (auto& [tmpl, at] : templates_) {
        const std::string where = at;
        try {
            CheckRequirements({tmpl}, roots_, file_, [&where](const Component&) { return where; });
        } catch (const SceneError& e) {
            // Only the reason is taken over, which drops the suffix that the check added to
            // `where`.
            throw Error(where, fmt::format("{} (in the template '{}' referenced here)", e.reason,
                                           tmpl->name));
        }
    }
    templates_.clear();
}

Node* SceneBuilder::FindPath(const std::string& p, Node* base) const {
    std::string_view rest = p;
    // With a base, Find gets the path as written. Without one the prefix is dropped:
    // "./Player/Gun" is looked up as "Player/Gun" among the roots, and a bare "." ends up empty
    // and finds nothing.
    if (rest == "." || rest.starts_with("./")) {
        if (base) return base->Find(rest);
        rest = rest.size() > 2 ? rest.substr(2) : std::string_view{};
    }
    if (rest.empty()) return nullptr;
    size_t slash = rest.find('/');
    std::string_view first = rest.substr(0, slash);
    // The first root with this name decides, even if the rest of the path is not found below it.
    for (auto& r : roots_)
        if (r->name == first)
            return slash == std::string_view::npos ? r.get() : r->Find(rest.substr(slash + 1));
    return nullptr;
}

void SceneBuilder::ResolveDeferred() {
    // A bind callback must not defer further references, since growing `deferred_` would
    // invalidate this loop.
    for (auto& d : deferred_) {
        // Stays null for a null reference, and bind is still called with it. A path that finds
        // nothing throws instead.
        Node* target = nullptr;
        if (d.ref.is_object() && d.ref.contains("prefab")) {
            const auto& tmpl =
                loader_.PrefabFrom(d.ref["prefab"].get<std::string>(), file_, d.path);
            // The template itself is the target, not a copy. It is kept with its path for the
            // check in CheckBuilt.
            templates_.emplace_back(tmpl, d.path);
            target = tmpl.get();
        } else if (!d.ref.is_null()) {
            const std::string p =
                d.ref.is_string() ? d.ref.get<std::string>() : d.ref["node"].get<std::string>();
            target = FindPath(p, d.base);
            if (!target) throw Error(d.path, fmt::format("dangling reference: no node at '{}'", p));
        }
        try {
            d.bind(target);
        } catch (const FieldError& e) {
            throw Error(d.path, e.what());
        }
    }
    deferred_.clear();
}

}  // namespace engine

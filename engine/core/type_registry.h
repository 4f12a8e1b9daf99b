#pragma once
// The registry of component types: how each is made and copied, its
// scene-set fields (declared once, in declaration order) and its bound
// operations. The scene loader, the trace, the script and the buttons all
// read the same entries.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/requirements.h"

namespace engine {

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, FieldReader&)> read;
    std::function<nlohmann::json(const Component&)> write;
    std::function<void(Component&, const RefRemap&)> remap;
};

class TypeInfo {
  public:
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<Component>()> create;
    std::function<std::shared_ptr<Component>(const Component&)> clone;
    std::function<bool(const Component&)> isInstance;
    std::vector<FieldInfo> fields;
    std::map<std::string, std::function<void(Component&)>, std::less<>> operations;
    // Operations that take a whole number (an amount of gold), given by the
    // button's action or the script's line.
    std::map<std::string, std::function<void(Component&, int)>, std::less<>> numberOperations;
    // What an instance cannot work without (engine/core/requirements.h).
    std::vector<Requirement> requirements;

    const FieldInfo* field(std::string_view n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    const std::function<void(Component&)>* operation(std::string_view n) const {
        auto it = operations.find(n);
        return it == operations.end() ? nullptr : &it->second;
    }
    const std::function<void(Component&, int)>* numberOperation(std::string_view n) const {
        auto it = numberOperations.find(n);
        return it == numberOperations.end() ? nullptr : &it->second;
    }
};

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M, class Owner>
    TypeBuilder& field(std::string name, M Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](Component& c, const nlohmann::json& j, FieldReader& r) {
            FieldCodec<M>::Read(j, static_cast<T&>(c).*member, r);
        };
        f.write = [member](const Component& c) {
            return FieldCodec<M>::Write(static_cast<const T&>(c).*member);
        };
        f.remap = [member](Component& c, const RefRemap& m) {
            FieldCodec<M>::Remap(static_cast<T&>(c).*member, m);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // A field the component cannot work without: `rule` is kRequired,
    // Required{n}, RequiredWith<C>() or RequiredChildrenWith<C>().
    template <class M, class Owner, class Rule>
    TypeBuilder& field(std::string name, M Owner::*member, Rule rule) {
        field(name, member);
        info_.requirements.push_back(
            {[name, member, rule](const Component& c, const SceneContents& s) {
                return rule.Check(name, static_cast<const T&>(c).*member, s);
            }});
        return *this;
    }
    // A component of type C on the component's own node.
    template <class C>
    TypeBuilder& needsOnNode() {
        info_.requirements.push_back(
            {[](const Component& c, const SceneContents&) -> std::optional<Missing> {
                if (c.node().template GetComponent<C>()) return std::nullopt;
                return Missing{"", "needs a " + ShortTypeName(typeid(C)) + " on its node '" +
                                       c.node().name + "'"};
            }});
        return *this;
    }
    // Any other condition: `fn` returns what is missing, if anything.
    TypeBuilder& needs(std::function<std::optional<Missing>(const T&, const SceneContents&)> fn) {
        info_.requirements.push_back({[fn](const Component& c, const SceneContents& s) {
            return fn(static_cast<const T&>(c), s);
        }});
        return *this;
    }
    // An object of type C somewhere in the same scene.
    template <class C>
    TypeBuilder& needsInScene() {
        info_.requirements.push_back(
            {[](const Component&, const SceneContents& s) -> std::optional<Missing> {
                if (s.Holds([](const Component& x) { return dynamic_cast<const C*>(&x); }))
                    return std::nullopt;
                return Missing{"", "needs a " + ShortTypeName(typeid(C)) + " in the scene"};
            }});
        return *this;
    }
    // A field inside a nested settings struct, reached through `access`
    // (a function T& -> M&), e.g. [](ParticleSystem& p) -> float& { return p.main.duration; }.
    template <class Access>
    TypeBuilder& fieldAt(std::string name, Access access) {
        using M = std::remove_reference_t<std::invoke_result_t<Access, T&>>;
        FieldInfo f;
        f.name = std::move(name);
        f.read = [access](Component& c, const nlohmann::json& j, FieldReader& r) {
            FieldCodec<M>::Read(j, access(static_cast<T&>(c)), r);
        };
        f.write = [access](const Component& c) {
            return FieldCodec<M>::Write(access(const_cast<T&>(static_cast<const T&>(c))));
        };
        f.remap = [access](Component& c, const RefRemap& m) {
            FieldCodec<M>::Remap(access(static_cast<T&>(c)), m);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // A nested field with a rule (see the field overload above).
    template <class Access, class Rule>
    TypeBuilder& fieldAt(std::string name, Access access, Rule rule) {
        fieldAt(name, access);
        info_.requirements.push_back(
            {[name, access, rule](const Component& c, const SceneContents& s) {
                return rule.Check(name, access(const_cast<T&>(static_cast<const T&>(c))), s);
            }});
        return *this;
    }
    // A bound operation, reachable from buttons and scripts by name.
    TypeBuilder& op(std::string name, void (T::*fn)()) {
        info_.operations[std::move(name)] = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
        return *this;
    }
    TypeBuilder& op(std::string name, void (T::*fn)(int)) {
        info_.numberOperations[std::move(name)] = [fn](Component& c, int n) {
            (static_cast<T&>(c).*fn)(n);
        };
        return *this;
    }
    TypeBuilder& op(std::string name, std::function<void(T&)> fn) {
        info_.operations[std::move(name)] = [fn](Component& c) { fn(static_cast<T&>(c)); };
        return *this;
    }
    // A sequence operation: bound calls start it hosted by the component itself.
    TypeBuilder& op(std::string name, Sequence (T::*fn)()) {
        info_.operations[std::move(name)] = [fn](Component& c) {
            auto& t = static_cast<T&>(c);
            t.StartSequence((t.*fn)());
        };
        return *this;
    }

  private:
    TypeInfo& info_;
};

class TypeRegistry {
  public:
    template <class T>
    TypeBuilder<T> Register(std::string name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = typeid(T);
        info->create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
        info->clone = [](const Component& c) {
            return std::static_pointer_cast<Component>(
                std::make_shared<T>(static_cast<const T&>(c)));
        };
        info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        TypeInfo& ref = *info;
        byType_[ref.type] = &ref;
        byName_[name] = std::move(info);
        return TypeBuilder<T>(ref);
    }
    const TypeInfo* Find(std::string_view name) const {
        auto it = byName_.find(std::string(name));
        return it == byName_.end() ? nullptr : it->second.get();
    }
    const TypeInfo* Find(std::type_index t) const {
        auto it = byType_.find(t);
        return it == byType_.end() ? nullptr : it->second;
    }
    template <class T>
    const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        for (auto& [k, v] : byName_) n.push_back(k);
        return n;
    }

  private:
    std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

}  // namespace engine

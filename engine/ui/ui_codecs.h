#pragma once
// Scene-file forms of the interface's own value types.
#include "engine/core/field_codec.h"
#include "engine/ui/widget.h"

namespace engine {

// A button action: {"target": node path, "operation": "Type.Operation"}.
template <>
struct FieldCodec<ButtonAction> {
    static void Read(const nlohmann::json& j, ButtonAction& v, FieldReader& r) {
        if (!j.is_object() || !j.contains("operation"))
            throw FieldError("expected an action {\"target\", \"operation\"}, got " +
                             JsonTypeName(j));
        FieldCodec<std::string>::Read(j["operation"], v.operation, r);
        if (j.contains("target")) FieldCodec<Ref<Node>>::Read(j["target"], v.target, r);
    }
    static nlohmann::json Write(const ButtonAction& v) {
        return {{"target", FieldCodec<Ref<Node>>::Write(v.target)}, {"operation", v.operation}};
    }
    static void Remap(ButtonAction& v, const RefRemap& m) {
        FieldCodec<Ref<Node>>::Remap(v.target, m);
    }
};

}  // namespace engine

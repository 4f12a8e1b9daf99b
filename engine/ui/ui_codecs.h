#pragma once
// Scene-file forms of the interface's own value types.
#include "engine/core/field_codec.h"
#include "engine/ui/widget.h"

namespace engine {

// A button action: {"target": node path, "operation": "Type.Operation"}, and
// "argument": a whole number for an operation that takes one.
template <>
struct FieldCodec<ButtonAction> {
    static void Read(const nlohmann::json& j, ButtonAction& v, FieldReader& r) {
        if (!j.is_object() || !j.contains("operation"))
            throw FieldError("expected an action {\"target\", \"operation\"}, got " +
                             JsonTypeName(j));
        FieldCodec<std::string>::Read(j["operation"], v.operation, r);
        if (j.contains("target")) FieldCodec<Ref<Node>>::Read(j["target"], v.target, r);
        if (j.contains("argument")) {
            int n = 0;
            FieldCodec<int>::Read(j["argument"], n, r);
            v.argument = n;
        }
    }
    static nlohmann::json Write(const ButtonAction& v) {
        nlohmann::json j = {{"target", FieldCodec<Ref<Node>>::Write(v.target)},
                            {"operation", v.operation}};
        if (v.argument) j["argument"] = *v.argument;
        return j;
    }
    static void Remap(ButtonAction& v, const RefRemap& m) {
        FieldCodec<Ref<Node>>::Remap(v.target, m);
    }
};

}  // namespace engine

#pragma once
// Scene-file forms of the effects' own value types.
#include "engine/core/field_codec.h"
#include "engine/fx/particle_system.h"

namespace engine {

// A burst: {"time": seconds into the cycle, "count": particles}.
template <>
struct FieldCodec<Burst> {
    static void Read(const nlohmann::json& j, Burst& v, FieldReader& r) {
        if (!j.is_object())
            throw FieldError("expected a burst {\"time\", \"count\"}, got " + JsonTypeName(j));
        if (j.contains("time")) FieldCodec<float>::Read(j["time"], v.time, r);
        if (j.contains("count")) FieldCodec<int>::Read(j["count"], v.count, r);
    }
    static nlohmann::json Write(const Burst& v) { return {{"time", v.time}, {"count", v.count}}; }
    static void Remap(Burst&, const RefRemap&) {}
};

}  // namespace engine

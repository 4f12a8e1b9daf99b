/*
 * Converts particle bursts and texture sheets to JSON objects and back, passing each member to the
 * codec of its own type. TypeBuilder picks a codec by the field's type, so these must be visible
 * where such fields are registered.
 */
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
        // A missing key leaves its member alone: {"count": 30} sets count and keeps the time
        // already in v.
        if (j.contains("time")) FieldCodec<float>::Read(j["time"], v.time, r);
        if (j.contains("count")) FieldCodec<int>::Read(j["count"], v.count, r);
    }
    static nlohmann::json Write(const Burst& v) { return {{"time", v.time}, {"count", v.count}}; }
    // A burst holds no node or component references, so a copy has nothing to repoint.
    static void Remap(Burst&, const RefRemap&) {}
};

// A texture sheet: {"enabled", "tilesX", "tilesY", "cycles"}, each optional.
template <>
struct FieldCodec<TextureSheetAnimation> {
    static void Read(const nlohmann::json& j, TextureSheetAnimation& v, FieldReader& r) {
        if (!j.is_object())
            throw FieldError(
                "expected a texture sheet {\"enabled\", \"tilesX\", \"tilesY\", "
                "\"cycles\"}, got " +
                JsonTypeName(j));
        if (j.contains("enabled")) FieldCodec<bool>::Read(j["enabled"], v.enabled, r);
        if (j.contains("tilesX")) FieldCodec<int>::Read(j["tilesX"], v.tilesX, r);
        if (j.contains("tilesY")) FieldCodec<int>::Read(j["tilesY"], v.tilesY, r);
        if (j.contains("cycles")) FieldCodec<float>::Read(j["cycles"], v.cycles, r);
    }
    // Writes all four keys under the names Read looks for, so the result can be read back.
    static nlohmann::json Write(const TextureSheetAnimation& v) {
        return {{"enabled", v.enabled},
                {"tilesX", v.tilesX},
                {"tilesY", v.tilesY},
                {"cycles", v.cycles}};
    }
    static void Remap(TextureSheetAnimation&, const RefRemap&) {}
};

}  // namespace engine

#pragma once
// Layers: 32 numbered slots with names. Rays and masks select by layer.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    uint32_t bits = 0xffffffffu;
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    static LayerMask Of(int layer) { return LayerMask{1u << layer}; }
};

// The layer names the game uses; -1 when unknown.
int LayerFromName(std::string_view name);
std::string_view LayerName(int layer);

}  // namespace engine

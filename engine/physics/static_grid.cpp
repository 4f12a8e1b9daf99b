#include "engine/physics/static_grid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Far-away or unbounded coordinates clamp to the grid's rim, so every bound
// still maps to some cells.
int CellOf(float v) {
    constexpr float kLimit = 1 << 20;
    float c = v * (1 / StaticGrid::kCellSize);
    c = c > kLimit ? kLimit : c;
    c = c < -kLimit ? -kLimit : c;
    if (c != c) c = 0;  // NaN
    return static_cast<int>(std::floor(c));
}
}  // namespace

StaticGrid::Cells StaticGrid::CellsOf(const btVector3& min, const btVector3& max) {
    return {CellOf(min.x()), CellOf(min.z()), CellOf(max.x()), CellOf(max.z())};
}

void StaticGrid::Insert(Collider::Impl& c, const btVector3& min, const btVector3& max) {
    if (c.inGrid) Remove(c);
    Cells r = CellsOf(min, max);
    c.inGrid = true;
    all_.push_back(&c);
    // A collider too wide for cells (a huge floor) is visited by every query.
    if (r.count() > kMostCells) {
        c.gridWide = true;
        wide_.push_back(&c);
        return;
    }
    c.gridWide = false;
    c.gridCells[0] = r.x0;
    c.gridCells[1] = r.z0;
    c.gridCells[2] = r.x1;
    c.gridCells[3] = r.z1;
    for (int x = r.x0; x <= r.x1; ++x)
        for (int z = r.z0; z <= r.z1; ++z) cells_[Key(x, z)].push_back(&c);
}

void StaticGrid::Remove(Collider::Impl& c) {
    if (!c.inGrid) return;
    c.inGrid = false;
    std::erase(all_, &c);
    if (c.gridWide) {
        std::erase(wide_, &c);
        return;
    }
    for (int x = c.gridCells[0]; x <= c.gridCells[2]; ++x)
        for (int z = c.gridCells[1]; z <= c.gridCells[3]; ++z) {
            auto it = cells_.find(Key(x, z));
            if (it == cells_.end()) continue;
            std::erase(it->second, &c);
            if (it->second.empty()) cells_.erase(it);
        }
}

}  // namespace engine

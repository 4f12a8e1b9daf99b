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
    if (r.x0 < bounds_.x0 || r.z0 < bounds_.z0 || r.x1 > bounds_.x1 || r.z1 > bounds_.z1)
        Grow(r);
    else
        File(c);
}

void StaticGrid::File(Collider::Impl& c) {
    for (int x = c.gridCells[0]; x <= c.gridCells[2]; ++x)
        for (int z = c.gridCells[1]; z <= c.gridCells[3]; ++z) Cell(x, z).push_back(&c);
}

void StaticGrid::Grow(const Cells& r) {
    // Courses are laid out piece by piece along their length: leave room for
    // the next pieces, so the table is rebuilt a few times, not once a piece.
    Cells b = bounds_.x1 < bounds_.x0 ? r : bounds_;
    const int spareX = (b.x1 - b.x0 + 1) / 2 + 1, spareZ = (b.z1 - b.z0 + 1) / 2 + 1;
    if (r.x0 < b.x0) b.x0 = r.x0 - spareX;
    if (r.x1 > b.x1) b.x1 = r.x1 + spareX;
    if (r.z0 < b.z0) b.z0 = r.z0 - spareZ;
    if (r.z1 > b.z1) b.z1 = r.z1 + spareZ;
    bounds_ = b;
    depth_ = b.z1 - b.z0 + 1;
    cells_.assign(static_cast<size_t>(b.x1 - b.x0 + 1) * static_cast<size_t>(depth_), {});
    for (Collider::Impl* c : all_)
        if (!c->gridWide) File(*c);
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
        for (int z = c.gridCells[1]; z <= c.gridCells[3]; ++z) std::erase(Cell(x, z), &c);
}

}  // namespace engine

#pragma once
// A uniform grid on the ground plane over the static solid colliders (a
// course's boxes), so that a short ray looks at the few colliders near it
// instead of walking the whole broadphase. Each collider sits in every cell
// its bounds cover; a query visits each collider once. The cells are one
// table over the ground the colliders cover, grown when one is filed beyond it.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/physics/physics_internal.h"

namespace engine {

class StaticGrid {
  public:
    static constexpr float kCellSize = 4.0f;
    static constexpr long long kMostCells = 1024;  // past this a collider counts as wide

    // Files a collider under its bounds (x and z count); filing it again moves it.
    void Insert(Collider::Impl& c, const btVector3& min, const btVector3& max);
    void Remove(Collider::Impl& c);

    // Calls visit(Collider::Impl&) once for every collider whose cells meet the
    // bounds. Bounds wider than the grid is worth walk the plain list instead.
    template <class Visit>
    void Query(const btVector3& min, const btVector3& max, Visit&& visit);

    int size() const { return static_cast<int>(all_.size()); }

  private:
    struct Cells {
        int x0, z0, x1, z1;
        long long count() const {
            return static_cast<long long>(x1 - x0 + 1) * static_cast<long long>(z1 - z0 + 1);
        }
    };
    static Cells CellsOf(const btVector3& min, const btVector3& max);
    std::vector<Collider::Impl*>& Cell(int x, int z) {
        return cells_[static_cast<size_t>(x - bounds_.x0) * static_cast<size_t>(depth_) +
                      static_cast<size_t>(z - bounds_.z0)];
    }
    void Grow(const Cells& r);  // the table covers r too, with room to spare
    void File(Collider::Impl& c);

    Cells bounds_{0, 0, -1, -1};  // the cells the table covers (none yet)
    int depth_ = 0;               // cells along z
    std::vector<std::vector<Collider::Impl*>> cells_;
    std::vector<Collider::Impl*> all_;
    std::vector<Collider::Impl*> wide_;
    uint32_t stamp_ = 0;  // marks what the current query has visited
};

template <class Visit>
void StaticGrid::Query(const btVector3& min, const btVector3& max, Visit&& visit) {
    if (all_.empty()) return;
    Cells r = CellsOf(min, max);
    if (r.count() > static_cast<long long>(all_.size())) {
        for (Collider::Impl* c : all_) visit(*c);
        return;
    }
    if (++stamp_ == 0) {  // wrapped: no collider may keep an old mark
        for (Collider::Impl* c : all_) c->gridStamp = 0;
        stamp_ = 1;
    }
    for (Collider::Impl* c : wide_) visit(*c);
    const int x0 = std::max(r.x0, bounds_.x0), x1 = std::min(r.x1, bounds_.x1);
    const int z0 = std::max(r.z0, bounds_.z0), z1 = std::min(r.z1, bounds_.z1);
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z)
            for (Collider::Impl* c : Cell(x, z)) {
                if (c->gridStamp == stamp_) continue;
                c->gridStamp = stamp_;
                visit(*c);
            }
}

}  // namespace engine

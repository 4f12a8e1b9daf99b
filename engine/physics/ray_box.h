#pragma once
// A segment against a box, worked out exactly. Bullet's own ray test against
// a box is an iterative cast that stops near the surface (or after a number of
// rounds), so it may call a ray that ends just short of a face a hit, or one
// that grazes an edge anything. A segment that starts clear of the box and
// reaches well inside it is a hit to both, and most rays that hit are of that
// kind (a runner's ray to the floor under it); those the exact test answers on
// its own, in a tenth of the time, and the rest go to Bullet, so ray casts give
// the very answers they always gave.
#include <btBulletCollisionCommon.h>

namespace engine {

// How far clear of the faces, outside and inside, a hit counts as sure.
constexpr btScalar kRayBoxShell = 0.02f;

struct RayBoxHit {
    btScalar fraction = 1;      // along the segment, where it enters the box
    btVector3 normal{0, 0, 0};  // of the face it enters through, in world space
};

// Whether the segment from `from` to `to` (world space) surely hits the box of
// full half extents `half` (Bullet's margin included) at `pose`.
bool SurelyHitsBox(const btTransform& pose, const btVector3& half, const btVector3& from,
                   const btVector3& to, RayBoxHit& hit);

}  // namespace engine

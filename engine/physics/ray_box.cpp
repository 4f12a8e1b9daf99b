#include "engine/physics/ray_box.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Where the segment p + t d, t in [0, 1], enters the box of half extents h
// about the origin (tIn), and by which slab (`axis`, -1 when it starts inside).
bool Slabs(const btVector3& p, const btVector3& d, const btVector3& h, btScalar& tIn, int& axis) {
    tIn = 0;
    btScalar tOut = 1;
    axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) {
            if (p[i] < -h[i] || p[i] > h[i]) return false;
            continue;
        }
        btScalar t1 = (-h[i] - p[i]) / d[i];
        btScalar t2 = (h[i] - p[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tIn) {
            tIn = t1;
            axis = i;
        }
        tOut = std::min(tOut, t2);
        if (tIn > tOut) return false;
    }
    return true;
}

bool Outside(const btVector3& p, const btVector3& h) {
    return std::abs(p.x()) > h.x() || std::abs(p.y()) > h.y() || std::abs(p.z()) > h.z();
}

}  // namespace

bool SurelyHitsBox(const btTransform& pose, const btVector3& half, const btVector3& from,
                   const btVector3& to, RayBoxHit& hit) {
    const btVector3 shell(kRayBoxShell, kRayBoxShell, kRayBoxShell);
    const btVector3 inner = half - shell;
    if (inner.x() <= 0 || inner.y() <= 0 || inner.z() <= 0) return false;  // too thin to be sure
    const btVector3 p = pose.invXform(from);
    const btVector3 d = pose.invXform(to) - p;
    btScalar tIn;
    int axis;
    if (!Outside(p, half + shell) || !Slabs(p, d, inner, tIn, axis)) return false;
    Slabs(p, d, half, tIn, axis);
    if (axis < 0) return false;  // cannot happen from outside; stay on the safe side
    btVector3 n(0, 0, 0);
    n[axis] = d[axis] > 0 ? -1 : 1;
    hit.fraction = tIn;
    hit.normal = pose.getBasis() * n;
    return true;
}

}  // namespace engine

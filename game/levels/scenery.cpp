/*
 * Scatters a kit's props along both sides of a course and builds the far land's backdrop, both as
 * JSON scene nodes. CourseSolids turns course nodes into boxes; ScatterProps hands boxes to
 * Scatter, which widens them into a corridor, walks each side in random steps along z and keeps
 * the props that clear both the corridor and the props already placed. Everything random comes
 * from a LevelRandom in a fixed order, so adding, dropping or moving one draw changes what follows
 * it.
 */
#include "game/levels/scenery.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/levels/backdrop_outline.h"
#include "game/levels/level_random.h"
#include "game/levels/z_buckets.h"

namespace game {

using nlohmann::json;

namespace {

double R(double v) {  // a thousandth, as the rest of the scene
    const double r = std::round(v * 1000.0) / 1000.0;
    // Rounding a small negative such as -0.0004 gives -0.0, which equals 0 and is replaced here,
    // so the scene text shows no minus zero.
    return r == 0 ? 0.0 : r;
}

// A band of props on each side of the course: how far out from the kept-out
// corridor, how far apart along it and how large.
struct Band {
    double outMin, outMax, stepMin, stepMax, scaleMin, scaleMax;
};
constexpr Band kNearBand{1, 10, 8, 15, 0.9, 1.2};
constexpr Band kFarBand{22, 45, 16, 28, 1.2, 1.6};

struct Footprint {
    double x, z, radius;
};

// A prop turned any way about its foot still stays inside this circle.
double Radius(const PropKind& kind) {
    // Measured from the model's origin, not the middle of its box: x from -3 to 1 and z from -1 to
    // 2 give hypot(3, 2), about 3.61.
    double r = 0;
    for (double x : {kind.min.x, kind.max.x})
        for (double z : {kind.min.z, kind.max.z}) r = std::max(r, std::hypot(x, z));
    return r;
}

// Kinds dealt from a shuffled deck, so every kind of the kit shows before any
// repeats; the landmarks (the tall ones: a lighthouse, a crane) come half as
// often as the rest, so a place has many boats and a few cranes.
class KindDeck {
  public:
    KindDeck(const PropKit& kit, LevelRandom& draw) : draw_(draw) {
        for (size_t i = 0; i < kit.kinds.size(); ++i) {
            order_.push_back(i);
            // A second card for a kind lower than kLandmarkHeight before scaling: two low kinds
            // and a tall one make five cards, the tall one dealt once a pass.
            if (kit.kinds[i].max.y - kit.kinds[i].min.y < kLandmarkHeight) order_.push_back(i);
        }
    }
    size_t Next() {
        // Each pass over the deck starts with a fresh shuffle. The deck must hold a card, or
        // size() - 1 wraps round and the modulo below divides by zero; Lay returns early for an
        // empty kit.
        if (at_ == 0)
            for (size_t i = order_.size() - 1; i > 0; --i)
                std::swap(order_[i],
                          order_[static_cast<size_t>(draw_.Int(0, static_cast<int>(i)))]);
        const size_t k = order_[at_];
        at_ = (at_ + 1) % order_.size();
        return k;
    }

  private:
    static constexpr float kLandmarkHeight = 14;
    LevelRandom& draw_;
    std::vector<size_t> order_;
    size_t at_ = 0;
};

class Scatter {
  public:
    Scatter(const PropKit& kit, const std::vector<SolidBox>& course, double groundTop,
            uint64_t seed)
        : kit_(kit), groundTop_(groundTop), draw_(seed), deck_(kit, draw_) {
        // The far band has the largest scale of the two; a band with a larger one must be counted
        // here too, or Crowded could miss a neighbour.
        for (const PropKind& kind : kit.kinds)
            maxRadius_ = std::max(maxRadius_, Radius(kind) * kFarBand.scaleMax);
        constexpr double kNoFloor = -std::numeric_limits<double>::infinity();
        for (const SolidBox& b : course) {
            // A box over x -4 to 4 and z 0 to 10 with its top at 2 keeps out x -12 to 12 and z -14
            // to 24, up to 14 and without end below.
            keepOut_.push_back(
                {{b.min.x - kPropClearSide, kNoFloor, b.min.z - kPropClearAlong},
                 {b.max.x + kPropClearSide, b.max.y + kPropClearAbove, b.max.z + kPropClearAlong}});
            zFrom_ = std::min(zFrom_, b.min.z - kPropClearAlong);
            zTo_ = std::max(zTo_, b.max.z + kPropClearAlong + 30);
            keepOutAt_.Add(keepOut_.back().min.z, keepOut_.back().max.z, keepOut_.size() - 1);
        }
    }

    json Lay() {
        json props = json::array();
        if (keepOut_.empty() || kit_.kinds.empty()) return props;
        for (const Band& band : {kNearBand, kFarBand})
            for (double side : {-1.0, 1.0}) LayBand(band, side, props);
        return props;
    }

  private:
    void LayBand(const Band& band, double side, json& props) {
        // A place that fails a test is given up, not tried again: continue still takes the next
        // step, so gaps can be wider than stepMax.
        for (double z = zFrom_ + draw_.Real(0, band.stepMax); z < zTo_;
             z += draw_.Real(band.stepMin, band.stepMax)) {
            const PropKind& kind = kit_.kinds[deck_.Next()];
            const double scale = draw_.Real(band.scaleMin, band.scaleMax);
            const double radius = Radius(kind) * scale;
            double edge = 0;
            if (!Edge(side, z - radius, z + radius, edge)) continue;
            // The distance out is counted from the prop's near side: for side 1, edge 12, radius 2
            // and a draw of 5 put the centre at 19 and the circle's inner side at 17.
            const double x = edge + side * (radius + draw_.Real(band.outMin, band.outMax));
            const double yaw = draw_.Real(0, 360);
            const SolidBox box{{x - radius, groundTop_ + kind.min.y * scale, z - radius},
                               {x + radius, groundTop_ + kind.max.y * scale, z + radius}};
            if (Blocked(box) || Crowded({x, z, radius})) continue;
            Place({x, z, radius});
            props.push_back(Node(kind, {x, groundTop_, z}, yaw, scale));
        }
    }

    // The outer side of the corridor beside the stretch z0 to z1.
    bool Edge(double side, double z0, double z1, double& edge) const {
        // Takes the outermost side of the boxes that overlap the stretch, so where the course
        // bends or widens the prop clears the farthest. Without such a box there is no edge and
        // the caller skips the place.
        bool any = false;
        keepOutAt_.ForEachNear(z0, z1, [&](size_t i) {
            const SolidBox& k = keepOut_[i];
            if (k.max.z < z0 || k.min.z > z1) return;
            const double x = side > 0 ? k.max.x : k.min.x;
            edge = any ? (side > 0 ? std::max(edge, x) : std::min(edge, x)) : x;
            any = true;
        });
        return any;
    }
    bool Blocked(const SolidBox& b) const {
        bool blocked = false;
        keepOutAt_.ForEachNear(b.min.z, b.max.z, [&](size_t i) {
            const SolidBox& k = keepOut_[i];
            blocked |= b.min.x < k.max.x && b.max.x > k.min.x && b.min.y < k.max.y &&
                       b.max.y > k.min.y && b.min.z < k.max.z && b.max.z > k.min.z;
        });
        return blocked;
    }
    // Two props closer than their radii and half a unit: each is filed over
    // its own stretch widened by the largest radius, so a newcomer's stretch
    // meets every one it could touch.
    bool Crowded(const Footprint& f) const {
        bool crowded = false;
        placedAt_.ForEachNear(f.z - f.radius, f.z + f.radius, [&](size_t i) {
            const Footprint& p = placed_[i];
            // Centres of props with radii 2 and 3 must be at least 5.5 apart. Both bands share
            // placed_, so far props are also held against the near ones laid first.
            crowded |= std::hypot(f.x - p.x, f.z - p.z) < f.radius + p.radius + 0.5;
        });
        return crowded;
    }
    void Place(const Footprint& f) {
        placed_.push_back(f);
        placedAt_.Add(f.z - f.radius - maxRadius_ - 0.5, f.z + f.radius + maxRadius_ + 0.5,
                      placed_.size() - 1);
    }

    json Node(const PropKind& kind, glm::dvec3 at, double yaw, double scale) {
        std::string name = kind.name;
        std::replace(name.begin(), name.end(), '_', ' ');
        if (!name.empty()) name[0] = static_cast<char>(std::toupper(name[0]));
        return {{"name", fmt::format("{} {}", name, ++counts_[kind.name])},
                {"position", json::array({R(at.x), R(at.y), R(at.z)})},
                {"rotation", json::array({0, R(yaw), 0})},
                {"scale", json::array({R(scale), R(scale), R(scale)})},
                {"components", json::array({{{"type", "MeshRenderer"},
                                             {"mesh", kind.file},
                                             {"texture", std::string(kPropPalette)},
                                             {"castShadows", false}}})}};
    }

    const PropKit& kit_;
    double groundTop_;
    LevelRandom draw_;
    // Keeps a reference to draw_, so draw_ must stay declared above it, and a copied Scatter would
    // still deal from the first one's draw.
    KindDeck deck_;
    std::vector<SolidBox> keepOut_;
    double zFrom_ = std::numeric_limits<double>::max(),
           zTo_ = std::numeric_limits<double>::lowest();
    ZBuckets keepOutAt_;
    std::vector<Footprint> placed_;
    ZBuckets placedAt_;
    double maxRadius_ = 0;  // the largest a prop of the kit can be
    std::map<std::string, int> counts_;
};

json Colour(const Rgb& c) {
    return json::array({R(c.r), R(c.g), R(c.b), 1.0});
}

Rgb Mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

}  // namespace

std::vector<SolidBox> CourseSolids(const json& courseNodes) {
    std::vector<SolidBox> out;
    for (const json& n : courseNodes) {
        if (!n.contains("position") || !n.contains("scale")) continue;
        const json &p = n["position"], &s = n["scale"];
        const glm::dvec3 centre(p[0].get<double>(), p[1].get<double>(), p[2].get<double>());
        // The absolute value keeps min below max for a negative scale: centre y 1 with scale -2
        // spans 0 to 2.
        const glm::dvec3 half =
            glm::abs(glm::dvec3(s[0].get<double>(), s[1].get<double>(), s[2].get<double>())) / 2.0;
        out.push_back({centre - half, centre + half});
    }
    return out;
}

json ScatterProps(const PropKit& kit, const std::vector<SolidBox>& course, double groundTop,
                  uint64_t seed) {
    Scatter scatter(kit, course, groundTop, seed);
    return {{"name", "Scenery"}, {"children", scatter.Lay()}};
}

json BackdropNode(const Theme& theme, const LevelLook& look, uint64_t seed) {
    LevelRandom draw(seed);
    // Both outlines come from one generator, far first; swapping these two lines would change both
    // for the same seed.
    const std::vector<double> far = LandOutline(theme.land, false, draw);
    const std::vector<double> near = LandOutline(theme.land, true, draw);
    return {
        {"name", "Backdrop"},
        {"components", json::array({{{"type", "Backdrop"},
                                     {"farColor", Colour(Mix(look.horizon, theme.landTone, 0.45))},
                                     {"farOutline", far},
                                     {"nearColor", Colour(Mix(look.horizon, theme.landTone, 0.8))},
                                     {"nearOutline", near},
                                     {"haze", 0.55}}})}};
}

}  // namespace game

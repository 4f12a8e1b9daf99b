/*
 * Builds the silhouette of distant land for one shape and one layer. LandOutline picks a
 * generator, which walks the azimuth from 0 towards 360, takes widths and heights from the
 * caller's LevelRandom, and feeds corners to an Outline that clamps, rounds and thins them. The
 * LevelRandom is shared by reference, so adding, removing or reordering a draw changes the rest of
 * that outline and whatever is drawn after it.
 */
#include "game/levels/backdrop_outline.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Pairs go out in thousandths of a degree, so a scene file writes them
// exactly; azimuths never turn back and stop at the full circle, and a point
// the same as the one before is left out.
class Outline {
  public:
    // The lower clamp bound is the last azimuth written and the upper one is 360, so generators
    // may overshoot the circle freely: after a point at 358.7, a request for 361.2 lands on 360.
    void Point(double azimuth, double height) {
        azimuth = std::round(std::clamp(azimuth, azimuth_, 360.0) * 1000) / 1000;
        height = std::round(std::max(height, 0.0) * 1000) / 1000;
        azimuth_ = azimuth;
        // Exact comparison works because both sides went through the same rounding. A point at the
        // same azimuth with another height is kept, since that pair makes a vertical edge.
        if (out.size() >= 2 && out[out.size() - 2] == azimuth && out.back() == height) return;
        out.push_back(azimuth);
        out.push_back(height);
    }
    // A sheer step up or down to `height` at `azimuth`.
    void Step(double azimuth, double height) {
        // The old height is repeated at the new azimuth first, otherwise the edge would slope from
        // the previous point. From height 0.8, a step to 3 at 12 writes (12, 0.8) and (12, 3).
        Point(azimuth, last_);
        Point(azimuth, height);
        last_ = height;
    }
    void To(double azimuth, double height) {
        Point(azimuth, height);
        last_ = height;
    }
    std::vector<double> out;

  private:
    double last_ = 0, azimuth_ = 0;
};

// Rolling ground: a few long waves over the whole horizon.
std::vector<double> Hills(LevelRandom& draw, double base, double amplitude, double step = 4) {
    // The waves below run 3, 7 and 13 whole cycles, so the heights at 0 and 360 meet without a
    // seam. Their weights sum to 1, which keeps the height within base plus or minus amplitude;
    // anything below 0 is raised to 0 by Point. The step must divide 360, or the outline stops
    // short.
    const double p1 = draw.Real(0, 2 * kPi), p2 = draw.Real(0, 2 * kPi), p3 = draw.Real(0, 2 * kPi);
    Outline o;
    for (double a = 0; a <= 360; a += step) {
        const double r = a * kPi / 180;
        o.To(a, base + amplitude * (0.5 * std::sin(3 * r + p1) + 0.3 * std::sin(7 * r + p2) +
                                    0.2 * std::sin(13 * r + p3)));
    }
    return o.out;
}

// Blocks side by side, `tall` of them much higher than the rest.
std::vector<double> Blocks(LevelRandom& draw, double minWidth, double maxWidth, double low,
                           double high, double tallChance, double tallHeight) {
    Outline o;
    o.To(0, low);
    double a = 0;
    while (a < 360) {
        const double w = draw.Real(minWidth, maxWidth);
        double h = draw.Real(low, high);
        // The tall height replaces the ordinary one and starts at `high`, so tallHeight must
        // exceed `high` wherever tallChance is above 0.
        if (draw.Chance(tallChance)) h = draw.Real(high, tallHeight);
        o.Step(a, h);
        a = std::min(a + w, 360.0);
        o.To(a, h);
    }
    return o.out;
}

std::vector<double> Peaks(LevelRandom& draw, double low, double high) {
    Outline o;
    // A summit stands at most 2.4 past its valley and the next valley at least 2.5, so points stay
    // in order. With 2 and 7, valleys lie between 2 and 4.5 and summits between 4.5 and 7.
    for (double a = 0; a < 360; a += draw.Real(2.5, 6)) {
        o.To(a, draw.Real(low, (low + high) / 2));
        o.To(a + draw.Real(1, 2.4), draw.Real((low + high) / 2, high));
    }
    o.To(360, low);
    return o.out;
}

std::vector<double> Mesas(LevelRandom& draw) {
    Outline o;
    double a = 0;
    o.To(0, 0.4);
    // The narrowest gap, two slopes and top take 3 + 1.2 + 4 = 8.2 degrees, so no whole mesa would
    // fit past 352. One that overruns is squeezed onto 360.
    while (a < 352) {
        const double gap = draw.Real(3, 12), top = draw.Real(1.6, 4.2), width = draw.Real(4, 16);
        const double slope = draw.Real(0.6, 1.6);
        o.To(a + gap, 0.4);
        o.To(a + gap + slope, top);
        o.To(a + gap + slope + width, top);
        o.To(a + gap + 2 * slope + width, 0.4);
        a += gap + 2 * slope + width;
    }
    o.To(360, 0.4);
    return o.out;
}

std::vector<double> Trees(LevelRandom& draw) {
    Outline o;
    const double p = draw.Real(0, 2 * kPi);
    for (double a = 0; a < 360; a += draw.Real(0.7, 1.4)) {
        // The ground wave repeats each 60 degrees, so it closes after six. Treetops sit 0.35 on,
        // short of the next foot at 0.7 or more.
        const double ground = 0.9 + 0.35 * std::sin(a * kPi / 30 + p);
        o.To(a, ground);
        o.To(a + 0.35, ground + draw.Real(0.6, 1.5));
    }
    o.To(360, 1);
    return o.out;
}

// Sheds with saw-tooth roofs and, here and there, a tall thin stack.
std::vector<double> Stacks(LevelRandom& draw) {
    Outline o;
    double a = 0;
    o.To(0, 0.8);
    while (a < 358) {
        if (draw.Chance(0.3)) {
            const double h = draw.Real(3.5, 7);
            o.Step(a, h);
            o.To(a + 0.5, h);
            o.Step(a + 0.5, 0.9);
            a += 0.5 + draw.Real(0.5, 2);
            o.To(a, 0.9);
            continue;
        }
        const double h = draw.Real(0.8, 1.6);
        for (int tooth = draw.Int(2, 5); tooth > 0 && a < 358; --tooth) {
            // From the second tooth on, this step drops sheer from the last tooth's peak, h + 0.6,
            // back to h, which gives the saw edge.
            o.Step(a, h);
            o.To(a + 1.2, h + 0.6);
            a += 1.2;
        }
        o.Step(a, 0.8);
    }
    o.To(360, 0.8);
    return o.out;
}

// Roofs, round domes and thin spires.
std::vector<double> Domes(LevelRandom& draw) {
    Outline o;
    double a = 0;
    o.To(0, 1);
    while (a < 350) {
        const double roof = draw.Real(0.8, 1.5);
        const double w = draw.Real(3, 8);
        o.Step(a, roof);
        o.To(a + w, roof);
        a += w;
        if (draw.Chance(0.5)) {
            const double r = draw.Real(1, 2.2);
            for (int i = 0; i <= 8; ++i) {
                // Nine points trace a half ellipse from a to a + 2r. With r = 2, the middle one (i
                // = 4) stands at a + 2, 1.8 above the roof.
                const double t = kPi * i / 8;
                o.To(a + r - r * std::cos(t), roof + r * 0.9 * std::sin(t));
            }
            a += 2 * r;
        } else {
            const double h = roof + draw.Real(2, 4.5);
            o.To(a + 0.4, h);
            o.To(a + 0.8, roof);
            a += 0.8;
        }
    }
    o.To(360, 1);
    return o.out;
}

// Long warehouses and the masts of dock cranes with their cabs.
std::vector<double> Docks(LevelRandom& draw) {
    Outline o;
    double a = 0;
    o.To(0, 0.6);
    while (a < 355) {
        if (draw.Chance(0.35)) {
            const double h = draw.Real(2.6, 4);
            // With h = 3 this draws a ledge at 2.4 for 0.3 degrees, then the full 3 for 1.5
            // degrees, then a sheer drop to 0.6.
            o.Step(a, h - 0.6);
            o.To(a + 0.3, h - 0.6);
            o.Step(a + 0.3, h);
            o.To(a + 1.8, h);
            o.Step(a + 1.8, 0.6);
            a += 1.8 + draw.Real(1, 3);
            o.To(a, 0.6);
            continue;
        }
        const double h = draw.Real(0.6, 1.4), w = draw.Real(3, 9);
        o.Step(a, h);
        o.To(a + w, h);
        a += w;
        o.Step(a, 0.6);
    }
    o.To(360, 0.6);
    return o.out;
}

}  // namespace

std::vector<double> LandOutline(LandShape shape, bool nearLayer, LevelRandom& draw) {
    switch (shape) {
        case LandShape::Harbour:
            return nearLayer ? Docks(draw) : Hills(draw, 2, 2.5);
        case LandShape::Skyline:
            return nearLayer ? Blocks(draw, 1.2, 4, 1, 3, 0.15, 6)
                             : Blocks(draw, 2, 6, 2.5, 5, 0.2, 8);
        case LandShape::Mesas:
            return nearLayer ? Mesas(draw) : Hills(draw, 2.5, 3, 6);
        case LandShape::Forest:
            return nearLayer ? Trees(draw) : Hills(draw, 2.8, 3);
        case LandShape::IceShelf:
            return nearLayer ? Blocks(draw, 8, 30, 0.6, 1.4, 0, 0) : Peaks(draw, 2, 7);
        case LandShape::Stacks:
            return nearLayer ? Stacks(draw) : Hills(draw, 1.6, 2);
        case LandShape::Domes:
            return nearLayer ? Domes(draw) : Hills(draw, 1.5, 2);
    }
    // A shape without a case gives an empty list, with no points at all.
    return {};
}

}  // namespace game

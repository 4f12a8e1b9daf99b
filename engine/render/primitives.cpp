/*
 * Builds the vertices and indices of simple shapes in memory, with no GL calls. Boxes are grids
 * over the six cube faces, bent by a callback; round shapes are profiles swept about Y, with discs
 * to close them where needed. The helpers append to one mesh, so several parts can share it. Each
 * generator ends with OrientTriangles, which reads the normals to settle the winding and then sets
 * the bounds, so positions and normals must be final by then.
 */
#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/render/mesh_data.h"

namespace engine::render {

namespace {

constexpr float kPi = glm::pi<float>();

// Makes every triangle wind counter-clockwise around its vertex normals, so
// the generators below need not get each face's order right by hand.
void OrientTriangles(MeshData& m) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vertex& a = m.vertices[m.indices[i]];
        const Vertex& b = m.vertices[m.indices[i + 1]];
        const Vertex& c = m.vertices[m.indices[i + 2]];
        // The cross product points to the side from which a, b, c run counter-clockwise. If that
        // is against the summed normals, swapping two corners turns the triangle over; one with no
        // area gives 0 and stays as it is.
        glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0)
            std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
    m.ComputeBounds();
}

// Takes the corners in order around the quad and splits it along a-c. Either direction will do,
// since OrientTriangles runs later.
void AddQuad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A grid over one face of the unit cube, each point pushed out by `shape`.
template <class Shape>
void AddCubeFace(MeshData& m, glm::vec3 normal, glm::vec3 u, glm::vec3 v,
                 const std::vector<float>& steps, Shape shape) {
    // Indices count from here, because earlier faces already fill the front of the vertex list.
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    int n = static_cast<int>(steps.size());
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            glm::vec3 p = normal * 0.5f + u * steps[i] + v * steps[j];
            Vertex vert;
            shape(p, vert);
            // Taken from the flat grid, not from the shaped position, so rounding a face does not
            // shift its texture coordinates.
            vert.uv = {steps[i] + 0.5f, steps[j] + 0.5f};
            m.vertices.push_back(vert);
        }
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            // Rows are n points long: with n = 8, j = 1 and i = 2, the quad is base + 10, 11, 19,
            // 18.
            uint32_t a = base + j * n + i;
            AddQuad(m, a, a + 1, a + n + 1, a + n);
        }
}

// One row a face: normal, u, v. Here u cross v points against the normal in all six rows, so
// OrientTriangles turns these faces over.
constexpr glm::vec3 kAxes[6][3] = {
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
};

// A ring-by-ring surface of revolution about Y: profile points (radius, y, normal).
struct ProfilePoint {
    float radius, y;
    glm::vec2 normal;  // (outward, up)
    float v;
};

// Each profile point becomes a ring of segments + 1 vertices. The last repeats the first one's
// place but has u = 1 instead of 0, so the texture does not run backwards across the closing
// strip.
void AddRevolution(MeshData& m, const std::vector<ProfilePoint>& profile, int segments) {
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (const ProfilePoint& p : profile)
        for (int s = 0; s <= segments; ++s) {
            // Starts at +Z and turns towards +X.
            float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            glm::vec3 dir(std::sin(a), 0, std::cos(a));
            m.vertices.push_back({dir * p.radius + glm::vec3(0, p.y, 0),
                                  glm::normalize(dir * p.normal.x + glm::vec3(0, p.normal.y, 0)),
                                  {static_cast<float>(s) / static_cast<float>(segments), p.v}});
        }
    uint32_t row = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r + 1 < profile.size(); ++r)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            uint32_t a = base + r * row + s;
            AddQuad(m, a, a + 1, a + row + 1, a + row);
        }
}

// A fan around a centre vertex; `up` is the normal's y, 1 or -1. The rim has vertices of its own,
// so a cylinder's edge stays sharp instead of blending with the side's normals.
void AddDisc(MeshData& m, float y, float radius, float up, int segments) {
    uint32_t centre = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, {0, up, 0}, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        m.vertices.push_back({{std::sin(a) * radius, y, std::cos(a) * radius},
                              {0, up, 0},
                              {0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f}});
    }
    for (int s = 0; s < segments; ++s)
        m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
}

// A hemisphere's profile from its equator to its pole, placed at `y`, up or down.
void AddCapProfile(std::vector<ProfilePoint>& profile, float radius, float y, float sign, int rings,
                   bool fromPole) {
    for (int r = 0; r <= rings; ++r) {
        // Counting down from the pole lets a lower cap be walked upwards, ending at the equator
        // where an upper cap can carry on.
        int k = fromPole ? rings - r : r;
        float a = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(rings);
        float c = std::cos(a), s = std::sin(a);
        // Goes from (radius, y) at the equator to the axis at y + sign * radius. The texture v
        // stays 0 here for the caller to fill in.
        profile.push_back({radius * c, y + sign * radius * s, {c, sign * s}, 0});
    }
}

}  // namespace

void MeshData::ComputeBounds() {
    // An empty mesh keeps the bounds it had.
    if (vertices.empty()) return;
    boundsMin = boundsMax = vertices[0].position;
    for (const Vertex& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

// Every face has four vertices of its own with the face's normal, which keeps the edges hard: 24
// vertices and 12 triangles.
MeshData MakeBox() {
    MeshData m;
    for (auto& axes : kAxes)
        AddCubeFace(m, axes[0], axes[1], axes[2], {-0.5f, 0.5f}, [&](glm::vec3 p, Vertex& v) {
            v.position = p;
            v.normal = axes[0];
        });
    OrientTriangles(m);
    return m;
}

MeshData MakeRoundedBox(float radius) {
    MeshData m;
    // At 0.5 the box becomes a sphere; the lower limit keeps the offset from the core long enough
    // to give a direction.
    radius = std::clamp(radius, 0.001f, 0.5f);
    // Grid lines crowd into the rounded band so the flat middle stays two triangles.
    std::vector<float> steps;
    // With radius 0.2 the lines fall at -0.5, -0.473, -0.4 and -0.3, and the next loop mirrors
    // them.
    for (int k = 0; k <= 3; ++k) steps.push_back(-0.5f + radius * (1 - std::cos(k * kPi / 6)));
    for (int k = 3; k >= 0; --k) steps.push_back(0.5f - radius * (1 - std::cos(k * kPi / 6)));
    // At radius 0.5 both runs reach the middle; a repeated line would add a strip of no width.
    steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
    float inner = 0.5f - radius;
    for (auto& axes : kAxes)
        AddCubeFace(m, axes[0], axes[1], axes[2], steps, [&](glm::vec3 p, Vertex& v) {
            // The core is the nearest point of a box shrunk by the radius; the surface lies one
            // radius out from it. With radius 0.2, (0.5, 0.5, 0.3) has core (0.3, 0.3, 0.3) and
            // lands on (0.441, 0.441, 0.3).
            glm::vec3 core = glm::clamp(p, glm::vec3(-inner), glm::vec3(inner));
            glm::vec3 d = p - core;
            v.normal = glm::length(d) > 1e-6f ? glm::normalize(d) : axes[0];
            v.position = core + v.normal * radius;
        });
    OrientTriangles(m);
    return m;
}

MeshData MakeSphere(int segments, int rings) {
    MeshData m;
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= rings; ++r) {
        // From the bottom pole to the top one: 4 rings give -90, -45, 0, 45 and 90 degrees.
        float a = kPi * static_cast<float>(r) / static_cast<float>(rings) - 0.5f * kPi;
        profile.push_back({0.5f * std::cos(a),
                           0.5f * std::sin(a),
                           {std::cos(a), std::sin(a)},
                           static_cast<float>(r) / static_cast<float>(rings)});
    }
    AddRevolution(m, profile, segments);
    OrientTriangles(m);
    return m;
}

MeshData MakeCylinder(int segments) {
    MeshData m;
    // The side alone, of radius 0.5 from y = -1 to 1; the discs close its ends.
    AddRevolution(m, {{0.5f, -1, {1, 0}, 0}, {0.5f, 1, {1, 0}, 1}}, segments);
    AddDisc(m, 1, 0.5f, 1, segments);
    AddDisc(m, -1, 0.5f, -1, segments);
    OrientTriangles(m);
    return m;
}

MeshData MakeCapsule(int segments, int ringsPerCap) {
    MeshData m;
    std::vector<ProfilePoint> profile;
    // The lower cap ends at y = -0.5 and the upper starts at 0.5, both at full radius, so the
    // strip AddRevolution puts between those two rings is the straight side.
    AddCapProfile(profile, 0.5f, -0.5f, -1, ringsPerCap, true);
    AddCapProfile(profile, 0.5f, 0.5f, 1, ringsPerCap, false);
    // Texture v follows height over the whole capsule: y = -1 gives 0, y = 0.5 gives 0.75.
    for (ProfilePoint& p : profile) p.v = (p.y + 1) * 0.5f;
    AddRevolution(m, profile, segments);
    OrientTriangles(m);
    return m;
}

MeshData MakeRing(int segments) {
    MeshData m;
    // A flat band between radii 0.5 and 0.36, facing up, with no underside.
    AddRevolution(m, {{0.5f, 0, {0, 1}, 0}, {0.36f, 0, {0, 1}, 1}}, segments);
    OrientTriangles(m);
    return m;
}

// An unknown name returns false and leaves `out` untouched.
bool MakePrimitive(const std::string& name, MeshData& out) {
    if (name == "box" || name == "cube")
        out = MakeBox();
    else if (name == "rounded_box")
        out = MakeRoundedBox();
    else if (name == "sphere")
        out = MakeSphere();
    else if (name == "cylinder")
        out = MakeCylinder();
    else if (name == "capsule")
        out = MakeCapsule();
    else if (name == "ring")
        out = MakeRing();
    else
        return false;
    return true;
}

}  // namespace engine::render

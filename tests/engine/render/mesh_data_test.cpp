#include "engine/render/mesh_data.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

// Every triangle of a closed convex primitive must face away from its centre
// (back-face culling would hide it otherwise), and its normals point outward.
TEST(RenderMeshData, PrimitivesFaceOutwardWithTheirDocumentedSize) {
    struct Case {
        const char* name;
        glm::vec3 extent;  // full size along each axis
    };
    for (Case c :
         {Case{"box", {1, 1, 1}}, Case{"rounded_box", {1, 1, 1}}, Case{"sphere", {1, 1, 1}},
          Case{"cylinder", {1, 2, 1}}, Case{"capsule", {1, 2, 1}}}) {
        SCOPED_TRACE(c.name);
        MeshData m;
        ASSERT_TRUE(MakePrimitive(c.name, m));
        ASSERT_EQ(m.indices.size() % 3, 0u);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(m.boundsMax[axis] - m.boundsMin[axis], c.extent[axis], 1e-3f);
        int inward = 0, facing = 0;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const Vertex& a = m.vertices[m.indices[i]];
            const Vertex& b = m.vertices[m.indices[i + 1]];
            const Vertex& d = m.vertices[m.indices[i + 2]];
            glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
            if (glm::length(face) < 1e-9f) continue;  // the poles' slivers
            glm::vec3 centroid = (a.position + b.position + d.position) / 3.0f;
            ++facing;
            if (glm::dot(face, centroid) <= 0) ++inward;
            EXPECT_GT(glm::dot(a.normal, a.position), 0);
        }
        EXPECT_GT(facing, 0);
        EXPECT_EQ(inward, 0);
    }
    MeshData m;
    EXPECT_FALSE(MakePrimitive("teapot", m));
}

TEST(RenderMeshData, ObjFacesAreFannedAndIndicesMayCountFromTheEnd) {
    MeshData m;
    std::string error;
    ASSERT_TRUE(LoadObj(VAULTLINE_FIXTURES "/render/quad_and_triangle.obj", m, error)) << error;
    EXPECT_EQ(m.indices.size(), 9u);  // the quad as two triangles, then one more
    // The quad's corners carry the file's normal and texture coordinates.
    EXPECT_EQ(m.vertices[m.indices[0]].normal, glm::vec3(0, 1, 0));
    EXPECT_EQ(m.vertices[m.indices[1]].uv, glm::vec2(0, 1));
    // The triangle has no normals in the file: they come from its face.
    const Vertex& last = m.vertices[m.indices[8]];
    EXPECT_EQ(last.position, glm::vec3(0, 1, 0));
    EXPECT_NEAR(std::abs(last.normal.z), 1, 1e-5f);
    EXPECT_EQ(m.boundsMax, glm::vec3(1, 1, 1));
}

TEST(RenderMeshData, ObjErrorsNameTheFileAndLine) {
    MeshData m;
    std::string error;
    EXPECT_FALSE(LoadObj(VAULTLINE_FIXTURES "/render/missing.obj", m, error));
    EXPECT_NE(error.find("missing.obj"), std::string::npos);
    EXPECT_FALSE(LoadObj(VAULTLINE_FIXTURES "/render/bad_corner.obj", m, error));
    EXPECT_NE(error.find("bad_corner.obj:3"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::render

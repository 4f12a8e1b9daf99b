/*
 * Blends the matrices of a vertex's joints row by row, then puts position and normal through the
 * one result.
 */
#include "engine/render/skinning.h"

namespace engine::render {

void SkinVertices(const SkinSource* in, size_t count, const glm::vec4* jointRows,
                  uint32_t jointCount, Vertex* out) {
    for (size_t i = 0; i < count; ++i) {
        const SkinSource& v = in[i];
        glm::vec4 r0(0), r1(0), r2(0);
        for (int k = 0; k < 4; ++k) {
            const float w = v.weights[k];
            if (k > 0 && !(w > 0)) continue;
            // Joint 0 stands in for an index out of range, so any vertex needs at least three rows
            // in jointRows.
            const uint32_t joint = v.joints[k] < jointCount ? v.joints[k] : 0;
            const glm::vec4* rows = jointRows + joint * 3;
            r0 += rows[0] * w;
            r1 += rows[1] * w;
            r2 += rows[2] * w;
        }
        const glm::vec4 p(v.position, 1);
        out[i].position = {glm::dot(r0, p), glm::dot(r1, p), glm::dot(r2, p)};
        // Without the rows' fourth component, the translation, which must not shift a direction.
        out[i].normal = {glm::dot(glm::vec3(r0), v.normal), glm::dot(glm::vec3(r1), v.normal),
                         glm::dot(glm::vec3(r2), v.normal)};
        out[i].uv = v.uv;
    }
}

}  // namespace engine::render

#pragma once
// Triangles coloured per vertex: positions (slot 0, xyz) through one matrix,
// colours (slot 1, rgba) as they are. The trails' ribbons and the sky's bands
// both draw with it: a software GL keeps a megabyte or so for every program
// it links, so the two share one.
#include <glm/glm.hpp>
#include <string>

#include "engine/render/gl.h"

namespace engine::render {

struct ColouredVertex {
    glm::vec3 position;
    glm::vec4 color;
};

class ColouredProgram {
  public:
    ColouredProgram() = default;
    ~ColouredProgram();
    ColouredProgram(const ColouredProgram&) = delete;
    ColouredProgram& operator=(const ColouredProgram&) = delete;

    bool Init(std::string& error);
    void Use(const glm::mat4& transform) const;
    // Points the bound vertex array's two slots at `buffer`, laid out as ColouredVertex.
    static void PointVertices(GLuint buffer);

  private:
    GLuint program_ = 0;
    GLint transform_ = -1;
};

}  // namespace engine::render

/*
 * Links one shader program that colours triangles per vertex, so that several passes can share it.
 * Init must succeed before Use; a caller binds its own vertex array, has PointVertices set it up,
 * and draws after Use.
 */
#include "engine/render/coloured_program.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/shader.h"
#include "engine/render/shader_sources.h"

namespace engine::render {

ColouredProgram::~ColouredProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ColouredProgram::Init(std::string& error) {
    program_ = BuildProgram(shaders::kColouredVertex, shaders::kColouredFragment, error);
    if (!program_) return false;
    transform_ = glGetUniformLocation(program_, "uTransform");
    return true;
}

void ColouredProgram::Use(const glm::mat4& transform) const {
    // The uniform call writes to the program in use, so this has to come first.
    glUseProgram(program_);
    glUniformMatrix4fv(transform_, 1, GL_FALSE, glm::value_ptr(transform));
}

void ColouredProgram::PointVertices(GLuint buffer) {
    // The attribute pointers below take their buffer from this binding.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColouredVertex),
                          reinterpret_cast<void*>(offsetof(ColouredVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColouredVertex),
                          reinterpret_cast<void*>(offsetof(ColouredVertex, color)));
}

}  // namespace engine::render

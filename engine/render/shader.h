#pragma once
// Compiling and linking GLSL ES 300 programs.
#include <string>

#include "engine/render/gl.h"

namespace engine::render {

// Returns 0 and fills `error` when a stage fails to compile or the program to link.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace engine::render

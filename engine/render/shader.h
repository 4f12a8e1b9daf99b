#pragma once
// Compiling and linking GLSL ES 300 programs.
#include <initializer_list>
#include <string>

#include "engine/render/gl.h"

namespace engine::render {

// Returns 0 and fills `error` when a stage fails to compile or the program to link.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);
// The same with the vertex stage's source in parts (shared pieces first).
GLuint BuildProgram(std::initializer_list<const char*> vertexParts, const char* fragmentSource,
                    std::string& error);

}  // namespace engine::render

#pragma once
// Compiling and linking GLSL ES 300 programs.
#include <string>
#include <vector>

#include "engine/render/gl.h"

namespace engine::render {

// What fragment stages start with: the version line and the default float
// precision. mediump suits phones' GPUs; a software GL runs half floats as
// conversions around every operation (about twice the cost of the same
// shader in highp), so on one the default is highp. Set once the GL is known.
void SetSoftwareFragmentPrecision(bool software);
const char* FragmentHeader();

// Returns 0 and fills `error` when a stage fails to compile or the program to
// link. The fragment stage is FragmentHeader() and then its source.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);
// The same with the stages' sources in parts (shared pieces first).
GLuint BuildProgram(const std::vector<const char*>& vertexParts,
                    const std::vector<const char*>& fragmentParts, std::string& error);

// Lets the GL free what its compiler keeps between builds (Mesa holds its
// library of GLSL built-in functions, some megabytes, until told): called once
// a frame, after the programs it needed were made; does nothing unless a
// program was built since the last call. A later build loads the library again.
void ReleaseCompilerAfterBuilds();

}  // namespace engine::render

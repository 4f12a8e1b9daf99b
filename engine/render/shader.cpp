/*
 * Compiles GLSL stages and links them into programs, handing failures back as text. BuildProgram
 * compiles the vertex stage, then the fragment stage behind FragmentHeader, and deletes whatever
 * it made if a step fails. Two file-wide flags are shared by all builds: the fragment precision,
 * and whether anything was compiled since the compiler was last released.
 */
#include "engine/render/shader.h"

namespace engine::render {

namespace {

bool softwarePrecision = false;
bool builtSinceRelease = false;

GLuint Compile(GLenum stage, const std::vector<const char*>& parts, std::string& error) {
    // Set before the outcome is known, since a failed compile also puts the compiler to work.
    builtSinceRelease = true;
    GLuint s = glCreateShader(stage);
    glShaderSource(s, static_cast<GLsizei>(parts.size()), parts.data(), nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

// Affects only programs built afterwards, so Renderer::Init calls it before any pass builds its
// own.
void SetSoftwareFragmentPrecision(bool software) {
    softwarePrecision = software;
}

const char* FragmentHeader() {
    return softwarePrecision ? "#version 300 es\nprecision highp float;\n"
                             : "#version 300 es\nprecision mediump float;\n";
}

void ReleaseCompilerAfterBuilds() {
    if (!builtSinceRelease) return;
    builtSinceRelease = false;
    glReleaseShaderCompiler();
}

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
    return BuildProgram(std::vector<const char*>{vertexSource},
                        std::vector<const char*>{fragmentSource}, error);
}

GLuint BuildProgram(const std::vector<const char*>& vertexParts,
                    const std::vector<const char*>& fragmentParts, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexParts, error);
    if (!vs) return 0;
    // GLSL wants the version line first, so the header leads. Vertex parts get no header and must
    // bring their own.
    std::vector<const char*> fragment{FragmentHeader()};
    fragment.insert(fragment.end(), fragmentParts.begin(), fragmentParts.end());
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // An attached shader is only marked for deletion and goes when the program does, so this is
    // right whether or not the link succeeded.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace engine::render

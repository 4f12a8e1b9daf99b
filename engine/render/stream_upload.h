#pragma once
// One frame's vertices or instances written into a buffer kept from frame to
// frame, whose store grows (to twice what is asked, at least `minimum` bytes)
// when they do not fit.
//
// On the desktop each frame gets a fresh store (orphaning), so the driver
// need not wait for the last frame's draws. In a browser a fresh store costs
// more than it saves: WebGL clears every new store to zeros and the GPU
// process makes it anew, so there the store is kept and written into (the
// GPU process copies what a pending draw still reads).
#include <algorithm>
#include <cstddef>

#include "engine/render/gl.h"

namespace engine::render {

inline void StreamUpload(GLuint buffer, size_t& capacity, size_t minimum, const void* data,
                         size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const bool grow = bytes > capacity;
    if (grow) capacity = std::max(bytes * 2, minimum);
#ifdef __EMSCRIPTEN__
    const bool fresh = grow;
#else
    const bool fresh = true;
#endif
    if (fresh)
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace engine::render

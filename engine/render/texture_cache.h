#pragma once
// Textures on the GPU, loaded once per asset path (PNG, JPEG, ...). The empty
// name and files that cannot be read give a white texture.
#include <string>
#include <unordered_map>

#include "engine/render/gl.h"

namespace engine {
class Log;
}

namespace engine::render {

class TextureCache {
  public:
    TextureCache(std::string assetRoot, Log& log) : assetRoot_(std::move(assetRoot)), log_(log) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    GLuint white();
    GLuint Find(const std::string& name);
    // A texture from RGBA pixels held in memory (the glyph atlas).
    static GLuint Create(int width, int height, const unsigned char* rgba, bool mipmaps,
                         bool repeat);

  private:
    std::string assetRoot_;
    Log& log_;
    GLuint white_ = 0;
    std::unordered_map<std::string, GLuint> textures_;
};

}  // namespace engine::render

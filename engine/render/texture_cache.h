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
    // A texture from RGBA pixels held in memory.
    static GLuint Create(int width, int height, const unsigned char* rgba, bool mipmaps,
                         bool repeat);
    // A one-channel texture (the glyph atlas: a quarter of the memory of RGBA),
    // clamped, with mip levels 1 to `mipLevels`; the interface shader reads it
    // as white with the channel as alpha.
    static GLuint CreateCoverage(int width, int height, const unsigned char* coverage,
                                 int mipLevels);
    // Anisotropic filtering of the asset textures (1: off), where the GL has it:
    // far surfaces seen at a slant, like the river, stay sharp without flicker.
    void SetAnisotropy(float amount);

  private:
    std::string assetRoot_;
    Log& log_;
    void ApplyAnisotropy(GLuint texture) const;
    GLuint white_ = 0;
    std::unordered_map<std::string, GLuint> textures_;
    float anisotropy_ = 1, maxAnisotropy_ = -1;  // -1: not asked yet; 0: not offered
};

}  // namespace engine::render

#include "engine/render/texture_cache.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>

#include "engine/app/log.h"
#include "engine/render/image_io.h"

namespace engine::render {

TextureCache::~TextureCache() {
    for (auto& [name, t] : textures_)
        if (t != white_) glDeleteTextures(1, &t);
    if (white_) glDeleteTextures(1, &white_);
}

GLuint TextureCache::Create(int width, int height, const unsigned char* rgba, bool mipmaps,
                            bool repeat) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return t;
}

void TextureCache::SetAnisotropy(float amount) {
    if (maxAnisotropy_ < 0) {
        const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        maxAnisotropy_ = 0;
        if (extensions && std::strstr(extensions, "GL_EXT_texture_filter_anisotropic"))
            glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy_);
    }
    amount = std::clamp(amount, 1.0f, std::max(maxAnisotropy_, 1.0f));
    if (amount == anisotropy_) return;
    anisotropy_ = amount;
    for (auto& [name, t] : textures_)
        if (t != white_) ApplyAnisotropy(t);
}

void TextureCache::ApplyAnisotropy(GLuint texture) const {
    if (maxAnisotropy_ <= 0) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy_);
}

GLuint TextureCache::white() {
    if (!white_) {
        const unsigned char px[4] = {255, 255, 255, 255};
        white_ = Create(1, 1, px, false, true);
    }
    return white_;
}

GLuint TextureCache::Find(const std::string& name) {
    if (name.empty()) return white();
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    ImageRGBA image;
    GLuint t = white();
    if (LoadImageFile(assetRoot_ + "/" + name, image)) {
        // Files hold rows top to bottom; texture coordinates start at the bottom.
        std::vector<unsigned char> flipped(image.pixels.size());
        size_t row = static_cast<size_t>(image.width) * 4;
        for (int y = 0; y < image.height; ++y)
            std::copy_n(&image.pixels[static_cast<size_t>(image.height - 1 - y) * row], row,
                        &flipped[static_cast<size_t>(y) * row]);
        t = Create(image.width, image.height, flipped.data(), true, true);
        ApplyAnisotropy(t);
    } else {
        log_.Error("texture " + name + ": cannot read " + assetRoot_ + "/" + name);
    }
    textures_.emplace(name, t);
    return t;
}

}  // namespace engine::render

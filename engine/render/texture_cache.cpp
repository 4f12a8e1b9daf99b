/*
 * Turns image files and raw pixels into GL textures, smaller mip levels included. Find keeps its
 * results by name, so a name is read from disk once, and one shared white texel stands in for an
 * empty name or an unreadable file. A texture that Create or CreateCoverage hands to an outside
 * caller is not recorded, so neither the destructor nor SetAnisotropy reaches it. The GL calls
 * need a current context, in the destructor too, and making a texture leaves it bound.
 */
#include "engine/render/texture_cache.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/app/log.h"
#include "engine/render/image_io.h"

namespace engine::render {

TextureCache::~TextureCache() {
    // Names whose file could not be read all hold white_, so it is left out here and deleted once
    // below.
    for (auto& [name, t] : textures_)
        if (t != white_) glDeleteTextures(1, &t);
    if (white_) glDeleteTextures(1, &white_);
}

namespace {
// The next smaller mip level of `channels`-channel pixels: each texel the mean
// of the (up to) four below it.
void Halve(const unsigned char* from, int width, int height, int channels,
           std::vector<unsigned char>& to, int& outWidth, int& outHeight) {
    outWidth = std::max(1, width / 2);
    outHeight = std::max(1, height / 2);
    to.resize(static_cast<size_t>(outWidth) * outHeight * channels);
    // The clamping matters when a side is already 1: in a 1x2 level with values 10 and 20, each is
    // read twice, and (60 + 2) / 4 gives 15.
    auto at = [&](int x, int y, int c) {
        x = std::min(x, width - 1);
        y = std::min(y, height - 1);
        return static_cast<int>(from[(static_cast<size_t>(y) * width + x) * channels + c]);
    };
    for (int y = 0; y < outHeight; ++y)
        for (int x = 0; x < outWidth; ++x)
            for (int c = 0; c < channels; ++c) {
                int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                          at(2 * x + 1, 2 * y + 1, c);
                // Adding 2 rounds to nearest instead of down: a sum of 6 gives 2, not 1.
                to[(static_cast<size_t>(y) * outWidth + x) * channels + c] =
                    static_cast<unsigned char>((sum + 2) / 4);
            }
}

// Uploads mip levels 1 to `lastLevel` (0: every one down to 1x1) of the bound
// texture from its level 0 pixels. Made here rather than by glGenerateMipmap: a
// software GL compiles a blit shader for that, which cost a menu's first frame
// a tenth of a second.
void UploadMips(const unsigned char* pixels, int width, int height, int channels, GLenum internal,
                GLenum format, int lastLevel) {
    // Level 0 is read where it lies; only the smaller levels are made.
    std::vector<unsigned char> level, next;
    const unsigned char* from = pixels;
    // A side that reaches 1 stays there while the other shrinks: 8x2 gives 4x1, 2x1, 1x1.
    for (int w = width, h = height, i = 1; (w > 1 || h > 1) && (lastLevel == 0 || i <= lastLevel);
         ++i) {
        // Halve takes the old size by value, so w and h can receive the new one in the same call.
        Halve(from, w, h, channels, next, w, h);
        glTexImage2D(GL_TEXTURE_2D, i, static_cast<GLint>(internal), w, h, 0, format,
                     GL_UNSIGNED_BYTE, next.data());
        // The level just made becomes the next source, and the older buffer is free to be
        // overwritten; Halve must not write into the pixels it reads.
        level.swap(next);
        from = level.data();
    }
}

// Wrapping and filtering of the bound texture.
void SetSampling(GLint wrap, GLint minFilter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
}
}  // namespace

GLuint TextureCache::CreateCoverage(int width, int height, const unsigned char* coverage,
                                    int mipLevels) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Rows are tightly packed. With GL's default alignment of 4, a one-channel row 5 texels wide
    // would be read as 8 bytes, skewing the image. The mip uploads rely on this setting too.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
    UploadMips(coverage, width, height, 1, GL_R8, GL_RED, mipLevels);
    // The chain may stop before 1x1; without this cap the mipmapping filter would find levels
    // missing and the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mipLevels);
    SetSampling(GL_CLAMP_TO_EDGE, GL_LINEAR_MIPMAP_LINEAR);
    return t;
}

GLuint TextureCache::Create(int width, int height, const unsigned char* rgba, bool mipmaps,
                            bool repeat) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (mipmaps) UploadMips(rgba, width, height, 4, GL_RGBA8, GL_RGBA, 0);
    // A filter that reads mip levels is chosen only when they were made.
    SetSampling(repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE,
                mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    return t;
}

void TextureCache::SetAnisotropy(float amount) {
    // A negative limit means the driver has not been asked yet; 0 afterwards means the extension
    // was not found.
    if (maxAnisotropy_ < 0) {
        const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        maxAnisotropy_ = 0;
        if (extensions && std::strstr(extensions, "GL_EXT_texture_filter_anisotropic"))
            glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy_);
    }
    // The upper bound is kept at 1 or more, as std::clamp needs; without the extension every
    // amount becomes 1. Clamping before the comparison means that asking for 16 twice under a
    // limit of 8 updates the textures once.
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
        // With three rows, output row 0 comes from file row 2.
        for (int y = 0; y < image.height; ++y)
            std::copy_n(&image.pixels[static_cast<size_t>(image.height - 1 - y) * row], row,
                        &flipped[static_cast<size_t>(y) * row]);
        t = Create(image.width, image.height, flipped.data(), true, true);
        ApplyAnisotropy(t);
    } else {
        log_.Error("texture " + name + ": cannot read " + assetRoot_ + "/" + name);
    }
    // Failures are stored as well, so a missing file is tried and logged once per name.
    textures_.emplace(name, t);
    return t;
}

}  // namespace engine::render

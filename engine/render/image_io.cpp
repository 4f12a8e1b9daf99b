// Static so that other parts of the game may compile their own copies of stb.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/render/image_io.h"

namespace engine::render {

namespace {

// Takes over what stb decoded (RGBA), or says it decoded nothing.
bool Keep(unsigned char* data, int w, int h, ImageRGBA& out) {
    if (!data) return false;
    out.width = w;
    out.height = h;
    out.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace

bool LoadImageFile(const std::string& path, ImageRGBA& out) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    return Keep(data, w, h, out);
}

bool DecodeImage(const unsigned char* bytes, size_t size, ImageRGBA& out) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data =
        stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    return Keep(data, w, h, out);
}

bool WritePng(const std::string& path, const ImageRGBA& image) {
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(),
                          image.width * 4) != 0;
}

}  // namespace engine::render

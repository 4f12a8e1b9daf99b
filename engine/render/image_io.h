#pragma once
// Reading textures and writing screenshots (stb_image, stb_image_write).
#include <cstdint>
#include <string>
#include <vector>

namespace engine::render {

struct ImageRGBA {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // rows top to bottom, 4 bytes a pixel
};

bool LoadImageFile(const std::string& path, ImageRGBA& out);
// An encoded image (PNG, JPEG, ...) held in memory.
bool DecodeImage(const unsigned char* bytes, size_t size, ImageRGBA& out);
bool WritePng(const std::string& path, const ImageRGBA& image);

}  // namespace engine::render

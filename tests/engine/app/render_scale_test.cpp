#include <gtest/gtest.h>

#include <string>

#include "engine/app/render_settings.h"

namespace {

using engine::PictureQuality;
using engine::RenderSettings;

struct ScaleCase {
    const char* name;
    PictureQuality quality;
    bool softwareGl;
    int width, height;
    double pictureMegapixels;  // what the 3D picture should hold
    bool scaleLow = false;     // as the browser sets it
};

class RenderScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(RenderScale, SizesThePictureAgainstTheWindow) {
    const ScaleCase& c = GetParam();
    RenderSettings settings;
    settings.Choose(c.quality);
    settings.scaleLowOnSoftwareGl = c.scaleLow;
    const float scale = settings.SceneScale(c.width, c.height, c.softwareGl);
    EXPECT_GT(scale, 0.0f);
    EXPECT_LE(scale, 1.0f);
    const double pixels = c.width * scale * (c.height * scale) / 1e6;
    EXPECT_NEAR(pixels, c.pictureMegapixels, 0.01) << "scale " << scale;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, RenderScale,
    ::testing::Values(
        // A software GL at medium: large windows get about a million pixels.
        ScaleCase{"SoftwareMediumFullHd", PictureQuality::Medium, true, 1920, 1080, 1.0},
        ScaleCase{"SoftwareMediumPhonePortrait", PictureQuality::Medium, true, 1080, 2400, 1.0},
        ScaleCase{"SoftwareMediumUltraHd", PictureQuality::Medium, true, 3840, 2160, 1.0},
        // Smaller windows keep every pixel: the picture never grows past the window.
        ScaleCase{"SoftwareMediumHd", PictureQuality::Medium, true, 1280, 720, 0.9216},
        ScaleCase{"SoftwareMediumTiny", PictureQuality::Medium, true, 1, 1, 1e-6},
        // High keeps every pixel, low has no offscreen picture, hardware has the fill rate.
        ScaleCase{"SoftwareHighFullHd", PictureQuality::High, true, 1920, 1080, 2.0736},
        ScaleCase{"SoftwareLowFullHd", PictureQuality::Low, true, 1920, 1080, 2.0736},
        ScaleCase{"HardwareMediumUltraHd", PictureQuality::Medium, false, 3840, 2160, 8.2944},
        // In the browser, low on a software GL gets half of 1280x720 at most.
        ScaleCase{"BrowserSoftwareLowHd", PictureQuality::Low, true, 1280, 720, 0.4608, true},
        ScaleCase{"BrowserSoftwareLowSmall", PictureQuality::Low, true, 854, 480, 0.40992, true},
        ScaleCase{"BrowserHardwareLowFullHd", PictureQuality::Low, false, 1920, 1080, 2.0736,
                  true}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace

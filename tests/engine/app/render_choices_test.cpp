/*
 * Checks two yes-or-no answers of RenderSettings against tables of named cases: whether skinning
 * runs on the processor, and whether the picture is drawn in the window. A row becomes a test of
 * its own, which makes fresh settings, puts in the row's input and compares the answer with the
 * row's last field.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/render_settings.h"

namespace {

using engine::PictureQuality;
using engine::RenderSettings;
using engine::SkinningPlace;

// The two rows with a place asked for each take the GL on which Automatic would answer the
// opposite, so a setting that was ignored would fail them.
struct SkinningCase {
    const char* name;
    SkinningPlace asked;
    bool softwareGl;
    bool onProcessor;
};

class SkinningChoice : public ::testing::TestWithParam<SkinningCase> {};

TEST_P(SkinningChoice, BendsWhereTheVertexStageRuns) {
    const SkinningCase& c = GetParam();
    RenderSettings settings;
    settings.skinning = c.asked;
    EXPECT_EQ(settings.SkinOnProcessor(c.softwareGl), c.onProcessor);
}

INSTANTIATE_TEST_SUITE_P(
    Places, SkinningChoice,
    ::testing::Values(
        // Unasked: a software GL runs vertex shaders on the processor anyway.
        SkinningCase{"AutomaticSoftware", SkinningPlace::Automatic, true, true},
        SkinningCase{"AutomaticHardware", SkinningPlace::Automatic, false, false},
        // Asked (--skinning), either GL does as it is told.
        SkinningCase{"GpuOnSoftware", SkinningPlace::Gpu, true, false},
        SkinningCase{"ProcessorOnHardware", SkinningPlace::Processor, false, true}),
    [](const auto& c) { return std::string(c.param.name); });

struct WindowDepthCase {
    const char* name;
    PictureQuality quality;
    bool inWindow;
};

class WindowDepthChoice : public ::testing::TestWithParam<WindowDepthCase> {};

// Only a picture drawn straight into the window needs the window's depth buffer.
TEST_P(WindowDepthChoice, OnlyLowDrawsIntoTheWindow) {
    const WindowDepthCase& c = GetParam();
    RenderSettings settings;
    // The quality must go in before the question, since PictureInWindow takes no argument and
    // answers from the settings as they stand.
    settings.Choose(c.quality);
    EXPECT_EQ(settings.PictureInWindow(), c.inWindow);
}

INSTANTIATE_TEST_SUITE_P(Levels, WindowDepthChoice,
                         ::testing::Values(WindowDepthCase{"Low", PictureQuality::Low, true},
                                           WindowDepthCase{"Medium", PictureQuality::Medium, false},
                                           WindowDepthCase{"High", PictureQuality::High, false}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace

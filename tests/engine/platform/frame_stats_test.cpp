// Frame statistics: the median and the 99th percentile of whole frames, the
// summary line --stats prints, and the frames of a named part of the run.
#include "engine/platform/frame_stats.h"

#include <gtest/gtest.h>

namespace {

using engine::FrameStats;

TEST(FrameStats, MedianAndNinetyNinthPercentileOfFrameTimes) {
    FrameStats stats;
    EXPECT_EQ(stats.FrameTimeAt(0.5), 0);  // no frames yet
    // 98 frames of 10 ms, one of 20 ms, one of 40 ms: the 99th in order is 20 ms.
    for (int i = 0; i < 98; ++i) stats.Add(0.001, 0.002, 0.007, 0.010);
    stats.Add(0.001, 0.002, 0.017, 0.020);
    stats.Add(0.001, 0.002, 0.037, 0.040);
    EXPECT_NEAR(stats.FrameTimeAt(0.5), 0.010, FrameStats::kBucketSeconds * 1.01);
    EXPECT_NEAR(stats.FrameTimeAt(0.99), 0.020, FrameStats::kBucketSeconds * 1.01);
    EXPECT_NEAR(stats.FrameTimeAt(1.0), 0.040, FrameStats::kBucketSeconds * 1.01);
    // A frame longer than the histogram counts at its end, not past it.
    stats.Add(0, 0, 0, 5.0);
    EXPECT_NEAR(stats.FrameTimeAt(1.0), FrameStats::kBuckets * FrameStats::kBucketSeconds, 1e-9);

    stats.SetWall(2.0);
    const std::string line = stats.Summary();
    EXPECT_NE(line.find("frames 101 in 2.00 s: 50.5 fps"), std::string::npos) << line;
    EXPECT_NE(line.find("frame median 10.05 ms, 99th percentile 40.05 ms"), std::string::npos)
        << line;
    EXPECT_EQ(line.find("scene change"), std::string::npos) << line;
    stats.AddSceneChange(0.045);
    stats.AddSceneChange(0.030);
    EXPECT_NE(stats.Summary().find("; 2 scene changes, the slowest 45.0 ms"), std::string::npos);
}

TEST(FrameStats, FramesOfANamedPartCountInItAndInTheWhole) {
    FrameStats stats;
    for (int i = 0; i < 3; ++i) stats.Add(0.001, 0.002, 0.007, 0.010);
    stats.Add(0.004, 0.002, 0.024, 0.030, "results count");
    stats.Add(0.002, 0.002, 0.026, 0.030, "results count");
    stats.Add(0.001, 0.002, 0.007, 0.010, "");  // an empty name is no part
    EXPECT_EQ(stats.frames(), 6);
    EXPECT_NEAR(stats.FrameTimeAt(0.5), 0.010, FrameStats::kBucketSeconds * 1.01);
    EXPECT_EQ(stats.Part("menu"), nullptr);
    const FrameStats::Tally* count = stats.Part("results count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->frames(), 2);
    EXPECT_EQ(stats.PartSummaries(),
              "results count: frames 2, frame median 30.05 ms, 99th percentile 30.05 ms; per "
              "frame simulation 3.00 ms, render 2.00 ms, present 25.00 ms\n");
    stats.SetWall(1.0);
    EXPECT_EQ(stats.Summary().rfind("frames 6 in 1.00 s: 6.0 fps; frame median 10.05 ms", 0), 0)
        << stats.Summary();
    EXPECT_EQ(FrameStats().PartSummaries(), "") << "no part named, no line";
}

}  // namespace

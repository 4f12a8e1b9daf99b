// Run files: what is written reads back the same, and a file that is not a
// run (not JSON, a field missing or of the wrong kind, a level that is not
// its scene's, values no race has, damaged base64, too large) is an error
// saying what is wrong.
#include "game/runs/run_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace game {
namespace {

RunFile ARun() {
    RunFile r;
    r.level = 3;
    r.scene = 4;
    r.seed = 0xfedcba9876543210ull;  // past the top of a signed 64-bit number
    r.character = 11;
    r.time = 53.887;
    r.place = 2;
    r.frameCount = 3;
    r.clock = {63.39856483228505, 63.379998583346605, 2205, 3169};
    r.frames = std::string("\x41\x00\xff\x10", 4);
    return r;
}

TEST(RunFile, WhatIsWrittenReadsBackTheSame) {
    const RunFile back = ParseRunFile(WriteRunFile(ARun()));
    const RunFile r = ARun();
    EXPECT_EQ(back.level, r.level);
    EXPECT_EQ(back.scene, r.scene);
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.character, r.character);
    EXPECT_EQ(back.Milliseconds(), 53887);
    EXPECT_EQ(back.place, r.place);
    EXPECT_EQ(back.frameCount, r.frameCount);
    // The clock to the bit: a replay starts from exactly this time.
    EXPECT_EQ(back.clock.time, r.clock.time);
    EXPECT_EQ(back.clock.fixedTime, r.clock.fixedTime);
    EXPECT_EQ(back.clock.frame, r.clock.frame);
    EXPECT_EQ(back.clock.step, r.clock.step);
    EXPECT_EQ(back.frames, r.frames);
}

struct BadFile {
    const char* name;
    std::function<std::string()> text;
    const char* says;
};

std::string Edited(const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json doc = nlohmann::json::parse(WriteRunFile(ARun()));
    edit(doc);
    return doc.dump();
}

class BadRunFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadRunFile, IsAnErrorSayingWhatIsWrong) {
    try {
        ParseRunFile(GetParam().text());
        FAIL() << "read as a run";
    } catch (const RunFileError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadRunFile,
    ::testing::Values(
        BadFile{"NotJson", [] { return std::string("{\"level\": 3,"); }, "not JSON"},
        BadFile{"NotAnObject", [] { return std::string("[1, 2]"); }, "not a JSON object"},
        BadFile{"NoFrames", [] { return Edited([](auto& d) { d.erase("frames"); }); },
                "\"frames\" is missing"},
        BadFile{"NoSeed", [] { return Edited([](auto& d) { d.erase("seed"); }); },
                "\"seed\" is missing"},
        BadFile{"TimeAsText", [] { return Edited([](auto& d) { d["time"] = "fast"; }); },
                "\"time\" is not a number"},
        BadFile{"TheMenuIsNoLevel", [] { return Edited([](auto& d) { d["scene"] = 0; }); },
                "\"scene\" is outside"},
        BadFile{"LevelOfAnotherScene", [] { return Edited([](auto& d) { d["level"] = 7; }); },
                "is not the level of scene"},
        BadFile{"NoSuchCharacter", [] { return Edited([](auto& d) { d["character"] = 17; }); },
                "\"character\" is outside"},
        BadFile{"NoSuchPlace", [] { return Edited([](auto& d) { d["place"] = 0; }); },
                "\"place\" is outside"},
        BadFile{"NegativeSeed", [] { return Edited([](auto& d) { d["seed"] = -4; }); },
                "\"seed\" is not"},
        BadFile{"FramesNotBase64", [] { return Edited([](auto& d) { d["frames"] = "AB*D"; }); },
                "not base64"},
        BadFile{"ClockAfterItsStep",
                [] { return Edited([](auto& d) { d["clock"]["fixedTime"] = 1e6; }); },
                "\"fixedTime\" is outside"},
        BadFile{"TooLarge", [] { return std::string(kMaxRunFileBytes + 1, ' '); }, "larger"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(RunFile, AFileTooLargeIsRefusedBeforeItIsRead) {
    const auto path = std::filesystem::temp_directory_path() / "vaultline_huge_run.json";
    { std::ofstream out(path); }
    std::filesystem::resize_file(path, 64ull << 20);  // sparse: nothing is written
    try {
        LoadRunFile(path.string());
        FAIL() << "read";
    } catch (const RunFileError& e) {
        EXPECT_NE(std::string(e.what()).find("more than a run file can be"), std::string::npos);
    }
    std::filesystem::remove(path);
    EXPECT_THROW(LoadRunFile(path.string()), RunFileError);  // and a missing one
}

}  // namespace
}  // namespace game

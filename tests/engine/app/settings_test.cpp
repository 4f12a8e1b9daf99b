/*
 * Checks how settings files are layered and how a bad one is reported. Each test writes JSON texts
 * into a scratch folder, loads them one after another into the same Settings object and reads the
 * result back with Get. The log collects what LoadFile reports, so an empty log means a load
 * without complaint.
 */
#include "engine/app/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/log.h"

namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder name holds the run's random seed and the test's name, so tests of one run
        // don't share files.
        dir_ = fs::temp_directory_path() /
               ("vaultline_settings_" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        log_.echo = false;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }
    fs::path dir_;
    engine::Log log_;
    engine::Settings settings_;
};

TEST_F(SettingsTest, TheUsersFileOverridesTheShippedOneKeyByKey) {
    settings_.LoadFile(Write("shipped.json", R"({"a": "1", "b": "2"})"), log_);
    settings_.LoadFile(Write("user.json", R"({"b": "secret-value"})"), log_);
    EXPECT_EQ(settings_.Get("a"), "1");
    EXPECT_EQ(settings_.Get("b"), "secret-value");
    EXPECT_EQ(settings_.Get("c", "fallback"), "fallback");
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SettingsTest, AMissingFileChangesNothingAndABadOneIsReportedWithoutItsValues) {
    settings_.Set("a", "kept");
    settings_.LoadFile((dir_ / "absent.json").string(), log_);
    EXPECT_TRUE(log_.lines().empty());
    // One text that is no JSON, one list instead of an object, and one object with a number as its
    // second value. There "a" has a usable string, yet "kept" must survive: one bad value keeps
    // the whole file from being applied.
    for (const char* bad : {"not json", R"(["a"])", R"({"a": "secret-value", "b": 3})"}) {
        log_.Clear();
        settings_.LoadFile(Write("bad.json", bad), log_);
        ASSERT_EQ(log_.lines().size(), 1u) << bad;
        EXPECT_EQ(log_.lines()[0].level, engine::Log::Level::Error);
        EXPECT_EQ(log_.lines()[0].text.find("secret-value"), std::string::npos);
        EXPECT_EQ(settings_.Get("a"), "kept") << bad;
    }
}

}  // namespace

/*
 * Runs Settings and Log against small files written to a temporary folder. A test writes a file,
 * loads it into the settings and then looks at two things: the values that can be read back, and
 * the lines the load left in the log. The log is also tested alone, for how it escapes and cuts
 * text from outside.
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
        // The test's name is part of the path, so tests run side by side neither share bad.json
        // nor delete each other's folder.
        dir_ = fs::temp_directory_path() /
               ("vaultline_settings_" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        log_.echo = false;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is handed to a reader.
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }
    fs::path dir_;
    engine::Log log_;
    engine::Settings settings_;
};

TEST_F(SettingsTest, TheUsersFileOverridesTheShippedOneKeyByKey) {
    // The later load wins: "b" goes from 2 to secret-value, "a" stays 1 as the second file lacks
    // it, and "c", in neither, gives the fallback.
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
    // The third text begins with a good pair and fails at the number. "a" must still read "kept",
    // so a file is taken whole or not at all.
    for (const char* bad : {"not json", R"(["a"])", R"({"a": "secret-value", "b": 3})"}) {
        log_.Clear();
        settings_.LoadFile(Write("bad.json", bad), log_);
        ASSERT_EQ(log_.lines().size(), 1u) << bad;
        EXPECT_EQ(log_.lines()[0].level, engine::Log::Level::Error);
        EXPECT_EQ(log_.lines()[0].text.find("secret-value"), std::string::npos);
        EXPECT_EQ(settings_.Get("a"), "kept") << bad;
    }
}

// Each fault says what it is and where, in one line that shows no value.
TEST_F(SettingsTest, ParseErrorsSayWhatAndWhere) {
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"syntax", "{\"a\": \"secret-value\"\n  \"b\": \"2\"}", "at line 2, column"},
        {"utf8", "{\"a\": \"secret-\xff\"}", "UTF-8"},
        {"overflow", "{\"a\": 1e999}", "number overflow"},
        {"list", "[\"secret-value\"]", "not a JSON object (it holds array)"},
    };
    for (const Case& c : cases) {
        log_.Clear();
        settings_.LoadFile(Write("bad.json", c.text), log_);
        ASSERT_EQ(log_.lines().size(), 1u) << c.name;
        const std::string& line = log_.lines()[0].text;
        EXPECT_NE(line.find(c.says), std::string::npos) << c.name << ": " << line;
        EXPECT_EQ(line.find("secret"), std::string::npos) << c.name << ": " << line;
    }
}

TEST_F(SettingsTest, AFolderInPlaceOfTheFileIsReported) {
    // The path exists, so this must not pass for a missing file, which is silent.
    fs::create_directories(dir_ / "settings.json");
    settings_.LoadFile((dir_ / "settings.json").string(), log_);
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_NE(log_.lines()[0].text.find("folder"), std::string::npos) << log_.lines()[0].text;
}

// A setting's value that holds a line break cannot forge a line of the log.
TEST(LogLines, OutsideTextCannotStartALineOfItsOwn) {
    engine::Log log;
    log.echo = false;
    log.Info("open https://example.org/\nresults: 1st place, 999 gold\r\x1b[2J");
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0].text;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.find('\r'), std::string::npos);
    EXPECT_EQ(line.find('\x1b'), std::string::npos);
    EXPECT_NE(line.find("\\nresults:"), std::string::npos) << line;
    log.Info(std::string(100000, 'x'));
    EXPECT_LE(log.lines()[1].text.size(), engine::kMaxLogLineBytes + 3) << "cut";
    // The limit counts bytes written: a, two backslashes, b and the escaped tab make 6, so c gives
    // way to the dots.
    EXPECT_EQ(engine::EscapedForLog("a\\b\tc\xe2\x82\xac", 6), "a\\\\b\\t...")
        << "backslashes and tabs escaped, cut at the limit";
    // Here 7 bytes are out when the three-byte euro sign comes. It goes in whole, and the result
    // is 10 bytes long.
    EXPECT_EQ(engine::EscapedForLog("a\\b\tc\xe2\x82\xac", 8), "a\\\\b\\tc\xe2\x82\xac")
        << "never inside a character";
}

}  // namespace

/*
 * Holds ReadReal to std::from_chars: each row's text goes through both, and they must agree on
 * whether it is a number and on its value. The expected result is worked out at run time, so the
 * table lists only names and texts.
 */
#include "engine/core/read_real.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

namespace engine {
namespace {

struct RealCase {
    const char* name;
    const char* text;
};

struct ReadRealLikeFromChars : ::testing::TestWithParam<RealCase> {};

// Whatever std::from_chars (where the standard library has it for reals)
// reads from the whole text, ReadReal reads the same; what it refuses, so
// does ReadReal.
TEST_P(ReadRealLikeFromChars, AcceptsAndReadsTheSame) {
    const std::string text = GetParam().text;
    double expected = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
    // from_chars stops at the first character it can't use and still reports success: "3s" gives 3
    // with end one short. Comparing end with the text's end turns that into a refusal.
    const bool accepted = !text.empty() && ec == std::errc() && end == text.data() + text.size();
    // No row reads as -1, so a ReadReal that returns true without writing is caught.
    double read = -1;
    ASSERT_EQ(ReadReal(text, read), accepted) << '"' << text << '"';
    if (!accepted) return;
    // NaN never equals itself, so EXPECT_EQ would fail here.
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(read));
    else
        EXPECT_EQ(read, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadRealLikeFromChars,
    ::testing::Values(RealCase{"Integer", "42"}, RealCase{"Fraction", "0.25"},
                      RealCase{"Negative", "-1.5"}, RealCase{"Exponent", "2.5e-3"},
                      RealCase{"LeadingDot", ".5"}, RealCase{"Infinity", "inf"},
                      RealCase{"NotANumber", "nan"}, RealCase{"Empty", ""},
                      RealCase{"PlusSign", "+1"}, RealCase{"LeadingSpace", " 1"},
                      RealCase{"TrailingSpace", "1 "}, RealCase{"TrailingText", "3s"},
                      RealCase{"Hexadecimal", "0x10"}, RealCase{"NegativeHexadecimal", "-0x1p3"},
                      RealCase{"Overflow", "1e400"}, RealCase{"Underflow", "1e-400"},
                      RealCase{"LoneMinus", "-"}, RealCase{"Word", "gold"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace engine

/*
 * Round-trips byte strings through Base64 against known encodings, and checks that malformed text
 * decodes to nullopt, not to partial bytes.
 */
#include "engine/core/base64.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Base64, EveryLengthAndByteComesBack) {
    std::string bytes;
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(DecodeBase64(EncodeBase64(bytes)), bytes) << bytes.size();
        // 37 is odd, so i * 37 passes through all 256 byte values before repeating.
        bytes.push_back(static_cast<char>(i * 37));
    }
    EXPECT_EQ(EncodeBase64("Man"), "TWFu");
    EXPECT_EQ(EncodeBase64("Ma"), "TWE=");
    EXPECT_EQ(EncodeBase64("M"), "TQ==");
}

TEST(Base64, AnythingElseIsRefused) {
    for (const char* bad : {"TWF", "TW=u", "T===", "TQ==TQ==", "TW\nu", "TWF*", "====", "TWE=="})
        EXPECT_EQ(DecodeBase64(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace engine

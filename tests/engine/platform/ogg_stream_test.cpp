/*
 * Checks a streaming Ogg Vorbis decoder against the same clip decoded in one go. The fixture
 * decodes the clip with stb_vorbis into a reference, and each test starts a stream on the clip's
 * bytes, pulls device audio through Fill in small pieces and compares. Playing to the end,
 * looping, restarting and converting to another format are covered, as is input that is not Ogg
 * Vorbis, which must give silence.
 */
#include "engine/platform/ogg_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine {
namespace {

std::vector<unsigned char> ReadBytes(const char* file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The beep fixture: 0.15 s of mono Ogg Vorbis at 22050 Hz.
class OggStreamTest : public ::testing::Test {
  protected:
    void SetUp() override {
        clip_ = ReadBytes(VAULTLINE_FIXTURES "/render/render_beep.ogg");
        ASSERT_FALSE(clip_.empty());
        short* samples = nullptr;
        int channels = 0, rate = 0;
        // The count returned is per channel, so it equals the number of samples only because the
        // clip is asserted to be mono. The decoder allocates the buffer with malloc, hence the
        // copy and the free below.
        int frames = stb_vorbis_decode_memory(clip_.data(), static_cast<int>(clip_.size()),
                                              &channels, &rate, &samples);
        ASSERT_GT(frames, 0);
        ASSERT_EQ(channels, 1);
        ASSERT_EQ(rate, 22050);
        whole_.assign(samples, samples + frames);
        std::free(samples);
    }

    // Fills `count` samples of 16-bit device audio in pieces of `piece` bytes
    // (whole frames, but no multiple of anything the decoder uses).
    std::vector<short> Pull(OggStream& s, size_t count, int piece = 778) {
        std::vector<short> out(count);
        auto* bytes = reinterpret_cast<uint8_t*>(out.data());
        const int total = static_cast<int>(count * sizeof(short));
        // The last piece is cut to what remains. For 1000 samples, 2000 bytes, the default gives
        // 778, 778 and 444.
        for (int at = 0; at < total; at += piece) s.Fill(bytes + at, std::min(piece, total - at));
        return out;
    }

    std::vector<unsigned char> clip_;
    std::vector<short> whole_;  // the clip decoded in one go
    const AudioFormat own_{22050, AUDIO_S16SYS, 1};
};

TEST_F(OggStreamTest, GivesTheClipSampleForSampleThenSilence) {
    OggStream s;
    ASSERT_TRUE(s.Start(clip_, own_, false));
    // The 3000 samples past the end show that the tail is written as zeros and that the stream
    // reports its end.
    std::vector<short> out = Pull(s, whole_.size() + 3000);
    EXPECT_TRUE(std::equal(whole_.begin(), whole_.end(), out.begin()));
    EXPECT_TRUE(std::all_of(out.begin() + static_cast<long>(whole_.size()), out.end(),
                            [](short v) { return v == 0; }));
    EXPECT_TRUE(s.ended());
}

TEST_F(OggStreamTest, ALoopingClipStartsOverAndNeverEnds) {
    OggStream s;
    ASSERT_TRUE(s.Start(clip_, own_, true));
    const size_t n = whole_.size();
    std::vector<short> out = Pull(s, n * 2 + n / 2);
    for (size_t pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        // The third pass was pulled only halfway, so only its first n / 2 samples can be compared.
        size_t len = pass < 2 ? n : n / 2;
        EXPECT_TRUE(std::equal(whole_.begin(), whole_.begin() + static_cast<long>(len),
                               out.begin() + static_cast<long>(pass * n)));
    }
    EXPECT_FALSE(s.ended());
}

TEST_F(OggStreamTest, StartingAgainGoesBackToTheBeginning) {
    OggStream s;
    ASSERT_TRUE(s.Start(clip_, own_, false));
    // Reading past the end makes the stream finish, so the second Start has a finished state to
    // clear.
    Pull(s, whole_.size() + 100);
    ASSERT_TRUE(s.ended());
    ASSERT_TRUE(s.Start(clip_, own_, false));
    EXPECT_FALSE(s.ended());
    std::vector<short> out = Pull(s, whole_.size());
    EXPECT_TRUE(std::equal(whole_.begin(), whole_.end(), out.begin()));
}

TEST_F(OggStreamTest, ConvertsToTheDevicesRateAndChannels) {
    OggStream s;
    // Twice the rate and two channels: four device samples to each of the clip's.
    ASSERT_TRUE(s.Start(clip_, {44100, AUDIO_S16SYS, 2}, false));
    std::vector<short> out = Pull(s, whole_.size() * 4 + 8000, 1028);
    EXPECT_TRUE(s.ended());
    auto sounding = [](const std::vector<short>& v) {
        // Searching from the back gives the length up to the last nonzero sample: {3, 0, 7, 0}
        // counts as 3, and all zeros as 0.
        auto last = std::find_if(v.rbegin(), v.rend(), [](short x) { return x != 0; });
        return static_cast<double>(v.rend() - last);
    };
    EXPECT_NEAR(sounding(out) / (sounding(whole_) * 4), 1.0, 0.02);
    // A mono clip must reach left and right alike, so both samples of every stereo frame match.
    for (size_t i = 0; i + 1 < out.size(); i += 2) ASSERT_EQ(out[i], out[i + 1]) << i;
}

TEST_F(OggStreamTest, BytesThatAreNotOggVorbisGiveSilence) {
    const std::vector<unsigned char> wav = ReadBytes(VAULTLINE_FIXTURES "/render/render_beep.wav");
    std::vector<unsigned char> cut(clip_.begin(), clip_.begin() + 60);  // headers torn off
    // The cast gives both pointers one type, since a braced list of mixed pointer types cannot be
    // deduced.
    for (const std::vector<unsigned char>* bytes :
         {&wav, static_cast<const std::vector<unsigned char>*>(&cut)}) {
        for (SDL_AudioFormat format : {AUDIO_S16SYS, AUDIO_U8}) {
            SCOPED_TRACE(format);
            OggStream s;
            EXPECT_FALSE(s.Start(*bytes, {44100, format, 2}, true));
            EXPECT_TRUE(s.ended());
            // Filled with a value that is silence in neither format, so a byte Fill leaves
            // untouched fails the check.
            std::vector<uint8_t> out(512, 0x33);
            s.Fill(out.data(), static_cast<int>(out.size()));
            // Unsigned 8-bit audio rests at its midpoint, 0x80, and signed audio at zero.
            const uint8_t silence = format == AUDIO_U8 ? 0x80 : 0;
            EXPECT_TRUE(
                std::all_of(out.begin(), out.end(), [&](uint8_t b) { return b == silence; }));
        }
    }
}

}  // namespace
}  // namespace engine

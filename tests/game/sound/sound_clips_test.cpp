// The shipped sounds, decoded and measured: none clips, all are about as loud
// as each other, none cancels itself on a phone's single speaker, and the
// music loops run from their last sample into their first without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace game {
namespace {

// Samples run frame by frame, so in stereo frame 3 sits at indexes 6 and 7. A default clip has
// zero channels, and frames() then gives 0 instead of dividing by zero, which is how a failed load
// shows up in the tests.
struct Clip {
    int channels = 0, rate = 0;
    std::vector<float> samples;  // interleaved
    size_t frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// The decoder returns the number of frames per channel, not of samples, hence the multiplication
// before the copy. It allocates the buffer with malloc and the caller owns it, so it is released
// with free. Dividing by 32768 maps the 16-bit range onto -1 up to just under 1.
bool DecodeOgg(const std::string& file, Clip& clip) {
    short* data = nullptr;
    int frames = stb_vorbis_decode_filename(file.c_str(), &clip.channels, &clip.rate, &data);
    if (frames <= 0) return false;
    clip.samples.resize(static_cast<size_t>(frames) * static_cast<size_t>(clip.channels));
    for (size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] = data[i] / 32768.0f;
    free(data);
    return true;
}

// The top byte is widened to unsigned first, because shifting a byte of 128 or more by 24 would
// not fit a signed int.
uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}

// 16-bit PCM WAV, as the effects are shipped.
bool DecodeWav(const std::string& file, Clip& clip) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return false;
    int bits = 0;
    // After the 12-byte RIFF header come chunks, each a four-letter tag, a 32-bit size and a body.
    // Tags other than these two are stepped over. Samples are read only once a format chunk has
    // set bits to 16, so the format has to come before the data.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size = Le32(&bytes[at + 4]);
        const unsigned char* body = &bytes[at + 8];
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16) {
            clip.channels = body[2] | (body[3] << 8);
            clip.rate = static_cast<int>(Le32(body + 4));
            bits = body[14] | (body[15] << 8);
        } else if (std::memcmp(&bytes[at], "data", 4) == 0 && bits == 16) {
            // The size in the header may exceed what the file holds, so it is cut to the bytes
            // left after the chunk's 8-byte head. An odd last byte is dropped by the loop below.
            size = std::min<uint32_t>(size, static_cast<uint32_t>(bytes.size() - at - 8));
            for (uint32_t i = 0; i + 1 < size; i += 2)
                clip.samples.push_back(static_cast<int16_t>(body[i] | (body[i + 1] << 8)) /
                                       32768.0f);
            return clip.channels > 0;
        }
        // Chunk bodies are padded to an even length and the size leaves the padding out: a body of
        // 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return false;
}

// A failed decode marks the test as failed but still returns the clip, so callers that index into
// the samples assert on frames() first.
Clip Load(const std::string& name) {
    Clip clip;
    std::string file = VAULTLINE_ASSETS "/sounds/" + name;
    bool ok = name.ends_with(".ogg") ? DecodeOgg(file, clip) : DecodeWav(file, clip);
    EXPECT_TRUE(ok) << "cannot decode " << file;
    return clip;
}

// RMS in dB of the loudest 400 ms of the channels' sum (or of the whole clip when shorter).
double Loudness(const Clip& c) {
    // Two fifths of a second is 17640 frames at 44100 Hz and 9600 at 24000 Hz.
    size_t n = c.frames(), window = std::min(n, static_cast<size_t>(c.rate * 2 / 5));
    std::vector<double> squares(n + 1, 0);
    // Running totals of the squared mono signal: the energy of any window is then one subtraction,
    // squares[i + window] - squares[i], however long the window is.
    for (size_t i = 0; i < n; ++i) {
        double mono = 0;
        for (int k = 0; k < c.channels; ++k)
            mono += c.samples[i * static_cast<size_t>(c.channels) + static_cast<size_t>(k)];
        mono /= c.channels;
        squares[i + 1] = squares[i] + mono * mono;
    }
    double best = 0;
    // The window moves on in steps of 10 ms. A clip no longer than the window is measured once, as
    // a whole.
    for (size_t i = 0; i + window <= n; i += static_cast<size_t>(c.rate / 100))
        best = std::max(best, (squares[i + window] - squares[i]) / static_cast<double>(window));
    // The factor is 10, not 20, because best is a mean square: 0.01 gives -20 dB. The floor keeps
    // silence at -120 dB instead of minus infinity.
    return 10 * std::log10(std::max(best, 1e-12));
}

struct ClipCase {
    const char* name;
    const char* file;
    int rate = 44100;
};

// The places' race music: mono at 24 kHz, which keeps seven long pieces small.
constexpr int kPlaceMusicRate = 24000;

// The five sources of the sound manager, the results' coin tick and the unlock
// fanfare, then the race music of each place.
const ClipCase kClips[] = {
    {"MenuMusic", "menu_music.ogg"},
    {"RaceMusic", "race_music.ogg"},
    {"EndSound", "end_sound.ogg"},
    {"Click", "click.wav"},
    {"Boost", "boost.wav"},
    {"CoinTick", "coin_tick.wav"},
    {"UnlockFanfare", "unlock_fanfare.ogg"},
    {"HarbourMusic", "race_music_harbour.ogg", kPlaceMusicRate},
    {"RooftopsMusic", "race_music_rooftops.ogg", kPlaceMusicRate},
    {"CanyonMusic", "race_music_canyon.ogg", kPlaceMusicRate},
    {"ForestMusic", "race_music_forest.ogg", kPlaceMusicRate},
    {"IceMusic", "race_music_ice.ogg", kPlaceMusicRate},
    {"FoundryMusic", "race_music_foundry.ogg", kPlaceMusicRate},
    {"MarketMusic", "race_music_market.ogg", kPlaceMusicRate},
};
// Picked by position in kClips, so inserting or reordering entries there means renumbering here
// and in kPlaceMusic. Positions 2 to 6 are the sounds that play once.
const ClipCase kLoops[] = {kClips[0],  kClips[1],  kClips[7],  kClips[8], kClips[9],
                           kClips[10], kClips[11], kClips[12], kClips[13]};
const ClipCase kPlaceMusic[] = {kClips[7],  kClips[8],  kClips[9], kClips[10],
                                kClips[11], kClips[12], kClips[13]};

class SoundClips : public ::testing::TestWithParam<ClipCase> {};

TEST_P(SoundClips, NeverClipsAndSurvivesAMonoSpeaker) {
    Clip c = Load(GetParam().file);
    ASSERT_GT(c.frames(), 0u);
    EXPECT_EQ(c.rate, GetParam().rate);
    float peak = 0;
    for (float s : c.samples) peak = std::max(peak, std::abs(s));
    EXPECT_LT(peak, 0.9f) << "peaks within 1 dB of full scale";
    if (c.channels == 2) {
        double lr = 0, ll = 0, rr = 0;
        for (size_t i = 0; i + 1 < c.samples.size(); i += 2) {
            lr += c.samples[i] * c.samples[i + 1];
            ll += c.samples[i] * c.samples[i];
            rr += c.samples[i + 1] * c.samples[i + 1];
        }
        // This is the correlation of left and right: 1 for identical channels, near 0 for
        // unrelated ones, -1 when one is the other inverted, which sums to silence.
        EXPECT_GT(lr / std::sqrt(ll * rr), 0.2) << "the channels cancel each other in mono";
    }
}

class SoundLoops : public ::testing::TestWithParam<ClipCase> {};

TEST_P(SoundLoops, JoinWithoutAClick) {
    Clip c = Load(GetParam().file);
    ASSERT_GT(c.frames(), 1000u);
    auto ch = static_cast<size_t>(c.channels);
    std::vector<float> steps;
    // Starting at ch and looking back by ch compares each sample with the previous one of its own
    // channel, never left with right.
    for (size_t i = ch; i < c.samples.size(); ++i)
        steps.push_back(std::abs(c.samples[i] - c.samples[i - ch]));
    // Only the value at the 99.9 % position is needed, so a partial sort is enough; the index read
    // below must be the same one. Taking this instead of the maximum keeps a few sharp attacks in
    // the music from excusing an equally large jump at the join.
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 999 / 1000),
                     steps.end());
    float typical = steps[steps.size() * 999 / 1000];
    for (size_t k = 0; k < ch; ++k) {
        // The first frame against the last, channel by channel: with 10 stereo samples, 0 is
        // compared with 8 and 1 with 9.
        float join = std::abs(c.samples[k] - c.samples[c.samples.size() - ch + k]);
        EXPECT_LE(join, typical) << "channel " << k << ": the step from the end into the start";
    }
}

// A race of a minute and a half never hears its place's music come round.
class PlaceMusic : public ::testing::TestWithParam<ClipCase> {};

TEST_P(PlaceMusic, RunsAMinuteAndAHalfBeforeItRepeats) {
    Clip c = Load(GetParam().file);
    EXPECT_GE(static_cast<double>(c.frames()) / c.rate, 90.0);
}

// Becomes the last part of each test's name, so the names in kClips must be unique and hold only
// letters, digits or underscores.
auto ClipName = [](const auto& c) { return std::string(c.param.name); };
INSTANTIATE_TEST_SUITE_P(Shipped, SoundClips, ::testing::ValuesIn(kClips), ClipName);
INSTANTIATE_TEST_SUITE_P(Shipped, SoundLoops, ::testing::ValuesIn(kLoops), ClipName);
INSTANTIATE_TEST_SUITE_P(Shipped, PlaceMusic, ::testing::ValuesIn(kPlaceMusic), ClipName);

TEST(SoundClipsTogether, AreMatchedInLoudness) {
    // Both start beyond what Loudness can return for samples within full scale (-120 to 0 dB), so
    // the first clip replaces them. Comparing the extremes holds every pair of clips to the 2 dB.
    double lowest = 0, highest = -200;
    for (const ClipCase& clip : kClips) {
        double loudness = Loudness(Load(clip.file));
        lowest = std::min(lowest, loudness);
        highest = std::max(highest, loudness);
    }
    EXPECT_LT(highest - lowest, 2.0) << "from " << lowest << " dB to " << highest << " dB";
}

TEST(SoundClipsTogether, TheSoundManagerPlaysTheMusicAsLoops) {
    std::ifstream in(VAULTLINE_ASSETS "/prefabs/course/sound_manager.json");
    nlohmann::json prefab = nlohmann::json::parse(in);
    // Each child of the prefab's first node is expected to carry its audio source as its first
    // component. A source that leaves "loop" out counts as not looping, and the check works both
    // ways: music has to loop and other sounds must not.
    for (const auto& source : prefab["nodes"][0]["children"]) {
        const auto& audio = source["components"][0];
        std::string clip = audio["clip"];
        bool loops = clip == "sounds/menu_music.ogg" || clip.starts_with("sounds/race_music");
        EXPECT_EQ(audio.value("loop", false), loops) << clip;
    }
}

}  // namespace
}  // namespace game

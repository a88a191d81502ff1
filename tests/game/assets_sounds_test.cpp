// SPDX-License-Identifier: MIT
// The game's sounds as the players decode them: SDL2_mixer (the desktop's decoders, mpg123
// and libvorbisfile) and, where it is installed, stb_vorbis (the decoder the browser's
// SDL2_mixer carries for OGG). No sound may carry a DC offset, the wrong-tap sound must be
// audible, and the two tunes must loop without a gap: sound in their very first and last
// milliseconds, exactly their rendered length, and the loop point no larger a step than
// the music itself makes.

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#if defined(TABBIX_HAVE_STB_VORBIS)
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>
#endif

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kMaxDcOffset = 0.02;  // of full scale

/// Interleaved stereo 16-bit samples.
struct Decoded {
    std::vector<int16_t> samples;
    size_t frames() const { return samples.size() / 2; }
};

fs::path soundsDir() {
    return fs::path(std::getenv("TABBIX_ASSETS")) / "sounds";
}

class SoundAssets : public testing::Test {
protected:
    static void SetUpTestSuite() {
        s_open = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
                 Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) == 0;
        int rate = 0, channels = 0;
        Uint16 format = 0;
        s_open = s_open && Mix_QuerySpec(&rate, &format, &channels) == 1 && rate == kRate &&
                 format == AUDIO_S16SYS && channels == 2;
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    /// The file as SDL2_mixer decodes it (its sound loader runs the same decoders as its
    /// music player, chosen by content), in the device's format.
    static bool decodeWithMixer(const fs::path& path, Decoded& out) {
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk)
            return false;
        const auto* first = reinterpret_cast<const int16_t*>(chunk->abuf);
        out.samples.assign(first, first + chunk->alen / sizeof(int16_t));
        Mix_FreeChunk(chunk);
        return true;
    }

    static bool s_open;
};

bool SoundAssets::s_open = false;

double dcOffset(const Decoded& d, int channel) {
    double sum = 0;
    for (size_t i = size_t(channel); i < d.samples.size(); i += 2)
        sum += d.samples[i];
    return d.frames() ? sum / double(d.frames()) / 32768.0 : 0.0;
}

/// RMS (of full scale) of `count` frames from `first`, both channels.
double rms(const Decoded& d, size_t first, size_t count) {
    double sum = 0;
    for (size_t i = 2 * first; i < 2 * (first + count); ++i)
        sum += double(d.samples[i]) * d.samples[i];
    return std::sqrt(sum / double(2 * count)) / 32768.0;
}

/// The step from the last frame to the first, against the 99.9th percentile of the steps
/// between neighbouring frames inside the tune.
double seamAgainstSteps(const Decoded& d) {
    std::vector<int> steps;
    steps.reserve(d.samples.size());
    for (size_t i = 2; i < d.samples.size(); ++i)
        steps.push_back(std::abs(d.samples[i] - d.samples[i - 2]));
    std::sort(steps.begin(), steps.end());
    double typical = std::max(1, steps[steps.size() * 999 / 1000]);
    size_t last = d.samples.size() - 2;
    int seam = std::max(std::abs(d.samples[0] - d.samples[last]),
                        std::abs(d.samples[1] - d.samples[last + 1]));
    return seam / typical;
}

/// The first channel through a second-order RBJ filter (`highPass`, else low-pass) at
/// `cutoff` Hz, Q of 1/sqrt(2).
std::vector<double> filtered(const std::vector<double>& in, double cutoff, bool highPass) {
    const double w = 2.0 * kPi * cutoff / kRate, alpha = std::sin(w) / std::sqrt(2.0);
    const double c = std::cos(w), a0 = 1.0 + alpha;
    const double b1 = (highPass ? -(1.0 + c) : 1.0 - c) / a0, b0 = std::fabs(b1) / 2.0;
    const double a1 = -2.0 * c / a0, a2 = (1.0 - alpha) / a0;
    std::vector<double> out(in.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        double y = b0 * in[i] + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = in[i];
        y2 = y1;
        y1 = y;
        out[i] = y;
    }
    return out;
}

double energy(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v)
        sum += x * x;
    return sum;
}

std::vector<double> firstChannel(const Decoded& d) {
    std::vector<double> out;
    for (size_t i = 0; i < d.samples.size(); i += 2)
        out.push_back(d.samples[i] / 32768.0);
    return out;
}

struct Tune {
    const char* file;
    size_t frames;  // the rendered loop: whole bars at the tune's tempo
};
// 12 bars of 4 beats at 90 a minute; 16 bars of 4 beats at 126 a minute.
const Tune kTunes[] = {{"enter_game.mp3", 12 * 4 * 60 * kRate / 90},
                       {"battle.mp3", 16 * 4 * 60 * kRate / 126}};

void expectLoopsWithoutGap(const Decoded& d, const Tune& tune, const char* decoder) {
    SCOPED_TRACE(std::string(tune.file) + " decoded by " + decoder);
    ASSERT_EQ(d.frames(), tune.frames);
    const size_t tenMs = kRate / 100;
    // -66 dBFS: below the quietest moment of the music, above the zeros a decoder leaves.
    EXPECT_GT(rms(d, 0, tenMs), 0.0005);
    EXPECT_GT(rms(d, d.frames() - tenMs, tenMs), 0.0005);
    EXPECT_LT(seamAgainstSteps(d), 1.0);
}

TEST_F(SoundAssets, NoSoundCarriesADcOffset) {
    ASSERT_TRUE(s_open) << Mix_GetError();
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(soundsDir())) {
        std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".mp3" && ext != ".ogg"))
            continue;
        ++files;
        Decoded d;
        ASSERT_TRUE(decodeWithMixer(entry.path(), d)) << entry.path() << ": " << Mix_GetError();
        ASSERT_GT(d.frames(), 0u) << entry.path();
        for (int channel = 0; channel < 2; ++channel)
            EXPECT_LE(std::fabs(dcOffset(d, channel)), kMaxDcOffset) << entry.path();
    }
    EXPECT_GE(files, 30);
}

// The wrong-tap sound must be heard on a phone's small speaker, next to the pops: most of
// its energy between 300 and 2000 Hz (each edge a fourth-order filter), and its RMS level
// within 10 dB of theirs.
TEST_F(SoundAssets, TheWrongTapSoundIsHeardBesideThePops) {
    ASSERT_TRUE(s_open) << Mix_GetError();
    Decoded error;
    ASSERT_TRUE(decodeWithMixer(soundsDir() / "e_error.mp3", error)) << Mix_GetError();
    std::vector<double> samples = firstChannel(error);
    std::vector<double> band = filtered(
        filtered(filtered(filtered(samples, 300, true), 300, true), 2000, false), 2000, false);
    EXPECT_GE(energy(band) / energy(samples), 0.5);

    double popLevels = 0;
    int pops = 0;
    for (const char* pop : {"Eliminate2.mp3", "Eliminate5.mp3", "Eliminate9.mp3"}) {
        Decoded d;
        ASSERT_TRUE(decodeWithMixer(soundsDir() / "audio" / pop, d)) << pop;
        popLevels += 10.0 * std::log10(energy(firstChannel(d)) / double(d.frames()));
        ++pops;
    }
    const double errorLevel = 10.0 * std::log10(energy(samples) / double(samples.size()));
    EXPECT_NEAR(errorLevel, popLevels / pops, 10.0);
}

TEST_F(SoundAssets, TheTunesLoopWithoutAGapOnTheDesktop) {
    ASSERT_TRUE(s_open) << Mix_GetError();
    for (const Tune& tune : kTunes) {
        Decoded d;
        ASSERT_TRUE(decodeWithMixer(soundsDir() / tune.file, d)) << Mix_GetError();
        expectLoopsWithoutGap(d, tune, "SDL2_mixer");
    }
}

#if defined(TABBIX_HAVE_STB_VORBIS)
TEST(SoundAssetsInTheBrowser, TheTunesLoopWithoutAGapWithStbVorbis) {
    for (const Tune& tune : kTunes) {
        int channels = 0, rate = 0;
        short* output = nullptr;
        std::string path = (soundsDir() / tune.file).string();
        int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &output);
        ASSERT_GT(frames, 0) << path << " is not OGG Vorbis";
        Decoded d;
        d.samples.assign(output, output + size_t(frames) * size_t(channels));
        std::free(output);
        ASSERT_EQ(channels, 2);
        ASSERT_EQ(rate, kRate);
        expectLoopsWithoutGap(d, tune, "stb_vorbis");
    }
}
#endif

}  // namespace

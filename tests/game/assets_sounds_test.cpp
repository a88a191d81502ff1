// The game's sounds as the players decode them: SDL2_mixer (the desktop's decoders, mpg123
// and libvorbisfile) and, where it is installed, stb_vorbis (the decoder the browser's
// SDL2_mixer carries for OGG). No sound may carry a DC offset, and the two tunes must loop
// without a gap: sound in their very first and last milliseconds, exactly their rendered
// length, and the loop point no larger a step than the music itself makes.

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

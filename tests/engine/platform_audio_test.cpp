// SPDX-License-Identifier: MIT
// Audio forwards requests to its backend and, with trace on, writes one line per request.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"

namespace {

// Turns each playback or volume request into a line of text in a list the test owns, so a test can
// compare the exact order and arguments that reached the backend. Both tests hand a recorder to
// the shared Audio instance, clear the list, make their requests and call shutdown before
// comparing. Audio owns the recorder but the recorder only refers to the list, so the list has to
// outlive its use.
class RecordingBackend : public engine::AudioBackend {
public:
    explicit RecordingBackend(std::vector<std::string>& calls) : m_calls(calls) {}
    void playEffect(const std::string& path) override { m_calls.push_back("effect " + path); }
    void playMusic(const std::string& path, bool loop) override {
        m_calls.push_back("music " + path + (loop ? " loop" : " once"));
    }
    void stopMusic(bool release) override { m_calls.push_back(release ? "stop release" : "stop"); }
    void pauseMusic() override { m_calls.push_back("pause"); }
    void resumeMusic() override { m_calls.push_back("resume"); }
    void setMusicVolume(float v) override { m_calls.push_back("mv " + std::to_string(v)); }
    void setEffectsVolume(float v) override { m_calls.push_back("ev " + std::to_string(v)); }
    // Adds no entry, so a general release never shows up in the compared lists.
    void releaseAll() override {}

private:
    std::vector<std::string>& m_calls;
};

TEST(Audio, TraceWritesOneLinePerRequestAndTheBackendGetsFullPaths) {
    auto& files = engine::FileUtils::instance();
    // The asset root is shared by the whole process, so it is put back at the end.
    std::string previousRoot = files.getAssetRoot();
    files.setAssetRoot("assets");
    const std::string click = files.fullPathFor("sounds/click.mp3");
    const std::string music = files.fullPathFor("sounds/bg.mp3");
    std::vector<std::string> calls;
    auto& audio = engine::Audio::instance();
    audio.setBackend(std::make_unique<RecordingBackend>(calls));
    // Drops whatever installing the backend recorded.
    calls.clear();
    audio.setTrace(true);

    testing::internal::CaptureStderr();
    audio.playEffect("sounds/click.mp3");
    audio.playBackgroundMusic("sounds/bg.mp3");
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.setBackgroundMusicVolume(0.25f);
    // Out of range on purpose: 3 is expected as 1 in both the trace and the backend call.
    audio.setEffectsVolume(3.f);
    // Read before the stop, which empties it; it holds the path as requested, not the full one.
    EXPECT_EQ(audio.currentMusic(), "sounds/bg.mp3");
    audio.stopBackgroundMusic(true);
    std::string trace = testing::internal::GetCapturedStderr();
    audio.setTrace(false);
    audio.shutdown();
    files.setAssetRoot(previousRoot);

    // Pause and resume reach the backend but add no line here.
    EXPECT_EQ(trace,
              "sound sounds/click.mp3\n"
              "music sounds/bg.mp3\n"
              "music-volume 0.25\n"
              "effects-volume 1\n"
              "music-stop\n");
    EXPECT_EQ(audio.currentMusic(), "");
    // std::to_string prints six decimals, so 0.25 reads 0.250000 here.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"effect " + click, "music " + music + " loop", "pause",
                                        "resume", "mv 0.250000", "ev 1.000000", "stop release"}));
}

TEST(Audio, DirectorPauseAndResumeStopAndRestartTheMusicOnce) {
    std::vector<std::string> calls;
    auto& audio = engine::Audio::instance();
    audio.setBackend(std::make_unique<RecordingBackend>(calls));
    calls.clear();
    engine::Director& director = engine::Director::instance();
    director.pause();
    // A repeated pause or resume must not reach the backend: four calls leave two entries.
    director.pause();
    director.resume();
    director.resume();
    audio.shutdown();
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "resume"}));
}

}  // namespace

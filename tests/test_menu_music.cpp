// The menus' tune through the real mixer and its last stage, recorded by SDL's disk audio driver
// while the game's frames run in step with the recording: heard on the title and car select at
// the race music's level, faded out and gone within half a second of the countdown's start (the
// device's one buffer late at most), and silent with the music's volume at 0. Then the fade on its
// own in the callback's buffers: half a second each way, never a step.

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

#include "assets/files.h"
#include "platform/sound/menu_music.h"
#include "recorded_sound.h"

namespace {

constexpr long BUFFER = 1024; // frames the device asks for at a time, as the game opens it

double db(double x) { return 20 * std::log10(std::max(x, 1e-9)); }

// the loudness of the frames [from, to) of an interleaved stereo recording, full scale 1
double rms(const std::vector<int16_t>& s, long from, long to) {
    double sum = 0;
    for (long i = 2 * from; i < 2 * to && i < long(s.size()); i++)
        sum += double(s[i]) * s[i];
    return std::sqrt(sum / std::max(1L, 2 * (to - from))) / 32768;
}

// the whole of a file as the mixer decodes it for the open device
std::vector<int16_t> decoded(const char* path) {
    std::vector<int16_t> s;
    if (Mix_Chunk* c = Mix_LoadWAV(path)) {
        const int16_t* at = reinterpret_cast<const int16_t*>(c->abuf);
        s.assign(at, at + c->alen / 2);
        Mix_FreeChunk(c);
    }
    return s;
}

TEST(MenuMusic, HeardOnTheMenusAtTheMusicsLevelAndGoneWithinHalfASecondOfTheCountdown) {
    SDL_SetMainReady();
    Recorded rec("menus", 1, 0); // the effects at 0: the engine idling on the countdown unheard
    std::vector<int16_t> race_music = decoded(BGM_FILE);
    ASSERT_FALSE(race_music.empty());
    prepare_game();
    long title = rec.frame();
    for (int f = 0; f < 90; f++)
        rec.frame();
    long select = rec.frame({KEY_S});
    ASSERT_EQ(idx, CAR_SELECT);
    for (int f = 0; f < 60; f++)
        rec.frame();
    long back = rec.frame({KEY_RETURN});
    rec.frame();
    long countdown = rec.frame({KEY_A});
    ASSERT_EQ(idx, COUNTDOWN);
    for (int f = 0; f < 60; f++)
        rec.frame();
    long end               = rec.written();
    std::vector<int16_t> s = rec.finish();
    ASSERT_GT(long(s.size()) / 2, end - 1);

    double music = db(rms(race_music, 0, long(race_music.size()) / 2));
    // once faded in: the tune's first half second, and the device's buffer
    double on_title  = db(rms(s, title + at(TUNE_FADE_SECONDS) + BUFFER, select));
    double on_select = db(rms(s, select + at(0.1), back));
    double fading    = db(rms(s, countdown, countdown + at(0.25)));
    long gone        = countdown + at(TUNE_FADE_SECONDS) + BUFFER;
    std::printf("the menus' tune: on the title %.1f dBFS, on car select %.1f dBFS (the race "
                "music's file %.1f dBFS); the countdown's first quarter second %.1f dBFS, the "
                "loudest sample from half a second on %d\n",
                on_title, on_select, music, fading, loudest(s, gone, end));
    EXPECT_NEAR(on_title, music, 1.5) << "not at the music's level on the title";
    EXPECT_NEAR(on_select, music, 1.5) << "not at the music's level on car select";
    EXPECT_LT(fading, on_title - 1) << "not faded on the countdown";
    EXPECT_GT(fading, on_title - 12) << "cut, not faded";
    EXPECT_EQ(loudest(s, gone, end), 0) << "still heard half a second into the countdown";
}

TEST(MenuMusic, SilentWithTheMusicsVolumeAtZero) {
    SDL_SetMainReady();
    Recorded rec("menus-muted", 0, 1); // the effects heard: the tune is the music's
    prepare_game();
    long title = rec.frame();
    for (int f = 0; f < 60; f++)
        rec.frame();
    long select = rec.frame({KEY_S});
    for (int f = 0; f < 30; f++)
        rec.frame();
    long end               = rec.written();
    std::vector<int16_t> s = rec.finish();
    // (from a tenth of a second on: the engine an earlier test left idling is let go by then)
    EXPECT_EQ(loudest(s, title + at(0.1), select), 0) << "heard on the title";
    EXPECT_EQ(loudest(s, select, end), 0) << "heard on car select";
}

// A steady loop through the callback's buffers: it rises to its volume in half a second, not
// sooner; after a turn of the volume it falls to nothing in half a second, not sooner, and stays
// silent; no sample steps from the one before by more than the fade's and the volume's easing.
TEST(MenuMusic, FadesHalfASecondEachWayWithoutAStep) {
    constexpr int TUNE_RATE = 48000, FRAMES = 480;
    std::vector<int16_t> loop(2 * size_t(TUNE_RATE / 7), 1000); // not whole buffers
    Pcm tune{loop.data(), int(loop.size() / 2)};
    TuneTarget t;
    t.volume = 0.5f;
    TuneVoice v;
    std::vector<float> heard; // the left side, buffer after buffer
    auto play = [&](double seconds) {
        std::vector<float> out(2 * FRAMES);
        for (int b = 0; b < seconds * TUNE_RATE / FRAMES; b++) {
            std::fill(out.begin(), out.end(), 0.0f);
            mix_tune(v, tune, TUNE_RATE, t, out.data(), FRAMES);
            for (int f = 0; f < FRAMES; f++)
                heard.push_back(out[2 * f]);
        }
    };
    const size_t FADE = size_t(TUNE_FADE_SECONDS * TUNE_RATE), TENTH = TUNE_RATE / 10;
    t.on = true;
    play(1.0);
    EXPECT_NEAR(heard[FADE - 1], 500, 1) << "not at its volume half a second on";
    EXPECT_LT(heard[FADE - TENTH], 450) << "at its volume sooner than half a second";
    t.volume = 1;
    play(0.5);
    EXPECT_NEAR(heard.back(), 1000, 1) << "the volume not followed";
    size_t off = heard.size();
    t.on       = false;
    play(1.0);
    EXPECT_GT(heard[off + FADE - TENTH], 100) << "gone sooner than half a second";
    for (size_t i = off + FADE; i < heard.size(); i++)
        ASSERT_EQ(heard[i], 0) << "heard " << double(i - off) / TUNE_RATE << " s on";
    double largest = 0;
    for (size_t i = 1; i < heard.size(); i++)
        largest = std::max(largest, double(std::fabs(heard[i] - heard[i - 1])));
    EXPECT_LT(largest, 2.0) << "a step in the fade or the volume";
}

} // namespace

// The game's mix through the real mixer, recorded by SDL's disk audio driver: the race music
// alone, one crash over it, then a crash started every frame as while two cars stay in touch.
// No sample reaches full scale, and a crash stands well above the music.

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "assets/audio.h"
#include "assets/files.h"

namespace fs = std::filesystem;

namespace {

constexpr int RATE = 44100; // what the mixer opens: signed 16-bit stereo at 44.1 kHz

// what was played, second by second
constexpr double MUSIC_ALONE = 1.5; // seconds of the race music alone
constexpr double ONE_CRASH   = 1.0; // one crash over the music, and its fading out
constexpr double EVERY_FRAME = 3.0; // a crash started every frame
constexpr double FRAME       = 1.0 / 60;

void wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

struct Recording {
    std::vector<int16_t> s; // interleaved left, right
    long frames() const { return long(s.size() / 2); }
    long at(double seconds) const { return std::min(frames(), long(seconds * RATE)); }

    double rms(long from, long to) const {
        double sum = 0;
        for (long i = 2 * from; i < 2 * to; i++)
            sum += double(s[i]) * s[i];
        return std::sqrt(sum / std::max(1L, 2 * (to - from))) / 32768;
    }
    // the loudest tenth of a second that starts between `from` and `to`
    double loudest_tenth(long from, long to) const {
        double most = 0;
        for (long i = from; i + RATE / 10 <= std::min(to + RATE / 10, frames()); i += RATE / 100)
            most = std::max(most, rms(i, i + RATE / 10));
        return most;
    }
};

Recording play_and_record(const fs::path& file) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    std::string no_audio;
    open_audio(no_audio);
    std::string error;
    Recording r;
    EXPECT_TRUE(audio_on());
    EXPECT_TRUE(load_crash(error)) << error;
    EXPECT_TRUE(load_music(BGM_FILE, error)) << error;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    EXPECT_EQ(rate, RATE);
    EXPECT_EQ(format, AUDIO_S16SYS);
    EXPECT_EQ(channels, 2);

    play_music(true);
    wait(MUSIC_ALONE);
    play_crash();
    wait(ONE_CRASH);
    for (int f = 0; f < EVERY_FRAME / FRAME; f++) {
        play_crash();
        wait(FRAME);
    }
    close_audio();
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_AUDIODRIVER");

    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    r.s.resize(bytes.size() / 2);
    std::copy_n(bytes.data(), r.s.size() * 2, reinterpret_cast<char*>(r.s.data()));
    return r;
}

double db(double x) { return 20 * std::log10(std::max(x, 1e-9)); }

TEST(Mix, CrashesOverTheMusicNeverReachFullScaleAndStandAboveIt) {
    SDL_SetMainReady();
    fs::path file = fs::temp_directory_path() / ("tolvo-mix-" + std::to_string(getpid()) + ".raw");
    Recording r   = play_and_record(file);
    fs::remove(file);
    ASSERT_GT(r.frames(), r.at(MUSIC_ALONE + ONE_CRASH + EVERY_FRAME - 0.5))
        << "recording too short";

    long full_scale = 0, peak = 0;
    for (int16_t v : r.s) {
        peak = std::max(peak, std::labs(v));
        if (v == INT16_MAX || v == INT16_MIN) full_scale++;
    }
    double music = r.rms(r.at(0.3), r.at(MUSIC_ALONE - 0.1));
    double one   = r.loudest_tenth(r.at(MUSIC_ALONE - 0.1), r.at(MUSIC_ALONE + 0.3));
    double every = r.rms(r.at(MUSIC_ALONE + ONE_CRASH + 0.3), r.at(MUSIC_ALONE + ONE_CRASH + 2.5));
    std::printf("mix: peak %.2f dBFS, %ld samples at full scale; music %.1f dBFS, one crash's "
                "loudest tenth %.1f dBFS, a crash every frame %.1f dBFS\n",
                db(peak / 32768.0), full_scale, db(music), db(one), db(every));

    EXPECT_EQ(full_scale, 0);
    EXPECT_LT(peak, 32767 * 0.99);
    EXPECT_GT(db(music), -40.0) << "the music is hardly audible";
    EXPECT_GT(db(one) - db(music), 6.0) << "one crash does not stand out from the music";
    EXPECT_GT(db(every) - db(music), 6.0) << "a crash every frame does not stand out";
}

} // namespace

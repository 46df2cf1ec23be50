// The game's mix through the real mixer and its last stage, recorded by SDL's disk audio driver:
// the race music alone, one crash over it, then a crash started every frame as while two cars stay
// in touch. The music plays at its file's own level, a crash stands well above it, and no sample
// reaches -1 dBFS; all of it holds with the player's engine playing flat out, which stands 4 to
// 6 dB under the music. A device opened at another rate sets the last stage and the cars to it.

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
#include "assets/engine_voices.h"
#include "assets/files.h"
#include "audio_device.h"
#include "platform/sound/car_sound.h"
#include "platform/sound/hear_car.h"
#include "platform/sound/loudness.h"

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
    long start = 0;         // the first frame of the music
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

// the frames of `samples`, from the first that is not silent
long first_sound(const std::vector<int16_t>& samples) {
    auto it = std::find_if(samples.begin(), samples.end(), [](int16_t v) { return v != 0; });
    return long(it - samples.begin()) / 2;
}

// Plays as the game does (the last stage installed after opening the device, the music at the
// player's `music` share of its volume) and records it: the race music alone, then with crashes
// unless `music_only`, and all along the hatchback's engine at top speed on the accelerator with
// `engine`; the race music's file, decoded by the same mixer, goes to `music_file`.
Recording play_and_record(const fs::path& file, Recording& music_file, double music = 1,
                          bool music_only = false, bool engine = false) {
    AudioDevice device("disk", file.string()); // whatever driver a test before it opened
    start_loudness();
    set_volumes(music, 1);
    std::string error;
    Recording r;
    EXPECT_TRUE(audio_on());
    EXPECT_TRUE(load_crash(error)) << error;
    EXPECT_TRUE(load_music(BGM_FILE, error)) << error;
    if (engine) {
        EXPECT_TRUE(load_car_sounds(error)) << error;
        hear_cars({0, float(ENGINE_VOICES[0].top), ENGINE_THROTTLE, 1, 0});
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    EXPECT_EQ(rate, RATE);
    EXPECT_EQ(format, AUDIO_S16SYS);
    EXPECT_EQ(channels, 2);
    if (Mix_Chunk* decoded = Mix_LoadWAV(BGM_FILE)) {
        const int16_t* at = reinterpret_cast<const int16_t*>(decoded->abuf);
        music_file.s.assign(at, at + decoded->alen / 2);
        Mix_FreeChunk(decoded);
    }

    play_music(true);
    wait(MUSIC_ALONE);
    if (!music_only) {
        play_crash();
        wait(ONE_CRASH);
        for (int f = 0; f < EVERY_FRAME / FRAME; f++) {
            play_crash();
            wait(FRAME);
        }
    }
    device.close();
    free_car_sounds();
    hear_cars(CarHeard{});

    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    r.s.resize(bytes.size() / 2);
    std::copy_n(bytes.data(), r.s.size() * 2, reinterpret_cast<char*>(r.s.data()));
    r.start = first_sound(r.s);
    return r;
}

double db(double x) { return 20 * std::log10(std::max(x, 1e-9)); }

// the mix's figures: the music at its file's level, one crash and a crash every frame well above
// it, nothing at -1 dBFS or above, nothing clipped
void expect_mix_figures(const Recording& r, const Recording& music_file) {
    ASSERT_GT(r.frames(), r.at(MUSIC_ALONE + ONE_CRASH + EVERY_FRAME - 0.5))
        << "recording too short";
    ASSERT_GT(music_file.frames(), music_file.at(MUSIC_ALONE)) << "the music's file not decoded";
    ASSERT_LT(r.start, r.at(0.3)) << "the music started late";

    const long loud = long(32768 * std::pow(10.0, -1.5 / 20)); // near the ceiling
    long at_ceiling = 0, peak = 0, flat = 0;
    for (size_t i = 0; i < r.s.size(); i++) {
        peak = std::max(peak, std::labs(r.s[i]));
        if (std::labs(r.s[i]) >= 32768 * std::pow(10.0, -1.0 / 20)) at_ceiling++;
        // a flat top: a loud sample repeated on the next frame of its side, as clipping leaves
        if (i + 2 < r.s.size() && std::labs(r.s[i]) > loud && r.s[i + 2] == r.s[i]) flat++;
    }
    // the music alone, against the same stretch of its file
    double music      = r.rms(r.start + r.at(0.2), r.start + r.at(MUSIC_ALONE - 0.2));
    double file_level = music_file.rms(music_file.at(0.2), music_file.at(MUSIC_ALONE - 0.2));
    double one        = r.loudest_tenth(r.at(MUSIC_ALONE - 0.1), r.at(MUSIC_ALONE + 0.3));
    double every = r.rms(r.at(MUSIC_ALONE + ONE_CRASH + 0.3), r.at(MUSIC_ALONE + ONE_CRASH + 2.5));
    std::printf("mix: music %.1f dBFS (its file %.1f dBFS); one crash's loudest tenth %.1f dBFS, "
                "%.1f dB above the music; a crash every frame %.1f dBFS; peak %.2f dBFS, %ld "
                "samples at -1 dBFS or more, %ld flat-topped\n",
                db(music), db(file_level), db(one), db(one) - db(music), db(every),
                db(peak / 32768.0), at_ceiling, flat);

    EXPECT_NEAR(db(music), db(file_level), 1.5) << "the music is not at its file's level";
    EXPECT_GE(db(one) - db(music), 6.0) << "one crash does not stand out from the music";
    EXPECT_GT(db(every) - db(music), 6.0) << "a crash every frame does not stand out";
    EXPECT_EQ(at_ceiling, 0) << "the mix reaches -1 dBFS";
    // a clipped mix repeats its ceiling tens of thousands of times in those seconds; crests of the
    // sounds themselves repeat a loud sample now and then
    EXPECT_LT(flat, 1000) << "the loud crashes are clipped, not limited";
}

TEST(Mix, TheMusicPlaysAtItsFilesLevelAndCrashesStandAboveItBelowFullScale) {
    SDL_SetMainReady();
    fs::path file = fs::temp_directory_path() / ("tolvo-mix-" + std::to_string(getpid()) + ".raw");
    Recording music_file;
    Recording r = play_and_record(file, music_file);
    fs::remove(file);
    expect_mix_figures(r, music_file);
}

// the same with the engine flat out all along; the engine alone, the music at 0, stands 4 to 6 dB
// under the music
TEST(Mix, TheFiguresHoldWithTheEnginePlaying) {
    SDL_SetMainReady();
    fs::path file = fs::temp_directory_path() / ("tolvo-mix-" + std::to_string(getpid()) + ".raw");
    Recording music_file;
    Recording r = play_and_record(file, music_file, 1, false, true);
    expect_mix_figures(r, music_file);
    Recording alone = play_and_record(file, music_file, 0, true, true);
    fs::remove(file);
    double music  = db(music_file.rms(music_file.at(0.2), music_file.at(MUSIC_ALONE - 0.2)));
    double engine = db(alone.rms(alone.at(0.3), alone.at(MUSIC_ALONE - 0.2)));
    std::printf("the engine flat out alone: %.1f dBFS, %.1f dB under the music\n", engine,
                music - engine);
    EXPECT_GE(music - engine, 4.0) << "the engine drowns the music";
    EXPECT_LE(music - engine, 6.0) << "the engine is hard to hear over the music";
}

// the music at half the volume steps plays quieter than at the top by those steps' decibels
TEST(Mix, AVolumeStepIsHeardByItsDecibels) {
    SDL_SetMainReady();
    fs::path file = fs::temp_directory_path() / ("tolvo-mix-" + std::to_string(getpid()) + ".raw");
    Recording music_file;
    Recording full = play_and_record(file, music_file, 1, true);
    Recording half = play_and_record(file, music_file, volume_share(5, 10), true);
    fs::remove(file);
    auto level = [](const Recording& r) {
        return db(r.rms(r.start + r.at(0.2), r.start + r.at(MUSIC_ALONE - 0.2)));
    };
    std::printf("music at 10: %.1f dBFS, at 5: %.1f dBFS\n", level(full), level(half));
    EXPECT_NEAR(level(full) - level(half), 5 * STEP_DB, 0.5);
}

// A device that opens at another rate than the one asked for, as a system's own device may: the
// mixer closed under the game and opened again at that rate. The last stage then looks ahead the
// frames of 1 ms at it, and the cars' sounds play at it (their glide taken in its frames).
TEST(Mix, ADeviceAtAnotherRateSetsTheLastStageAndTheCarsToIt) {
    SDL_SetMainReady();
    for (int rate : {22050, 48000}) {
        SCOPED_TRACE(rate);
        AudioDevice device("dummy");
        ASSERT_TRUE(device.open) << device.said;
        Mix_CloseAudio();
        ASSERT_EQ(Mix_OpenAudio(rate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        int opened = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&opened, &format, &channels);
        ASSERT_EQ(opened, rate);
        start_loudness();
        std::string error;
        EXPECT_TRUE(load_car_sounds(error)) << error;
        EXPECT_EQ(stage_look_ahead(), look_ahead(rate));
        EXPECT_EQ(car_sounds_rate(), rate);
        device.close();
        free_car_sounds();
    }
}

} // namespace

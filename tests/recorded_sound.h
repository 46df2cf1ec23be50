// The game's sound through the real mixer and its last stage, recorded by SDL's disk audio driver
// while the game's frames run in step with the recording, one each 1/60 s of it.
#pragma once

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "assets/audio.h"
#include "audio_device.h"
#include "game_fixture.h"
#include "platform/sound/car_sound.h"
#include "platform/sound/hear_car.h"
#include "platform/sound/loudness.h"
#include "platform/sound/menu_music.h"
#include "state/globals.h"
#include "state/keys.h"

constexpr int RATE       = 44100; // the mixer's: signed 16-bit stereo
constexpr long PER_FRAME = RATE / 60;

inline long at(double seconds) { return long(seconds * RATE); }

// the loudest sample of the frames [from, to)
inline int loudest(const std::vector<int16_t>& s, long from, long to) {
    int most = 0;
    for (long i = 2 * from; i < 2 * to && i < long(s.size()); i++)
        most = std::max(most, std::abs(int(s[i])));
    return most;
}

// The device through the disk driver set up as the game sets it, the music at the player's
// `music` share of its volume (0 unless given) and the effects at theirs; the game's frames run
// with the recording, one each 1/60 s of it, each followed by what the game hears after it.
struct Recorded {
    std::filesystem::path file;
    AudioDevice device;
    Screen screen;
    CarEar ear;
    long next = 0; // the recording's frame at which the next game frame runs

    explicit Recorded(const char* name, double music = 0, double effects = 1)
        : file(std::filesystem::temp_directory_path() /
               (std::string("tolvo-") + name + "-" + std::to_string(getpid()) + ".raw")),
          device("disk", file.string()) {
        EXPECT_TRUE(device.open) << device.said;
        start_loudness();
        set_volumes(music, effects);
        set_car_volume(effects);
        set_menu_music_volume(music);
        std::string error;
        EXPECT_TRUE(load_crash(error)) << error;
        EXPECT_TRUE(load_car_sounds(error)) << error;
        EXPECT_TRUE(load_menu_music(error)) << error;
    }
    ~Recorded() {
        device.close();
        free_car_sounds();
        free_menu_music();
        set_car_volume(1);
        set_menu_music_volume(1);
        std::filesystem::remove(file);
    }
    // the frames recorded so far
    long written() const {
        std::error_code ec;
        auto size = std::filesystem::file_size(file, ec);
        return ec ? 0 : long(size / 4);
    }
    // waits for the recording to reach `frame`; false if it stops growing
    bool reach(long frame) {
        long last = written();
        for (int still = 0; written() < frame; still++) {
            if (written() != last) last = written(), still = 0;
            if (still > 2500) return false; // ten seconds without a sound written
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        return true;
    }
    // waits for the next game frame's time in the recording; where the recording stands then
    long pace() {
        next = std::max(next, written());
        EXPECT_TRUE(reach(next)) << "the recording stopped";
        next += PER_FRAME;
        return written();
    }
    // one game frame with `keys` and what it makes heard; with `paced`, at its time in the
    // recording. Where it runs in the recording.
    long frame(const Uint8* keys, bool paced = true) {
        long now = paced ? pace() : written();
        run_frame(screen.s, keys);
        hear_car(ear, keys);
        follow_menus(idx);
        return now;
    }
    long frame(std::initializer_list<GameKey> held = {}, bool paced = true) {
        Uint8 keys[SDL_NUM_SCANCODES] = {};
        for (GameKey k : held)
            keys[scancode_of(k)] = 1;
        return frame(keys, paced);
    }
    // the whole recording, once the device is closed
    std::vector<int16_t> finish() {
        device.close();
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        std::vector<int16_t> s(bytes.size() / 2);
        std::copy_n(bytes.data(), s.size() * 2, reinterpret_cast<char*>(s.data()));
        return s;
    }
};

// The cars heard through the real mixer and its last stage, recorded by SDL's disk audio driver
// (the music at 0 but where said) while the game's frames run in step with the recording: each
// kind's engine idles at a pitch of its own through the countdown and at top speed sounds at
// least 1.3 times higher than anywhere in the race's first half second; nothing is heard on the
// title (nor a rush asked for before the device opened), while sounds are held (the ghost's unseen
// race), with the effects' volume at 0 or while paused, and the engine comes back after the pause;
// a rival passed close rushes by louder on the side it passed; at the default volumes the
// accelerator held plays 4 to 6 dB under the race music. The pitch is found by autocorrelation
// here, apart from the game's own numbers.

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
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
#include "autopilot.h"
#include "game_fixture.h"
#include "passing_rival.h"
#include "platform/screens/pause.h"
#include "platform/sound/car_sound.h"
#include "platform/sound/hear_car.h"
#include "platform/sound/loudness.h"
#include "recorded_sound.h"

namespace fs = std::filesystem;

namespace {

// The pitch in Hz of the frames [from, from + length) of an interleaved stereo recording: the lag
// of the first peak of the normalised autocorrelation, past its central lobe, that comes within
// a tenth of the highest, refined between its neighbours; 0 for silence.
double pitch_hz(const std::vector<int16_t>& s, long from, long length) {
    constexpr long MIN_LAG = RATE / 800, MAX_LAG = RATE / 20;
    std::vector<double> x;
    for (long i = from; i < from + length + MAX_LAG + 1 && 2 * i + 1 < long(s.size()); i++)
        x.push_back(double(s[2 * i]) + s[2 * i + 1]);
    if (long(x.size()) < length + MAX_LAG + 1) return 0;
    std::vector<double> r(MAX_LAG + 2, 0.0);
    for (long lag = MIN_LAG; lag <= MAX_LAG + 1; lag++) {
        double xy = 0, xx = 0, yy = 0;
        for (long i = 0; i < length; i++) {
            xy += x[i] * x[i + lag];
            xx += x[i] * x[i];
            yy += x[i + lag] * x[i + lag];
        }
        r[lag] = xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
    }
    long start = MIN_LAG;
    while (start < MAX_LAG && r[start] > 0.3)
        start++;
    double best = *std::max_element(r.begin() + start, r.begin() + MAX_LAG + 1);
    if (best <= 0) return 0;
    for (long lag = start + 1; lag <= MAX_LAG; lag++) {
        if (r[lag] < 0.9 * best || r[lag] < r[lag - 1] || r[lag] < r[lag + 1]) continue;
        double a = r[lag - 1], b = r[lag], c = r[lag + 1];
        double shift = (a - c) / (2 * (a - 2 * b + c));
        return RATE / (lag + (std::isfinite(shift) ? shift : 0));
    }
    return 0;
}

// the rivals well behind the player's car, where the race's first seconds meet none of them
void rivals_behind() {
    for (int i = 1; i < CAR; i++)
        car_y[i] = CMAX - 300 - 5 * i;
}

struct Heard {
    double idle = 0, first_half = 0, top = 0; // Hz: the most heard in the race's first half second
};

// A race of `kind` from the title to its top speed, recorded: the pitch idling through the
// countdown's last half second, the highest in the race's first half second, at top speed.
Heard race_to_top_speed(int kind) {
    Recorded rec("engine");
    prepare_game();
    mycar = kind;
    rec.frame({KEY_A}, false); // the countdown's first frame
    rivals_behind();
    while (tmr < 140)
        rec.frame({}, false);
    long idle_from = 0;
    while (idx == COUNTDOWN) {
        long now = rec.frame();
        if (tmr == 145) idle_from = now;
    }
    long race_from = rec.next - PER_FRAME; // the race's first frame ran there
    long top_from  = -1;
    Uint8 keys[SDL_NUM_SCANCODES];
    for (int f = 0; f < 600 && idx == RACE; f++) {
        autopilot(keys);
        long now = rec.frame(keys);
        if (top_from < 0 && car_spd[0] >= KINDS[kind].spd_max) top_from = now;
        if (top_from >= 0 && now > top_from + at(0.7)) break;
    }
    EXPECT_GE(top_from, 0) << "top speed never reached";
    std::vector<int16_t> s = rec.finish();
    Heard h;
    h.idle = pitch_hz(s, idle_from + at(0.1), at(0.3));
    for (double t = 0; t < 0.45; t += 0.05)
        h.first_half = std::max(h.first_half, pitch_hz(s, race_from + at(t), at(0.06)));
    h.top = pitch_hz(s, top_from + at(0.15), at(0.3));
    return h;
}

TEST(EngineHeard, EachKindIdlesAtItsOwnPitchAndClimbsToTopSpeed) {
    SDL_SetMainReady();
    double idles[CAR_KINDS];
    for (int kind = 0; kind < CAR_KINDS; kind++) {
        SCOPED_TRACE(kind);
        Heard h = race_to_top_speed(kind);
        std::printf("kind %d: idle %.1f Hz, the race's first half second at most %.1f Hz, top "
                    "speed %.1f Hz (%.2f times)\n",
                    kind, h.idle, h.first_half, h.top, h.top / std::max(h.first_half, 1.0));
        EXPECT_NEAR(h.idle, idle_hz(ENGINE_VOICES[kind]), 0.03 * idle_hz(ENGINE_VOICES[kind]))
            << "the loop does not play at its own pitch on the countdown";
        EXPECT_GT(h.first_half, 0) << "nothing heard at the race's start";
        EXPECT_GE(h.top, 1.3 * h.first_half) << "the engine does not climb to top speed";
        idles[kind] = h.idle;
    }
    for (int a = 0; a < CAR_KINDS; a++)
        for (int b = a + 1; b < CAR_KINDS; b++)
            EXPECT_GT(std::fabs(idles[a] - idles[b]), 0.05 * std::min(idles[a], idles[b]))
                << "kinds " << a << " and " << b << " idle alike";
}

// the loudness of the frames [from, to) of an interleaved stereo recording, full scale 1, in dBFS
double level_db(const std::vector<int16_t>& s, long from, long to) {
    double sum = 0;
    for (long i = 2 * from; i < 2 * to && i < long(s.size()); i++)
        sum += double(s[i]) * s[i];
    return 20 * std::log10(std::max(1e-9, std::sqrt(sum / std::max(1L, 2 * (to - from))) / 32768));
}

constexpr double RACE_START = 1.5; // seconds: the race's start, the music's first notes

struct Levels {
    double race = 0, idle = 0; // dBFS
};

// The hatchback's race from the title with the accelerator held all along, the music and the
// effects at the player's given shares: the loudness of the race's first RACE_START seconds, and
// of the countdown's last half second.
Levels race_start(double music, double effects) {
    Recorded rec("level", music, effects);
    prepare_game();
    mycar = 0;
    rec.frame({KEY_A}, false); // the countdown's first frame
    rivals_behind();
    while (tmr < 140)
        rec.frame({KEY_A}, false);
    long idle_from = 0;
    while (idx == COUNTDOWN) {
        long now = rec.frame({KEY_A});
        if (tmr == 145) idle_from = now;
    }
    long race_from = rec.next - PER_FRAME; // the race's first frame ran there
    while (rec.next < race_from + at(RACE_START))
        rec.frame({KEY_A});
    std::vector<int16_t> s = rec.finish();
    return {level_db(s, race_from, race_from + at(RACE_START)),
            level_db(s, idle_from + at(0.1), idle_from + at(0.4))};
}

// At the default volumes the accelerator held sounds 4 to 6 dB under the race music over the
// race's first seconds: each recorded alone, the other's volume at 0, in the same frames.
TEST(EngineHeard, FlatOutItPlaysFourToSixDecibelsUnderTheMusic) {
    SDL_SetMainReady();
    Levels engine = race_start(0, 1), music = race_start(1, 0);
    std::printf("the race's first %.1f s: the engine %.1f dBFS, the music %.1f dBFS, %.1f dB "
                "under it; idling on the countdown %.1f dBFS\n",
                RACE_START, engine.race, music.race, music.race - engine.race, engine.idle);
    EXPECT_GE(music.race - engine.race, 4.0) << "the engine drowns the music";
    EXPECT_LE(music.race - engine.race, 6.0) << "the engine is hard to hear over the music";
    EXPECT_LT(music.idle, -90) << "the music before the race's start";
}

TEST(EngineHeard, SilentOnTheTitleWhileHeldAtEffectsZeroAndPausedBackAfter) {
    SDL_SetMainReady();
    rush_by(RUSH_LOUDEST, 0); // a rival passed while no sound played: never heard later
    Recorded rec("quiet");
    prepare_game();
    mycar = 0;
    struct Span {
        const char* what;
        long from, to;
        bool heard;
    };
    std::vector<Span> spans;
    auto span = [&](const char* what, long from, bool heard) {
        spans.push_back({what, from + at(0.1), rec.written(), heard});
    };
    // the title
    long from = rec.frame();
    for (int f = 0; f < 30; f++)
        rec.frame();
    span("the title", from, false);
    // a race run while sounds are held, as the ghost's is
    bool held = hold_sounds(true);
    from      = rec.frame({KEY_A});
    for (int f = 0; f < 200; f++)
        rec.frame({KEY_A}, f > 170);
    span("a race while sounds are held", from, false);
    leave_race();
    hold_sounds(held);
    rec.frame();
    // the effects' volume at 0, from the countdown on
    set_car_volume(0);
    from = rec.frame({KEY_A});
    rivals_behind();
    for (int f = 0; f < 240; f++)
        rec.frame({KEY_A}, f > 170);
    span("the effects at 0", from, false);
    // heard again, then paused, then heard after
    set_car_volume(1);
    from = rec.frame({KEY_A});
    for (int f = 0; f < 30; f++)
        rec.frame({KEY_A});
    span("the race", from, true);
    Pause pause;
    start_pause(pause, rec.screen.s);
    from = rec.written();
    EXPECT_TRUE(rec.reach(from + at(0.6)));
    span("the pause", from, false);
    end_pause(pause);
    rec.next = rec.written();
    from     = rec.frame({KEY_A});
    for (int f = 0; f < 30; f++)
        rec.frame({KEY_A});
    span("after the pause", from, true);
    std::vector<int16_t> s = rec.finish();
    for (const Span& sp : spans) {
        SCOPED_TRACE(sp.what);
        ASSERT_LT(sp.from, sp.to);
        int most = loudest(s, sp.from, sp.to);
        if (sp.heard)
            EXPECT_GT(most, 300);
        else
            EXPECT_EQ(most, 0);
    }
}

// the energy of `side` (0 left, 1 right) over the frames [from, to)
double energy(const std::vector<int16_t>& s, long from, long to, int side) {
    double sum = 0;
    for (long i = from; i < to && 2 * i + 1 < long(s.size()); i++)
        sum += double(s[2 * i + side]) * s[2 * i + side];
    return sum;
}

// The player's car, coasting in the road's middle, overtakes a rival `across` road units to its
// right (car_x grows toward the road's right edge; less than 0, to its left), the cars placed
// frame by frame instead of moved by the rules. What each frame hands over goes through the sound
// callback into the recording, and over the second after the pass the side the rival went by
// holds the more energy; the engine plays alike on both sides.
TEST(EngineHeard, ARivalPassedCloseRushesByLouderOnItsSide) {
    SDL_SetMainReady();
    struct Case {
        const char* what;
        double across;
        bool right; // the side it is heard louder on
    };
    const Case cases[] = {
        {"close on the right", 120, true},
        {"close on the left", -120, false},
        {"farther on the right", 190, true},
        {"farther on the left", -190, false},
    };
    Recorded rec("rush");
    prepare_game();
    idx                                 = RACE;
    mycar                               = 0;
    const Uint8 none[SDL_NUM_SCANCODES] = {};
    struct Heard {
        long from = -1, to = 0;
    } heard[std::size(cases)];
    for (size_t c = 0; c < std::size(cases); c++) {
        cars_apart();
        rival_just_ahead(cases[c].across);
        unsigned before = rushes_started();
        rec.ear         = CarEar{};
        rec.pace();
        hear_car(rec.ear, none);
        for (int f = 0; f < 60; f++) {
            overtake_a_frame();
            long now = rec.pace();
            hear_car(rec.ear, none);
            if (heard[c].from < 0 && rushes_started() != before) heard[c].from = now;
        }
        heard[c].to = rec.written();
        EXPECT_EQ(rushes_started() - before, 1u) << cases[c].what;
    }
    std::vector<int16_t> s = rec.finish();
    for (size_t c = 0; c < std::size(cases); c++) {
        SCOPED_TRACE(cases[c].what);
        ASSERT_GE(heard[c].from, 0);
        double left  = energy(s, heard[c].from, heard[c].to, 0);
        double right = energy(s, heard[c].from, heard[c].to, 1);
        double near = cases[c].right ? right : left, far = cases[c].right ? left : right;
        std::printf("%s: the rush's side %.1f dB above the other\n", cases[c].what,
                    10 * std::log10(near / std::max(far, 1.0)));
        EXPECT_GT(near, 1.3 * far) << "left " << left << ", right " << right;
    }
}

} // namespace

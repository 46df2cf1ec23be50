// The mix's last stage on signals of our own: what stays under the ceiling comes out exactly
// made up, 1 ms late at every rate the device may open at; a loud burst comes out under the
// ceiling, the gain eased down and back up rather than stepped, and as long ahead at every rate;
// both sides alike, a burst on either side turned down as on the other; how the mixer cuts the
// stream into buffers changes nothing; and each volume step of the settings is 3 dB.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "platform/sound/loudness.h"

namespace {

constexpr int RATE       = 44100;
constexpr double MAKE_UP = 128.0 / 44;               // the music's volume taken back to full
const size_t LOOK_AHEAD  = size_t(look_ahead(RATE)); // frames

// a stereo sine of `peak` (in sample units) and `hz`, `seconds` long, starting at `phase`
std::vector<int16_t> sine(double peak, double hz, double seconds, double phase = 0) {
    std::vector<int16_t> s(2 * size_t(seconds * RATE));
    for (size_t f = 0; f < s.size() / 2; f++)
        s[2 * f] = s[2 * f + 1] =
            int16_t(std::lrint(peak * std::sin(2 * M_PI * hz * f / RATE + phase)));
    return s;
}

// the signal through a fresh limiter at `rate`, in buffers of `buffer` frames
std::vector<int16_t> limited(std::vector<int16_t> s, int buffer, int rate = RATE) {
    Limiter l;
    limiter_init(l, MAKE_UP, rate);
    for (size_t f = 0; f < s.size() / 2; f += size_t(buffer))
        limit(l, &s[2 * f], int(std::min(size_t(buffer), s.size() / 2 - f)));
    return s;
}

double ceiling() { return 32768 * std::pow(10.0, LIMIT_CEILING_DB / 20); }

// the loudest sample that went out on `side` (0 left, 1 right)
long loudest_sample(const std::vector<int16_t>& out, int side) {
    long loudest = 0;
    for (size_t f = 0; f < out.size() / 2; f++)
        loudest = std::max(loudest, long(std::abs(out[2 * f + size_t(side)])));
    return loudest;
}

// the largest fall of the gain from one frame to the next on `side`, read from the signal where
// it is loud enough to read it
double largest_gain_drop(const std::vector<int16_t>& in, const std::vector<int16_t>& out,
                         int side) {
    double largest_drop = 0, last_gain = 1;
    for (size_t f = LOOK_AHEAD; f < out.size() / 2; f++) {
        int16_t there = in[2 * (f - LOOK_AHEAD) + size_t(side)];
        if (std::abs(there) > 1000) {
            double gain  = out[2 * f + size_t(side)] / (there * MAKE_UP);
            largest_drop = std::max(largest_drop, last_gain - gain);
            last_gain    = gain;
        }
    }
    return largest_drop;
}

// the stereo signal with its two sides swapped
std::vector<int16_t> swapped(std::vector<int16_t> s) {
    for (size_t f = 0; f < s.size() / 2; f++)
        std::swap(s[2 * f], s[2 * f + 1]);
    return s;
}

TEST(Loudness, WhatStaysUnderTheCeilingComesOutExactlyMadeUp1MsLate) {
    struct Case {
        const char* what;
        double peak_after; // the signal's peak once made up, dBFS
    };
    const Case CASES[] = {{"silence", -200},
                          {"quiet", -30},
                          {"the music's own peak", -2.3},
                          {"just under the ceiling", LIMIT_CEILING_DB - 0.05}};
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        double peak             = 32768 * std::pow(10.0, c.peak_after / 20) / MAKE_UP;
        std::vector<int16_t> in = sine(peak, 441, 0.5), out = limited(in, 1024);
        for (size_t i = 0; i < 2 * LOOK_AHEAD; i++)
            ASSERT_EQ(out[i], 0) << "the line starts empty";
        for (size_t i = 2 * LOOK_AHEAD; i < out.size(); i++)
            ASSERT_EQ(out[i], std::lrint(in[i - 2 * LOOK_AHEAD] * MAKE_UP)) << "sample " << i;
    }
}

TEST(Loudness, ALoudBurstStaysUnderTheCeilingEasedDownAndBack) {
    // the music, then 0.2 s of it with a burst 10 dB over the ceiling starting at its crest (as
    // a crash's hit), then the music again
    std::vector<int16_t> in = sine(0.5 * 32768 / MAKE_UP, 441, 1.5);
    std::vector<int16_t> burst =
        sine(std::min(32767.0, 3 * ceiling() / MAKE_UP), 97, 0.2, M_PI / 2);
    size_t from = 2 * size_t(0.5 * RATE);
    for (size_t i = 0; i < burst.size(); i++)
        in[from + i] = int16_t(std::clamp(in[from + i] + burst[i], -32768, 32767));
    std::vector<int16_t> out = limited(in, 1024);

    long loudest = loudest_sample(out, 0);
    EXPECT_LE(loudest, std::lrint(ceiling()));
    EXPECT_GT(loudest, ceiling() * 0.99) << "the burst is limited to the ceiling, not below it";
    EXPECT_LT(largest_gain_drop(in, out, 0), 0.1) << "the gain stepped down";
    // half a second after the burst, the music comes out made up again
    size_t after = 2 * size_t(1.2 * RATE);
    for (size_t i = after; i < after + 2000; i++)
        ASSERT_NEAR(out[i], in[i - 2 * LOOK_AHEAD] * MAKE_UP, 0.01 * 32768) << "sample " << i;
}

// The limiter hears both sides: music that differs on each side comes out exactly made up on
// both, and a crash on one side only, or louder on one, is turned down and eased on that side as
// its mirror image is on the other, never held flat at the ceiling on the side it did not hear.
TEST(Loudness, BothSidesAreLimitedAlike) {
    struct Case {
        const char* what;
        double left, right; // the burst on each side, times 3 the ceiling
    };
    const Case CASES[] = {
        {"the music alone", 0, 0},
        {"a burst on the left only", 1, 0},
        {"a burst on the right only", 0, 1},
        {"a burst louder on the right", 0.5, 1},
    };
    // music of a different pitch and level on each side, made up to -6 and -7 dBFS
    std::vector<int16_t> music = sine(0.5 * 32768 / MAKE_UP, 441, 1.5);
    std::vector<int16_t> right = sine(0.45 * 32768 / MAKE_UP, 660, 1.5, 1);
    for (size_t f = 0; f < music.size() / 2; f++)
        music[2 * f + 1] = right[2 * f + 1];
    std::vector<int16_t> burst =
        sine(std::min(32767.0, 3 * ceiling() / MAKE_UP), 97, 0.2, M_PI / 2);
    size_t from = 2 * size_t(0.5 * RATE);
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        std::vector<int16_t> in = music;
        for (size_t f = 0; f < burst.size() / 2; f++)
            for (int side : {0, 1}) {
                size_t i = from + 2 * f + size_t(side);
                in[i]    = int16_t(std::clamp(
                       in[i] + std::lrint((side ? c.right : c.left) * burst[2 * f + size_t(side)]),
                       -32768L, 32767L));
            }
        std::vector<int16_t> out = limited(in, 1024);
        EXPECT_TRUE(swapped(limited(swapped(in), 1024)) == out)
            << "the same sound with its sides swapped comes out otherwise";
        for (int side : {0, 1}) {
            SCOPED_TRACE(side ? "right" : "left");
            EXPECT_LE(loudest_sample(out, side), std::lrint(ceiling()));
            EXPECT_LT(largest_gain_drop(in, out, side), 0.1) << "the gain stepped down";
        }
        if (c.left == 0 && c.right == 0) {
            for (size_t i = 2 * LOOK_AHEAD; i < out.size(); i++)
                ASSERT_EQ(out[i], std::lrint(in[i - 2 * LOOK_AHEAD] * MAKE_UP)) << "sample " << i;
        }
    }
}

// At every rate the device may open at, a frame comes out 1 ms late as at 44.1 kHz, and the
// gain starts down toward a loud frame, and is half way down, as long before it comes out: the
// same times within a frame.
TEST(Loudness, TheLookAheadTakesTheSameTimeAtEveryRate) {
    // how late a quiet click comes out; how long before a loud step's first frame comes out the
    // gain leaves full, and is half way to what that frame allows; in seconds
    struct Timing {
        double late, lead, half_lead;
    };
    auto timing = [](int rate) {
        const size_t at    = size_t(rate / 10);
        const double quiet = 4000, loud = 2 * ceiling() / MAKE_UP; // made up, twice the ceiling
        std::vector<int16_t> click(2 * size_t(rate / 5), 0), step(2 * size_t(rate / 5), quiet);
        click[2 * at] = click[2 * at + 1] = 1000;
        for (size_t i = 2 * at; i < step.size(); i++)
            step[i] = int16_t(loud);
        std::vector<int16_t> c = limited(click, 1024, rate), s = limited(step, 1024, rate);
        size_t out = 0, eased = at / 2, half = at / 2; // the line long full
        while (out < c.size() / 2 && c[2 * out] == 0)
            out++;
        while (eased < s.size() / 2 && s[2 * eased] >= std::lrint(quiet * MAKE_UP))
            eased++;
        while (half < s.size() / 2 && s[2 * half] > 0.75 * quiet * MAKE_UP)
            half++;
        return Timing{double(out - at) / rate, double(out - eased) / rate,
                      double(out - half) / rate};
    };
    Timing at_44 = timing(44100);
    EXPECT_NEAR(at_44.late, LOOK_AHEAD_SECONDS, 1.0 / 44100);
    for (int rate : {22050, 32000, 48000, 96000}) {
        SCOPED_TRACE(rate);
        Timing t     = timing(rate);
        double frame = 1.0 / rate + 1.0 / 44100;
        std::printf("%d Hz: out %.3f ms late, the gain down from %.3f ms before, half way %.3f "
                    "ms before (44.1 kHz: %.3f, %.3f, %.3f)\n",
                    rate, 1e3 * t.late, 1e3 * t.lead, 1e3 * t.half_lead, 1e3 * at_44.late,
                    1e3 * at_44.lead, 1e3 * at_44.half_lead);
        EXPECT_NEAR(t.late, at_44.late, frame) << "the line holds other than 1 ms";
        EXPECT_NEAR(t.lead, at_44.lead, frame) << "the gain starts down at another time";
        EXPECT_NEAR(t.half_lead, at_44.half_lead, frame) << "the gain eases down at another pace";
    }
}

TEST(Loudness, HowTheStreamIsCutIntoBuffersChangesNothing) {
    std::vector<int16_t> in    = sine(20000, 97, 0.3);
    std::vector<int16_t> whole = limited(in, int(in.size() / 2));
    for (int buffer : {1, 7, 44, 45, 512, 1024})
        EXPECT_TRUE(limited(in, buffer) == whole) << "in buffers of " << buffer << " frames";
}

TEST(Loudness, EachVolumeStepIsThreeDecibelsAndZeroIsSilent) {
    const std::pair<int, double> CASES[] = {{10, 0}, {9, -3}, {5, -15}, {1, -27}, {12, 0}};
    for (const auto& [step, want_db] : CASES)
        EXPECT_NEAR(20 * std::log10(volume_share(step, 10)), want_db, 1e-9) << "step " << step;
    EXPECT_EQ(volume_share(0, 10), 0);
    EXPECT_EQ(volume_share(-1, 10), 0);
}

} // namespace

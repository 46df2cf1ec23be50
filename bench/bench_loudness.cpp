// The mix's last stage, per buffer the mixer hands it (1,024 stereo frames, 23 ms of sound): the
// music alone, where the gain stays put, and crashes over it, where the limiter works; and the
// cars' sounds made for it in the sound callback (the engine resampled, the edge, a rush), and the
// menus' tune (fading, its volume turned meanwhile).

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/sound/car_sound.h"
#include "platform/sound/loudness.h"
#include "platform/sound/menu_music.h"

namespace {

constexpr int BUFFER = 1024;

void limiter_on(benchmark::State& state, double peak) {
    std::vector<int16_t> in(2 * BUFFER), work(2 * BUFFER);
    for (int f = 0; f < BUFFER; f++)
        in[2 * f] = in[2 * f + 1] = int16_t(peak * std::sin(f * 0.0628));
    Limiter l;
    limiter_init(l, 128.0 / 44, 44100);
    for (auto _ : state) {
        work = in;
        limit(l, work.data(), BUFFER);
        benchmark::DoNotOptimize(work.data());
    }
}

void BM_LoudnessMusic(benchmark::State& state) { limiter_on(state, 8000); }
void BM_LoudnessCrashes(benchmark::State& state) { limiter_on(state, 30000); }

// every sound of the cars at once, the engine at an awkward pitch, looped half a second
void BM_CarsMix(benchmark::State& state) {
    std::vector<int16_t> loop(2 * 22050);
    for (size_t i = 0; i < loop.size(); i++)
        loop[i] = int16_t(8000 * std::sin(i * 0.01));
    CarSounds sounds;
    for (Pcm& p : sounds.engine)
        p = {loop.data(), 22050};
    sounds.edge = sounds.rush = {loop.data(), 22050};
    sounds.rate               = 44100;
    CarTarget t;
    t.kind      = 3;
    t.pitch     = 3.37f;
    t.gain      = 0.3f;
    t.edge_gain = 0.4f;
    CarVoice v;
    std::vector<float> out(2 * BUFFER);
    for (auto _ : state) {
        t.rushes = t.rushes + 1; // a rush starting in every buffer
        mix_cars(v, &sounds, t, out.data(), BUFFER);
        benchmark::DoNotOptimize(out.data());
    }
}

// the menus' tune fading in and out, its volume turned in every buffer
void BM_MenuTuneMix(benchmark::State& state) {
    std::vector<int16_t> loop(2 * 22050);
    for (size_t i = 0; i < loop.size(); i++)
        loop[i] = int16_t(8000 * std::sin(i * 0.01));
    Pcm tune{loop.data(), 22050};
    TuneTarget t;
    TuneVoice v;
    std::vector<float> out(2 * BUFFER);
    int buffers = 0;
    for (auto _ : state) {
        t.on     = buffers++ % 40 < 30; // on for 0.7 s, then fading out
        t.volume = buffers % 2 ? 0.7f : 0.8f;
        mix_tune(v, tune, 44100, t, out.data(), BUFFER);
        benchmark::DoNotOptimize(out.data());
    }
}

BENCHMARK(BM_LoudnessMusic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CarsMix)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuTuneMix)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoudnessCrashes)->Unit(benchmark::kMicrosecond);

} // namespace

// The mix's last stage, per buffer the mixer hands it (1,024 stereo frames, 23 ms of sound): the
// music alone, where the gain stays put, and crashes over it, where the limiter works.

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/loudness.h"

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

BENCHMARK(BM_LoudnessMusic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoudnessCrashes)->Unit(benchmark::kMicrosecond);

} // namespace

// The limiter: each frame's allowed gain kept beside it in a 1 ms delay line; the gain going out
// is the least of what every frame in the line allows, each eased in along a straight ramp over
// its distance, and otherwise rises back toward full gain.

#include "platform/loudness.h"

#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

void limiter_init(Limiter& l, double make_up, int rate) {
    l         = Limiter{};
    l.make_up = make_up;
    l.ceiling = 32768.0 * std::pow(10.0, LIMIT_CEILING_DB / 20);
    l.release = 1 - std::exp(-1.0 / (RELEASE_SECONDS * rate));
    std::fill(std::begin(l.allows), std::end(l.allows), 1.0);
}

namespace {

// the gain a frame allows: full, or what keeps its louder side at the ceiling
double allowed(const Limiter& l, int16_t left, int16_t right) {
    double loudest = std::max(std::abs(int(left)), std::abs(int(right))) * l.make_up;
    return loudest > l.ceiling ? l.ceiling / loudest : 1.0;
}

// the most the gain may be now: every frame in the line reached along its ramp, the one at
// distance k needing its gain k frames from now
double ramp_bound(const Limiter& l) {
    double bound = 1;
    if (l.loud == 0) return bound;
    for (int k = 0; k < LOOK_AHEAD; k++) {
        double a = l.allows[(l.at + k) % LOOK_AHEAD];
        if (a < 1) bound = std::min(bound, a + (1 - a) * k / LOOK_AHEAD);
    }
    return bound;
}

int16_t out_sample(const Limiter& l, int16_t s) {
    double v = std::clamp(s * l.make_up * l.gain, -l.ceiling, l.ceiling);
    return int16_t(std::lrint(v));
}

} // namespace

void limit(Limiter& l, int16_t* samples, int frames) {
    for (int f = 0; f < frames; f++) {
        int16_t* frame = samples + 2 * f;
        int16_t in[2]  = {frame[0], frame[1]};
        // the frame leaving the line goes out at the gain its own and later frames allow
        l.gain                = std::min(l.gain + (1 - l.gain) * l.release, ramp_bound(l));
        frame[0]              = out_sample(l, l.delay[2 * l.at]);
        frame[1]              = out_sample(l, l.delay[2 * l.at + 1]);
        l.delay[2 * l.at]     = in[0];
        l.delay[2 * l.at + 1] = in[1];
        l.loud -= l.allows[l.at] < 1;
        l.allows[l.at] = allowed(l, in[0], in[1]);
        l.loud += l.allows[l.at] < 1;
        l.at = (l.at + 1) % LOOK_AHEAD;
    }
}

namespace {

Limiter stage;

void post_mix(void* udata, Uint8* stream, int len) {
    limit(*static_cast<Limiter*>(udata), reinterpret_cast<int16_t*>(stream), len / 4);
}

} // namespace

double volume_share(int step, int steps) {
    if (step <= 0) return 0;
    return std::pow(10.0, -STEP_DB * (steps - std::min(step, steps)) / 20);
}

void start_loudness() {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS || channels != 2)
        return; // no device, or not the mix the stage is made for: left as it is
    int volume = Mix_VolumeMusic(-1);
    if (volume <= 0) return;
    Mix_SetPostMix(nullptr, nullptr); // the mixer's lock: no buffer is being mixed meanwhile
    limiter_init(stage, double(MIX_MAX_VOLUME) / volume, rate);
    Mix_SetPostMix(post_mix, &stage);
}

// The limiter: each frame's allowed gain kept beside it in a 1 ms delay line; the gain going out
// is the least of what every frame in the line allows, each eased in along a straight ramp over
// its distance, and otherwise rises back toward full gain.

#include "platform/sound/loudness.h"

#include "platform/sound/car_sound.h"
#include "platform/sound/menu_music.h"
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

int look_ahead(int rate) {
    return std::clamp(int(std::lrint(LOOK_AHEAD_SECONDS * rate)), 1, MOST_LOOK_AHEAD);
}

void limiter_init(Limiter& l, double make_up, int rate) {
    l         = Limiter{};
    l.ahead   = look_ahead(rate);
    l.make_up = make_up;
    l.ceiling = 32768.0 * std::pow(10.0, LIMIT_CEILING_DB / 20);
    l.release = 1 - std::exp(-1.0 / (RELEASE_SECONDS * rate));
    std::fill(std::begin(l.allows), std::end(l.allows), 1.0);
}

namespace {

// the gain a frame allows, made up: full, or what keeps its louder side at the ceiling
double allowed(const Limiter& l, double left, double right) {
    double loudest = std::max(std::fabs(left), std::fabs(right));
    return loudest > l.ceiling ? l.ceiling / loudest : 1.0;
}

// the most the gain may be now: every frame in the line reached along its ramp, the one at
// distance k needing its gain k frames from now
double ramp_bound(const Limiter& l) {
    double bound = 1;
    if (l.loud == 0) return bound;
    for (int k = 0, i = l.at; k < l.ahead; k++, i = i + 1 < l.ahead ? i + 1 : 0) {
        double a = l.allows[i];
        if (a < 1) bound = std::min(bound, a + (1 - a) * k / l.ahead);
    }
    return bound;
}

int16_t out_sample(const Limiter& l, double s) {
    double v = std::clamp(s * l.gain, -l.ceiling, l.ceiling);
    return int16_t(std::lrint(v));
}

} // namespace

void limit(Limiter& l, int16_t* samples, int frames) { limit_adding(l, samples, nullptr, frames); }

void limit_adding(Limiter& l, int16_t* samples, const float* added, int frames) {
    for (int f = 0; f < frames; f++) {
        int16_t* frame = samples + 2 * f;
        double in[2]   = {frame[0] * l.make_up, frame[1] * l.make_up};
        if (added) in[0] += added[2 * f], in[1] += added[2 * f + 1];
        // the frame leaving the line goes out at the gain its own and later frames allow
        l.gain                = std::min(l.gain + (1 - l.gain) * l.release, ramp_bound(l));
        frame[0]              = out_sample(l, l.delay[2 * l.at]);
        frame[1]              = out_sample(l, l.delay[2 * l.at + 1]);
        l.delay[2 * l.at]     = in[0];
        l.delay[2 * l.at + 1] = in[1];
        l.loud -= l.allows[l.at] < 1;
        l.allows[l.at] = allowed(l, in[0], in[1]);
        l.loud += l.allows[l.at] < 1;
        l.at = (l.at + 1) % l.ahead;
    }
}

namespace {

Limiter stage;

// the cars' sounds and the menus' tune are made this many frames at a time, into a buffer of the
// callback's own
constexpr int ADDED_AT_ONCE = 512;
float added[2 * ADDED_AT_ONCE];

void post_mix(void* udata, Uint8* stream, int len) {
    Limiter& l       = *static_cast<Limiter*>(udata);
    int16_t* samples = reinterpret_cast<int16_t*>(stream);
    for (int at = 0, frames = len / 4; at < frames; at += ADDED_AT_ONCE) {
        int n     = std::min(ADDED_AT_ONCE, frames - at);
        bool cars = add_car_sounds(added, n);
        if (!cars) std::fill(added, added + 2 * n, 0.0f);
        bool tune = add_menu_music(added, n);
        limit_adding(l, samples + 2 * at, cars || tune ? added : nullptr, n);
    }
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

int stage_look_ahead() { return stage.ahead; }

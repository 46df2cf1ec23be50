// The cars' sounds: loaded once with the other sounds, mixed in the sound callback by linear
// resampling of their loops, every level eased along the callback's buffer so nothing clicks.

#include "platform/sound/car_sound.h"

#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

#include "assets/audio.h"
#include "assets/check.h"
#include "assets/engine_voices.h"

namespace {

// the engine's pitch glides to a new one within about 20 ms (to 1/e), so the frame-by-frame
// steps of the speed are heard as one climb; a change of gear is still heard as a drop
constexpr double PITCH_GLIDE_SECONDS = 0.02;

// the frame `at` (fractional) of the loop `p`, one side, read between its two neighbours
float read_loop(const Pcm& p, double at, int side) {
    int i    = int(at);
    int next = i + 1 < p.frames ? i + 1 : 0;
    float a = p.s[2 * i + side], b = p.s[2 * next + side];
    float mix = float(at - i);
    return a + (b - a) * mix;
}

// moves `at` on by `step` frames around a loop of `frames`
double loop_on(double at, double step, int frames) {
    at += step;
    while (at >= frames)
        at -= frames;
    return at;
}

// the target's values read once for a buffer
struct Wanted {
    int kind;
    double pitch, gain, edge_pitch, edge_gain, master;
};

Wanted read_target(const CarTarget& t) {
    Wanted w;
    w.kind       = t.kind.load(std::memory_order_relaxed);
    w.pitch      = t.pitch.load(std::memory_order_relaxed);
    w.gain       = t.gain.load(std::memory_order_relaxed);
    w.edge_pitch = t.edge_pitch.load(std::memory_order_relaxed);
    w.edge_gain  = t.edge_gain.load(std::memory_order_relaxed);
    w.master =
        t.paused.load(std::memory_order_relaxed) ? 0 : t.volume.load(std::memory_order_relaxed);
    return w;
}

// a new rush asked for: it starts from its beginning, placed toward its side
void take_rush(CarVoice& v, const CarTarget& t) {
    unsigned asked = t.rushes.load(std::memory_order_acquire);
    if (asked == v.rushes) return;
    v.rushes  = asked;
    v.rush_at = 0;
    float g   = t.rush_gain.load(std::memory_order_relaxed);
    float pan = std::clamp(t.rush_pan.load(std::memory_order_relaxed), -1.0f, 1.0f);
    v.rush_l  = g * std::min(1.0f, 1 - pan);
    v.rush_r  = g * std::min(1.0f, 1 + pan);
}

} // namespace

void mix_cars(CarVoice& v, const CarSounds* sounds, const CarTarget& t, float* out, int frames) {
    if (!sounds || sounds->rate <= 0 || frames <= 0) return;
    Wanted w = read_target(t);
    // the share of the way to the pitch asked for closed each frame at the device's rate
    double glide = 1 / (PITCH_GLIDE_SECONDS * sounds->rate);
    // another kind's engine: the one playing fades out first, then the new one starts
    if (w.kind != v.kind) {
        if (v.gain > 0) {
            w.gain = 0;
        } else {
            v.kind = w.kind;
            v.at   = 0;
        }
    }
    if (v.kind < 0) w.gain = 0;
    take_rush(v, t);
    double gain_step   = (w.gain - v.gain) / frames;
    double edge_step   = (w.edge_gain - v.edge_gain) / frames;
    double master_step = (w.master - v.master) / frames;
    const Pcm* engine  = v.kind >= 0 ? &sounds->engine[v.kind] : nullptr;
    const Pcm &edge = sounds->edge, &rush = sounds->rush;
    for (int f = 0; f < frames; f++) {
        v.gain += gain_step;
        v.edge_gain += edge_step;
        v.master += master_step;
        v.pitch += (w.pitch - v.pitch) * glide;
        float l = 0, r = 0;
        if (engine && engine->frames > 0) {
            l += float(v.gain) * read_loop(*engine, v.at, 0);
            r += float(v.gain) * read_loop(*engine, v.at, 1);
            v.at = loop_on(v.at, v.pitch, engine->frames);
        }
        if (edge.frames > 0) {
            l += float(v.edge_gain) * read_loop(edge, v.edge_at, 0);
            r += float(v.edge_gain) * read_loop(edge, v.edge_at, 1);
            v.edge_at = loop_on(v.edge_at, w.edge_pitch, edge.frames);
        }
        if (v.rush_at >= 0 && v.rush_at < rush.frames) {
            l += v.rush_l * rush.s[2 * v.rush_at];
            r += v.rush_r * rush.s[2 * v.rush_at + 1];
            v.rush_at++;
        }
        out[2 * f] += float(v.master) * l;
        out[2 * f + 1] += float(v.master) * r;
    }
    // exactly the levels asked for, whatever the rounding along the way
    v.gain      = w.gain;
    v.edge_gain = w.edge_gain;
    v.master    = w.master;
    if (v.rush_at >= rush.frames) v.rush_at = -1;
}

namespace {

CarTarget target;
CarVoice voice; // the callback's alone
CarSounds loaded;
Mix_Chunk* chunks[CAR_KINDS + 2] = {};
std::atomic<const CarSounds*> playing{nullptr}; // what the callback plays: `loaded` once complete

} // namespace

int served_rate() {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!audio_on() || !Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS ||
        channels != 2)
        return 0;
    return rate;
}

bool load_pcm(const char* path, Mix_Chunk*& chunk, Pcm& pcm, std::string& error) {
    if (!check_ogg(path, error)) return false;
    chunk = Mix_LoadWAV(path); // converted to the device's rate and format
    if (!chunk) {
        error = std::string(path) + ": " + Mix_GetError();
        return false;
    }
    pcm = {reinterpret_cast<const int16_t*>(chunk->abuf), int(chunk->alen / 4)};
    return true;
}

bool load_car_sounds(std::string& error) {
    int rate = served_rate();
    if (rate == 0) return true; // no device, or one the mix's last stage does not serve: silent
    const char* files[CAR_KINDS + 2];
    for (int kind = 0; kind < CAR_KINDS; kind++)
        files[kind] = ENGINE_VOICES[kind].file;
    files[CAR_KINDS]     = EDGE_FILE;
    files[CAR_KINDS + 1] = RUSH_FILE;
    Pcm pcm[CAR_KINDS + 2];
    for (int i = 0; i < CAR_KINDS + 2; i++)
        if (!load_pcm(files[i], chunks[i], pcm[i], error)) return false;
    for (int kind = 0; kind < CAR_KINDS; kind++)
        loaded.engine[kind] = pcm[kind];
    loaded.edge = pcm[CAR_KINDS];
    loaded.rush = pcm[CAR_KINDS + 1];
    loaded.rate = rate;
    // from silence, with every rush asked for before now taken as heard
    voice        = CarVoice{};
    voice.rushes = target.rushes.load();
    playing.store(&loaded, std::memory_order_release);
    return true;
}

void free_car_sounds() {
    playing.store(nullptr, std::memory_order_release);
    for (Mix_Chunk*& c : chunks) {
        if (c) Mix_FreeChunk(c);
        c = nullptr;
    }
    loaded = CarSounds{};
}

void hear_cars(const CarHeard& heard) {
    target.kind.store(heard.kind, std::memory_order_relaxed);
    target.pitch.store(heard.pitch, std::memory_order_relaxed);
    target.gain.store(heard.gain, std::memory_order_relaxed);
    target.edge_pitch.store(heard.edge_pitch, std::memory_order_relaxed);
    target.edge_gain.store(heard.edge_gain, std::memory_order_relaxed);
}

void rush_by(float gain, float pan) {
    target.rush_gain.store(gain, std::memory_order_relaxed);
    target.rush_pan.store(pan, std::memory_order_relaxed);
    target.rushes.fetch_add(1, std::memory_order_release);
}

void set_car_volume(double share) {
    target.volume.store(float(std::clamp(share, 0.0, 1.0)), std::memory_order_relaxed);
}

void pause_car_sounds(bool paused) { target.paused.store(paused, std::memory_order_relaxed); }

CarHeard heard_cars() {
    CarHeard h;
    h.kind       = target.kind.load();
    h.pitch      = target.pitch.load();
    h.gain       = target.gain.load();
    h.edge_pitch = target.edge_pitch.load();
    h.edge_gain  = target.edge_gain.load();
    return h;
}

unsigned rushes_started() { return target.rushes.load(); }

int car_sounds_rate() { return loaded.rate; }

bool add_car_sounds(float* out, int frames) {
    const CarSounds* sounds = playing.load(std::memory_order_acquire);
    if (!sounds) return false;
    std::fill(out, out + 2 * frames, 0.0f);
    mix_cars(voice, sounds, target, out, frames);
    return true;
}

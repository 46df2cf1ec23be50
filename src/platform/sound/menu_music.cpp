// The menus' tune: loaded once with the other sounds, played whole from memory in the sound
// callback, faded along a straight line and its volume eased along each buffer so nothing clicks.

#include "platform/sound/menu_music.h"

#include <SDL_mixer.h>
#include <algorithm>

#include "state/globals.h"

bool mix_tune(TuneVoice& v, const Pcm& tune, int rate, const TuneTarget& t, float* out,
              int frames) {
    bool on          = t.on.load(std::memory_order_relaxed);
    double volume    = t.volume.load(std::memory_order_relaxed);
    bool silent_now  = v.fade <= 0 || v.volume <= 0;
    bool silent_next = !on || volume <= 0;
    if (!tune.s || tune.frames <= 0 || rate <= 0 || frames <= 0 || (silent_now && silent_next)) {
        v.volume = volume;
        if (!on) v = {0, 0, volume}; // from its beginning when next heard
        return false;
    }
    double fade_step   = (on ? 1 : -1) / (TUNE_FADE_SECONDS * rate);
    double volume_step = (volume - v.volume) / frames;
    for (int f = 0; f < frames; f++) {
        v.fade = std::clamp(v.fade + fade_step, 0.0, 1.0);
        v.volume += volume_step;
        float gain = float(v.fade * v.volume);
        out[2 * f] += gain * tune.s[2 * v.at];
        out[2 * f + 1] += gain * tune.s[2 * v.at + 1];
        if (++v.at == tune.frames) v.at = 0;
    }
    v.volume = volume; // exactly the volume asked for, whatever the rounding along the way
    if (v.fade <= 0) v.at = 0;
    return true;
}

namespace {

TuneTarget target;
TuneVoice voice; // the callback's alone
Mix_Chunk* chunk = nullptr;
Pcm loaded;
int loaded_rate = 0;
std::atomic<const Pcm*> playing{nullptr}; // what the callback plays: `loaded` once complete

} // namespace

bool load_menu_music(std::string& error) {
    int rate = served_rate();
    if (rate == 0) return true; // no device, or one the mix's last stage does not serve: silent
    if (!load_pcm(TITLE_TUNE_FILE, chunk, loaded, error)) return false;
    loaded_rate = rate;
    voice       = TuneVoice{};
    playing.store(&loaded, std::memory_order_release);
    return true;
}

void free_menu_music() {
    playing.store(nullptr, std::memory_order_release);
    if (chunk) Mix_FreeChunk(chunk);
    chunk       = nullptr;
    loaded      = Pcm{};
    loaded_rate = 0;
}

void set_menu_music_volume(double share) {
    target.volume.store(float(std::clamp(share, 0.0, 1.0)), std::memory_order_relaxed);
}

void follow_menus(int state) {
    target.on.store(state == TITLE || state == CAR_SELECT, std::memory_order_relaxed);
}

bool add_menu_music(float* out, int frames) {
    const Pcm* tune = playing.load(std::memory_order_acquire);
    return tune && mix_tune(voice, *tune, loaded_rate, target, out, frames);
}

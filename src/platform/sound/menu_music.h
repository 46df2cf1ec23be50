// The menus' tune: a loop of our own played in the sound callback beside the cars' sounds, from
// the title, car select and the screens opened over them, at the music's volume. It fades out
// over half a second when a race's countdown begins and starts again from its beginning back on
// the title. The race music keeps the mixer's one music stream to itself.
#pragma once

#include <atomic>
#include <string>

#include "platform/sound/car_sound.h"

constexpr const char* TITLE_TUNE_FILE = "sound_pr/title_tune.ogg"; // loops without a seam
constexpr double TUNE_FADE_SECONDS    = 0.5; // from the music's volume to nothing, and back

// The hand-over: the game's thread writes it, the callback reads it, each value standing alone.
struct TuneTarget {
    std::atomic<bool> on{false};
    std::atomic<float> volume{1}; // the music's volume, a share (0 to 1) of the game's own
};

// The callback's own: where the loop stands, how far it is faded in, the volume it eases toward.
struct TuneVoice {
    int at        = 0; // the loop's next frame
    double fade   = 0; // 0 silent to 1 at its volume
    double volume = 0;
};

// Adds `frames` stereo frames of the loop `tune` (at `rate` frames a second) into `out`
// (interleaved, in sample units), the fade moving by a straight line and the volume eased along
// the call; a loop faded out all the way starts from its beginning next. False, touching
// nothing, while nothing of it is heard. Nothing that allocates or locks.
bool mix_tune(TuneVoice& v, const Pcm& tune, int rate, const TuneTarget& t, float* out, int frames);

// ---- The game's thread ------------------------------------------------------------------------

// Loads the tune after checking its file, when a device the mix's last stage serves is open
// (nothing without); false with the reason when it cannot be.
bool load_menu_music(std::string& error);
// Frees it; the device must be closed first (close_audio), so the callback holds nothing of it.
void free_menu_music();

// the music's volume, a share (0 to 1) of the game's own
void set_menu_music_volume(double share);
// After each frame: heard while the game's state is one of the menus', faded out otherwise.
void follow_menus(int state);

// The callback's side, for the mix's last stage: adds the tune's next `frames` into `out` as
// mix_tune does; false, touching nothing, while nothing of it is heard.
bool add_menu_music(float* out, int frames);

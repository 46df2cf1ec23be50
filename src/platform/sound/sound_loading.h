// The sound device opened and the game's sounds loaded while the window opens: the device on the
// loop's thread, the files decoded on a thread of their own (SDL_mixer's loading touches nothing
// the loop's thread uses meanwhile). The menus' tune, the longest to decode, goes on after the
// first frame: it fades in as it comes.
#pragma once

#include <string>

// Opens the device (none when `mute`; a device that cannot be had is said and the game plays
// silently), installs the loudness stage and starts decoding the crash, the cars' sounds and the
// menus' tune.
void start_sound_loading(bool mute);
// Waits for the crash and the cars' sounds: false with `error` naming the first that cannot be
// loaded.
bool finish_sound_loading(std::string& error);
// Once, after the menus' tune could not be loaded: true with `error` naming it. The loop asks
// each frame, and ends the game as for any file that cannot be loaded.
bool tune_failed(std::string& error);
// Waits for the decoding, if any, on every way out (before the device closes).
void end_sound_loading();

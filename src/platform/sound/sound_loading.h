// The sound device opened and the game's sounds loaded while the window opens: the device on the
// loop's thread, the files decoded on a thread of their own (SDL_mixer's loading touches nothing
// the loop's thread uses meanwhile).
#pragma once

#include <string>

// Opens the device (none when `mute`; a device that cannot be had is said and the game plays
// silently), installs the loudness stage and starts decoding the crash, the cars' sounds and the
// menus' tune.
void start_sound_loading(bool mute);
// Waits for the sounds: false with `error` naming the first that cannot be loaded.
bool finish_sound_loading(std::string& error);
// Waits for the decoding, if any, on every way out (before the device closes).
void end_sound_loading();

// The game's thin sound layer: the audio device, the crash sound and the one music stream.
// Without an audio device the game plays silently and every call here does nothing.
#pragma once

#include <string>

// Opens the device with the mixer's default settings; a missing device is said once on stderr
// and leaves the game silent.
void open_audio();
// Loads the crash sound (when there is a device); false, with the reason, when it cannot.
bool load_crash(std::string& error);
void close_audio();
bool audio_on();

void play_crash(); // one more playing of the crash sound, on a free channel

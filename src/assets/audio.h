// The game's thin sound layer: the audio device, the crash sound and the one music stream.
// Without an audio device the game plays silently and every call here does nothing.
#pragma once

#include <string>

// Opens the device with the mixer's default settings. Without one the game plays silently: false,
// with the line for the player saying so.
bool open_audio(std::string& said);
// Loads the crash sound (when there is a device); false, with the reason, when it cannot.
bool load_crash(std::string& error);
void close_audio();
bool audio_on(); // whether a sound device is open: for tests only

// one more playing of the crash sound, on a free channel of its own or, when all are busy, on the
// channel of the oldest playing
void play_crash();

// The player's volumes, each a share (0 to 1) of the game's own: the music's and the crash
// sound's (when there is a device).
void set_volumes(double music, double effects);

// pauses the music and every playing of the crash sound where they stand, or lets them go on
void pause_sound(bool paused);

// every sound of ours peaks below -1 dBFS (the sound tests hold them to it); the mixer's volumes
// count on it
constexpr double SOUND_PEAK = 0.891;

// The music stream: loading replaces the loaded stream (stopping it if it plays); stopping leaves
// it loaded; playing starts the loaded stream from its beginning.
bool load_music(const char* path, std::string& error); // false, with the reason, on a bad file
void play_music(bool repeat);                          // repeat without end, or play once
void stop_music();

// While held, every call above that makes a sound or touches the music does nothing (loading
// succeeds) and is not told to sound_spy; gives the setting it replaces. kept/ghost.cpp around the
// best race replayed unseen; benchmarks. Whether they are held now: sounds_held.
bool hold_sounds(bool held);
bool sounds_held();

// Told each crash sound the game plays (not while sounds are held): platform/run/start_up.cpp
// rumbles the pads with it.
extern void (*crash_hook)();

// every call above that makes a sound or touches the music, told to sound_spy (tests and
// benchmarks only)
enum SoundCall { SOUND_CRASH, MUSIC_LOAD, MUSIC_PLAY_REPEAT, MUSIC_PLAY_ONCE, MUSIC_STOP };
extern void (*sound_spy)(SoundCall call, const char* path);

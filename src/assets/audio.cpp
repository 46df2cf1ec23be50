// The sound layer over SDL_mixer: device, crash sound and music stream.

#include "assets/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

#include "assets/check.h"
#include "assets/files.h"

void (*sound_spy)(SoundCall, const char*) = nullptr;
void (*crash_hook)()                      = nullptr;

namespace {

// The crash sound has a small group of channels of its own: while cars touch, every frame's hit
// starts one more playing, and a hit that finds the group busy takes the oldest playing's
// channel, so hits never pile up.
constexpr int CRASH_CHANNELS = 2;
constexpr int CRASH_GROUP    = 1;

// Volumes out of MIX_MAX_VOLUME, chosen with headroom: the music plus a full group of crashes,
// each at its peak, stays below full scale, so the mix never clips; and a crash's first tenth of
// a second stands well above the music.
constexpr int MUSIC_VOLUME = 44;
constexpr int CRASH_VOLUME = 48;
static_assert(SOUND_PEAK * (MUSIC_VOLUME + CRASH_CHANNELS * CRASH_VOLUME) < MIX_MAX_VOLUME,
              "music and a full group of crashes could reach full scale");

double effects_share = 1; // of CRASH_VOLUME: the player's effects volume
bool device          = false;
bool held_back       = false; // hold_sounds
Mix_Chunk* se_crash  = nullptr;
Mix_Music* music     = nullptr;

void tell(SoundCall call, const char* path = nullptr) {
    if (sound_spy) sound_spy(call, path);
}

} // namespace

bool open_audio(std::string& said) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 1024) != 0) {
        said = std::string("no audio device (") + SDL_GetError() + "); playing silently";
        return false;
    }
    device = true;
    Mix_AllocateChannels(CRASH_CHANNELS);
    Mix_GroupChannels(0, CRASH_CHANNELS - 1, CRASH_GROUP);
    Mix_VolumeMusic(MUSIC_VOLUME);
    return true;
}

bool load_crash(std::string& error) {
    if (!device) return true;
    if (!check_ogg(CRASH_FILE, error)) return false;
    se_crash = Mix_LoadWAV(CRASH_FILE);
    if (!se_crash) {
        error = std::string(CRASH_FILE) + ": " + Mix_GetError();
        return false;
    }
    Mix_VolumeChunk(se_crash, int(std::lrint(CRASH_VOLUME * effects_share)));
    return true;
}

void set_volumes(double music, double effects) {
    effects_share = std::clamp(effects, 0.0, 1.0);
    if (!device) return;
    Mix_VolumeMusic(int(std::lrint(MUSIC_VOLUME * std::clamp(music, 0.0, 1.0))));
    if (se_crash) Mix_VolumeChunk(se_crash, int(std::lrint(CRASH_VOLUME * effects_share)));
}

void close_audio() {
    if (!device) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music) Mix_FreeMusic(music);
    if (se_crash) Mix_FreeChunk(se_crash);
    music    = nullptr;
    se_crash = nullptr;
    Mix_CloseAudio();
    device = false;
}

bool audio_on() { return device; }

bool hold_sounds(bool held) {
    bool was  = held_back;
    held_back = held;
    return was;
}

bool sounds_held() { return held_back; }

void play_crash() {
    if (held_back) return;
    tell(SOUND_CRASH);
    if (crash_hook) crash_hook();
    if (!device || !se_crash) return;
    int channel = Mix_GroupAvailable(CRASH_GROUP);
    if (channel < 0) channel = Mix_GroupOldest(CRASH_GROUP);
    Mix_PlayChannel(channel, se_crash, 0);
}

void pause_sound(bool paused) {
    if (!device) return;
    if (paused) {
        Mix_PauseMusic();
        Mix_Pause(-1);
    } else {
        Mix_ResumeMusic();
        Mix_Resume(-1);
    }
}

bool load_music(const char* path, std::string& error) {
    if (held_back) return true;
    tell(MUSIC_LOAD, path);
    if (!device) return true;
    if (!check_ogg(path, error)) return false;
    Mix_Music* next = Mix_LoadMUS(path);
    if (!next) {
        error = std::string(path) + ": " + Mix_GetError();
        return false;
    }
    if (music) Mix_FreeMusic(music); // halts it first if it plays
    music = next;
    return true;
}

void play_music(bool repeat) {
    if (held_back) return;
    tell(repeat ? MUSIC_PLAY_REPEAT : MUSIC_PLAY_ONCE);
    if (device && music) Mix_PlayMusic(music, repeat ? -1 : 1);
}

void stop_music() {
    if (held_back) return;
    tell(MUSIC_STOP);
    if (device) Mix_HaltMusic();
}

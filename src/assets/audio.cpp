// The sound layer over SDL_mixer: device, crash sound and music stream.

#include "assets/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdio>

#include "assets/files.h"

namespace {

constexpr int CHANNELS = 32; // enough for a crash every frame while the last ones ring on

bool device         = false;
Mix_Chunk* se_crash = nullptr;

} // namespace

void open_audio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 1024) != 0) {
        std::fprintf(stderr, "tolvo-racer: no audio device (%s); playing silently\n",
                     Mix_GetError());
        return;
    }
    device = true;
    Mix_AllocateChannels(CHANNELS);
}

bool load_crash(std::string& error) {
    if (!device) return true;
    se_crash = Mix_LoadWAV(CRASH_FILE);
    if (!se_crash) {
        error = std::string(CRASH_FILE) + ": " + Mix_GetError();
        return false;
    }
    return true;
}

void close_audio() {
    if (!device) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    device = false;
}

bool audio_on() {
    return device;
}

void play_crash() {
    if (device && se_crash) Mix_PlayChannel(-1, se_crash, 0);
}

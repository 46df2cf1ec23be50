// The game's sound device opened for a test through the SDL audio driver it names ("dummy" plays
// nothing, "disk" writes what is played to a file). SDL's audio part is started afresh for it and
// stopped after it: close_audio leaves that part running with the driver it started with, which
// a later open_audio would take whatever driver it asked for.
#pragma once

#include <SDL.h>
#include <cstdlib>
#include <string>

#include "assets/audio.h"

inline void stop_sdl_audio() {
    while (SDL_WasInit(SDL_INIT_AUDIO))
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

struct AudioDevice {
    // opens the device through `driver`; the disk driver writes what is played to `file`
    explicit AudioDevice(const char* driver, const std::string& file = "") {
        stop_sdl_audio();
        setenv("SDL_AUDIODRIVER", driver, 1);
        if (!file.empty()) setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        open = open_audio(said);
    }
    ~AudioDevice() { close(); }
    AudioDevice(const AudioDevice&)            = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    // the device closed (a disk driver's file then complete) and SDL's audio part stopped
    void close() {
        close_audio();
        stop_sdl_audio();
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_AUDIODRIVER");
    }

    bool open = false;
    std::string said; // why it is not, when it is not
};

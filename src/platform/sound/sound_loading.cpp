// The sounds loaded on a thread of their own while the loop's thread opens the window.

#include "platform/sound/sound_loading.h"

#include <thread>

#include "assets/audio.h"
#include "platform/sound/car_sound.h"
#include "platform/sound/loudness.h"
#include "platform/sound/menu_music.h"
#include "system/say.h"

namespace {

std::thread loader;
bool loaded = false;
std::string load_error; // the first sound that could not be loaded

void load_sounds() {
    load_error.clear();
    loaded = load_crash(load_error) && load_car_sounds(load_error) && load_menu_music(load_error);
}

} // namespace

void start_sound_loading(bool mute) {
    std::string no_audio;
    if (!mute && !open_audio(no_audio)) say(no_audio); // else silent, as without a device
    start_loudness(); // made up from the game's own volumes, before the player's are set
    loader = std::thread(load_sounds);
}

bool finish_sound_loading(std::string& error) {
    end_sound_loading();
    if (!loaded) error = load_error;
    return loaded;
}

void end_sound_loading() {
    if (loader.joinable()) loader.join();
}

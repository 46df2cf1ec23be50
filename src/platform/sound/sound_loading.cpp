// The sounds loaded on a thread of their own while the loop's thread opens the window: the crash
// and the cars' sounds before the first frame, the menus' tune (the longest to decode) after it.

#include "platform/sound/sound_loading.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "assets/audio.h"
#include "platform/sound/car_sound.h"
#include "platform/sound/loudness.h"
#include "platform/sound/menu_music.h"
#include "system/say.h"

namespace {

std::thread loader;
std::mutex lock;
std::condition_variable told;
bool first_done = false; // the crash and the cars' sounds, loaded or not (under `lock`)
bool loaded     = false;
std::string load_error; // the first of them that could not be loaded
std::atomic<bool> tune_done{false};
std::string tune_error; // the menus' tune's, once tune_done
bool tune_told = false; // its failure given to the loop

void load_sounds() {
    std::string error;
    bool ok = load_crash(error) && load_car_sounds(error);
    {
        std::lock_guard<std::mutex> hold(lock);
        loaded     = ok;
        load_error = error;
        first_done = true;
    }
    told.notify_all();
    std::string why;
    if (ok && !load_menu_music(why)) tune_error = why;
    tune_done.store(true, std::memory_order_release);
}

} // namespace

void start_sound_loading(bool mute) {
    std::string no_audio;
    if (!mute && !open_audio(no_audio)) say(no_audio); // else silent, as without a device
    start_loudness(); // made up from the game's own volumes, before the player's are set
    first_done = loaded = tune_told = false;
    load_error.clear();
    tune_error.clear();
    tune_done.store(false);
    loader = std::thread(load_sounds);
}

bool finish_sound_loading(std::string& error) {
    if (!loader.joinable()) return true;
    std::unique_lock<std::mutex> hold(lock);
    told.wait(hold, [] { return first_done; });
    if (!loaded) error = load_error;
    return loaded;
}

bool tune_failed(std::string& error) {
    if (tune_told || !tune_done.load(std::memory_order_acquire) || tune_error.empty()) return false;
    tune_told = true;
    error     = tune_error;
    return true;
}

void end_sound_loading() {
    if (loader.joinable()) loader.join();
}

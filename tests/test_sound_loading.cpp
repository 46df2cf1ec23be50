// The sounds loaded at start-up while the window opens, on a thread of their own: every sound
// loaded, or the first that cannot be loaded named, in the game's order (the crash, then the
// cars'), as when they loaded on the loop's thread, and the menus' tune after them, a broken one
// told once, after the first frame; a silent game loads none. And the input
// method's compose table emptied for a game that takes no typed text, a player's own kept.

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "assets/engine_voices.h"
#include "assets/files.h"
#include "audio_device.h"
#include "platform/sound/car_sound.h"
#include "platform/sound/menu_music.h"
#include "platform/sound/sound_loading.h"
#include "system/no_compose.h"

namespace fs = std::filesystem;

namespace {

// The sounds loaded from `dir` through the dummy driver: "" when all are, else what is said
// (before the first frame, or of the menus' tune after it, as "then: ...").
std::string loaded_from(const fs::path& dir, bool mute = false) {
    fs::path home = fs::current_path();
    stop_sdl_audio();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::current_path(dir);
    start_sound_loading(mute);
    std::string error, tune_error;
    bool loaded = finish_sound_loading(error);
    end_sound_loading(); // the tune decoded too
    bool tune_told = tune_failed(tune_error);
    std::string again;
    if (tune_told && tune_failed(again)) tune_error += "; told twice";
    fs::current_path(home);
    close_audio();
    free_car_sounds();
    free_menu_music();
    stop_sdl_audio();
    unsetenv("SDL_AUDIODRIVER");
    if (tune_told) return "then: " + tune_error;
    if (loaded) return error.empty() ? "" : "loaded, yet said: " + error;
    return error.empty() ? "not loaded, nothing said" : error;
}

TEST(SoundLoading, EverySoundOrTheFirstBrokenOneNamedInTheGamesOrder) {
    fs::path home = fs::current_path();
    fs::path dir  = fs::temp_directory_path() / ("tolvo-sound-loading-" + std::to_string(getpid()));
    struct {
        const char* broken[2]; // files made empty
        const char* named;     // the one said, or nullptr for none
    } cases[] = {
        {{nullptr, nullptr}, nullptr},
        {{CRASH_FILE, nullptr}, CRASH_FILE},
        {{ENGINE_VOICES[0].file, nullptr}, ENGINE_VOICES[0].file},
        {{RUSH_FILE, nullptr}, RUSH_FILE},
        {{RUSH_FILE, CRASH_FILE}, CRASH_FILE}, // the crash comes first
        // the menus' tune decodes after the first frame, and is told once, after it
        {{TITLE_TUNE_FILE, nullptr}, "then: sound_pr/title_tune.ogg"},
        {{TITLE_TUNE_FILE, RUSH_FILE}, RUSH_FILE},
    };
    for (const auto& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(home / "sound_pr", dir / "sound_pr", fs::copy_options::recursive);
        std::string what = "broken:";
        for (const char* f : c.broken)
            if (f) {
                fs::resize_file(dir / f, 0);
                what += std::string(" ") + f;
            }
        std::string said = loaded_from(dir);
        if (!c.named)
            EXPECT_EQ(said, "") << what;
        else
            EXPECT_EQ(said.rfind(c.named, 0), 0u) << what << ": " << said;
    }
    // without a device nothing is loaded, so nothing broken is found
    EXPECT_EQ(loaded_from(dir, true), "") << "muted";
    fs::remove_all(dir);
}

TEST(NoCompose, TheInputMethodGetsAnEmptyTableUnlessThePlayerNamedOne) {
    unsetenv("XCOMPOSEFILE");
    skip_compose_table();
    ASSERT_NE(getenv("XCOMPOSEFILE"), nullptr);
    EXPECT_STREQ(getenv("XCOMPOSEFILE"), "/dev/null");
    setenv("XCOMPOSEFILE", "/home/player/.XCompose", 1);
    skip_compose_table();
    EXPECT_STREQ(getenv("XCOMPOSEFILE"), "/home/player/.XCompose");
    unsetenv("XCOMPOSEFILE");
}

} // namespace

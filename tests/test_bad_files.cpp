// A broken goal tune is only noticed when the goal plays it, half a second into the goal: the
// frame then asks the game to end with the file's name. Four tunes, broken four ways each.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "assets/audio.h"
#include "audio_device.h"
#include "game/boundary.h"
#include "game_fixture.h"

namespace fs = std::filesystem;

namespace {

TEST(BadFiles, ABrokenGoalTuneEndsTheGameWhenItIsPlayed) {
    prepare_game();
    AudioDevice device("dummy"); // closed, SDL's audio part with it, when the test ends
    ASSERT_TRUE(audio_on());
    fs::path home = fs::current_path();
    fs::path dir  = fs::temp_directory_path() / ("tolvo-tunes-" + std::to_string(getpid()));
    const int kinds_with_tunes[] = {0, 2, 3, 4};
    for (int kind : kinds_with_tunes)
        for (const char* how : {"missing", "empty", "half", "other"}) {
            fs::remove_all(dir);
            fs::create_directories(dir / "sound_pr");
            fs::copy(home / "sound_pr", dir / "sound_pr", fs::copy_options::recursive);
            fs::path tune = dir / GOAL_TUNE_FILE[kind];
            std::string h = how;
            if (h == "missing")
                fs::remove(tune);
            else if (h == "empty")
                fs::resize_file(tune, 0);
            else if (h == "half")
                fs::resize_file(tune, fs::file_size(tune) / 2);
            else
                fs::copy_file(home / BG_FILE, tune, fs::copy_options::overwrite_existing);
            fs::current_path(dir);
            mycar = kind;
            idx   = GOAL;
            tmr   = 28; // goal frames 29 and 30 come next
            Screen screen;
            Uint8 keys[SDL_NUM_SCANCODES] = {};
            EXPECT_EQ(run_frame(screen.s, keys), FRAME_SHOW) << kind << " " << how;
            EXPECT_EQ(run_frame(screen.s, keys), FRAME_FAIL) << kind << " " << how;
            EXPECT_NE(frame_error.find(GOAL_TUNE_FILE[kind]), std::string::npos) << frame_error;
            fs::current_path(home);
        }
    fs::remove_all(dir);
    device.close();
    idx = TITLE;
}

} // namespace

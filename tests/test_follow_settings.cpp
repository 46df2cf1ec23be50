// The settings a player changes in play: the car last chosen is chosen again at start; the ghost's
// on/off comes from the settings, or once from the records where it was kept before; G and car
// select are kept with the settings only once no race runs, and at the close even in a race or
// while a kept race plays (whose car is not the player's choice); so is the window's size the
// player chose, within the file's bounds; a save put off for another copy's lock is made at the
// next chance.

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

#include "game/boundary.h"
#include "kept/race_state.h"
#include "kept/recorder.h"
#include "kept/records.h"
#include "kept/settings_file.h"
#include "kept/settings_merge.h"
#include "platform/run/follow_settings.h"
#include "state/globals.h"

namespace fs = std::filesystem;

namespace {

class FollowSettings : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tolvo-follow-XXXXXX";
        root           = mkdtemp(pattern);
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"})
            if (const char* value = std::getenv(name)) kept_env.emplace_back(name, value);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        forget_told_settings_failure();
        choices = take_player_choices();
        choose(settings.car); // as a fresh game stands, whatever tests ran before
        idx = TITLE;
    }
    void TearDown() override {
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
        for (const auto& [name, value] : kept_env)
            setenv(name.c_str(), value.c_str(), 1);
        put_player_choices(choices);
        idx = TITLE;
        fs::remove_all(root);
    }
    // the settings as kept in the file, and whether there is one
    bool kept(Settings& s) {
        std::string message;
        bool there = load_settings(s, message);
        EXPECT_EQ(message, "");
        return there;
    }
    void choose(int kind) {
        PlayerChoices c = take_player_choices();
        c.mycar         = kind;
        put_player_choices(c);
    }
    // a kept race of car kind `kind` played back from its countdown, as --replay and the records
    // screen start one
    void play_kept_race(int kind) {
        PlayerChoices player = take_player_choices();
        idx = COUNTDOWN, tmr = 0, laps = 0, rec = recbk = 0;
        choose(kind);
        Replay race{take_race_state(), {}};
        put_player_choices(player);
        idx = TITLE;
        ASSERT_TRUE(start_playback(keeping.playback, race));
        ASSERT_EQ(mycar, kind);
    }
    fs::path root;
    std::vector<std::pair<std::string, std::string>> kept_env;
    PlayerChoices choices;
    // the player gives the window w by h, long enough ago to have settled
    void resized(int w, int h) {
        window_changed(window, {w, h}, {0, 0}, SDL_GetTicks() - WINDOW_SETTLE_MS);
    }
    RaceKeeping keeping;
    Settings settings;
    WindowWatch window;
    Said said;
};

TEST_F(FollowSettings, TheCarLastChosenIsChosenAgain) {
    settings.car = 4;
    choose_kept_car(settings);
    EXPECT_EQ(mycar, 4);
}

TEST_F(FollowSettings, TheGhostSettingComesFromTheSettingsOrOnceFromTheRecords) {
    keeping.records.ghost = false; // as the records file kept it before
    take_up_ghost_setting(settings, false, keeping);
    EXPECT_FALSE(settings.ghost) << "no settings kept yet: the records' choice is not lost";

    Settings kept_ones;
    kept_ones.ghost       = true;
    keeping.records.ghost = false;
    take_up_ghost_setting(kept_ones, true, keeping);
    EXPECT_TRUE(keeping.records.ghost) << "the settings hold it now";
}

TEST_F(FollowSettings, WhatChangedIsKeptOnceNoRaceRuns) {
    follow_settings(settings, keeping, window, false, said);
    Settings s;
    EXPECT_FALSE(kept(s)) << "nothing changed: nothing written";

    idx = RACE; // G in a race, and a car (as a replay's) while it runs
    toggle_ghost(keeping, settings, said);
    choose(2);
    follow_settings(settings, keeping, window, false, said);
    EXPECT_FALSE(kept(s)) << "no frame of a race waits on the disk";

    idx = TITLE;
    follow_settings(settings, keeping, window, false, said);
    ASSERT_TRUE(kept(s));
    EXPECT_FALSE(s.ghost);
    EXPECT_EQ(s.car, 2);
    EXPECT_TRUE(said.empty());

    keeping.playback.on     = true; // a kept race playing: its car is not the player's choice
    keeping.playback.player = take_player_choices();
    choose(5);
    follow_settings(settings, keeping, window, false, said);
    ASSERT_TRUE(kept(s));
    EXPECT_EQ(s.car, 2);
    keeping.playback.on = false;

    idx = RACE; // closed in a race: kept all the same
    toggle_ghost(keeping, settings, said);
    follow_settings(settings, keeping, window, true, said);
    ASSERT_TRUE(kept(s));
    EXPECT_TRUE(s.ghost);
    EXPECT_EQ(s.car, 5);
}

TEST_F(FollowSettings, TheWindowsSizeIsKeptOnceNoRaceRunsWithinTheFilesBounds) {
    idx = RACE; // resized in a race
    resized(1000, 700);
    follow_settings(settings, keeping, window, false, said);
    Settings s;
    EXPECT_FALSE(kept(s)) << "no frame of a race waits on the disk";
    idx = TITLE;
    follow_settings(settings, keeping, window, false, said);
    ASSERT_TRUE(kept(s));
    EXPECT_EQ(s.window_w, 1000);
    EXPECT_EQ(s.window_h, 700);
    EXPECT_EQ(settings.window_w, 1000) << "the settings in play hold it too";

    resized(200, 100); // smaller than any the file keeps (a window manager ignoring hints)
    idx = RACE;
    follow_settings(settings, keeping, window, true, said); // closed in a race: kept all the same
    ASSERT_TRUE(kept(s));
    EXPECT_EQ(s.window_w, WINDOW_MIN_W);
    EXPECT_EQ(s.window_h, WINDOW_MIN_H);
    EXPECT_TRUE(said.empty());
}

// a drag gives many sizes: the one the window stands at is kept once it has settled, at the close
// at once
TEST_F(FollowSettings, TheWindowsSizeWaitsUntilItSettles) {
    window_changed(window, {1000, 700}, {0, 0}, SDL_GetTicks());
    follow_settings(settings, keeping, window, false, said);
    Settings s;
    EXPECT_FALSE(kept(s)) << "kept while the window is still being resized";
    follow_settings(settings, keeping, window, true, said);
    ASSERT_TRUE(kept(s));
    EXPECT_EQ(s.window_w, 1000);
    EXPECT_EQ(s.window_h, 700);
}

// Watching a kept race, the player turns the ghost off (G) and resizes the window, then closes
// the game: both are kept, with the player's own car rather than the race's.
TEST_F(FollowSettings, WhatThePlayerChangesWhileAKeptRacePlaysIsKeptAtTheClose) {
    choose(2);
    play_kept_race(5);
    toggle_ghost(keeping, settings, said);
    ASSERT_FALSE(settings.ghost);
    resized(1000, 700);
    follow_settings(settings, keeping, window, false, said);
    Settings s;
    EXPECT_FALSE(kept(s)) << "no frame of a race waits on the disk";

    follow_settings(settings, keeping, window, true, said);
    ASSERT_TRUE(kept(s));
    EXPECT_FALSE(s.ghost);
    EXPECT_EQ(s.window_w, 1000);
    EXPECT_EQ(s.window_h, 700);
    EXPECT_EQ(s.car, 2) << "the kept race's car is not the player's choice";
    EXPECT_TRUE(said.empty());
    end_playback(keeping.playback);
}

// G on the title, nothing else changed: kept with the settings after the next frame
TEST_F(FollowSettings, TheGhostTurnedByGIsKeptOnItsOwn) {
    toggle_ghost(keeping, settings, said);
    follow_settings(settings, keeping, window, false, said);
    Settings s;
    ASSERT_TRUE(kept(s));
    EXPECT_FALSE(s.ghost);
    EXPECT_TRUE(said.empty());
}

// a save put off while another copy held the settings' lock is made at the next chance, though
// nothing changed since
TEST_F(FollowSettings, ASavePutOffIsMadeAtTheNextChance) {
    fs::create_directories(root / "config" / "tolvo-racer");
    int held =
        open((root / "config" / "tolvo-racer" / "settings.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    choose(3);
    follow_settings(settings, keeping, window, false, said);
    Settings s;
    EXPECT_FALSE(peek_settings(s)) << "written under another copy's lock";
    close(held);
    follow_settings(settings, keeping, window, false, said);
    ASSERT_TRUE(peek_settings(s));
    EXPECT_EQ(s.car, 3);
    EXPECT_TRUE(said.empty());
}

TEST_F(FollowSettings, AFailureToKeepThemIsSaidOnce) {
    setenv("XDG_CONFIG_HOME", "/proc/no-such-place", 1);
    for (int kind : {1, 2, 3}) {
        choose(kind);
        follow_settings(settings, keeping, window, false, said);
    }
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("cannot keep the settings"), std::string::npos) << said[0];
    EXPECT_EQ(settings.car, 3) << "play goes on with them";
}

} // namespace

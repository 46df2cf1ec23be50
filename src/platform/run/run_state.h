// What the run's files share, one of each for the whole run: the window, the player's settings,
// the races kept, the pads, the pause and the screens around the game, the notices, the frame log
// and the window's size as it is followed.
#pragma once

#include "kept/race_keeping.h"
#include "kept/settings.h"
#include "platform/input/pads.h"
#include "platform/screens/notices.h"
#include "platform/screens/pause.h"
#include "platform/screens/records_screen.h"
#include "platform/screens/settings_screen.h"
#include "platform/window/present.h"
#include "platform/window/window_size.h"
#include "system/frame_log.h"

struct Run {
    Presenter presenter;
    FrameLog frame_log;
    Pause pausing; // the pause around the game's frames
    Pads pads;
    RaceKeeping keeping; // the records, the races recorded and played back, the ghost
    Settings settings;   // the player's, kept between sittings
    SettingsScreen settings_screen;
    RecordsScreen records_screen;
    Notices notices;
    WindowWatch window_watch; // the window's size out of full screen: the game's or the player's
};

extern Run run; // defined beside run_game

// The races kept around the game's frames in one sitting: the records followed, every race
// recorded and kept, a kept race played back, and the ghost made, shown as the player's settings
// say (Settings::ghost, the one on/off in play; the records file keeps it too).
#pragma once

#include <SDL.h>
#include <string>
#include <vector>

#include "game/boundary.h"
#include "kept/bests.h"
#include "kept/frame_news.h"
#include "kept/ghost.h"
#include "kept/recorder.h"
#include "kept/records.h"
#include "kept/replay.h"
#include "kept/settings.h"

// The lines the platform is to say, in their order, one message each without the game's name.
// Nothing here prints: the platform says them as soon as the call that gave them returns.
using Said = std::vector<std::string>;

// a new best race's replay, waiting for the records' lock to be kept as best-N.replay
struct BestToKeep {
    bool waits     = false;
    double seconds = 0; // the race's time
    Replay replay;
};

struct RaceKeeping {
    bool verbose = false; // the lines for TOLVO_VERBOSE=1 are given too
    Records records;      // the kept records, and the races followed for them
    RaceWatch watch;
    Recorder recorder;      // every race, kept as last.replay and, when a best, as best-N.replay
    Playback playback;      // a kept race played in the game's place
    Ghost ghost;            // of the best race with the kind raced, or of the race given
    Replay given;           // the race given to race against (--ghost), of any kind
    std::string given_path; // its file; empty: the ghost is the player's own best
    bool ghost_to_keep     = false;   // G changed the ghost setting since the records were kept
    bool ghost_to_settings = false;   // it changed since the settings were kept (follow_settings)
    bool bests_to_keep     = false;   // the records hold new bests not kept yet
    BestToKeep best_races[CAR_KINDS]; // by car kind: a best race's replay not kept yet
    bool told_unkept = false;         // a replay that could not be kept has been told
};

// At start-up, once the game has started: the temporary files of writers killed mid-save swept
// from the records' folder, the records loaded, the frame and board hooks set to the records'
// additions and the ghost (shown while `settings` say so), and `replay` (null: none) taken up to
// play first. False when its start is not one the game can take.
bool start_keeping(RaceKeeping& keeping, const Settings& settings, bool verbose,
                   const Replay* replay, Said& said);
// From now on the ghost is the player's car of `race`, kept at `path`, whatever kind either
// drives; the ghost setting (G) shows and hides it as it does the player's own.
void race_against(RaceKeeping& keeping, const Replay& race, const std::string& path);
// The hooks taken down and the ghost freed; at shut-down, also after a failed start.
void stop_keeping(RaceKeeping& keeping);

// Before a frame: `keys` become the kept race's while one plays, else what `players_keys` reads
// (the keyboard and the pads, read only then and after a kept race has ended), and a race's keys
// join its recording. A race left since the last frame is kept. True when the frame is to play a
// kept race (the frame's news, news_before).
bool keep_before_frame(RaceKeeping& keeping, Uint8 (&keys)[SDL_NUM_SCANCODES],
                       void (*players_keys)(Uint8* keys), Said& said);
// After that frame, whose `news` news_before took, which gave `r`: a new best kept with the records
// (merged with what another copy of the game kept meanwhile, which is then shown too), a race begun
// recorded (and its ghost made), a race ended kept. A kept race that has ended gives the title
// (FRAME_SHOW), even where the closing sequence asked for the end. What the platform is to do.
// Never waits for another copy of the game: while that copy holds the records' lock, the records
// and a best race's replay wait, and are kept after the first frame that finds the lock free.
// The records keep the ghost setting of `settings`, which takes the other copy's when it was not
// changed here (sharing.h).
FrameResult keep_after_frame(RaceKeeping& keeping, Settings& settings, const FrameNews& news,
                             FrameResult r, Said& said);

// G: the ghost setting of `settings` turned, the ghost shown or hidden at once, made now when a
// race runs without one; the setting is kept with the records once no race runs (or with a new
// best at the goal), so no other frame of a race waits on the disk.
void toggle_ghost(RaceKeeping& keeping, Settings& settings, Said& said);

// whether the best race of car kind `kind` (0 to 5) is kept, to be watched
bool best_race_kept(int kind);
// The best race of car kind `kind` played back from the next frame on, in the game's place, as
// --replay plays one (a best race still waiting for another copy's lock from memory); false, with a
// line said, when it cannot be read or taken up.
bool watch_best_race(RaceKeeping& keeping, int kind, Said& said);

// A kept race playing stopped before its end (given up from the pause): the player's keys again.
void stop_playing_back(RaceKeeping& keeping, Said& said);

// The window closed: a race cut short is kept as far as it went, and a changed ghost setting and
// whatever else waits for the records' lock, waiting up to `wait_ms` milliseconds for another
// copy of the game that holds it. When that copy holds it still, they are not kept, and one line
// says what was not and why.
void keep_at_close(RaceKeeping& keeping, Settings& settings, int wait_ms, Said& said);

// Keeping races around the frames, driven through the loop's entry points as the run drives them:
// a race is kept as last.replay at the end of its goal, and as best-N.replay with the records when
// a best, and plays back from its file to the same end; the next race of the kind gets its ghost;
// a race cut short by the close is kept as far as it went, and G's setting is kept only once no
// race runs; a kept race taken up at start-up plays instead of the player's keys, records nothing
// and hands the player's keys back on the title; the lines for TOLVO_VERBOSE only when asked.
// Each replay file is kept or refused on its own; bests another copy of the game kept meanwhile
// stay, with their replay, and are shown; start-up sweeps up what writers killed mid-save left.
// While another copy holds the records' lock no frame waits for it: what is kept under it waits for
// the first frame after it is let go, and at the close for a bounded time, then is said unkept.
// Only a race that beats the kind's best race, not only its best lap, replaces its best replay.

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "assets/audio.h"
#include "held_lock.h"
#include "kept/race_keeping.h"
#include "recorded_race.h"
#include "system/safe_file.h"

namespace fs = std::filesystem;

namespace {

// a line said, and the frame it was said after (counted from 1; 0: at start or close)
struct Told {
    int frame;
    std::string line;
    bool operator==(const Told&) const = default;
};

// the player's keys on a race's first frame
void press_a(Uint8* keys) {
    std::memset(keys, 0, SDL_NUM_SCANCODES);
    keys[scancode_of(KEY_A)] = 1;
}

// the player's keys on the title: nothing pressed
void press_nothing(Uint8* keys) { std::memset(keys, 0, SDL_NUM_SCANCODES); }

// Every test keeps its files in a fresh folder of its own, with the sounds held.
class RaceKeepings : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tolvo-keeping-XXXXXX";
        root           = mkdtemp(pattern);
        if (const char* home = std::getenv("XDG_DATA_HOME")) kept_home = home;
        setenv("XDG_DATA_HOME", root.c_str(), 1);
        forget_told_failures();
        hold_sounds(true);
    }
    void TearDown() override {
        stop_keeping(keeping);
        hold_sounds(false);
        if (kept_home.empty())
            unsetenv("XDG_DATA_HOME");
        else
            setenv("XDG_DATA_HOME", kept_home.c_str(), 1);
        forget_told_failures();
        fs::remove_all(root);
        idx = TITLE;
    }
    fs::path file(const char* name) const { return root / "tolvo-racer" / name; }
    // the keeping started as the run starts it where no settings are kept yet: the ghost setting
    // the records kept
    bool begin_keeping(bool verbose, const Replay* replay, Said& said) {
        bool taken     = start_keeping(keeping, settings, verbose, replay, said);
        settings.ghost = keeping.records.ghost;
        return taken;
    }
    // the keeping begun afresh, nothing said yet
    void start_afresh() {
        stop_keeping(keeping);
        keeping = RaceKeeping{};
        told.clear();
        Said said;
        ASSERT_TRUE(begin_keeping(false, nullptr, said));
        ASSERT_TRUE(said.empty()) << said[0];
    }
    std::string kept_bytes(const char* name) const {
        std::string bytes, error;
        EXPECT_TRUE(read_small_file(file(name), 1 << 20, bytes, error)) << error;
        return bytes;
    }

    // One frame as the loop runs it, with `players` as the keyboard and pads. What is said is
    // noted with the frame's number.
    FrameResult frame(void (*players)(Uint8*)) {
        Uint8 keys[SDL_NUM_SCANCODES];
        Said said;
        frames++;
        FrameNews news = news_before(keep_before_frame(keeping, keys, players, said));
        FrameResult r  = keep_after_frame(keeping, settings, news, run_frame_unseen(keys), said);
        for (const std::string& line : said)
            told.push_back({frames, line});
        return r;
    }
    // A on the title, then the autopilot until the game is back on the title; the race's end
    void race() {
        frame(press_a);
        ASSERT_EQ(idx, COUNTDOWN);
        while (racing())
            frame(autopilot);
        end = race_end(screen.s, frames);
    }
    std::string laps_line(const char* what) const {
        return std::string(what) + ", laps " + laptime[0] + " " + laptime[1] + " " + laptime[2];
    }
    Replay kept_replay(const char* name) const {
        Replay r;
        std::string error;
        EXPECT_TRUE(load_replay(file(name), r, error)) << error;
        return r;
    }

    Records kept_records() const {
        Records r;
        std::string message;
        load_records(r, message);
        EXPECT_EQ(message, "");
        return r;
    }

    fs::path root;
    std::string kept_home;
    RaceKeeping keeping;
    Settings settings; // the player's, as the run holds them
    Screen screen;
    int frames = 0;
    std::vector<Told> told;
    RaceEnd end;
};

// the end of a race run unseen, whose screen holds only texts, and without its frame count
RaceEnd unseen(RaceEnd e) {
    e.frame_hash = 0;
    e.frames     = 0;
    return e;
}

TEST_F(RaceKeepings, ARaceIsKeptAtItsGoalsEndAndItsBestGivesTheNextRaceAGhost) {
    Said said;
    ASSERT_TRUE(begin_keeping(false, nullptr, said));
    EXPECT_TRUE(said.empty()) << "no records yet: nothing to say";

    fresh_game(HOVER_KIND, 21); // the quickest race
    race();
    RaceEnd first = end;
    EXPECT_TRUE(told.empty()) << "quiet unless asked: " << told[0].line;
    std::string bytes = replay_bytes(kept_replay("last.replay"));
    EXPECT_EQ(replay_bytes(kept_replay("best-6.replay")), bytes) << "the first race is a best";
    EXPECT_FALSE(kept_records().kinds[HOVER_KIND].race.none);

    fresh_game(0, 5);
    EXPECT_EQ(unseen(play_back(kept_replay("last.replay"), unseen_frame, screen.s)), unseen(first))
        << "kept from the countdown's start to the goal's end";

    // the same race again, asked to say more: beside the first one's ghost, and no new best
    keeping.verbose = true;
    fresh_game(HOVER_KIND, 21);
    frames = 0;
    race();
    EXPECT_EQ(unseen(end), unseen(first));
    size_t ghost_frames        = kept_replay("best-6.replay").frames.size(); // a spot before each
    std::vector<Told> expected = {
        {1, "the ghost follows " + file("best-6.replay").string() + " (" +
                std::to_string(ghost_frames) + " frames)"},
        {frames, laps_line("race over")},
    };
    EXPECT_EQ(told, expected);
    EXPECT_EQ(keeping.ghost.kind, -1) << "forgotten at the race's end";
    EXPECT_EQ(replay_bytes(kept_replay("best-6.replay")), bytes);
}

// closed on the race's frame 300, G pressed on its frame 100
TEST_F(RaceKeepings, ARaceCutShortByTheCloseIsKeptWithTheGhostSetting) {
    Said said;
    ASSERT_TRUE(begin_keeping(false, nullptr, said));
    fresh_game(1, 8);
    frame(press_a);
    for (int i = 0; i < 300; i++) {
        if (i == 100) toggle_ghost(keeping, settings, said);
        frame(autopilot);
    }
    EXPECT_FALSE(fs::exists(file("records"))) << "no frame of a race waits on the disk";
    EXPECT_FALSE(fs::exists(file("last.replay")));
    keep_at_close(keeping, settings, 0, said);
    EXPECT_TRUE(said.empty());
    EXPECT_EQ(kept_replay("last.replay").frames.size(), 300u);
    EXPECT_FALSE(fs::exists(file("best-2.replay")));
    EXPECT_FALSE(kept_records().ghost);
}

// A best that cannot be kept (the records' folder cannot be made) is told on stderr and marked
// for the goal screen to say so too
TEST_F(RaceKeepings, ABestThatCannotBeKeptIsMarkedForTheGoal) {
    std::fclose(std::fopen((root / "a-file").c_str(), "w"));
    setenv("XDG_DATA_HOME", (root / "a-file" / "data").c_str(), 1);
    Said said;
    ASSERT_TRUE(begin_keeping(false, nullptr, said));
    fresh_game(HOVER_KIND, 21);
    race();
    EXPECT_TRUE(keeping.watch.news.race) << "a first race is a best";
    EXPECT_TRUE(keeping.watch.unkept);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told[0].line.rfind("cannot keep the records", 0), 0u) << told[0].line;
}

// A folder in the place of last.replay, or of best-6.replay: the other is kept all the same, and
// one line names the one refused.
TEST_F(RaceKeepings, EachReplayIsKeptOrRefusedOnItsOwn) {
    for (const char* refused : {"last.replay", "best-6.replay"}) {
        SCOPED_TRACE(refused);
        const char* kept = refused[0] == 'l' ? "best-6.replay" : "last.replay";
        fs::remove_all(root / "tolvo-racer");
        fs::create_directories(file(refused) / "inside");
        stop_keeping(keeping);
        keeping = RaceKeeping{};
        told.clear();
        Said said;
        ASSERT_TRUE(begin_keeping(false, nullptr, said));
        settings.ghost = false; // none to look for in best-6.replay
        fresh_game(HOVER_KIND, 21);
        race(); // the first: a best
        ASSERT_EQ(told.size(), 1u);
        std::string head = "cannot keep the replay: " + file(refused).string() + ": ";
        EXPECT_EQ(told[0].line.rfind(head, 0), 0u) << told[0].line;
        EXPECT_FALSE(kept_replay(kept).frames.empty());
        EXPECT_TRUE(fs::is_directory(file(refused) / "inside"));
    }
}

// Another copy of the game keeps a faster jet craft race and lap, and its replay, while this one
// races: they stay, this copy shows them and says no new best, and the other's ghost setting stays.
// The first place it reached on an earlier day stays too, with that day.
TEST_F(RaceKeepings, BestsAnotherCopyKeptMeanwhileStayWithTheirReplay) {
    Said said;
    ASSERT_TRUE(begin_keeping(false, nullptr, said)); // nothing kept yet
    fresh_game(HOVER_KIND, 21);
    frame(press_a); // the countdown: no ghost yet
    Records other;
    other.kinds[HOVER_KIND] = {{false, 1}, {false, 0.5}, {1, "2026-01-02"}};
    other.ghost             = false;
    std::string message, error;
    ASSERT_TRUE(save_records(other, message)) << message;
    ASSERT_TRUE(write_file_safely(file("best-6.replay"), "the other copy's", error)) << error;
    while (racing())
        frame(autopilot);
    EXPECT_TRUE(told.empty()) << told[0].line;
    EXPECT_FALSE(keeping.watch.news.race || keeping.watch.news.lap) << "no new best to say";
    EXPECT_FALSE(keeping.watch.news.place);
    Records k = kept_records();
    EXPECT_EQ(records_text(k), records_text(other));
    EXPECT_EQ(records_text(keeping.records), records_text(other)) << "car select shows them";
    EXPECT_FALSE(settings.ghost) << "the other copy's ghost setting, in play from now on";
    std::string bytes;
    ASSERT_TRUE(read_small_file(file("best-6.replay"), 1 << 20, bytes, error)) << error;
    EXPECT_EQ(bytes, "the other copy's");
    EXPECT_FALSE(kept_replay("last.replay").frames.empty());
}

// Another copy holds the lock through G on the title and a first race, a best: no frame waits
// for it, so nothing kept under it is written, and no failure is shown or said (last.replay needs
// no lock). The first frame after it lets go keeps the records, G's setting and best-6.replay.
TEST_F(RaceKeepings, NoFrameWaitsForALockAnotherCopyHolds) {
    start_afresh();
    HeldLock held = hold_kept_lock();
    fresh_game(HOVER_KIND, 21);
    Said said;
    toggle_ghost(keeping, settings, said); // off
    frame(press_nothing);
    EXPECT_FALSE(fs::exists(file("records"))) << "G's save did not wait for its chance";
    race();
    EXPECT_TRUE(keeping.watch.news.race) << "a first race is a best";
    EXPECT_FALSE(keeping.watch.unkept) << "kept later: not a failure to show";
    EXPECT_FALSE(fs::exists(file("records"))) << "the goal's save did not wait for its chance";
    EXPECT_FALSE(fs::exists(file("best-6.replay")));
    EXPECT_FALSE(kept_replay("last.replay").frames.empty());

    let_go(held);
    frame(press_nothing);
    EXPECT_TRUE(told.empty()) << told[0].line;
    Records k = kept_records();
    EXPECT_FALSE(k.ghost);
    EXPECT_FALSE(k.kinds[HOVER_KIND].race.none);
    EXPECT_EQ(records_text(k), records_text(keeping.records));
    EXPECT_TRUE(kept_bytes("best-6.replay") == kept_bytes("last.replay")) << "the race's replay";
}

// At the close, a first race's best and G's setting waiting for the lock: another copy that lets
// go within the wait leaves them kept; one that holds it past the wait leaves them unkept, their
// files untouched, and one line says what and why. last.replay is kept either way.
TEST_F(RaceKeepings, AtTheCloseTheLockIsWaitedForABoundedTime) {
    struct {
        const char* name;
        int let_go_ms; // the other copy lets go this long after the close begins; -1: after
        int wait_ms;   // what the close may wait
        bool kept;
    } cases[] = {
        {"let go within the wait", 100, 60 * 1000, true},
        {"held past the wait", -1, 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root / "tolvo-racer");
        start_afresh();
        HeldLock held = hold_kept_lock();
        fresh_game(HOVER_KIND, 21);
        Said said;
        toggle_ghost(keeping, settings, said); // off
        race();
        if (c.let_go_ms >= 0) let_go(held, c.let_go_ms);
        keep_at_close(keeping, settings, c.wait_ms, said);
        let_go(held);
        EXPECT_TRUE(told.empty()) << told[0].line;
        EXPECT_FALSE(kept_replay("last.replay").frames.empty());
        if (c.kept) {
            EXPECT_TRUE(said.empty()) << said[0];
            EXPECT_FALSE(kept_records().ghost);
            EXPECT_FALSE(kept_records().kinds[HOVER_KIND].race.none);
            EXPECT_TRUE(kept_bytes("best-6.replay") == kept_bytes("last.replay"))
                << "the race's replay";
        } else {
            Said expected = {"not kept: the records and best-6.replay: another copy of the game "
                             "held " +
                             file("records.lock").string() + " for 0.1 s"};
            EXPECT_EQ(said, expected);
            EXPECT_FALSE(fs::exists(file("records")));
            EXPECT_FALSE(fs::exists(file("best-6.replay")));
        }
    }
}

// A race that beats only the kind's best lap leaves best-6.replay as it was; one that beats only
// its best race replaces it.
TEST_F(RaceKeepings, ABestReplayIsTheBestRacesOnly) {
    start_afresh();
    fresh_game(HOVER_KIND, 21);
    race();
    const KindBests made = kept_records().kinds[HOVER_KIND]; // the race's times, run again below
    struct {
        const char* name;
        double race, lap; // the kind's bests before the race
        bool replaced;
    } cases[] = {
        {"only the lap beaten", made.race.seconds - 1, made.lap.seconds + 1, false},
        {"only the race beaten", made.race.seconds + 1, made.lap.seconds - 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root / "tolvo-racer");
        Records before;
        before.kinds[HOVER_KIND] = {{false, c.race}, {false, c.lap}};
        before.ghost             = false; // none to look for in best-6.replay
        std::string message, error;
        ASSERT_TRUE(save_records(before, message)) << message;
        ASSERT_TRUE(write_file_safely(file("best-6.replay"), "the earlier best", error)) << error;
        start_afresh();
        fresh_game(HOVER_KIND, 21);
        race();
        EXPECT_EQ(keeping.watch.news.race, c.replaced);
        EXPECT_EQ(keeping.watch.news.lap, !c.replaced);
        std::string best = kept_bytes("best-6.replay");
        EXPECT_EQ(best == kept_bytes("last.replay"), c.replaced);
        EXPECT_EQ(best == "the earlier best", !c.replaced);
    }
}

// the game's own temporary files of a writer that has ended go; a running one's, and others, stay
TEST_F(RaceKeepings, StartUpSweepsUpWhatWritersKilledMidSaveLeft) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    const std::string dead  = ".tmp." + std::to_string(child) + ".3";
    const std::string alive = ".tmp." + std::to_string(getpid()) + ".3";
    fs::create_directories(root / "tolvo-racer");
    const std::vector<std::string> swept = {"records" + dead, "last.replay" + dead,
                                            "best-1.replay" + dead, "best-6.replay" + dead};
    const std::vector<std::string> left  = {"records" + alive, "best-7.replay" + dead,
                                            "notes" + dead, "records.lock"};
    for (const auto* names : {&swept, &left})
        for (const std::string& name : *names)
            std::fclose(std::fopen(file(name.c_str()).c_str(), "w"));
    Said said;
    ASSERT_TRUE(begin_keeping(false, nullptr, said));
    EXPECT_TRUE(said.empty());
    for (const std::string& name : swept)
        EXPECT_FALSE(fs::exists(file(name.c_str()))) << name;
    for (const std::string& name : left)
        EXPECT_TRUE(fs::exists(file(name.c_str()))) << name;
}

// The kept race plays whole, or cut short as a race closed mid-way is kept: either way the
// player's keys are read again from the frame after its last, on the title.
// From the records screen: a kind's best race, when kept, plays back in the game's place to the
// same lap times and gives the title back with the player's car; a kind with none kept, or with a
// damaged file, says one line naming it and plays nothing.
TEST_F(RaceKeepings, AKindsBestRaceIsWatchedFromTheRecords) {
    Said said;
    ASSERT_TRUE(begin_keeping(true, nullptr, said));
    fresh_game(HOVER_KIND, 21);
    race(); // the first: a best
    std::string raced = laps_line("replay over");
    EXPECT_TRUE(best_race_kept(HOVER_KIND));
    EXPECT_FALSE(best_race_kept(0));

    fresh_game(2, 5);
    told.clear();
    ASSERT_TRUE(watch_best_race(keeping, HOVER_KIND, said));
    EXPECT_TRUE(said.empty());
    static int players_read;
    players_read = 0;
    auto players = [](Uint8* keys) {
        players_read++;
        std::memset(keys, 0, SDL_NUM_SCANCODES);
    };
    // the goal of the race played back says nothing of the player's last race, its news or card
    ASSERT_TRUE(keeping.watch.summed && keeping.watch.news.race);
    int goal_frames = 0;
    while (players_read == 0) {
        ASSERT_EQ(frame(players), FRAME_SHOW);
        if (idx != GOAL) continue;
        goal_frames++;
        const RaceWatch& w = keeping.watch;
        EXPECT_FALSE(w.summed || w.news.race || w.news.lap || w.news.place) << "goal frame " << tmr;
    }
    EXPECT_GT(goal_frames, 400);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back().line, raced);
    EXPECT_EQ(idx, TITLE);
    EXPECT_EQ(mycar, 2) << "the player's own car back";

    ASSERT_FALSE(watch_best_race(keeping, 0, said));
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(file("best-1.replay").string()), std::string::npos) << said[0];
    std::string error;
    ASSERT_TRUE(write_file_safely(file("best-6.replay"), "damaged", error)) << error;
    said.clear();
    EXPECT_FALSE(watch_best_race(keeping, HOVER_KIND, said));
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(file("best-6.replay").string()), std::string::npos) << said[0];
    EXPECT_FALSE(keeping.playback.on);
}

TEST_F(RaceKeepings, AKeptRaceTakenUpAtStartUpPlaysInsteadOfThePlayersKeys) {
    fresh_game(HOVER_KIND, 3);
    RaceEnd whole_end;
    Replay whole = record_race(unseen_frame, screen.s, whole_end);
    Replay cut   = whole;
    cut.frames.resize(300);
    static int players_read, state_read;
    auto players = [](Uint8* keys) {
        if (players_read++ == 0) state_read = idx;
        std::memset(keys, 0, SDL_NUM_SCANCODES);
    };
    for (const Replay* replay : {&whole, &cut}) {
        SCOPED_TRACE(replay == &whole ? "whole" : "cut");
        fresh_game(0, 1);
        int mine = mycar;
        told.clear();
        frames = players_read = 0;
        stop_keeping(keeping);
        keeping = RaceKeeping{};
        Said said;
        ASSERT_TRUE(begin_keeping(true, replay, said));
        while (players_read == 0)
            ASSERT_EQ(frame(players), FRAME_SHOW);
        EXPECT_EQ(frames, int(replay->frames.size()) + 1);
        EXPECT_EQ(state_read, TITLE);
        EXPECT_EQ(mycar, mine);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].line.rfind("replay over, laps ", 0), 0u) << told[0].line;
        keep_at_close(keeping, settings, 0, said);
        EXPECT_TRUE(said.empty());
        EXPECT_FALSE(fs::exists(file("last.replay"))) << "a race played back is not recorded";
    }
}

// A kept race stopped from the pause, its race given up: the player's keys and car again, on the
// title, and nothing recorded
TEST_F(RaceKeepings, AKeptRaceStoppedFromThePauseGivesThePlayerTheTitle) {
    fresh_game(HOVER_KIND, 3);
    RaceEnd whole_end;
    Replay whole = record_race(unseen_frame, screen.s, whole_end);
    fresh_game(0, 1);
    static int players_read;
    players_read = 0;
    auto players = [](Uint8* keys) {
        players_read++;
        std::memset(keys, 0, SDL_NUM_SCANCODES);
    };
    Said said;
    ASSERT_TRUE(begin_keeping(false, &whole, said));
    for (int f = 0; f < 400; f++)
        frame(players);
    ASSERT_TRUE(racing());
    EXPECT_EQ(players_read, 0);
    leave_race(); // Q on the pause screen
    stop_playing_back(keeping, said);
    EXPECT_FALSE(keeping.playback.on);
    EXPECT_EQ(mycar, 0) << "the player's car again";
    frame(players);
    EXPECT_EQ(players_read, 1);
    EXPECT_EQ(idx, TITLE);
    keep_at_close(keeping, settings, 0, said);
    EXPECT_FALSE(fs::exists(file("last.replay")));
}

} // namespace

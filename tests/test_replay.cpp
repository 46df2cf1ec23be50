// Replays: a race recorded through the frame function and played back from a fresh game ends
// with the same lap times, the same car table and the same last frame, for every car kind; the
// file keeps a race whole (a few kilobytes), and a race over an hour its first hour; a damaged,
// cut, foreign, future, impossible or huge file is refused with one line naming it, leaving the
// game as it was; a race left early ends its recording; playing back gives the player's own car
// and every kind's finished flag back, and the random engine as it stood.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "assets/audio.h"
#include "assets/check.h"
#include "kept/race_state.h"
#include "kept/replay.h"
#include "recorded_race.h"
#include "state/clock.h"
#include "state/random.h"

namespace fs = std::filesystem;

namespace {

// keeps every sound silent and untold while the races run
class Replays : public ::testing::Test {
  protected:
    void SetUp() override { hold_sounds(true); }
    void TearDown() override {
        hold_sounds(false);
        idx = TITLE;
    }
    Screen screen;
};

// a race recorded with `kind`, and the game left elsewhere: another seed, some title frames
Replay recorded(int kind, FrameFunction run, SDL_Surface* screen, RaceEnd& end) {
    fresh_game(kind, 100 + kind);
    Replay replay = record_race(run, screen, end);
    fresh_game((kind + 1) % CAR_KINDS, 7);
    Uint8 none[SDL_NUM_SCANCODES] = {};
    for (int i = 0; i < 50; i++)
        run(screen, none);
    return replay;
}

// the end of a race run unseen, whose screen holds only texts
RaceEnd unseen(RaceEnd e) {
    e.frame_hash = 0;
    return e;
}

TEST_F(Replays, ARaceDrawnAndPlayedBackEndsTheSameToTheLastPixel) {
    RaceEnd first;
    Replay replay = recorded(HOVER_KIND, run_frame, screen.s, first); // the quickest race
    Replay read;
    std::string why;
    ASSERT_TRUE(parse_replay(replay_bytes(replay), read, why)) << why;
    EXPECT_NE(first.laps[LAPS - 1], "0'00.00");
    EXPECT_EQ(play_back(read, run_frame, screen.s), first);
}

// A race begun from a game already played, where its start's values stand away from a fresh
// game's (the background moved on, a kind finished, the lap times shown), plays back from a fresh
// game to the same last frame.
TEST_F(Replays, ARaceAfterAnotherPlaysBackFromAFreshGameToTheLastPixel) {
    fresh_game(HOVER_KIND, 21);
    RaceEnd before, second;
    record_race(run_frame, screen.s, before);
    ASSERT_EQ(idx, TITLE);
    ASSERT_NE(vertical, 0) << "the background has not moved";
    Replay replay = record_race(run_frame, screen.s, second);
    fresh_game(0, 7);
    EXPECT_EQ(play_back(replay, run_frame, screen.s), second);
}

TEST_F(Replays, EveryKindsRacePlaysBackToTheSameLapsAndCars) {
    for (int kind = 0; kind < CAR_KINDS; kind++) {
        SCOPED_TRACE("car kind " + std::to_string(kind));
        RaceEnd first;
        Replay replay     = recorded(kind, unseen_frame, screen.s, first);
        std::string bytes = replay_bytes(replay), why;
        EXPECT_LT(bytes.size(), 8000u) << "a few kilobytes";
        Replay read;
        ASSERT_TRUE(parse_replay(bytes, read, why)) << why;
        EXPECT_EQ(read.frames, replay.frames);
        int finished_before = *FINISHED[mycar], mine = mycar;
        EXPECT_EQ(unseen(play_back(read, unseen_frame, screen.s)), unseen(first));
        EXPECT_EQ(mycar, mine) << "the player's own choice of car comes back";
        EXPECT_EQ(*FINISHED[mine], finished_before);
        EXPECT_EQ(idx, TITLE);
    }
}

// Playing back gives the player every kind's finished flag back, the sixth kind's too: the
// replay's start puts the recording game's flags in place and its goal sets its own kind's, and
// none of that stays.
TEST_F(Replays, PlayingBackGivesBackEveryKindsFinishedFlag) {
    fresh_game(HOVER_KIND, 31);
    w1 = w2 = w4 = 1; // the recording game's: the sixth kind not yet finished
    RaceEnd end;
    Replay replay = record_race(unseen_frame, screen.s, end);
    ASSERT_EQ(w6, 1) << "the recorded race finishes the sixth kind";
    struct {
        int mycar; // never the replay's kind
        int finished[CAR_KINDS];
    } cases[] = {
        {0, {0, 0, 0, 0, 0, 0}}, // the replay's start and goal would leave four set
        {3, {0, 0, 1, 0, 1, 1}}, // its start would leave the first five the other way
    };
    for (const auto& c : cases) {
        mycar = c.mycar;
        for (int kind = 0; kind < CAR_KINDS; kind++)
            *FINISHED[kind] = c.finished[kind];
        play_back(replay, unseen_frame, screen.s);
        EXPECT_EQ(mycar, c.mycar);
        for (int kind = 0; kind < CAR_KINDS; kind++)
            EXPECT_EQ(*FINISHED[kind], c.finished[kind])
                << "kind " << kind_number(kind) << " for a player of kind " << kind_number(c.mycar);
    }
}

TEST_F(Replays, PlayingBackLeavesTheRandomEngineAsThePlayersGameHadIt) {
    RaceEnd first;
    Replay replay = recorded(HOVER_KIND, unseen_frame, screen.s, first);
    uint32_t before[RANDOM_WORDS], after[RANDOM_WORDS];
    save_random(before);
    play_back(replay, unseen_frame, screen.s);
    save_random(after);
    EXPECT_TRUE(std::equal(after, after + RANDOM_WORDS, before))
        << "the next race's grid is not the kept race's";
}

// runs of every length the file writes in its own way: 1 byte up to 15 frames, then 2 to 4
TEST_F(Replays, RunsOfAnyLengthComeBackAsTheyWere) {
    fresh_game(0, 1);
    reset_clock();
    idx                                 = COUNTDOWN;
    const std::vector<size_t> lengths[] = {
        {},
        {1},
        {15},
        {16},
        {17},
        {16 + 127},
        {16 + 128},
        {16 + 16383},
        {16 + 16384},
        {REPLAY_MAX_FRAMES},
        {1, 2, 3, 15, 16, 200, 1},
    };
    for (const auto& runs : lengths) {
        Replay replay, read;
        replay.start = take_race_state();
        for (size_t r = 0; r < runs.size(); r++)
            replay.frames.insert(replay.frames.end(), runs[r], uint8_t(r * 5 % 16));
        std::string why;
        ASSERT_TRUE(parse_replay(replay_bytes(replay), read, why)) << why;
        EXPECT_EQ(read.frames, replay.frames);
    }
}

// A race left on the pause ends its recording before the next frame's keys; played back, it
// stops where it was left and the game is on the title, its music stopped.
TEST_F(Replays, ARaceLeftEarlyIsKeptToWhereItWasLeft) {
    fresh_game(2, 5);
    Recorder r;
    Uint8 keys[SDL_NUM_SCANCODES] = {};
    keys[scancode_of(KEY_A)]      = 1;
    run_frame_unseen(keys);
    ASSERT_EQ(record_after(r, TITLE), RECORD_STARTED);
    for (int i = 0; i < 400; i++) {
        autopilot(keys);
        ASSERT_EQ(record_before(r, keys), RECORD_NOTHING);
        run_frame_unseen(keys);
    }
    RaceEnd left = race_end(screen.s, 400);
    idx          = TITLE; // as the pause leaves a race
    EXPECT_EQ(record_before(r, keys), RECORD_ENDED);
    EXPECT_EQ(r.replay.frames.size(), 400u);

    fresh_game(0, 9);
    EXPECT_EQ(unseen(play_back(r.replay, unseen_frame, screen.s)), unseen(left));
    EXPECT_EQ(idx, TITLE);
    EXPECT_EQ(tmr, 0);
}

// A race that goes on past the hour a replay holds (nothing but the recording runs): its first
// hour is kept, to the frame, and the kept file loads back whole.
TEST_F(Replays, ARaceLongerThanAnHourKeepsItsFirstHourAndLoads) {
    fresh_game(0, 1);
    reset_clock();
    idx = COUNTDOWN;
    Recorder r;
    ASSERT_EQ(record_after(r, TITLE), RECORD_STARTED);
    std::vector<uint8_t> given;
    Uint8 keys[SDL_NUM_SCANCODES] = {};
    keys[scancode_of(KEY_A)]      = 1;
    for (size_t f = 0; f < REPLAY_MAX_FRAMES + 60; f++) {
        keys[scancode_of(KEY_LEFT)] = f / 97 % 2; // a run of keys changed now and then
        given.push_back(replay_bits(keys));
        ASSERT_EQ(record_before(r, keys), RECORD_NOTHING) << "frame " << f;
    }
    EXPECT_EQ(r.replay.frames.size(), REPLAY_MAX_FRAMES);
    EXPECT_TRUE(std::equal(r.replay.frames.begin(), r.replay.frames.end(), given.begin()));

    fs::path dir     = fs::temp_directory_path() / ("tolvo-hour-" + std::to_string(getpid()));
    std::string path = (dir / "last.replay").string(), error;
    Replay read;
    ASSERT_TRUE(save_replay(path, r.replay, error)) << error;
    EXPECT_TRUE(load_replay(path, read, error)) << error;
    EXPECT_TRUE(read.frames == r.replay.frames);
    fs::remove_all(dir);
}

// the bytes of a short race's replay
std::string short_replay() {
    fresh_game(1, 3);
    Recorder r;
    Uint8 keys[SDL_NUM_SCANCODES] = {};
    keys[scancode_of(KEY_A)]      = 1;
    run_frame_unseen(keys);
    record_after(r, TITLE);
    for (int i = 0; i < 300; i++) {
        autopilot(keys);
        if (i % 7 == 0) keys[scancode_of(KEY_Z)] = 1;
        record_before(r, keys);
        run_frame_unseen(keys);
    }
    return replay_bytes(r.replay);
}

constexpr size_t HEAD = 16; // magic, version, checksum

// the checksum (CRC-32) made right again after a change to the body
std::string signed_again(std::string bytes) {
    uint32_t c =
        png_crc(reinterpret_cast<const unsigned char*>(bytes.data()) + HEAD, bytes.size() - HEAD);
    for (int i = 0; i < 4; i++)
        bytes[12 + i] = char(c >> (8 * i));
    return bytes;
}

TEST_F(Replays, BrokenFilesAreRefusedWithTheirReason) {
    std::string good = short_replay();
    Replay read;
    std::string why;
    ASSERT_TRUE(parse_replay(good, read, why)) << why;
    size_t state_size = read.start.size();

    auto with = [&](size_t at, std::string part) {
        return good.substr(0, at) + part + good.substr(at + part.size());
    };
    std::string future  = good;
    future[8]           = 2;
    std::string kind9   = good;
    size_t kind_at      = HEAD + 4 * 3 + 8 * 2 + LAPS * 8; // state, frame, laps, clocks, lap texts
    kind9[kind_at]      = 9;
    std::string endless = good; // a run whose count goes on past the bytes a count may take
    endless.replace(HEAD + state_size + 4, 4, "\xf0\xff\xff\xff");
    std::string longer     = good + std::string("\x01\x01\x00", 3);
    std::string last_frame = good; // the countdown's last frame: a countdown that would never end
    last_frame[HEAD + 4]   = char(179);
    std::string zeros = good; // an engine that would give nothing but zeros, hanging the rivals
    zeros.replace(HEAD + state_size - 4 * RANDOM_WORDS, 4 * (RANDOM_WORDS - 1),
                  4 * (RANDOM_WORDS - 1), '\0');
    std::string lap_past = good; // the lap begun a second after the race clock, which stands at 0
    lap_past.replace(HEAD + 4 * 3 + 8, 8, "\0\0\0\0\0\0\xf0\x3f", 8); // 1.0
    std::string low_bits = zeros; // the first word's low bits, which the engine never reads again
    low_bits[HEAD + state_size - 4 * RANDOM_WORDS] = 1;

    const struct {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"empty", "", "not a replay"},
        {"garbage", std::string(3000, 'x'), "not a replay"},
        {"another game's file", "\x89PNG\r\n\x1a\n" + good.substr(8), "not a replay"},
        {"its head cut", good.substr(0, 12), "ends early"},
        {"a future version", future, "another version (2"},
        {"one byte changed", with(HEAD + 40, "\x7f"), "checksum"},
        {"its last byte cut", good.substr(0, good.size() - 1), "checksum"},
        {"half cut", good.substr(0, good.size() / 2), "checksum"},
        {"car kind 10, signed", signed_again(kind9), "impossible value for the car kind"},
        {"a later frame, signed", signed_again(last_frame), "impossible value for the frame"},
        {"a lap clock past its race clock, signed", signed_again(lap_past),
         "impossible value for the lap clock"},
        {"an engine of zeros, signed", signed_again(zeros), "impossible value for the random"},
        {"an engine of zeros but for its first word's low bits, signed", signed_again(low_bits),
         "impossible value for the random"},
        {"a count without end, signed", signed_again(endless), "frames are damaged"},
        {"more frames than it counts, signed", signed_again(longer), "frames are damaged"},
        {"cut in its state, signed", signed_again(good.substr(0, HEAD + 100)), "ends early"},
        {"cut in its frames, signed", signed_again(good.substr(0, good.size() - 3)), "ends early"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_game(0, 1);
        std::string before = take_race_state();
        why.clear();
        EXPECT_FALSE(parse_replay(c.bytes, read, why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_EQ(take_race_state(), before) << "the game is untouched";
    }
}

// every cut of a file is refused, wherever it falls
TEST_F(Replays, EveryCutIsRefused) {
    std::string good = short_replay();
    Replay read;
    std::string why;
    for (size_t n = 0; n < good.size(); n++)
        ASSERT_FALSE(parse_replay(good.substr(0, n), read, why)) << n << " bytes";
}

TEST_F(Replays, FilesOnDiskAreReadWholeOrRefusedNamingThem) {
    fs::path dir = fs::temp_directory_path() / ("tolvo-replay-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string good = short_replay(), error;
    Replay replay, read;
    ASSERT_TRUE(parse_replay(good, replay, error));
    std::string path = (dir / "kept" / "last.replay").string();
    ASSERT_TRUE(save_replay(path, replay, error)) << error;
    ASSERT_TRUE(load_replay(path, read, error)) << error;
    EXPECT_EQ(read.start, replay.start);
    EXPECT_EQ(read.frames, replay.frames);

    std::string huge = (dir / "huge.replay").string();
    { std::ofstream(huge) << good; }
    fs::resize_file(huge, REPLAY_MAX_BYTES + 1);
    std::string damaged = (dir / "damaged.replay").string();
    { std::ofstream(damaged) << good.substr(0, 100); }
    const struct {
        std::string path;
        const char* why;
    } cases[] = {
        {huge, "too large"},
        {damaged, "checksum"},
        {dir.string(), "folder"},
        {(dir / "none.replay").string(), "No such file"},
    };
    for (const auto& c : cases) {
        error.clear();
        EXPECT_FALSE(load_replay(c.path, read, error));
        EXPECT_EQ(error.rfind(c.path, 0), 0u) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    fs::remove_all(dir);
}

} // namespace

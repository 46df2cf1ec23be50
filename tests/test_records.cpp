// The kept records: a race's times replace its car's bests only when strictly faster, and nothing
// else, and no time above a hundred hours counts; the folder follows XDG_DATA_HOME and HOME; what
// is saved loads back bit for bit; blank lines and spaces ending a line are nothing; a damaged,
// unreadable or misplaced file (cut at any byte, garbage, another version, a time above a hundred
// hours, huge, a folder, a pipe) is set aside with one line and the game starts empty; a folder
// that cannot be written says so once and play goes on; and a writer killed at any moment leaves
// the old records or the new ones, never a damaged or missing file.

#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "kept/records.h"
#include "killed_writer.h"
#include "state/clock.h"
#include "system/safe_file.h"

namespace fs = std::filesystem;

namespace {

constexpr double NONE = -1; // in the tables below: no time yet

BestTime best(double seconds) { return seconds == NONE ? BestTime{} : BestTime{false, seconds}; }

bool same(const BestTime& a, const BestTime& b) {
    return a.none == b.none &&
           (a.none || std::bit_cast<uint64_t>(a.seconds) == std::bit_cast<uint64_t>(b.seconds));
}

// every time bit for bit, and the ghost setting
testing::AssertionResult same(const Records& a, const Records& b) {
    for (int kind = 0; kind < CAR_KINDS; kind++)
        if (!same(a.kinds[kind].race, b.kinds[kind].race) ||
            !same(a.kinds[kind].lap, b.kinds[kind].lap))
            return testing::AssertionFailure() << "car " << kind + 1 << " differs";
    if (a.ghost != b.ghost) return testing::AssertionFailure() << "the ghost setting differs";
    return testing::AssertionSuccess();
}

// Every test keeps its records in a fresh folder of its own, never in the real home.
class RecordsKept : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tolvo-records-XXXXXX";
        root           = mkdtemp(pattern);
        for (const char* name : {"XDG_DATA_HOME", "HOME"})
            if (const char* value = std::getenv(name)) kept_env.emplace_back(name, value);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        forget_told_failures();
    }
    void TearDown() override {
        unsetenv("XDG_DATA_HOME");
        for (const auto& [name, value] : kept_env)
            setenv(name.c_str(), value.c_str(), 1);
        forget_told_failures();
        fs::remove_all(root);
        if (!in_memory.empty()) fs::remove_all(in_memory);
    }
    std::string dir() const { return (root / "data" / "tolvo-racer").string(); }
    std::string path() const { return dir() + "/records"; }
    void put(const std::string& bytes) const {
        std::string error;
        ASSERT_TRUE(make_folders(dir(), error)) << error;
        ASSERT_TRUE(write_file_safely(path(), bytes, error)) << error;
    }
    std::string contents(const std::string& file) const {
        std::string bytes, error;
        EXPECT_TRUE(read_small_file(file, 1 << 20, bytes, error)) << error;
        return bytes;
    }

    fs::path root;
    fs::path in_memory; // a folder in /dev/shm, for the test that needs no disk
    std::vector<std::pair<std::string, std::string>> kept_env;
};

// `bytes` with its line `line` (from 0) replaced by `text`
std::string with_line(std::string bytes, int line, const std::string& text) {
    size_t start = 0;
    for (int i = 0; i < line; i++)
        start = bytes.find('\n', start) + 1;
    return bytes.replace(start, bytes.find('\n', start) + 1 - start, text);
}

// the shortest text of a time, as the file keeps it
std::string text_of(double seconds) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, seconds).ptr);
}

// records with a time for some kinds and none for others, and the ghost off
Records sample() {
    Records r;
    r.kinds[0] = {best(95.5), best(31.25)};
    r.kinds[3] = {best(NONE), best(29.0)};
    r.kinds[5] = {best(88.125), best(NONE)};
    r.ghost    = false;
    return r;
}

} // namespace

TEST_F(RecordsKept, ARaceReplacesItsCarsBestsOnlyWhenStrictlyFaster) {
    constexpr int CAR = 2;
    struct {
        const char* name;
        double race_before, lap_before; // the car's bests before the race
        double race, laps[LAPS];        // the race
        bool new_race, new_lap;
        double race_after, lap_after;
    } cases[] = {
        {"first race", NONE, NONE, 95.0, {32, 31, 32}, true, true, 95.0, 31},
        {"slower race", 90.0, 29.0, 95.0, {32, 31, 32}, false, false, 90.0, 29.0},
        {"faster race", 95.0, 30.0, 90.0, {30, 30, 30}, true, false, 90.0, 30.0},
        {"equal race time", 95.0, 30.0, 95.0, {31, 32, 32}, false, false, 95.0, 30.0},
        {"faster lap in a slower race",
         90.0,
         30.0,
         99.0,
         {40, 29.5, 29.5},
         false,
         true,
         90.0,
         29.5},
        {"the smallest lap is the best", 99.0, NONE, 99.0, {33, 32, 31}, false, true, 99.0, 31},
        {"a race time but no lap yet", 90.0, NONE, 91.0, {30, 31, 30}, false, true, 90.0, 30},
        {"not a number", 90.0, 30.0, NAN, {NAN, NAN, NAN}, false, false, 90.0, 30.0},
        {"infinite",
         NONE,
         NONE,
         INFINITY,
         {INFINITY, INFINITY, INFINITY},
         false,
         false,
         NONE,
         NONE},
        {"negative", 90.0, 30.0, -1.0, {-1.0, -0.0, -5}, false, false, 90.0, 30.0},
        {"a hundred hours",
         NONE,
         NONE,
         LONGEST_TIME,
         {LONGEST_TIME, LONGEST_TIME, LONGEST_TIME},
         true,
         true,
         LONGEST_TIME,
         LONGEST_TIME},
        {"longer than a hundred hours",
         NONE,
         NONE,
         std::nextafter(LONGEST_TIME, INFINITY),
         {std::nextafter(LONGEST_TIME, INFINITY), 1e300, std::numeric_limits<double>::max()},
         false,
         false,
         NONE,
         NONE},
    };
    for (const auto& c : cases) {
        Records records         = sample();
        records.kinds[CAR].race = best(c.race_before);
        records.kinds[CAR].lap  = best(c.lap_before);
        Records expected        = records;
        expected.kinds[CAR]     = {best(c.race_after), best(c.lap_after)};
        NewBests news           = update_records(records, CAR, c.race, c.laps);
        EXPECT_EQ(news.race, c.new_race) << c.name;
        EXPECT_EQ(news.lap, c.new_lap) << c.name;
        EXPECT_TRUE(same(records, expected)) << c.name; // the other cars and the ghost as well
    }
    for (int kind : {-1, CAR_KINDS, 1000}) { // no such car: nothing changes
        Records records      = sample();
        const double laps[3] = {1, 1, 1};
        NewBests news        = update_records(records, kind, 1, laps);
        EXPECT_FALSE(news.race || news.lap) << kind;
        EXPECT_TRUE(same(records, sample())) << kind;
    }
}

// A race's finishing place replaces the kind's only when strictly better; each best made is dated
// with the race's day, and a best not bettered keeps its own.
TEST_F(RecordsKept, APlaceAndTheDayOfEachBestAreKeptWithTheTimes) {
    const Day OLD = "2026-01-02", NEW = "2026-12-17";
    struct {
        const char* name;
        int before, place; // the kind's best place (0: none) and the race's
        bool news;
        int after;
    } cases[] = {
        {"a first place", 0, 5, true, 5},
        {"a better place", 5, 3, true, 3},
        {"a worse place", 3, 7, false, 3},
        {"the same place", 3, 3, false, 3},
        {"no place given", 4, 0, false, 4},
        {"beyond the last car", 4, 31, false, 4},
        {"a place before the first", 0, -1, false, 0},
        {"the last car", 0, 30, true, 30},
    };
    const double laps[LAPS] = {40, 40, 40};
    for (const auto& c : cases) {
        Records records;
        records.kinds[1] = {BestTime{false, 100, OLD}, BestTime{false, 30, OLD}, {c.before, OLD}};
        NewBests news    = update_records(records, 1, 110, laps, c.place, NEW);
        EXPECT_EQ(news.place, c.news) << c.name;
        EXPECT_FALSE(news.race || news.lap) << c.name;
        const KindBests& b = records.kinds[1];
        EXPECT_EQ(b.place.place, c.after) << c.name;
        EXPECT_EQ(b.place.day, c.news ? NEW : OLD) << c.name;
        EXPECT_EQ(b.race.day, OLD) << c.name;
        EXPECT_EQ(b.lap.day, OLD) << c.name;
    }
    Records records; // a faster race with a slower lap: only the race's day is new
    records.kinds[0]     = {BestTime{false, 100, OLD}, BestTime{false, 30, OLD}};
    const double slow[3] = {31, 31, 31};
    update_records(records, 0, 93, slow, 2, NEW);
    EXPECT_EQ(records.kinds[0].race.day, NEW);
    EXPECT_EQ(records.kinds[0].lap.day, OLD);
    EXPECT_EQ(records.kinds[0].place.day, NEW);
}

// A file kept before places and days reads as it did, with none of either, and is written back as
// it was; one with them reads back whole, the line of a kind with none of them as before.
TEST_F(RecordsKept, OldFilesReadAsBeforeAndNewOnesWhole) {
    const std::string old_file = "tolvo-racer records 1\n"
                                 "kind 1 race 95.5 lap 31.25\n"
                                 "kind 2 race - lap -\n"
                                 "kind 3 race - lap -\n"
                                 "kind 4 race - lap 29\n"
                                 "kind 5 race - lap -\n"
                                 "kind 6 race 88.125 lap -\n"
                                 "ghost off\n";
    Records old;
    std::string why;
    ASSERT_TRUE(parse_records(old_file, old, why)) << why;
    EXPECT_TRUE(same(old, sample()));
    for (const KindBests& b : old.kinds)
        EXPECT_TRUE(b.place.place == 0 && b.race.day.empty() && b.lap.day.empty() &&
                    b.place.day.empty());
    EXPECT_EQ(records_text(old), old_file);

    Records dated  = sample();
    dated.kinds[0] = {
        BestTime{false, 95.5, "2026-12-17"}, BestTime{false, 31.25}, {4, "2026-12-15"}};
    dated.kinds[3]   = {BestTime{}, BestTime{false, 29, "2025-02-28"}};
    dated.kinds[2]   = {BestTime{}, BestTime{}, {30, ""}};
    std::string text = records_text(dated);
    EXPECT_NE(text.find("kind 1 race 95.5 lap 31.25 place 4 days 2026-12-17 - 2026-12-15\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("kind 4 race - lap 29 place - days - 2025-02-28 -\n"), std::string::npos);
    EXPECT_NE(text.find("kind 3 race - lap - place 30 days - - -\n"), std::string::npos);
    EXPECT_NE(text.find("kind 2 race - lap -\n"), std::string::npos);
    std::string message;
    ASSERT_TRUE(save_records(dated, message)) << message;
    Records loaded;
    load_records(loaded, message);
    EXPECT_EQ(message, "");
    EXPECT_EQ(records_text(loaded), text);
    EXPECT_EQ(loaded.kinds[0].place.day, "2026-12-15");
    EXPECT_EQ(loaded.kinds[2].place.place, 30);
}

// Every day of the calendar is a day, and only those: a best made on a day at the end of its
// month, or on the 29th of February of a leap year, keeps its day (the player's local one, at
// either end of the day), and a file holding such a day reads as it was written; a day the
// calendar has not is damage.
TEST_F(RecordsKept, EveryDayOfTheCalendarIsKeptAndOnlyThose) {
    const char* zone            = std::getenv("TZ");
    const std::string kept_zone = zone ? zone : "";
    setenv("TZ", "XYZ-14", 1); // fourteen hours ahead of UTC: the local day is not UTC's
    tzset();
    const struct {
        const char* day;
        bool real;
    } days[] = {
        {"2027-01-31", true},  {"2027-03-31", true},  {"2027-04-30", true},  {"2027-12-31", true},
        {"2028-01-01", true},  {"2027-02-28", true},  {"2028-02-29", true},  {"2000-02-29", true},
        {"2027-02-29", false}, {"2100-02-29", false}, {"2027-04-31", false}, {"2027-06-31", false},
        {"2027-09-31", false}, {"2027-11-31", false}, {"2027-02-30", false}, {"2027-01-00", false},
        {"2027-01-32", false}, {"2027-13-01", false}, {"2027-00-10", false},
    };
    for (const auto& d : days) {
        SCOPED_TRACE(d.day);
        const std::string line = std::string("kind 1 race 95.5 lap 31.25 place 3 days ") + d.day +
                                 " " + d.day + " " + d.day + "\n";
        const std::string text = with_line(records_text(Records{}), 1, line);
        Records read;
        std::string why;
        EXPECT_EQ(parse_records(text, read, why), d.real) << why;
        if (!d.real) continue;
        EXPECT_EQ(records_text(read), text);
        int year = 0, month = 0, day = 0;
        ASSERT_EQ(std::sscanf(d.day, "%d-%d-%d", &year, &month, &day), 3);
        for (int at : {0, 23 * 3600 + 59 * 60 + 59}) { // the day's first second and its last
            std::tm local{};
            local.tm_year  = year - 1900;
            local.tm_mon   = month - 1;
            local.tm_mday  = day;
            local.tm_sec   = at;
            local.tm_isdst = -1;
            Day made       = day_at(std::mktime(&local));
            EXPECT_EQ(made, d.day);
            Records records;
            const double laps[LAPS] = {31.25, 32, 32};
            update_records(records, 0, 95.5, laps, 3, made);
            std::string message;
            ASSERT_TRUE(save_records(records, message)) << message;
            Records loaded;
            load_records(loaded, message);
            EXPECT_EQ(message, "");
            EXPECT_EQ(contents(path()), text);
            const KindBests& b = loaded.kinds[0];
            EXPECT_TRUE(b.race.day == d.day && b.lap.day == d.day && b.place.day == d.day);
        }
    }
    if (zone)
        setenv("TZ", kept_zone.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(RecordsKept, TheFolderFollowsXdgDataHomeThenHome) {
    struct {
        const char* xdg; // null: not set
        const char* home;
        const char* dir;
    } cases[] = {
        {"/x/data", "/h", "/x/data/tolvo-racer"},
        {"relative/data", "/h", "/h/.local/share/tolvo-racer"}, // relative ones are ignored
        {"", "/h", "/h/.local/share/tolvo-racer"},
        {nullptr, "/h", "/h/.local/share/tolvo-racer"},
        {nullptr, nullptr, ""},
        {"", "", ""},
        {"/x", nullptr, "/x/tolvo-racer"},
    };
    for (const auto& c : cases) {
        c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(records_dir(), c.dir) << (c.xdg ? c.xdg : "unset");
        EXPECT_EQ(records_path(), *c.dir ? std::string(c.dir) + "/records" : "");
    }
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    Records records = sample();
    std::string message;
    load_records(records, message); // nowhere to look: empty, silently
    EXPECT_TRUE(same(records, Records{}));
    EXPECT_EQ(message, "");
    EXPECT_FALSE(save_records(sample(), message));
    EXPECT_NE(message.find("HOME"), std::string::npos) << message;
}

TEST_F(RecordsKept, WhatIsSavedLoadsBackBitForBit) {
    double clock = 0; // the race clock after thousands of frames, as the game sums it
    for (int frame = 0; frame < 5581; frame++)
        clock += TICK;
    double lap = 0;
    for (int frame = 0; frame < 1861; frame++)
        lap += TICK;
    Records saved;
    saved.kinds[0] = {best(clock), best(lap)};
    saved.kinds[1] = {best(0.1 + 0.2), best(1.0 / 3)};
    saved.kinds[2] = {best(std::numeric_limits<double>::denorm_min()), best(0)};
    saved.kinds[3] = {best(LONGEST_TIME), best(1e-300)};
    saved.kinds[4] = {best(NONE), best(std::nextafter(60.0, 0.0))};
    saved.ghost    = false;

    std::string message;
    ASSERT_TRUE(save_records(saved, message)) << message;
    EXPECT_EQ(message, "");
    Records loaded;
    load_records(loaded, message);
    EXPECT_EQ(message, "");
    EXPECT_TRUE(same(loaded, saved));
    EXPECT_EQ(contents(path()).rfind("tolvo-racer records 1\n", 0), 0u);
    EXPECT_EQ(records_text(loaded), contents(path()));

    // the ghost setting both ways, and no file at all: empty records and the ghost on
    saved.ghost = true;
    ASSERT_TRUE(save_records(saved, message)) << message;
    load_records(loaded, message);
    EXPECT_TRUE(same(loaded, saved));
    fs::remove(path());
    load_records(loaded, message);
    EXPECT_TRUE(same(loaded, Records{}));
    EXPECT_TRUE(loaded.ghost);
    EXPECT_EQ(message, "");

    // a time no race makes is kept as none: what is saved always loads
    Records odd;
    odd.kinds[5] = {BestTime{false, NAN}, BestTime{false, -2}};
    odd.kinds[4] = {BestTime{false, INFINITY}, BestTime{false, 30}};
    odd.kinds[3] = {BestTime{false, std::nextafter(LONGEST_TIME, INFINITY)},
                    BestTime{false, std::numeric_limits<double>::max()}};
    ASSERT_TRUE(save_records(odd, message)) << message;
    load_records(loaded, message);
    EXPECT_EQ(message, "");
    Records expected;
    expected.kinds[4].lap = best(30);
    EXPECT_TRUE(same(loaded, expected));
}

TEST_F(RecordsKept, ADamagedFileIsSetAsideAndTheGameStartsEmpty) {
    const std::string good  = records_text(sample());
    const std::string kind1 = "kind 1 race 95.5 lap 31.25\n";
    // the good file with line `line` (from 0) replaced
    auto with_line = [&](int line, const std::string& text) {
        return ::with_line(good, line, text);
    };
    const std::string above = text_of(std::nextafter(LONGEST_TIME, INFINITY));
    std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"garbage", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR garbage"},
        {"a newer version", with_line(0, "tolvo-racer records 2\n")},
        {"an unknown version", with_line(0, "tolvo-racer records one\n")},
        {"no version line", good.substr(good.find('\n') + 1)},
        {"a negative time", with_line(1, "kind 1 race -95.5 lap 31.25\n")},
        {"minus zero", with_line(1, "kind 1 race -0 lap 31.25\n")},
        {"not a number", with_line(1, "kind 1 race nan lap 31.25\n")},
        {"infinite", with_line(1, "kind 1 race inf lap 31.25\n")},
        {"too large a number", with_line(1, "kind 1 race 1e999 lap 31.25\n")},
        {"a hexadecimal number", with_line(1, "kind 1 race 0x1p3 lap 31.25\n")},
        {"a plus sign", with_line(1, "kind 1 race +95.5 lap 31.25\n")},
        {"junk after a number", with_line(1, "kind 1 race 95.5s lap 31.25\n")},
        {"two spaces", with_line(1, "kind 1 race  95.5 lap 31.25\n")},
        {"a word more", with_line(1, "kind 1 race 95.5 lap 31.25 x\n")},
        {"a word less", with_line(1, "kind 1 race 95.5 lap\n")},
        {"a carriage return inside a line", with_line(1, "kind 1 race 95.5\r lap 31.25\n")},
        {"a space before a line", with_line(1, " kind 1 race 95.5 lap 31.25\n")},
        {"a tab between words", with_line(1, "kind 1 race\t95.5 lap 31.25\n")},
        {"a race of years", with_line(1, "kind 1 race 12300000000 lap 31.25\n")},
        {"a lap of ages", with_line(1, "kind 1 race 95.5 lap 1e300\n")},
        {"just above a hundred hours", with_line(1, "kind 1 race " + above + " lap 31.25\n")},
        {"kinds out of order", with_line(1, "kind 2 race 95.5 lap 31.25\n")},
        {"a kind missing", with_line(3, "")},
        {"place 0", with_line(1, "kind 1 race 95.5 lap 31.25 place 0 days - - -\n")},
        {"a place beyond the last car",
         with_line(1, "kind 1 race 95.5 lap 31.25 place 31 days - - -\n")},
        {"a place with a leading 0",
         with_line(1, "kind 1 race 95.5 lap 31.25 place 03 days - - -\n")},
        {"a place not a number", with_line(1, "kind 1 race 95.5 lap 31.25 place x days - - -\n")},
        {"a month 13", with_line(1, "kind 1 race 95.5 lap 31.25 place 3 days 2026-13-01 - -\n")},
        {"a day 0", with_line(1, "kind 1 race 95.5 lap 31.25 place 3 days 2026-12-00 - -\n")},
        {"a short day", with_line(1, "kind 1 race 95.5 lap 31.25 place 3 days 2026-1-01 - -\n")},
        {"a day of no place",
         with_line(1, "kind 1 race 95.5 lap 31.25 place - days - - 2026-12-17\n")},
        {"a day of no race", with_line(4, "kind 4 race - lap 29 place - days 2026-12-17 - -\n")},
        {"a day missing", with_line(1, "kind 1 race 95.5 lap 31.25 place 3 days - -\n")},
        {"a place without days", with_line(1, "kind 1 race 95.5 lap 31.25 place 3\n")},
        {"dates for days", with_line(1, "kind 1 race 95.5 lap 31.25 place 3 dates - - -\n")},
        {"a kind twice", with_line(2, kind1)},
        {"a seventh kind", with_line(7, "kind 7 race - lap -\nghost on\n")},
        {"an odd ghost setting", with_line(7, "ghost maybe\n")},
        {"junk after the last line", good + "x"},
        {"junk after blank lines", good + "\n \n\tx\n"},
        {"no final newline, then blanks", good.substr(0, good.size() - 1) + " \t"},
        {"no final newline", good.substr(0, good.size() - 1)},
        {"too large", good + std::string(RECORDS_MAX_BYTES, ' ')},
    };
    for (size_t cut = 0; cut < good.size(); cut++)
        cases.emplace_back("cut at byte " + std::to_string(cut), good.substr(0, cut));

    put("an older damaged file\n");
    ASSERT_EQ(rename(path().c_str(), (path() + ".bad").c_str()), 0);
    for (const auto& [name, bytes] : cases) {
        put(bytes);
        Records records = sample();
        std::string message;
        load_records(records, message);
        EXPECT_TRUE(same(records, Records{})) << name;
        EXPECT_NE(message.find(path() + ".bad"), std::string::npos) << name << ": " << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << name << ": " << message;
        EXPECT_FALSE(fs::exists(path())) << name;
        EXPECT_EQ(contents(path() + ".bad"), bytes) << name; // replacing the older one
        load_records(records, message);                      // and now nothing to load, silently
        EXPECT_EQ(message, "") << name;
    }
}

// Blank lines anywhere, and spaces, tabs or a carriage return at a line's end, are nothing: the
// file loads as it stands. A hundred hours, the longest time kept, loads too.
TEST_F(RecordsKept, BlankLinesAndSpacesAtALinesEndAreNothing) {
    const std::string good = records_text(sample());
    std::string crlf; // every line ended by a carriage return and a newline
    for (char c : good)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    Records edge  = sample();
    edge.kinds[2] = {best(LONGEST_TIME), best(LONGEST_TIME)};
    const struct {
        const char* name;
        std::string bytes;
        Records records;
    } cases[] = {
        {"as written", good, sample()},
        {"an empty line more", good + "\n", sample()},
        {"blank lines before, between and after",
         "\n \n" + with_line(good, 3, "kind 3 race - lap -\n\n\t\n") + "\r\n \t\r\n", sample()},
        {"blanks after the last newline", good + " \t ", sample()},
        {"spaces and tabs ending lines",
         with_line(with_line(good, 0, "tolvo-racer records 1 \n"), 7, "ghost off\t \n"), sample()},
        {"carriage returns", crlf, sample()},
        {"a carriage return after a space", with_line(good, 1, "kind 1 race 95.5 lap 31.25 \r\n"),
         sample()},
        {"a hundred hours", with_line(good, 3, "kind 3 race 360000 lap 360000\n"), edge},
    };
    for (const auto& c : cases) {
        put(c.bytes);
        Records records;
        std::string message;
        load_records(records, message);
        EXPECT_EQ(message, "") << c.name;
        EXPECT_TRUE(same(records, c.records)) << c.name;
        EXPECT_FALSE(fs::exists(path() + ".bad")) << c.name;
    }
}

TEST_F(RecordsKept, AFileTheGameCannotReadIsSetAsideOrLeftAndTheGameStartsEmpty) {
    std::string error;
    ASSERT_TRUE(make_folders(dir(), error)) << error;
    struct {
        const char* name;
        bool root_can_read; // a check that file permissions make, which root passes
        std::function<void(const std::string&)> make;
        bool moved; // set aside as records.bad
    } cases[] = {
        {"a huge sparse file", false,
         [](const std::string& p) {
             int fd = open(p.c_str(), O_CREAT | O_WRONLY, 0644);
             ASSERT_EQ(ftruncate(fd, off_t(1) << 40), 0);
             close(fd);
         },
         true},
        {"a pipe", false, [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
         true},
        {"an unreadable file", true,
         [](const std::string& p) {
             ASSERT_EQ(close(open(p.c_str(), O_CREAT | O_WRONLY, 0644)), 0);
             ASSERT_EQ(chmod(p.c_str(), 0), 0);
         },
         true},
        {"a folder", false, [](const std::string& p) { fs::create_directories(p + "/inside"); },
         false},
    };
    for (const auto& c : cases) {
        if (c.root_can_read && geteuid() == 0) continue; // root reads it all the same
        fs::remove_all(path());
        fs::remove(path() + ".bad");
        c.make(path());
        Records records = sample();
        std::string message;
        load_records(records, message);
        EXPECT_TRUE(same(records, Records{})) << c.name;
        EXPECT_NE(message.find(path()), std::string::npos) << c.name << ": " << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << c.name << ": " << message;
        EXPECT_EQ(fs::exists(path() + ".bad"), c.moved) << c.name;
        EXPECT_EQ(fs::exists(path()), !c.moved) << c.name;
    }
    // with the folder still in the file's place, saving fails and says so
    std::string message;
    EXPECT_FALSE(save_records(sample(), message));
    EXPECT_NE(message, "");
}

TEST_F(RecordsKept, AFolderThatCannotBeWrittenSaysSoOnceAndPlayGoesOn) {
    // a data folder inside a file cannot be made, by root either
    std::string file = (root / "a-file").string();
    ASSERT_EQ(close(open(file.c_str(), O_CREAT | O_WRONLY, 0644)), 0);
    std::vector<std::string> places = {file + "/data"};
    if (geteuid() != 0) { // and, where permissions count, a folder that is read only
        fs::create_directories(root / "read-only");
        fs::permissions(root / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
        places.push_back((root / "read-only").string());
    }
    for (const std::string& place : places) {
        setenv("XDG_DATA_HOME", place.c_str(), 1);
        forget_told_failures(); // a new run of the game
        Records records;
        std::string message;
        load_records(records, message); // nothing there: empty, silently
        EXPECT_EQ(message, "") << place;
        const double laps[LAPS] = {30, 31, 32};
        for (int race = 0; race < 3; race++) {
            update_records(records, race, 93 - race, laps);
            EXPECT_FALSE(save_records(records, message)) << place;
            if (race == 0) {
                EXPECT_NE(message.find(place), std::string::npos) << message;
                EXPECT_EQ(message.find('\n'), std::string::npos) << message;
            } else {
                EXPECT_EQ(message, "") << place << ": said again";
            }
        }
        EXPECT_FALSE(records.kinds[2].race.none); // the records of this sitting are still there
    }
    std::error_code none_there; // the read-only folder is only made where permissions count
    fs::permissions(root / "read-only", fs::perms::owner_all, fs::perm_options::add, none_there);
    // the folder writable again: saving works, and silently
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    std::string message;
    EXPECT_TRUE(save_records(sample(), message)) << message;
    EXPECT_EQ(message, "");
}

// A writer killed at random moments (seeded) while it replaces the records over and over, A and
// B in turn: after every kill the file reads back as exactly A or exactly B (killed_writer.h).
TEST_F(RecordsKept, AWriterKilledAtAnyMomentLeavesTheOldRecordsOrTheNew) {
    Records contents[2] = {sample(), sample()};
    Records& b          = contents[1];
    double clock        = 0;
    for (int frame = 0; frame < 5000; frame++)
        clock += TICK;
    b.kinds[1] = {best(clock), best(clock / 3)};
    b.kinds[0] = {best(NONE), best(NONE)};
    b.ghost    = true;
    // A kill tests the rename, not the disk: in memory, where fsync costs nothing, the rounds
    // take a fraction of the time
    char pattern[] = "/dev/shm/tolvo-records-XXXXXX";
    if (const char* made = mkdtemp(pattern)) in_memory = made;
    setenv("XDG_DATA_HOME", (in_memory.empty() ? root : in_memory).c_str(), 1);
    std::string message;
    ASSERT_TRUE(save_records(contents[0], message)) << message;

    KillRounds k;
    auto save = [&](bool second) {
        bool saved = save_records(contents[second], message);
        EXPECT_EQ(message, "");
        return saved;
    };
    auto kept = [&] {
        Records loaded;
        std::string said;
        load_records(loaded, said);
        EXPECT_EQ(said, "");
        return !said.empty()               ? -1
               : same(loaded, contents[0]) ? 0
               : same(loaded, contents[1]) ? 1
                                           : -1;
    };
    kill_writer_rounds(save, kept, k);
    EXPECT_FALSE(fs::exists(records_path() + ".bad"));
    RecordProperty("rounds", k.rounds);
    RecordProperty("replaced", k.replaced);
    RecordProperty("save_us", int(k.save_us));
}

// The records file: its place, its text and the strict reading of it, and what loading and
// saving tell the player.
//
//   tolvo-racer records 1
//   kind 1 race 93.56666666666638 lap 30.650000000000112 place 4 days 2026-12-17 2026-12-15 -
//   kind 2 race - lap -
//   ...                                  (a line for each kind, 1 to 6 as the player counts)
//   ghost on
//
// A time is the shortest text that reads back as the same double, "-" for none yet. The place and
// the days of the race, the lap and the place follow only when there is one of them: a kind's line
// as files were kept before them reads as before. Blank lines, and spaces, tabs or a carriage
// return ending a line, are read as nothing.

#include "kept/records.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>

#include "cars/cars.h"
#include "system/files.h"
#include "system/local_time.h"
#include "system/safe_file.h"
#include "system/user_folders.h"

namespace {

constexpr char FILE_NAME[]    = "records";
constexpr char VERSION_LINE[] = "tolvo-racer records 1";
constexpr char VERSION_HEAD[] = "tolvo-racer records "; // any version of this file
constexpr int LINES           = 1 + CAR_KINDS + 1;      // version, the kinds, ghost
constexpr int KIND_WORDS      = 6;                      // kind K race T lap T
constexpr int DAYS_WORDS      = KIND_WORDS + 6;         // ... place P days D D D
constexpr char NO_TIME[]      = "-";
constexpr char LINE_END[]     = " \t\r"; // read as nothing at a line's end

bool told_failure = false; // saving has failed and said so once this run

// a time the file can keep: a number of seconds from 0 to LONGEST_TIME (not NaN)
bool valid_time(double seconds) { return !std::signbit(seconds) && seconds <= LONGEST_TIME; }

bool improve(BestTime& best, double seconds, const Day& day) {
    if (!valid_time(seconds) || (!best.none && !(seconds < best.seconds))) return false;
    best = {false, seconds, day};
    return true;
}

bool valid_place(int place) { return place >= 1 && place <= CAR; }

bool improve(BestPlace& best, int place, const Day& day) {
    if (!valid_place(place) || (best.place != 0 && place >= best.place)) return false;
    best = {place, day};
    return true;
}

// the days of `month` (1 to 12) of `year`: February has 29 in a leap year
int days_in(int month, int year) {
    constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap              = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : DAYS[month - 1];
}

// "YYYY-MM-DD", a day the calendar has
bool valid_day(std::string_view d) {
    if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (d[i] < '0' || d[i] > '9') return false;
    auto number = [d](int at, int digits) {
        int n = 0;
        for (int i = at; i < at + digits; i++)
            n = n * 10 + (d[i] - '0');
        return n;
    };
    int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    return month >= 1 && month <= 12 && day >= 1 && day <= days_in(month, year);
}

// a day kept only beside a best it dates
std::string day_text(bool none, const Day& day) { return none || !valid_day(day) ? NO_TIME : day; }

bool parse_day(std::string_view word, bool none, Day& day) {
    day.clear();
    if (word == NO_TIME) return true;
    if (none || !valid_day(word)) return false;
    day = word;
    return true;
}

bool parse_place(std::string_view word, BestPlace& best) {
    best = {};
    if (word == NO_TIME) return true;
    bool digits = word.size() <= 2 && !word.empty() && word[0] != '0' &&
                  word.find_first_not_of("0123456789") == word.npos;
    if (!digits) return false;
    best.place = std::stoi(std::string(word));
    return valid_place(best.place);
}

std::string time_text(const BestTime& best) {
    if (best.none || !valid_time(best.seconds)) return NO_TIME; // a file that always loads
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, best.seconds);
    return ec == std::errc() ? std::string(text, end) : NO_TIME;
}

bool parse_time(std::string_view word, BestTime& best) {
    if (word == NO_TIME) {
        best = {};
        return true;
    }
    double seconds  = 0;
    const char* end = word.data() + word.size();
    auto [stop, ec] = std::from_chars(word.data(), end, seconds);
    if (ec != std::errc() || stop != end || !valid_time(seconds)) return false;
    best = {false, seconds};
    return true;
}

// the words of `line` between single spaces; -1 for more than DAYS_WORDS or an empty word
int split_words(std::string_view line, std::string_view (&words)[DAYS_WORDS]) {
    int n = 0;
    for (size_t start = 0;;) {
        size_t space          = line.find(' ', start);
        std::string_view word = line.substr(start, space == line.npos ? line.npos : space - start);
        if (word.empty() || n == DAYS_WORDS) return -1;
        words[n++] = word;
        if (space == line.npos) return n;
        start = space + 1;
    }
}

// "kind K race T lap T" for kind `kind` (0 to 5), and perhaps "place P days D D D" after it
bool parse_kind(std::string_view line, int kind, KindBests& bests) {
    std::string_view w[DAYS_WORDS];
    int n = split_words(line, w);
    bests = {};
    if (n != KIND_WORDS && n != DAYS_WORDS) return false;
    bool times = w[0] == "kind" && w[1] == std::to_string(kind_number(kind)) && w[2] == "race" &&
                 parse_time(w[3], bests.race) && w[4] == "lap" && parse_time(w[5], bests.lap);
    if (!times || n == KIND_WORDS) return times;
    return w[6] == "place" && parse_place(w[7], bests.place) && w[8] == "days" &&
           parse_day(w[9], bests.race.none, bests.race.day) &&
           parse_day(w[10], bests.lap.none, bests.lap.day) &&
           parse_day(w[11], bests.place.place == 0, bests.place.day);
}

// " place P days D D D", or nothing when the kind has no place and no day
std::string place_and_days(const KindBests& b) {
    std::string days[3] = {day_text(b.race.none || time_text(b.race) == NO_TIME, b.race.day),
                           day_text(b.lap.none || time_text(b.lap) == NO_TIME, b.lap.day),
                           day_text(!valid_place(b.place.place), b.place.day)};
    bool place          = valid_place(b.place.place);
    if (!place && days[0] == NO_TIME && days[1] == NO_TIME) return "";
    return std::string(" place ") + (place ? std::to_string(b.place.place) : NO_TIME) + " days " +
           days[0] + " " + days[1] + " " + days[2];
}

bool parse_ghost(std::string_view line, bool& ghost) {
    ghost = line == "ghost on";
    return ghost || line == "ghost off";
}

// what a first line that is not this version's says of the file
std::string version_why(std::string_view line) {
    if (line.substr(0, std::strlen(VERSION_HEAD)) != VERSION_HEAD) return "not a records file";
    std::string_view version = line.substr(std::strlen(VERSION_HEAD));
    bool number = !version.empty() && version.find_first_not_of("0123456789") == version.npos;
    return number ? "made by another version of the game (" + std::string(version) + ")"
                  : "an unknown version";
}

bool refuse(std::string& why, int line, const std::string& what) {
    why = "line " + std::to_string(line) + ": " + what;
    return false;
}

} // namespace

std::string records_dir() { return user_folder("XDG_DATA_HOME", ".local/share"); }

std::string records_path() {
    std::string dir = records_dir();
    return dir.empty() ? dir : dir + "/" + FILE_NAME;
}

NewBests update_records(Records& records, int kind, double race_time, const double lap_times[LAPS],
                        int place, const Day& day) {
    NewBests news;
    if (kind < 0 || kind >= CAR_KINDS) return news;
    KindBests& bests = records.kinds[kind];
    news.race        = improve(bests.race, race_time, day);
    for (int lap = 0; lap < LAPS; lap++)
        news.lap = improve(bests.lap, lap_times[lap], day) || news.lap;
    news.place = improve(bests.place, place, day);
    return news;
}

Day day_at(std::time_t when) {
    std::tm local;
    char text[16];
    if (!local_time(when, local) || !std::strftime(text, sizeof text, "%Y-%m-%d", &local))
        return Day();
    return text;
}

Day today() { return day_at(std::time(nullptr)); }

std::string records_text(const Records& records) {
    std::string text = std::string(VERSION_LINE) + "\n";
    for (int kind = 0; kind < CAR_KINDS; kind++) {
        const KindBests& bests = records.kinds[kind];
        text += "kind " + std::to_string(kind_number(kind)) + " race " + time_text(bests.race) +
                " lap " + time_text(bests.lap) + place_and_days(bests) + "\n";
    }
    return text + "ghost " + (records.ghost ? "on" : "off") + "\n";
}

bool parse_records(const std::string& text, Records& records, std::string& why) {
    Records read;
    std::string_view rest = text;
    int line = 0, taken = 0; // the lines read, as an editor counts them, and those not blank
    while (!rest.empty()) {
        line++;
        size_t end             = rest.find('\n');
        std::string_view words = rest.substr(0, end);
        rest.remove_prefix(end == rest.npos ? rest.size() : end + 1);
        size_t last = words.find_last_not_of(LINE_END);
        if (last == words.npos) continue; // a blank line
        words  = words.substr(0, last + 1);
        int at = ++taken, kind = at - 2; // the file's line `at` of LINES
        if (at > LINES) return refuse(why, line, "more after the last line");
        if (end == std::string_view::npos) return refuse(why, line, "cut short");
        if (at == 1 && words != VERSION_LINE) return refuse(why, line, version_why(words));
        if (at > 1 && at < LINES && !parse_kind(words, kind, read.kinds[kind]))
            return refuse(why, line, "not the times of car " + std::to_string(kind_number(kind)));
        if (at == LINES && !parse_ghost(words, read.ghost))
            return refuse(why, line, "not the ghost setting");
    }
    if (taken < LINES) return refuse(why, line + 1, "missing");
    records = read;
    return true;
}

void load_records(Records& records, std::string& message) {
    records = Records{};
    message.clear();
    std::string path = records_path();
    if (path.empty() || nothing_at(path)) return; // nothing kept yet
    std::string bytes, error, why;
    if (!read_small_file(path, RECORDS_MAX_BYTES, bytes, error))
        message = "cannot read the records: " + error;
    else if (!parse_records(bytes, records, why))
        message = "the records are damaged: " + path + ": " + why;
    else
        return;
    message += "; " + set_aside(path) + ", and the records start empty";
}

bool save_records(const Records& records, std::string& message) {
    message.clear();
    std::string dir = records_dir(), error = "neither XDG_DATA_HOME nor HOME is set";
    if (!dir.empty() && make_folders(dir, error) &&
        write_file_safely(records_path(), records_text(records), error))
        return true;
    if (!told_failure)
        message = "cannot keep the records" + (dir.empty() ? "" : " in " + dir) + ": " + error +
                  "; playing on without saving them";
    told_failure = true;
    return false;
}

void forget_told_failures() { told_failure = false; }

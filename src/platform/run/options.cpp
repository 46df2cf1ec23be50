// The command line: getopt_long with messages of our own, one line each, said through say.h.

#include "platform/run/options.h"

#include <cstdlib>
#include <cstring>
#include <getopt.h>
#include <initializer_list>
#include <string>
#include <vector>

#include "kept/own_keys.h"
#include "kept/records.h"
#include "system/say.h"

namespace {

enum LongOnly {
    OPT_WINDOW = 256,
    OPT_WIDE,
    OPT_NARROW,
    OPT_SHARP,
    OPT_CLASSIC,
    OPT_DATA,
    OPT_REPLAY,
    OPT_GHOST
};

constexpr option LONG_OPTIONS[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"fullscreen", no_argument, nullptr, 'f'},
    {"window", no_argument, nullptr, OPT_WINDOW},
    {"wide", no_argument, nullptr, OPT_WIDE},
    {"narrow", no_argument, nullptr, OPT_NARROW},
    {"sharp", no_argument, nullptr, OPT_SHARP},
    {"classic", no_argument, nullptr, OPT_CLASSIC},
    {"mute", no_argument, nullptr, 'm'},
    {"data", required_argument, nullptr, OPT_DATA},
    {"replay", required_argument, nullptr, OPT_REPLAY},
    {"ghost", required_argument, nullptr, OPT_GHOST},
    {nullptr, 0, nullptr, 0},
};

// a leading colon: a missing folder is told apart from an unknown option
constexpr char SHORT_OPTIONS[] = ":hVfm";

constexpr char USAGE_HEAD[] =
    "Usage: tolvo-racer [OPTION]...\n"
    "Race along the coast against 29 rivals: three laps against the clock, six kinds of car.\n"
    "\n"
    "Options:\n"
    "  -f, --fullscreen  start in full screen, whatever the settings say\n"
    "      --window      start in the window, whatever the settings say\n"
    "      --wide        the wide view: the picture as wide as the screen's shape (the\n"
    "                    default)\n"
    "      --narrow      the picture as designed, 4:3, with black bars on a wide screen\n"
    "      --sharp       draw the picture at the screen's own pixels (the default)\n"
    "      --classic     draw the picture at 800 by 600 and scale it up\n"
    "  -m, --mute        play without sound: no music, no engines, no crash\n"
    "      --data DIR    take the game's files (font/, image_pr/, sound_pr/) from DIR;\n"
    "                    without it they are looked for in the working folder, then beside\n"
    "                    the game\n"
    "      --replay FILE play back a kept race (last.replay, best-1.replay, ... in\n";
// ...the folder the races are kept in, on a line of its own, then
constexpr char USAGE_TAIL[] =
    "), then go on to the title\n"
    "      --ghost FILE  race against the car of a kept race (a friend's best-1.replay,\n"
    "                    ...), whatever kind either of you drives\n"
    "  -h, --help        show this help and end\n"
    "  -V, --version     show the version and end\n"
    "\n"
    "Controls:\n";
// the help's entries' words begin this far in
constexpr char ENTRY_INDENT[] = "                    ";

// the folder the races are kept in, as this run finds it, the home folder written ~
std::string races_folder() {
    std::string dir  = records_dir();
    const char* home = std::getenv("HOME");
    size_t length    = home ? std::strlen(home) : 0;
    if (dir.empty()) return "~/.local/share/tolvo-racer";
    if (length > 0 && dir.compare(0, length, home) == 0 && dir[length] == '/')
        return dir.replace(0, length, "~");
    return dir;
}

// the help's lines are at most this wide, an entry's words after its name this far in
constexpr size_t HELP_WIDTH = 85, HELP_INDENT = 16;

// `words` as the help's entry `name`, a space between each two: wrapped to the help's width
// between words, lines after the first indented as the first's words (a word is never split, so
// a key's name stands whole)
std::string help_entry(const std::string& name, const std::vector<std::string>& words) {
    std::string text  = "  " + name + std::string(HELP_INDENT - 2 - name.size(), ' ');
    size_t line_start = 0;
    bool first        = true;
    for (const std::string& word : words) {
        if (!first && text.size() - line_start + 1 + word.size() > HELP_WIDTH) {
            line_start = text.size() + 1;
            text += "\n" + std::string(HELP_INDENT, ' ');
        } else if (!first) {
            text += ' ';
        }
        text += word;
        first = false;
    }
    return text + "\n";
}

// the words of the binding `k`'s key in the help, joined by `joined` ("or", "and") to those of
// `also`'s when it is there: "F2 or Escape"; then what they do, split at its spaces
std::vector<std::string> does(OwnKeyName k, const char* joined = nullptr,
                              OwnKeyName also = OWN_KEYS) {
    std::vector<std::string> words = {own_key_text(k)};
    if (joined) words.insert(words.end(), {joined, own_key_text(also)});
    std::string what = OWN_KEY[k].does;
    for (size_t at = 0, end; at < what.size(); at = end + 1) {
        end = std::min(what.find(' ', at), what.size());
        words.push_back(what.substr(at, end - at));
    }
    return words;
}

// `words` with `last` put to the end of its last word ("watches the best race" and ",")
std::vector<std::string> ending(std::vector<std::string> words, const char* last) {
    words.back() += last;
    return words;
}

// `parts` one after another
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> words;
    for (const auto& part : parts)
        words.insert(words.end(), part.begin(), part.end());
    return words;
}

// The controls: the rules' own keys (A, S, the digits and Return, game/keys.h) in words, the
// game's own from their bindings, and the race's on the keys the player chose in `settings`.
std::string controls(const Settings& settings) {
    auto name = [&settings](RaceControl c) {
        return std::string(SDL_GetKeyName(settings.keys[c]));
    };
    std::vector<std::string> records = does(RECORDS_UP_KEY, "and", RECORDS_DOWN_KEY);
    records.front().insert(0, "(");
    std::vector<std::string> car = does(CAR_BEFORE_KEY, "and", CAR_AFTER_KEY);
    car[2] += ","; // "Left and Right, choose the kind of car"
    return help_entry("title screen",
                      joined({{"A", "starts", "a", "race,", "S", "opens", "car", "select,"},
                              ending(does(OPEN_SETTINGS_KEY), ","),
                              does(OPEN_RECORDS_KEY),
                              ending(records, ","),
                              ending(does(RECORDS_WATCH_KEY, "or", RECORDS_KEYPAD_WATCH_KEY), ","),
                              ending(does(RECORDS_LEAVE_KEY), ")")})) +
           help_entry("car select",
                      joined({{"1", "to", "6,", "or"},
                              car,
                              {"(the", "sixth,", "the", "jet", "craft,", "has", "no", "box);",
                               "Return", "goes", "back", "to", "the", "title"}})) +
           help_entry("race",
                      {name(STEER_LEFT), "and", name(STEER_RIGHT), "steer,", name(ACCELERATE),
                       "accelerates,", name(BRAKE), "brakes,", name(PAUSE), "pauses and goes on"}) +
           help_entry("paused", does(GIVE_UP_KEY)) + help_entry("ghost", does(GHOST_KEY)) +
           help_entry("anywhere", joined({ending(does(FULL_SCREEN_KEY), ","),
                                          ending(does(WINDOW_KEY, "or", WINDOW_ESCAPE_KEY), ","),
                                          ending(does(QUIT_KEY), ";"),
                                          {"closing", "the", "window", "quits"}}));
}

int usage_error(FILE* err, const char* what, const std::string& arg) {
    say_to(err, std::string(what) + " '" + arg + "' (try 'tolvo-racer --help')");
    return 2;
}

// Where the first letter the game does not know stands in `group` ("-fé": at 2), if `group` is a
// group of letters and that letter begins with the byte `b`; 0 otherwise.
size_t unknown_at(const char* group, unsigned char b) {
    if (group[0] != '-' || group[1] == '-') return 0;
    size_t at = 1;
    while (group[at] && std::strchr(SHORT_OPTIONS + 1, group[at]))
        at++;
    return static_cast<unsigned char>(group[at]) == b ? at : 0;
}

// A letter outside ASCII, as the player wrote it: getopt_long reports only its first byte. The
// group it stands in is the one getopt_long is in (its further bytes remain), or, for a byte that
// ended its group, the one it has just passed.
std::string wide_letter(int argc, char** argv, unsigned char b) {
    size_t at         = optind < argc ? unknown_at(argv[optind], b) : 0;
    const char* group = argv[optind];
    if (at == 0 || !group[at + 1]) {
        group = argv[optind - 1];
        at    = unknown_at(group, b);
        if (at == 0) return std::string("-") + char(b);
    }
    size_t end = at + 1; // the bytes that go on the character (10xxxxxx), three at most
    while (b >= 0xc0 && end < at + 4 && (static_cast<unsigned char>(group[end]) & 0xc0) == 0x80)
        end++;
    std::string name = "-";
    return name.append(group + at, end - at);
}

// The option getopt_long stopped at, as the player wrote it. A letter it does not know is named
// by itself, wherever its group stands (getopt_long has not passed the group while letters of it
// remain); any other mistake is a long option, which getopt_long has just passed.
std::string offending(int argc, char** argv, int letter) {
    if (letter == 0 || letter >= 256) return argv[optind - 1];
    unsigned char b = static_cast<unsigned char>(letter); // getopt gives a byte over 127 signed
    if (b >= 0x80) return wide_letter(argc, argv, b);
    if (!std::strchr(SHORT_OPTIONS + 1, b)) return std::string("-") + char(b);
    return argv[optind - 1];
}

// a value that is there but empty, as `--data ''` or `--replay=`, names nothing
int empty_value(FILE* err, const char* option, const char* what) {
    std::string needs = std::string("this option needs ") + what + ", not an empty name:";
    return usage_error(err, needs.c_str(), option);
}

} // namespace

int parse_options(int argc, char** argv, Options& o, FILE* out, FILE* err,
                  const Settings& settings) {
    optind = 0; // from the start, every time (glibc starts afresh at 0)
    opterr = 0; // the messages are ours
    for (;;) {
        int c = getopt_long(argc, argv, SHORT_OPTIONS, LONG_OPTIONS, nullptr);
        if (c == -1) break;
        switch (c) {
        case 'h':
            std::fputs(USAGE_HEAD, out);
            std::fputs((ENTRY_INDENT + races_folder() + USAGE_TAIL).c_str(), out);
            std::fputs(controls(settings).c_str(), out);
            return 0;
        case 'V':
            std::fprintf(out, "tolvo-racer %s\n", TOLVO_VERSION);
            return 0;
        case 'f':
            o.full_screen = o.screen_given = true;
            break;
        case OPT_WINDOW:
            o.full_screen  = false;
            o.screen_given = true;
            break;
        case OPT_WIDE:
        case OPT_NARROW:
            o.wide       = c == OPT_WIDE;
            o.view_given = true;
            break;
        case OPT_SHARP:
        case OPT_CLASSIC:
            o.sharp         = c == OPT_SHARP;
            o.picture_given = true;
            break;
        case 'm':
            o.mute = true;
            break;
        case OPT_REPLAY:
            if (!*optarg) return empty_value(err, "--replay", "a file");
            o.replay = optarg;
            break;
        case OPT_GHOST:
            if (!*optarg) return empty_value(err, "--ghost", "a file");
            o.ghost = optarg;
            break;
        case OPT_DATA:
            if (!*optarg) return empty_value(err, "--data", "a folder");
            o.data_dir = optarg;
            break;
        case ':': // MinGW's getopt_long says so of a value given to an option that takes none too
            if (optopt != OPT_REPLAY && optopt != OPT_GHOST && optopt != OPT_DATA)
                return usage_error(err, "unknown option", offending(argc, argv, optopt));
            return usage_error(err,
                               optopt == OPT_REPLAY || optopt == OPT_GHOST
                                   ? "this option needs a file:"
                                   : "this option needs a folder:",
                               offending(argc, argv, optopt));
        default:
            return usage_error(err, "unknown option", offending(argc, argv, optopt));
        }
    }
    if (optind < argc) return usage_error(err, "unexpected argument", argv[optind]);
    return KEEP_RUNNING;
}

// The command line: getopt_long with messages of our own, one line each, said through say.h.

#include "platform/options.h"

#include <cstring>
#include <getopt.h>
#include <initializer_list>

#include "platform/say.h"

#include <string>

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
    "      --wide        the wide view: the picture as wide as the screen's shape\n"
    "      --narrow      the picture as designed, 4:3, with black bars on a wide screen\n"
    "      --sharp       draw the picture at the screen's own pixels (the default)\n"
    "      --classic     draw the picture at 800 by 600 and scale it up\n"
    "  -m, --mute        play without sound: no music, no crash\n"
    "      --data DIR    take the game's files (font/, image_pr/, sound_pr/) from DIR;\n"
    "                    without it they are looked for in the working folder, then beside\n"
    "                    the game\n"
    "      --replay FILE play back a kept race (last.replay, best-1.replay, ... in\n"
    "                    ~/.local/share/tolvo-racer), then go on to the title\n"
    "      --ghost FILE  race against the car of a kept race (a friend's best-1.replay,\n"
    "                    ...), whatever kind either of you drives\n"
    "  -h, --help        show this help and end\n"
    "  -V, --version     show the version and end\n"
    "\n"
    "Controls:\n"
    "  title screen  A starts a race, S opens car select, O opens the settings, R the\n"
    "                records (Up and Down choose, Return or Keypad Enter watches the\n"
    "                best race, Backspace leaves)\n"
    "  car select    1 to 6, or Left and Right, choose the kind of car (the sixth, the\n"
    "                jet craft, has no box); Return goes back to the title\n";
constexpr char USAGE_TAIL[] =
    "  paused        Q gives the race up\n"
    "  ghost         G shows or hides the ghost of your best race with the kind, or\n"
    "                the one given with --ghost\n"
    "  anywhere      F1 full screen, F2 or Escape the window, Ctrl+Q quits; closing the\n"
    "                window quits\n";

const SDL_Keycode* help_keys = GAME_SETTINGS.keys;

// the help's lines are at most this wide, an entry's words after its name this far in
constexpr size_t HELP_WIDTH = 85, HELP_INDENT = 16;

// `words` as the help's entry `name`, a space between each two: wrapped to the help's width
// between words, lines after the first indented as the first's words (a word is never split, so
// a key's name stands whole)
std::string help_entry(const std::string& name, std::initializer_list<std::string> words) {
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

// the race's line of the controls, on the keys the player chose
std::string race_controls() {
    auto name = [](RaceControl c) { return std::string(SDL_GetKeyName(help_keys[c])); };
    return help_entry("race",
                      {name(STEER_LEFT), "and", name(STEER_RIGHT), "steer,", name(ACCELERATE),
                       "accelerates,", name(BRAKE), "brakes,", name(PAUSE), "pauses and goes on"});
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

void name_keys_in_help(const SDL_Keycode* keys) { help_keys = keys ? keys : GAME_SETTINGS.keys; }

int parse_options(int argc, char** argv, Options& o, FILE* out, FILE* err) {
    optind = 0; // from the start, every time (glibc starts afresh at 0)
    opterr = 0; // the messages are ours
    for (;;) {
        int c = getopt_long(argc, argv, SHORT_OPTIONS, LONG_OPTIONS, nullptr);
        if (c == -1) break;
        switch (c) {
        case 'h':
            std::fputs(USAGE_HEAD, out);
            std::fputs(race_controls().c_str(), out);
            std::fputs(USAGE_TAIL, out);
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
        case ':':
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

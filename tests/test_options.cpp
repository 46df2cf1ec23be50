// The command line: each way of starting the game, what it sets, prints and ends with; --help
// naming the player's keys, the longest in full within its width.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "drained.h"
#include "longest_keys.h"
#include "platform/run/options.h"

namespace {

struct Parsed {
    int status;
    Options options;
    std::string out, err;
};

Parsed parse(std::vector<std::string> args, const Settings& settings = GAME_SETTINGS) {
    args.insert(args.begin(), "tolvo-racer");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    Parsed p;
    FILE *out = std::tmpfile(), *err = std::tmpfile();
    p.status = parse_options(int(args.size()), argv.data(), p.options, out, err, settings);
    p.out    = drained(out);
    p.err    = drained(err);
    return p;
}

struct Case {
    std::vector<std::string> args;
    int status;
    bool full_screen, mute;
    const char* data_dir;
    const char* replay = "";
    const char* ghost  = "";
};

const Case STARTS[] = {
    {{}, KEEP_RUNNING, false, false, ""},
    {{"-f"}, KEEP_RUNNING, true, false, ""},
    {{"--fullscreen"}, KEEP_RUNNING, true, false, ""},
    {{"--fullscreen", "--window"}, KEEP_RUNNING, false, false, ""}, // the last one counts
    {{"--window", "-f"}, KEEP_RUNNING, true, false, ""},
    {{"-m"}, KEEP_RUNNING, false, true, ""},
    {{"--mute", "--data", "/games/here"}, KEEP_RUNNING, false, true, "/games/here"},
    {{"--data=/x y"}, KEEP_RUNNING, false, false, "/x y"},
    {{"-fm"}, KEEP_RUNNING, true, true, ""},
    {{"--full"}, KEEP_RUNNING, true, false, ""}, // a long option's unique beginning
    {{"--replay", "last.replay", "-m"}, KEEP_RUNNING, false, true, "", "last.replay"},
    {{"--replay=/a b/best-1.replay"}, KEEP_RUNNING, false, false, "", "/a b/best-1.replay"},
    {{"--ghost", "friend/best-2.replay"},
     KEEP_RUNNING,
     false,
     false,
     "",
     "",
     "friend/best-2.replay"},
    {{"--ghost=g", "--replay", "r"}, KEEP_RUNNING, false, false, "", "r", "g"},
};

} // namespace

TEST(Options, EachWayOfStartingSetsWhatItSays) {
    for (const Case& c : STARTS) {
        Parsed p        = parse(c.args);
        std::string how = c.args.empty() ? "no options" : c.args[0];
        EXPECT_EQ(p.status, c.status) << how;
        EXPECT_EQ(p.options.full_screen, c.full_screen) << how;
        EXPECT_EQ(p.options.mute, c.mute) << how;
        EXPECT_EQ(p.options.data_dir, c.data_dir) << how;
        EXPECT_EQ(p.options.replay, c.replay) << how;
        EXPECT_EQ(p.options.ghost, c.ghost) << how;
        EXPECT_EQ(p.out + p.err, "") << how;
    }
}

// only --fullscreen and --window say how to start for this run; else the kept settings do
TEST(Options, TheScreenIsGivenOnlyByItsOwnOptions) {
    const std::pair<std::vector<std::string>, bool> CASES[] = {
        {{}, false}, {{"-m"}, false}, {{"-f"}, true}, {{"--window"}, true}, {{"-fm"}, true}};
    for (const auto& [args, given] : CASES)
        EXPECT_EQ(parse(args).options.screen_given, given) << (args.empty() ? "none" : args[0]);
}

// --sharp or --classic chooses the picture for the run over the kept settings; the last of the
// two counts; without either the settings choose (sharp as the game comes)
TEST(Options, SharpOrClassicChoosesThePictureForTheRun) {
    const struct {
        std::vector<std::string> args;
        bool sharp, given;
    } CASES[] = {
        {{}, false, false},
        {{"--classic"}, false, true},
        {{"--sharp"}, true, true},
        {{"--classic", "--sharp"}, true, true},
        {{"--sharp", "-f", "--classic"}, false, true},
        {{"--clas"}, false, true}, // a long option's unique beginning
        {{"--sha"}, true, true},
    };
    for (const auto& [args, sharp, given] : CASES) {
        Parsed p = parse(args);
        EXPECT_EQ(p.status, KEEP_RUNNING) << (args.empty() ? "none" : args[0]);
        EXPECT_EQ(p.options.sharp, sharp) << (args.empty() ? "none" : args[0]);
        EXPECT_EQ(p.options.picture_given, given) << (args.empty() ? "none" : args[0]);
    }
    Parsed help = parse({"--help"});
    for (const char* named : {"--sharp", "--classic"})
        EXPECT_NE(help.out.find(named), std::string::npos) << named;
    size_t sharp_line = help.out.find("--sharp");
    EXPECT_NE(help.out.find("(the default)", sharp_line), std::string::npos);
    EXPECT_LT(help.out.find("(the default)", sharp_line), help.out.find("--classic"));
}

TEST(Options, HelpAndVersionPrintAndEndWell) {
    for (const char* help : {"-h", "--help"}) {
        Parsed p = parse({"-f", help, "--bogus"}); // help wins over what follows
        EXPECT_EQ(p.status, 0);
        EXPECT_EQ(p.err, "");
        EXPECT_EQ(p.out.rfind("Usage: tolvo-racer [OPTION]...\n", 0), 0u) << help;
        for (const char* named :
             {"--fullscreen", "--window", "--mute", "--data DIR", "--help", "--version", "Z brakes",
              "F1 full screen", "--replay FILE", "G shows or hides the ghost", "--ghost FILE"})
            EXPECT_NE(p.out.find(named), std::string::npos) << named;
    }
    for (const char* version : {"-V", "--version"}) {
        Parsed p = parse({version});
        EXPECT_EQ(p.status, 0);
        EXPECT_EQ(p.out, std::string("tolvo-racer ") + TOLVO_VERSION + "\n");
        EXPECT_EQ(p.err, "");
    }
}

// --help names the folder this run keeps its races in, where --replay finds them
TEST(Options, HelpNamesTheFolderTheRacesAreKeptIn) {
    std::vector<std::pair<std::string, std::string>> kept_env;
    for (const char* name : {"XDG_DATA_HOME", "HOME"})
        if (const char* value = std::getenv(name)) kept_env.emplace_back(name, value);
    const struct {
        const char *home, *data_home, *folder;
    } cases[] = {
        {"/home/pat", nullptr, "~/.local/share/tolvo-racer)"},
        {"/home/pat", "/srv/games", "/srv/games/tolvo-racer)"},
        {"/home/pat", "/home/pat/kept", "~/kept/tolvo-racer)"},
        {"/home/pat", "/home/patricia", "/home/patricia/tolvo-racer)"},
        {"/home/pat", "relative/data", "~/.local/share/tolvo-racer)"},
    };
    for (const auto& c : cases) {
        setenv("HOME", c.home, 1);
        if (c.data_home)
            setenv("XDG_DATA_HOME", c.data_home, 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::string out = parse({"--help"}).out;
        size_t replay   = out.find("--replay FILE");
        EXPECT_NE(out.find(std::string(" ") + c.folder, replay), std::string::npos)
            << (c.data_home ? c.data_home : "no XDG_DATA_HOME") << "\n"
            << out.substr(replay, 200);
    }
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    for (const auto& [name, value] : kept_env)
        setenv(name.c_str(), value.c_str(), 1);
}

// --help names every control, the race's on the keys the player chose
TEST(Options, HelpNamesThePlayersKeys) {
    for (const char* named : {"P pauses", "Q gives the race up", "Ctrl+Q quits",
                              "O opens the settings", "Left and Right, choose the kind of car"})
        EXPECT_NE(parse({"--help"}).out.find(named), std::string::npos) << named;
    Settings s;
    s.keys[ACCELERATE] = SDLK_UP, s.keys[STEER_LEFT] = SDLK_j, s.keys[PAUSE] = SDLK_SPACE;
    std::string out = parse({"--help"}, s).out;
    EXPECT_NE(out.find("J and Right steer, Up accelerates, Z brakes, Space pauses"),
              std::string::npos)
        << out;
}

// the lines of `text`
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0, end; at < text.size(); at = end + 1) {
        end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
    }
    return lines;
}

// the longest key names SDL has stand whole in --help, its lines no wider than with the game's
// own keys
TEST(Options, HelpNamesLongKeysInFullWithinItsWidth) {
    size_t width = 0;
    for (const std::string& line : lines_of(parse({"--help"}).out))
        width = std::max(width, line.size());
    Settings longest = longest_named_keys();
    std::string out  = parse({"--help"}, longest).out;
    for (const std::string& line : lines_of(out))
        EXPECT_LE(line.size(), width) << line;
    for (SDL_Keycode key : longest.keys)
        EXPECT_NE(out.find(SDL_GetKeyName(key)), std::string::npos) << SDL_GetKeyName(key);
}

TEST(Options, AMistakeIsOneLineAndStatusTwo) {
    const struct {
        std::vector<std::string> args;
        const char* line;
    } mistakes[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"-fx"}, "unknown option '-x'"},
        {{"-xf"}, "unknown option '-x'"},
        {{"--help=now"}, "unknown option '--help=now'"},
        {{"--data"}, "this option needs a folder: '--data'"},
        {{"--replay"}, "this option needs a file: '--replay'"},
        {{"--ghost"}, "this option needs a file: '--ghost'"},
        {{"-f", "race"}, "unexpected argument 'race'"},
        // an unknown letter in a group is named by itself, not by the option before the group
        {{"--mute", "-xm"}, "unknown option '-x'"},
        {{"--replay=r", "-mxf"}, "unknown option '-x'"},
        {{"--window=x"}, "unknown option '--window=x'"},
        {{"-:"}, "unknown option '-:'"},
        // a letter outside ASCII is named whole, whichever of its group's places it takes
        {{"-é"}, "unknown option '-é'"},
        {{"-f", "-é"}, "unknown option '-é'"},
        {{"-méf"}, "unknown option '-é'"},
        {{"--window", "-f€"}, "unknown option '-€'"},
        {{"-\xf0\x9f\x8f\x81", "-m"}, "unknown option '-\xf0\x9f\x8f\x81'"},
        {{"-m", "-f\xc3"}, "unknown option '-\xc3'"}, // a character cut short: its one byte
        {{"-\xff"}, "unknown option '-\xff'"},
        // an empty value names no file or folder
        {{"--replay", ""}, "this option needs a file, not an empty name: '--replay'"},
        {{"--replay="}, "this option needs a file, not an empty name: '--replay'"},
        {{"--ghost", ""}, "this option needs a file, not an empty name: '--ghost'"},
        {{"--data", ""}, "this option needs a folder, not an empty name: '--data'"},
        {{"--data="}, "this option needs a folder, not an empty name: '--data'"},
        {{"--dat=", "-m"}, "this option needs a folder, not an empty name: '--data'"},
        // control characters are shown escaped, so the message stays one line
        {{"race\nday"}, "unexpected argument 'race\\nday'"},
        {{"--bogus\t\r"}, "unknown option '--bogus\\t\\r'"},
        {{"-\x1b"}, "unknown option '-\\x1b'"},
        {{"-m", "\x1b[31mred\x7f"}, "unexpected argument '\\x1b[31mred\\x7f'"},
        {{"l\xc3\xb8p"}, "unexpected argument 'l\xc3\xb8p'"}, // UTF-8 is shown as it is
    };
    for (const auto& m : mistakes) {
        Parsed p = parse(m.args);
        EXPECT_EQ(p.status, 2) << m.line;
        EXPECT_EQ(p.out, "") << m.line;
        EXPECT_EQ(p.err, std::string("tolvo-racer: ") + m.line + " (try 'tolvo-racer --help')\n");
    }
}

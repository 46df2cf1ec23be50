// The kept settings: what is saved loads back as it was, any key by its name; the folder follows
// XDG_CONFIG_HOME and HOME; a damaged file is set aside with one line, never over one set aside
// before, and the game starts with its own settings; a newer version's file, or one naming
// settings, controls or keys the game does not know, is read for what it knows; a key line with
// no key, a name that is not UTF-8, or Ctrl or Alt, gives that control the game's own key, and
// no key is written without its name; race controls never share a key, whichever two; a folder
// that cannot be written says so once; a writer killed at any moment leaves the old settings or
// the new, and what killed writers left is swept up at start; two copies keep what each changed,
// one at a time; a settings file that is a symbolic link stays one; and the window's size the
// player chose reads back, a size out of bounds or not a size is damage, and none is "auto".

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "kept/key_policy.h"
#include "kept/own_keys.h"
#include "kept/settings.h"
#include "kept/settings_file.h"
#include "kept/settings_merge.h"
#include "killed_writer.h"
#include "system/safe_file.h"

namespace fs = std::filesystem;

namespace {

// Every test keeps its settings in a fresh folder of its own, never in the real home.
class SettingsKept : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tolvo-settings-XXXXXX";
        root           = mkdtemp(pattern);
        for (const char* name : {"XDG_CONFIG_HOME", "HOME"})
            if (const char* value = std::getenv(name)) kept_env.emplace_back(name, value);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        forget_told_settings_failure();
    }
    void TearDown() override {
        unsetenv("XDG_CONFIG_HOME");
        for (const auto& [name, value] : kept_env)
            setenv(name.c_str(), value.c_str(), 1);
        forget_told_settings_failure();
        fs::remove_all(root);
    }
    std::string path() const { return (root / "config" / "tolvo-racer" / "settings").string(); }
    void put(const std::string& bytes) const {
        std::string error;
        ASSERT_TRUE(make_folders(fs::path(path()).parent_path().string(), error)) << error;
        ASSERT_TRUE(write_file_safely(path(), bytes, error)) << error;
    }
    fs::path root;
    std::vector<std::pair<std::string, std::string>> kept_env;
};

// settings with every value away from the game's own
Settings sample() {
    Settings s;
    s.music = 5, s.effects = 0, s.fullscreen = true, s.ghost = false, s.rumble = false;
    s.keys[STEER_LEFT] = SDLK_j, s.keys[STEER_RIGHT] = SDLK_l, s.keys[ACCELERATE] = SDLK_UP;
    s.keys[BRAKE] = SDLK_SPACE, s.keys[PAUSE] = SDLK_KP_8;
    s.car = 5, s.sharp = false;
    s.window_w = 1000, s.window_h = 700;
    return s;
}

TEST_F(SettingsKept, WhatIsSavedLoadsBackAsItWas) {
    for (const Settings& s : {Settings{}, sample()}) {
        std::string message;
        ASSERT_TRUE(save_settings(s, message)) << message;
        Settings loaded;
        load_settings(loaded, message);
        EXPECT_EQ(message, "");
        EXPECT_TRUE(loaded == s) << settings_text(s);
    }
    // keys whose names hold spaces ("Keypad +") or are not letters
    for (SDL_Keycode key : {SDLK_LSHIFT, SDLK_KP_PLUS, SDLK_SPACE, SDLK_DOWN, SDLK_SEMICOLON}) {
        Settings s       = sample();
        s.keys[BRAKE]    = key;
        std::string text = settings_text(s), why;
        Settings read;
        ASSERT_TRUE(parse_settings(text, read, why)) << why << "\n" << text;
        EXPECT_EQ(read.keys[BRAKE], key) << SDL_GetKeyName(key);
    }
}

TEST_F(SettingsKept, TheFolderFollowsXdgConfigHomeThenHome) {
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(settings_path(), root.string() + "/config/tolvo-racer/settings");
    setenv("XDG_CONFIG_HOME", "relative/config", 1); // only an absolute path counts
    EXPECT_EQ(settings_path(), "/home/player/.config/tolvo-racer/settings");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(settings_path(), "/home/player/.config/tolvo-racer/settings");
    unsetenv("HOME");
    EXPECT_EQ(settings_path(), "");
}

TEST_F(SettingsKept, ADamagedFileIsSetAsideAndTheGameStartsWithItsOwn) {
    const std::string good = settings_text(sample());
    auto with              = [&](const std::string& line) { return good + line + "\n"; };
    const std::pair<const char*, std::string> CASES[] = {
        {"empty", ""},
        {"garbage", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR garbage"},
        {"the records", "tolvo-racer records 1\nghost on\n"},
        {"an unknown version", "tolvo-racer settings one\nmusic 5\n"},
        {"no version line", good.substr(good.find('\n') + 1)},
        {"a volume above 10", with("music 11")},
        {"a volume below 0", with("effects -1")},
        {"junk after a volume", with("music 5x")},
        {"no volume", with("music")},
        {"neither on nor off", with("ghost yes")},
        {"neither sharp nor classic", with("picture crisp")},
        {"no picture", with("picture")},
        {"a car below 1", with("car 0")},
        {"a car above 6", with("car 7")},
        {"a window of one side", with("window 1200")},
        {"a window of no size", with("window 0x0")},
        {"a window narrower than 400", with("window 399x300")},
        {"a window lower than 300", with("window 400x299")},
        {"a window wider than 16384", with("window 16385x900")},
        {"a window of three sides", with("window 1200x900x2")},
        {"a window of letters", with("window axb")},
        {"a window of a negative width", with("window -800x600")},
        {"a window spaced out", with("window 1200 x 900")},
        {"no window", with("window")},
        {"a NUL in a line", with(std::string("music 5\0", 8))},
        {"cut short", good + "music 5"},
        {"too large", good + std::string(SETTINGS_MAX_BYTES, '\n')},
    };
    for (const auto& [what, bytes] : CASES) {
        SCOPED_TRACE(what);
        put(bytes);
        Settings loaded = sample();
        std::string message;
        load_settings(loaded, message);
        EXPECT_TRUE(loaded == Settings{});
        EXPECT_NE(message.find("settings"), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        EXPECT_FALSE(fs::exists(path()));
        EXPECT_TRUE(fs::exists(path() + ".bad"));
        for (const fs::directory_entry& e : fs::directory_iterator(fs::path(path()).parent_path()))
            if (e.path().filename().string().rfind("settings.bad", 0) == 0) fs::remove(e.path());
    }
}

// A second damaged file never takes the place of the first one set aside: each is kept, under
// the next free name, until there are no more names, and the player is told which.
TEST_F(SettingsKept, ADamagedFileSetAsideKeepsTheOnesBefore) {
    auto damaged = [](int n) { return "damaged " + std::to_string(n) + "\n"; };
    auto bad     = [this](int n) { // settings.bad, settings.bad.2, ...
        return n == 1 ? path() + ".bad" : path() + ".bad." + std::to_string(n);
    };
    for (int n = 1; n <= 10; n++) {
        put(damaged(n));
        Settings loaded;
        std::string message;
        EXPECT_FALSE(load_settings(loaded, message));
        if (n <= 9)
            EXPECT_NE(message.find("it is now " + bad(n) + ","), std::string::npos) << message;
        else
            EXPECT_NE(message.find("could not be moved aside"), std::string::npos) << message;
    }
    std::string bytes, error;
    for (int n = 1; n <= 9; n++) {
        ASSERT_TRUE(read_small_file(bad(n), 100, bytes, error)) << error;
        EXPECT_EQ(bytes, damaged(n));
    }
    ASSERT_TRUE(read_small_file(path(), 100, bytes, error)) << "none free: left where it is";
    EXPECT_EQ(bytes, damaged(10));
}

TEST_F(SettingsKept, WhatTheGameDoesNotKnowIsPassedOver) {
    const std::string text = "tolvo-racer settings 7\n"
                             "\n"
                             "music 3  \r\n"
                             "mirrors on\n"          // a setting of a newer version
                             "key boost X\n"         // a control the game does not have
                             "key left Hyperdrive\n" // a key it does not know
                             "key right Escape\n"    // a key no control may take
                             "key brake Left Shift\n"
                             "car 4\n";
    Settings read, want;
    want.music = 3, want.keys[BRAKE] = SDLK_LSHIFT, want.car = 3;
    std::string why;
    ASSERT_TRUE(parse_settings(text, read, why)) << why;
    EXPECT_TRUE(read == want) << settings_text(read);
}

// The picture line: sharp or classic as written; a file an older copy wrote, without the line,
// reads as the game comes, sharp.
TEST_F(SettingsKept, ThePictureIsSharpUnlessTheFileSaysClassic) {
    const std::pair<const char*, bool> CASES[] = {
        {"picture classic\n", false},
        {"picture sharp\n", true},
        {"", true},
        {"picture classic\npicture sharp\n", true}, // the last line counts, as for the others
    };
    for (const auto& [lines, sharp] : CASES) {
        Settings read;
        read.sharp = !sharp;
        std::string why;
        ASSERT_TRUE(
            parse_settings(std::string("tolvo-racer settings 1\nmusic 4\n") + lines, read, why))
            << why;
        EXPECT_EQ(read.sharp, sharp) << lines;
        EXPECT_EQ(read.music, 4) << lines;
    }
    Settings classic;
    classic.sharp = false;
    EXPECT_FALSE(classic == Settings{});
    EXPECT_NE(settings_text(classic).find("\npicture classic\n"), std::string::npos);
    EXPECT_NE(settings_text(Settings{}).find("\npicture sharp\n"), std::string::npos);
}

// A key line whose key cannot be read as a key SDL names: no name at all (what older copies wrote
// for a key SDL does not name, such as Henkan), bytes that are not UTF-8 (an overlong 'A' read
// as another key than 'A', so that the next start found two controls sharing it), or Ctrl or Alt
// (which never pause nor steer): that control has the game's own key, the others keep theirs,
// and what is read writes back and reads back the same.
TEST_F(SettingsKept, AKeyLineWithoutAKeyTheGameCanTakeGivesThatControlItsOwn) {
    const std::pair<const char*, std::string> CASES[] = {
        {"no name", ""},
        {"an overlong A", "\xc1\x81"},
        {"an overlong A in three bytes", "\xe0\x81\x81"},
        {"an overlong e acute", "\xe0\x83\xa9"},
        {"a surrogate", "\xed\xa0\x80"},
        {"past U+10FFFF", "\xf4\x90\x80\x80"},
        {"a lone continuation byte", "\x80"},
        {"a character cut short", "\xc3"},
        {"Left Ctrl", "Left Ctrl"},
        {"Right Ctrl", "Right Ctrl"},
        {"Left Alt", "Left Alt"},
        {"Right Alt", "Right Alt"},
    };
    for (int c = 0; c < RACE_CONTROLS; c++)
        for (const auto& [what, name] : CASES) {
            SCOPED_TRACE(std::string(CONTROL_KEYS[c].name) + ": " + what);
            Settings mine    = sample();
            std::string text = settings_text(mine),
                        line = "key " + std::string(CONTROL_KEYS[c].name) + " ";
            size_t at        = text.find(line) + line.size();
            text.replace(at, text.find('\n', at) - at, name + " ");
            put(text);
            Settings loaded, again;
            std::string message, why;
            ASSERT_TRUE(load_settings(loaded, message)) << message;
            EXPECT_EQ(message, "");
            Settings want = mine;
            want.keys[c]  = CONTROL_KEYS[c].key;
            EXPECT_TRUE(loaded == want) << settings_text(loaded);
            ASSERT_TRUE(parse_settings(settings_text(loaded), again, why)) << why;
            EXPECT_TRUE(again == loaded) << settings_text(again);
        }
    EXPECT_FALSE(fs::exists(path() + ".bad"));
}

// A key SDL cannot name is never written as a key line without a name: the file holds the
// game's own key for that control, and reads back whole.
TEST_F(SettingsKept, NoKeyIsWrittenWithoutItsName) {
    const SDL_Keycode henkan = SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_INTERNATIONAL4);
    ASSERT_STREQ(SDL_GetKeyName(henkan), "") << "a key SDL names: the test needs another";
    for (int c = 0; c < RACE_CONTROLS; c++) {
        SCOPED_TRACE(CONTROL_KEYS[c].name);
        Settings s       = sample(), read;
        s.keys[c]        = henkan;
        std::string text = settings_text(s), why;
        EXPECT_EQ(text.find(" \n"), std::string::npos) << text;
        ASSERT_TRUE(parse_settings(text, read, why)) << why << "\n" << text;
        Settings want = sample();
        want.keys[c]  = CONTROL_KEYS[c].key;
        EXPECT_TRUE(read == want) << text;
    }
}

// Whichever two controls a file gives one key, the pause key among them, each of the two has the
// game's own key when read, be it the other's own key or a third.
TEST_F(SettingsKept, RaceControlsNeverShareAKeyWhicheverTwo) {
    for (int a = 0; a < RACE_CONTROLS; a++)
        for (int b = 0; b < RACE_CONTROLS; b++) {
            if (a == b) continue;
            SCOPED_TRACE(std::string(CONTROL_KEYS[a].name) + " and " + CONTROL_KEYS[b].name);
            const std::string give_a = "key " + std::string(CONTROL_KEYS[a].name) + " ";
            const std::string give_b = "key " + std::string(CONTROL_KEYS[b].name) + " ";
            for (const std::string& lines :
                 {give_a + SDL_GetKeyName(CONTROL_KEYS[b].key) + "\n", // the other's own key
                  give_a + "K\n" + give_b + "K\n"}) {                  // a third
                Settings read;
                std::string why;
                ASSERT_TRUE(parse_settings("tolvo-racer settings 1\n" + lines, read, why)) << why;
                EXPECT_EQ(read.keys[a], CONTROL_KEYS[a].key) << lines;
                EXPECT_EQ(read.keys[b], CONTROL_KEYS[b].key) << lines;
            }
        }
}

TEST_F(SettingsKept, RaceControlsNeverShareAKey) {
    const std::string text = "tolvo-racer settings 1\n"
                             "music 4\n"
                             "key left A\n" // accelerate's own key, which it keeps
                             "key brake Up\n";
    Settings read, want;
    want.music = 4; // every key the game's own
    std::string why;
    ASSERT_TRUE(parse_settings(text, read, why)) << why;
    EXPECT_TRUE(read == want) << settings_text(read);
    for (const OwnKey& b : OWN_KEY) {
        if (!b.shared) {
            EXPECT_FALSE(may_take(b.key)) << SDL_GetKeyName(b.key);
        }
    }
    EXPECT_TRUE(may_take(SDLK_UP));
}

// What writers killed mid-save left beside the settings goes at start; a running writer's stays.
TEST_F(SettingsKept, StartUpSweepsUpWhatKilledWritersLeft) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    put(settings_text(sample()));
    const std::string dead  = path() + ".tmp." + std::to_string(child) + ".0";
    const std::string alive = path() + ".tmp." + std::to_string(getpid()) + ".0";
    for (const std::string& name : {dead, alive})
        std::fclose(std::fopen(name.c_str(), "w"));
    Settings loaded;
    std::string message;
    EXPECT_TRUE(load_settings(loaded, message)) << message;
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(alive));
}

TEST_F(SettingsKept, AFolderThatCannotBeWrittenSaysSoOnce) {
    std::string file = (root / "a-file").string(); // a folder inside a file cannot be made
    ASSERT_EQ(close(open(file.c_str(), O_CREAT | O_WRONLY, 0644)), 0);
    setenv("XDG_CONFIG_HOME", (file + "/config").c_str(), 1);
    std::string message;
    EXPECT_FALSE(save_settings(sample(), message));
    EXPECT_NE(message.find(file), std::string::npos) << message;
    EXPECT_FALSE(save_settings(sample(), message));
    EXPECT_EQ(message, "") << "said again";
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    EXPECT_TRUE(save_settings(sample(), message)) << message;
}

// a writer killed at any moment leaves the old settings or the new, never a damaged or missing
// file (killed_writer.h)
TEST_F(SettingsKept, AWriterKilledAtAnyMomentLeavesTheOldSettingsOrTheNew) {
    char pattern[]        = "/dev/shm/tolvo-settings-XXXXXX"; // the rename is tested, not the disk
    std::string in_memory = mkdtemp(pattern) ? pattern : "";
    if (!in_memory.empty()) setenv("XDG_CONFIG_HOME", in_memory.c_str(), 1);
    const Settings contents[2] = {Settings{}, sample()};
    std::string message;
    ASSERT_TRUE(save_settings(contents[0], message)) << message;
    auto save = [&](bool second) {
        bool saved = save_settings(contents[second], message);
        EXPECT_EQ(message, "");
        return saved;
    };
    auto kept = [&] {
        Settings loaded;
        std::string said;
        bool there = load_settings(loaded, said);
        EXPECT_EQ(said, "");
        return !there || !said.empty() ? -1
               : loaded == contents[0] ? 0
               : loaded == contents[1] ? 1
                                       : -1;
    };
    KillRounds k;
    kill_writer_rounds(save, kept, k);
    EXPECT_FALSE(fs::exists(settings_path() + ".bad"));
    if (!in_memory.empty()) fs::remove_all(in_memory);
}

// Two copies of the game read one settings file; then each changes something and keeps it. What
// either changed is there, the other's changes kept, however often either saves after.
TEST_F(SettingsKept, TwoCopiesKeepWhatEachChanged) {
    put(settings_text(Settings{}));
    Settings mine;
    std::string message;
    ASSERT_TRUE(load_settings(mine, message)) << message;
    pid_t other = fork(); // the other copy, started with the same file: new keys and less music
    ASSERT_GE(other, 0);
    if (other == 0) {
        Settings theirs;
        std::string said;
        load_settings(theirs, said);
        theirs.keys[STEER_LEFT] = SDLK_j, theirs.keys[PAUSE] = SDLK_SPACE, theirs.music = 3;
        _exit(save_settings(theirs, said) ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(other, &status, 0), other);
    ASSERT_EQ(status, 0);
    mine.car = 4; // this copy: a car chosen, then the effects turned down and the picture classic
    ASSERT_TRUE(save_settings(mine, message)) << message;
    mine.effects = 2, mine.sharp = false;
    ASSERT_TRUE(save_settings(mine, message)) << message;
    Settings kept, want;
    ASSERT_TRUE(peek_settings(kept));
    want.keys[STEER_LEFT] = SDLK_j, want.keys[PAUSE] = SDLK_SPACE, want.music = 3;
    want.car = 4, want.effects = 2, want.sharp = false;
    EXPECT_TRUE(kept == want) << settings_text(kept);
}

// While another copy holds the settings' lock a save in play is put off, not waited for, and
// made at the next chance; at the close it is made all the same.
TEST_F(SettingsKept, ASaveWhileAnotherCopyHoldsTheLockIsPutOff) {
    put(settings_text(Settings{}));
    Settings mine, kept;
    std::string message;
    ASSERT_TRUE(load_settings(mine, message));
    int held =
        open((fs::path(path()).parent_path() / "settings.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    mine.music = 1;
    EXPECT_FALSE(save_settings(mine, message));
    EXPECT_EQ(message, "");
    EXPECT_TRUE(settings_put_off());
    ASSERT_TRUE(peek_settings(kept));
    EXPECT_EQ(kept.music, VOLUME_STEPS) << "written under another copy's lock";
    EXPECT_TRUE(save_settings(mine, message, true)) << "closing: " << message;
    ASSERT_TRUE(peek_settings(kept));
    EXPECT_EQ(kept.music, 1);
    close(held);
    mine.music = 2;
    EXPECT_TRUE(save_settings(mine, message)) << message;
    EXPECT_FALSE(settings_put_off());
    ASSERT_TRUE(peek_settings(kept));
    EXPECT_EQ(kept.music, 2);
}

// A settings file that is a symbolic link (absolute, relative, to another link, to a file not
// there yet) stays a link: the save replaces the file it leads to, and leaves no temporary file.
TEST_F(SettingsKept, ASettingsFileThatIsALinkStaysOne) {
    const fs::path folder = fs::path(path()).parent_path(), elsewhere = root / "dotfiles";
    const std::pair<const char*, std::vector<std::pair<fs::path, fs::path>>> CASES[] = {
        // what is linked, each link and where it leads, the settings' own last
        {"absolute", {{path(), elsewhere / "settings"}}},
        {"relative", {{path(), "../../dotfiles/settings"}}},
        {"to a link", {{elsewhere / "link", "settings"}, {path(), elsewhere / "link"}}},
    };
    for (bool there : {true, false})
        for (const auto& [what, links] : CASES) {
            SCOPED_TRACE(std::string(what) + (there ? "" : ", to no file yet"));
            fs::remove_all(folder);
            fs::remove_all(elsewhere);
            fs::create_directories(folder);
            fs::create_directories(elsewhere);
            if (there) std::fclose(std::fopen((elsewhere / "settings").c_str(), "w"));
            for (const auto& [link, to] : links)
                fs::create_symlink(to, link);
            std::string message;
            ASSERT_TRUE(save_settings(sample(), message)) << message;
            EXPECT_TRUE(fs::is_symlink(path()));
            std::string bytes, error;
            ASSERT_TRUE(read_small_file((elsewhere / "settings").string(), 1000, bytes, error))
                << error;
            EXPECT_EQ(bytes, settings_text(sample()));
            for (const fs::path& dir : {folder, elsewhere})
                for (const fs::directory_entry& e : fs::directory_iterator(dir))
                    EXPECT_EQ(e.path().filename().string().find(".tmp."), std::string::npos)
                        << e.path();
        }
}

} // namespace

namespace {

// The window's size reads back, at its bounds too; a size the game holds out of them is written
// as the nearest one the file keeps; none is "auto", and a file of a copy that kept no window
// has none.
TEST_F(SettingsKept, TheWindowsSizeReadsBackWithinItsBounds) {
    struct {
        int w, h;           // as the game holds it
        const char* line;   // as written
        int read_w, read_h; // as read back
    } cases[] = {
        {1000, 700, "window 1000x700", 1000, 700},
        {400, 300, "window 400x300", 400, 300},
        {16384, 16384, "window 16384x16384", 16384, 16384},
        {100, 20000, "window 400x16384", 400, 16384},
        {0, 0, "window auto", 0, 0},
    };
    for (auto c : cases) {
        Settings s = sample(), read;
        s.window_w = c.w, s.window_h = c.h;
        std::string text = settings_text(s), why;
        EXPECT_NE(text.find(std::string("\n") + c.line + "\n"), std::string::npos) << text;
        ASSERT_TRUE(parse_settings(text, read, why)) << why;
        EXPECT_EQ(read.window_w, c.read_w) << c.line;
        EXPECT_EQ(read.window_h, c.read_h) << c.line;
    }
    std::string older = "tolvo-racer settings 1\nmusic 4\n", why;
    Settings read     = sample();
    ASSERT_TRUE(parse_settings(older, read, why)) << why;
    EXPECT_EQ(read.window_w, 0);
    EXPECT_EQ(read.window_h, 0);
}

// One copy's window resized while another copy changed the music: both are kept, and the size
// as one (never one copy's width with the other's height).
TEST_F(SettingsKept, TwoCopiesKeepTheirWindowAndTheirOtherSettings) {
    Settings first;
    first.window_w = 1200, first.window_h = 900;
    put(settings_text(first));
    Settings mine;
    std::string message;
    ASSERT_TRUE(load_settings(mine, message)) << message;
    pid_t other = fork(); // the other copy: its window 1500x700, then its music
    ASSERT_GE(other, 0);
    if (other == 0) {
        Settings theirs;
        std::string said;
        load_settings(theirs, said);
        theirs.window_w = 1500, theirs.window_h = 700;
        bool saved   = save_settings(theirs, said);
        theirs.music = 2;
        _exit(saved && save_settings(theirs, said) ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(other, &status, 0), other);
    ASSERT_EQ(status, 0);
    mine.window_h = 800; // this copy: only lower, its width as it was
    ASSERT_TRUE(save_settings(mine, message)) << message;
    Settings kept;
    ASSERT_TRUE(peek_settings(kept));
    EXPECT_EQ(kept.music, 2);
    EXPECT_EQ(kept.window_w, 1200);
    EXPECT_EQ(kept.window_h, 800);
}

} // namespace

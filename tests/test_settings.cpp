// The kept settings: what is saved loads back as it was, any key by its name; the folder follows
// XDG_CONFIG_HOME and HOME; a damaged file is set aside with one line and the game starts with
// its own settings; a newer version's file, or one naming settings, controls or keys the game
// does not know, is read for what it knows; race controls never share a key; and a folder that
// cannot be written says so once; and a writer killed at any moment leaves the old settings or the
// new.

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "kept/safe_file.h"
#include "kept/settings.h"
#include "killed_writer.h"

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
    s.car = 5;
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
    // keys whose names hold spaces or are not letters
    for (SDL_Keycode key : {SDLK_LSHIFT, SDLK_KP_ENTER, SDLK_SPACE, SDLK_DOWN, SDLK_SEMICOLON}) {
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
        {"a car below 1", with("car 0")},
        {"a car above 6", with("car 7")},
        {"a control without a key", with("key brake")},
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
    }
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
    for (SDL_Keycode key : RESERVED_KEYS)
        EXPECT_FALSE(may_take(key)) << SDL_GetKeyName(key);
    EXPECT_TRUE(may_take(SDLK_UP));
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

} // namespace

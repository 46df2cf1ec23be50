// The player's keys named on the screens: a name in full where it fits, else shortened ("Keypad"
// to "KP", then cut with a "."); with the keys SDL gives its longest names on all five controls,
// the title's controls line, the pause screen and the settings screen each stand within the
// picture, and a long name with room for it stands in full.

#include <SDL.h>
#include <SDL_ttf.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "longest_keys.h"
#include "platform/screens/extras.h"
#include "platform/screens/pause.h"
#include "platform/screens/settings_screen.h"
#include "render/key_names.h"
#include "scene/draw.h"
#include "state/globals.h"

namespace {

TEST(KeyNames, ANameIsShortenedOnlyAsFarAsItMustBe) {
    const SDL_Keycode MEM_SUBTRACT = SDLK_KP_MEMSUBTRACT;
    const struct {
        SDL_Keycode key;
        int most;
        const char* name;
    } CASES[] = {
        {MEM_SUBTRACT, 30, "Keypad MemSubtract"},
        {MEM_SUBTRACT, 18, "Keypad MemSubtract"},
        {MEM_SUBTRACT, 17, "KP MemSubtract"}, // the long word first
        {MEM_SUBTRACT, 14, "KP MemSubtract"},
        {MEM_SUBTRACT, 8, "KP MemS."}, // then cut
        {MEM_SUBTRACT, 4, "KP."},      // with no space before the "."
        {MEM_SUBTRACT, 0, "KP."},      // never shorter
        {SDLK_LSHIFT, 6, "Left."},
        {SDLK_a, 3, "A"},
        {0x444, 3, "\xd1\x84"}, // a Russian letter: one character of two bytes
    };
    for (const auto& c : CASES)
        EXPECT_EQ(key_name(c.key, c.most), c.name) << SDL_GetKeyName(c.key) << " in " << c.most;
}

struct Drawn {
    std::string text;
    double x;
};
std::vector<Drawn> drawn;

// the texts `draw` draws, in the face each is measured in
std::vector<Drawn> texts_drawn(const std::function<void()>& draw) {
    drawn.clear();
    text_spy = [](const char* t, double x, double) { drawn.push_back({t, x}); };
    draw();
    text_spy = nullptr;
    return drawn;
}

// each place that names the race keys, drawn for `s`'s keys
struct Place {
    const char* name;
    std::function<std::vector<Drawn>(const Settings& s)> texts;
};

std::vector<Drawn> title_texts(const Settings& s) {
    static Records records;
    static RaceWatch watch;
    Screen screen;
    show_keys_of(s);
    show_extras_of(&records, &watch);
    std::vector<Drawn> texts = texts_drawn([&] { draw_extras(screen.s, idx); });
    show_extras_of(nullptr, nullptr);
    show_keys_of(GAME_SETTINGS);
    return texts;
}

std::vector<Drawn> pause_texts(const Settings& s) {
    Screen screen;
    Pause pause;
    std::vector<Drawn> texts = texts_drawn([&] { draw_pause(screen.s, pause, s); });
    return texts;
}

std::vector<Drawn> settings_texts(const Settings& s) {
    Screen screen;
    SettingsScreen settings_screen;
    open_settings(settings_screen);
    std::vector<Drawn> texts = texts_drawn([&] { draw_settings(screen.s, settings_screen, s); });
    close_settings(settings_screen);
    return texts;
}

const Place PLACES[] = {
    {"the title's controls line", title_texts},
    {"the pause screen", pause_texts},
    {"the settings screen", settings_texts},
};

class KeyNamesOnScreens : public ::testing::Test {
  protected:
    void SetUp() override {
        prepare_game();
        ASSERT_EQ(idx, TITLE);
    }
};

TEST_F(KeyNamesOnScreens, TheLongestNamesStandWithinThePicture) {
    const Settings longest = longest_named_keys();
    for (const Place& place : PLACES) {
        std::vector<Drawn> texts = place.texts(longest);
        ASSERT_FALSE(texts.empty()) << place.name;
        for (const Drawn& d : texts) {
            int w = 0, h = 0;
            TTF_SizeUTF8(d.text == "Settings" ? fnt_m
                         : d.text == "PAUSED" ? fnt_l
                                              : fnt_s,
                         d.text.c_str(), &w, &h);
            EXPECT_GE(d.x - w / 2.0, 0) << place.name << ": \"" << d.text << "\"";
            EXPECT_LE(d.x + w / 2.0 + 2, 800) << place.name << ": \"" << d.text << "\"";
        }
    }
}

// a name is shortened only where its line has no room for it: on the title, the words for F1 give
// way first
TEST_F(KeyNamesOnScreens, ALongNameWithRoomStandsInFull) {
    const struct {
        RaceControl control;
        SDL_Keycode key;
    } CASES[] = {{BRAKE, SDLK_LSHIFT}, {PAUSE, SDLK_KP_MEMSTORE}, {STEER_LEFT, SDLK_AUDIOMUTE}};
    for (const auto& c : CASES) {
        Settings one;
        one.keys[c.control]  = c.key;
        const std::string in = SDL_GetKeyName(c.key);
        for (const Place& place : PLACES) {
            bool named = false;
            for (const Drawn& d : place.texts(one))
                named = named || d.text.find(in) != std::string::npos;
            EXPECT_TRUE(named) << place.name << " names " << in << " in full";
        }
    }
}

} // namespace

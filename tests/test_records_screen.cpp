// The records screen's keys and picture: R opens it from the title only; Up and Down (or the
// d-pad) go round the six kinds; Return (or the pad's A) asks to watch the chosen kind's best race
// only when one is kept; Backspace or the pad's B leave. Its picture shows each kind's best race,
// lap and place with their days, "-" where there is none (a records file kept before days were).

#include <SDL.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/screens/records_screen.h"
#include "scene/draw.h"
#include "sdl_events.h"
#include "state/globals.h"

namespace {

// a key pressed at `at` that types `typed`: on a Russian keyboard, the key at R's place types
// the letter ka
SDL_Event typed_at(SDL_Keycode typed, SDL_Scancode at) {
    SDL_Event e           = key_down(typed);
    e.key.keysym.scancode = at;
    return e;
}
constexpr SDL_Keycode CYRILLIC_KA = 0x43a;

TEST(RecordsScreens, ItOpensWithRFromTheTitleOnly) {
    const struct {
        const char* what;
        SDL_Event e;
        int state;
        RecordsAction action;
    } cases[] = {
        {"R on the title", key_down(SDLK_r), TITLE, RECORDS_OPEN},
        {"the key at R's place on a Russian keyboard", typed_at(CYRILLIC_KA, SDL_SCANCODE_R), TITLE,
         RECORDS_OPEN},
        {"a Russian letter elsewhere", typed_at(CYRILLIC_KA + 1, SDL_SCANCODE_T), TITLE,
         RECORDS_NOTHING},
        {"R held down", key_down(SDLK_r, KMOD_NONE, 1), TITLE, RECORDS_NOTHING},
        {"Ctrl+R", key_down(SDLK_r, KMOD_LCTRL), TITLE, RECORDS_NOTHING},
        {"R on car select", key_down(SDLK_r), CAR_SELECT, RECORDS_NOTHING},
        {"R in a race", key_down(SDLK_r), RACE, RECORDS_NOTHING},
        {"Return on the title", key_down(SDLK_RETURN), TITLE, RECORDS_NOTHING},
        {"O on the title", key_down(SDLK_o), TITLE, RECORDS_NOTHING},
    };
    for (const auto& c : cases) {
        RecordsScreen s;
        EXPECT_EQ(records_event(s, c.e, c.state), c.action) << c.what;
    }
}

TEST(RecordsScreens, UpAndDownChooseAKindAndReturnWatchesOnlyAKeptRace) {
    RecordsScreen s;
    const bool kept[CAR_KINDS] = {false, true, false, false, false, true};
    s.on                       = true;
    for (int k = 0; k < CAR_KINDS; k++)
        s.replay_kept[k] = kept[k];
    const struct {
        SDL_Event e;
        int kind; // chosen after it
        RecordsAction action;
    } steps[] = {
        {key_down(SDLK_UP), 5, RECORDS_NOTHING}, // round from the first to the last
        {key_down(SDLK_RETURN), 5, RECORDS_WATCH},
        {key_down(SDLK_DOWN), 0, RECORDS_NOTHING},   // and back
        {key_down(SDLK_RETURN), 0, RECORDS_NOTHING}, // nothing kept of the hatchback
        {button_down(SDL_CONTROLLER_BUTTON_DPAD_DOWN), 1, RECORDS_NOTHING},
        {button_down(SDL_CONTROLLER_BUTTON_A), 1, RECORDS_WATCH},
        {key_down(SDLK_KP_ENTER), 1, RECORDS_WATCH},
        {key_down(SDLK_RETURN, KMOD_NONE, 1), 1, RECORDS_NOTHING}, // a held Return does nothing
        {key_down(SDLK_r), 1, RECORDS_NOTHING},                    // open already
        {button_down(SDL_CONTROLLER_BUTTON_DPAD_UP), 0, RECORDS_NOTHING},
        {key_down(SDLK_BACKSPACE), 0, RECORDS_CLOSE},
        {button_down(SDL_CONTROLLER_BUTTON_B), 0, RECORDS_CLOSE},
    };
    int n = 0;
    for (const auto& st : steps) {
        EXPECT_EQ(records_event(s, st.e, TITLE), st.action) << "step " << n;
        EXPECT_EQ(s.kind, st.kind) << "step " << n;
        n++;
    }
}

std::vector<std::string> texts;
void note_text(const char* t, double, double) { texts.push_back(t); }

bool has(const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); }

// each kind's bests and their days, a kind of an old file with no days, and the keys at the foot
TEST(RecordsScreens, ItShowsEachKindsBestsWithTheirDays) {
    prepare_game();
    Records r;
    r.kinds[0] = {BestTime{false, 93.5, "2026-12-17"},
                  BestTime{false, 30.25, "2026-12-16"},
                  {4, "2026-12-15"}};
    r.kinds[3] = {BestTime{false, 101.75}, BestTime{false, 33.5}}; // kept before days were
    r.kinds[5] = {BestTime{}, BestTime{}, {21, "2026-01-02"}};
    Screen screen;
    RecordsScreen s;
    const bool kept[CAR_KINDS] = {true, false, false, false, false, false};
    open_records(s, 3, kept);
    text_spy = note_text;
    for (int chosen : {3, 0}) {
        texts.clear();
        s.kind = chosen;
        draw_records(screen.s, s, r);
        for (const char* t :
             {"Records", "race", "lap", "place", "1'33.50", "0'30.25", "4th", "2026-12-17",
              "2026-12-16", "2026-12-15", "1'41.75", "0'33.50", "21st", "2026-01-02"})
            EXPECT_TRUE(has(t)) << t;
        // of 18 bests 12 are none, and of 18 days 14 (theirs, and the old file's kind's two)
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "-"), 12 + 14);
        std::string watch = "Up/Down: choose    Return: watch    Backspace: back";
        EXPECT_EQ(has(watch), chosen == 0) << "Return is offered where a race is kept";
        EXPECT_EQ(has("Up/Down: choose    Backspace: back"), chosen != 0);
        for (const std::string& t : texts) { // every text within the picture's 800 columns
            int w = 0;
            TTF_SizeUTF8(fnt_s, t.c_str(), &w, nullptr);
            EXPECT_LE(w, 800) << t;
        }
    }
    text_spy = nullptr;
    close_records(s);
}

} // namespace

// What the kept records add to the screens, through the frame hook: a race followed for the
// records gives its laps and time as the game shows them and a new best at the goal; the title's
// controls line, the highlighted kind's records and the finished kinds on car select, and the
// goal's news, the place in a race and the finishing place, each where no text of the game's own
// stands; frames that change state add none but the place; a race after every kind finished
// closing the game only at its goal.

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "autopilot.h"
#include "game/boundary.h"
#include "game_fixture.h"
#include "kept/bests.h"
#include "platform/screens/extras.h"
#include "scene/draw.h"
#include "state/clock.h"
#include "state/random.h"

namespace {

struct Drawn {
    std::string text;
    double x, y;
};

std::vector<Drawn> drawn;
size_t extras_from; // the first of the frame's texts that the additions drew

// the additions as the race bookkeeping hooks them in, the texts drawn before them noted
void extras_hook(SDL_Surface* screen, int state_before) {
    extras_from = drawn.size();
    draw_extras(screen, state_before);
}

class Extras : public ::testing::Test {
  protected:
    void SetUp() override {
        seed_random(9);
        prepare_game();
        reset_clock();
        mycar = 0;
        w1 = w2 = w3 = w4 = w5 = w6 = 0;
        show_extras_of(&records, &watch);
        frame_extras = extras_hook;
        text_spy     = [](const char* t, double x, double y) { drawn.push_back({t, x, y}); };
    }
    void TearDown() override {
        frame_extras = nullptr;
        text_spy     = nullptr;
        show_extras_of(nullptr, nullptr);
    }

    // one frame with these keys, as the frame loop runs it: the race followed for the records
    void frame(std::initializer_list<GameKey> held_keys = {}, bool drive = false) {
        Uint8 keys[SDL_NUM_SCANCODES] = {};
        if (drive) autopilot(keys);
        for (GameKey k : held_keys)
            keys[scancode_of(k)] = 1;
        drawn.clear();
        extras_from      = SIZE_MAX;
        int state_before = idx;
        watch_before(watch);
        ASSERT_EQ(run_frame(screen.s, keys), FRAME_SHOW);
        changed = watch_after(watch, records, state_before);
    }

    void race_to_goal() {
        frame({KEY_A});
        while (idx != GOAL)
            frame({}, true);
    }

    // the texts of this frame drawn by the additions, or by the game
    std::vector<Drawn> texts(bool extras) const {
        auto split = drawn.begin() + long(std::min(extras_from, drawn.size()));
        return extras ? std::vector<Drawn>(split, drawn.end())
                      : std::vector<Drawn>(drawn.begin(), split);
    }

    Records records;
    RaceWatch watch;
    Screen screen;
    bool changed = false;
};

// the box a text covers, from its centre and its rendered size in the face it is drawn in
SDL_Rect box_of(const Drawn& d, TTF_Font* fnt) {
    int w = 0, h = 0;
    TTF_SizeUTF8(fnt, d.text.c_str(), &w, &h);
    return {int(d.x - w / 2.0), int(d.y - h / 2.0), w + 2, h + 2}; // with the shadow
}

// the face each text is drawn in: the game's large digits and words, its medium titles, labels
// and head-up lines, the small face for the rest
TTF_Font* face_of(const std::string& text) {
    static const char* const LARGE[]  = {"GOAL!", "Go!", "1", "2", "3"};
    static const char* const MEDIUM[] = {"[A] Start game", "[S] Select your car", "Select your car",
                                         "[Enter] OK!", "Thank you for your playing!"};
    for (const char* t : LARGE)
        if (text == t) return fnt_l;
    for (const char* t : MEDIUM)
        if (text == t) return fnt_m;
    bool label = text.size() == 3 && text[0] == '[';
    bool laps  = text.rfind("lap ", 0) == 0 && text.find('/') != std::string::npos;
    bool speed = text.find("km/h") != std::string::npos;
    bool news  = text.rfind("New ", 0) == 0;
    bool place = text.find(" of 30") != std::string::npos; // the finishing place
    return label || laps || speed || news || place ? fnt_m : fnt_s;
}

} // namespace

TEST_F(Extras, ARaceFollowedGivesItsTimesAndANewBest) {
    // the jet craft, whose race is the quickest, with a best race no race can beat and no lap yet
    mycar                 = 5;
    records.kinds[5].race = {false, 1};
    watch.news            = {true, true}; // an earlier race's news, gone with this start
    race_to_goal();
    EXPECT_TRUE(changed);
    EXPECT_FALSE(watch.news.race);
    EXPECT_TRUE(watch.news.lap);
    const KindBests& b = records.kinds[5];
    EXPECT_EQ(b.race.seconds, 1);
    double best_lap = 1e9, sum = 0;
    for (int l = 0; l < LAPS; l++) {
        EXPECT_EQ(time_str(watch.laps_made[l]), laptime[l]) << "lap " << l + 1;
        best_lap = std::min(best_lap, watch.laps_made[l]);
        sum += watch.laps_made[l];
    }
    EXPECT_FALSE(b.lap.none);
    EXPECT_EQ(b.lap.seconds, best_lap);
    EXPECT_NEAR(sum, rec, 1e-9); // the laps make up the race
    for (int c = 0; c < CAR_KINDS - 1; c++)
        EXPECT_TRUE(records.kinds[c].race.none && records.kinds[c].lap.none);
    frame();
    bool said = false;
    for (const Drawn& d : drawn)
        said = said || d.text == "New best lap!";
    EXPECT_TRUE(said);
}

// a race that betters only the kind's best place changes the records too: they are to be kept
TEST_F(Extras, ARaceThatBettersOnlyThePlaceIsKept) {
    mycar            = 5;
    records.kinds[5] = {{false, 1}, {false, 1}}; // a race and a lap no race can beat, no place yet
    race_to_goal();
    EXPECT_FALSE(watch.news.race);
    EXPECT_FALSE(watch.news.lap);
    EXPECT_TRUE(watch.news.place);
    EXPECT_TRUE(changed);
    EXPECT_GT(records.kinds[5].place.place, 0);
}

TEST_F(Extras, EachScreensAdditionsCoverNoneOfItsTexts) {
    records.kinds[2].race = {false, 83.45};
    records.kinds[2].lap  = {false, 27.8};
    w2 = w6 = 1;
    mycar   = 2;
    struct Screenful {
        const char* what;
        std::vector<std::string> want; // the additions' texts
    };
    auto check = [&](const Screenful& s) {
        std::vector<Drawn> ours = texts(true), theirs = texts(false);
        std::vector<std::string> got;
        for (const Drawn& d : ours)
            got.push_back(d.text);
        EXPECT_EQ(got, s.want) << s.what;
        for (const Drawn& o : ours) {
            SDL_Rect a = box_of(o, face_of(o.text));
            EXPECT_GE(a.x, 0) << o.text;
            EXPECT_LE(a.x + a.w, 800) << o.text;
            for (const Drawn& t : theirs) {
                SDL_Rect b = box_of(t, face_of(t.text));
                EXPECT_FALSE(SDL_HasIntersection(&a, &b))
                    << s.what << ": \"" << o.text << "\" covers \"" << t.text << "\"";
            }
        }
        if (const char* dir = std::getenv("TOLVO_FRAME_SHOTS"))
            SDL_SaveBMP(screen.s, (std::string(dir) + "/" + s.what + ".bmp").c_str());
    };
    frame();
    check({"title",
           {"Arrows steer, A speed, Z brake, P pause, F1 full screen", "[O] Settings",
            "[R] Records"}});
    frame({KEY_S}); // into car select: this frame drew two screens
    EXPECT_TRUE(texts(true).empty());
    frame();
    check({"car select", {"[3] best 1'23.45", "lap 0'27.80", "finished", "2 6"}});
    mycar = 5; // the jet craft, which has no box, with nothing kept yet
    frame();
    check({"car select, the jet craft", {"[6] no race yet", "finished", "2 6"}});
    frame({KEY_RETURN});
    frame({KEY_A});
    frame();
    check({"countdown", {"place 30/30"}});
    while (tmr < 200 || idx != RACE) // past "Go!"
        frame({}, true);
    std::string place = "place " + std::to_string(watch.standing.place) + "/30";
    check({"race", {place}});
    while (idx != GOAL)
        frame({}, true);
    frame();
    std::string finish = ordinal(watch.standing.place) + " of 30";
    place              = "place " + std::to_string(watch.standing.place) + "/30";
    check({"goal", {place, finish, "New best race and lap!"}});
    watch.unkept = true; // the disk full, or the folder read only
    frame();
    check({"goal, the records not kept",
           {place, finish, "New best race and lap!", "but it could not be kept"}});
}

// Once every kind has finished, a race driven again is no closing sequence before its goal: the
// place shows in it and no curtain is counted down; at its goal the count begins and the place
// leaves the display to the curtain.
TEST_F(Extras, ARaceAfterEveryKindFinishedClosesTheGameOnlyAtItsGoal) {
    w1 = w2 = w3 = w4 = w5 = w6 = 1;
    frame({KEY_A});
    while (tmr < 200 || idx != RACE) // past "Go!"
        frame({}, true);
    std::string place = "place " + std::to_string(watch.standing.place) + "/30";
    std::vector<std::string> got;
    for (const Drawn& d : texts(true))
        got.push_back(d.text);
    EXPECT_EQ(got, std::vector<std::string>{place}) << "in the race";
    EXPECT_EQ(frames_before_curtain(), -1) << "in the race";
    while (idx != GOAL)
        frame({}, true);
    frame();
    EXPECT_GE(frames_before_curtain(), 0) << "at the goal";
    for (const Drawn& d : texts(true))
        EXPECT_NE(d.text.rfind("place ", 0), 0u) << "at the goal: " << d.text;
}

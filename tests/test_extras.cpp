// What the kept records add to the screens, through the frame hook: a race followed for the
// records gives its laps and time as the game shows them and a new best at the goal; the title's
// controls line, the highlighted kind's records and the finished kinds on car select, and the
// goal's news, the place in a race and the finishing place, each where no text of the game's own
// stands; frames that change state add none but the place; a race after every kind finished
// closing the game only at its goal. Car select names each kind with its figures from the car
// table and shows the jet craft, hidden behind the boxes in the scene, at the screen's foot; the
// goal's card sums a table of races up, from its frame on to the goal's end (in the closing
// sequence, to the curtain), over none of the game's own texts.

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
#include "render/view.h"
#include "scene/draw.h"
#include "state/clock.h"
#include "state/random.h"

namespace {

constexpr char ENDING[] = "Finish all six before you close the game";
constexpr int CARD_FROM = 120; // the goal's frame the card appears in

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
    bool speed = text.find("km/h") != std::string::npos && text.find(' ') == std::string::npos;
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
    check({"car select",
           {"[3] Patrol car", "top speed 320km/h", "0 to 320km/h in 1.33 s", "handling 5",
            "best 1'23.45", "lap 0'27.80", "not finished yet", "2 of 6 finished", ENDING}});
    mycar = 5; // the jet craft, which has no box, with nothing kept yet
    frame();
    check({"car select, the jet craft",
           {"[6] Jet craft", "top speed 600km/h", "0 to 600km/h in 1.43 s", "handling 6",
            "no race yet", "finished this sitting", "2 of 6 finished", ENDING}});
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
    while (tmr < CARD_FROM)
        frame();
    std::vector<std::string> card; // the card's texts are told below: here, where they stand
    for (const Drawn& d : texts(true))
        card.push_back(d.text);
    EXPECT_EQ(card.size(), 4u + 7) << "the card's five lines, three laps on one";
    check({"goal, its card", card});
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

namespace {

// A kind's figures as car select is to give them, from the car table: its top speed, and the
// frames from a standstill to it with the accelerator held, stepped as the handling steps the
// speed (axel a frame, cut to the top speed), at 60 frames a second.
std::vector<std::string> figures_of(int kind) {
    const CarKind& k = KINDS[kind];
    double speed     = 0;
    int frames       = 0;
    for (; speed < k.spd_max; frames++)
        speed = std::min<double>(speed + k.axel, k.spd_max);
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%.2f", frames / 60.0);
    std::string top = std::to_string(k.spd_max) + "km/h";
    return {"top speed " + top, "0 to " + top + " in " + seconds + " s",
            "handling " + std::to_string(k.hand)};
}

// how many pixels differ between two screens of a size within the game's box (x, y, w, h)
int differing(const Screen& a, const Screen& b, double x, double y, double w, double h) {
    View v     = view_of(a.s);
    SDL_Rect r = v.rect(v.box(x, y, int(w), int(h)));
    int n      = 0;
    for (int py = std::max(r.y, 0); py < std::min(r.y + r.h, a.s->h); py++)
        for (int px = std::max(r.x, 0); px < std::min(r.x + r.w, a.s->w); px++)
            n += a.at(px, py) != b.at(px, py);
    return n;
}

} // namespace

// a kind's number as car select shows it before its name, "[1] "
std::string label(int kind) { return std::string("[") + std::to_string(kind + 1) + "] "; }

TEST_F(Extras, CarSelectNamesEachKindWithItsFiguresAndWhetherItFinished) {
    static const char* const NAMES[CAR_KINDS] = {"Hatchback",    "Camper van", "Patrol car",
                                                 "Sports coupe", "Motorbike",  "Jet craft"};
    static const GameKey DIGITS[CAR_KINDS]    = {KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6};
    w3 = w5 = 1; // the patrol car and the motorbike finished in this sitting
    frame({KEY_S});
    for (int kind = 0; kind < CAR_KINDS; kind++) {
        frame({DIGITS[kind]});
        frame();
        std::vector<std::string> got;
        for (const Drawn& d : texts(true))
            got.push_back(d.text);
        std::vector<std::string> want = figures_of(kind);
        want.insert(want.begin(), std::string(NAMES[kind]).insert(0, label(kind)));
        want.push_back(kind == 2 || kind == 4 ? "finished this sitting" : "not finished yet");
        want.push_back("2 of 6 finished");
        want.push_back(ENDING);
        for (const std::string& w : want)
            EXPECT_TRUE(std::count(got.begin(), got.end(), w))
                << NAMES[kind] << ": \"" << w << "\" not drawn";
    }
}

// The jet craft hovers 200 pixels above the road, so the scene draws it behind the boxes: car
// select shows its picture at the screen's foot between the columns, where the scene stands the
// other kinds (for them nothing is added there), as designed and on the sharp 16:9 picture.
TEST_F(Extras, TheJetCraftIsSeenWhenChosen) {
    struct Case {
        int w, h;
    };
    for (Case c : {Case{800, 600}, Case{1920, 1080}}) {
        Screen plain{SDL_PIXELFORMAT_ARGB8888, c.w, c.h}, added{SDL_PIXELFORMAT_ARGB8888, c.w, c.h};
        prepare_game();
        frame({KEY_S});
        for (int kind : {0, HOVER_KIND}) {
            mycar                         = kind;
            frame_extras                  = nullptr;
            Uint8 keys[SDL_NUM_SCANCODES] = {};
            ASSERT_EQ(run_frame(plain.s, keys), FRAME_SHOW);
            SDL_BlitSurface(plain.s, nullptr, added.s, nullptr);
            draw_extras(added.s, CAR_SELECT);
            // the foot between the columns: 180 by 120, 21600 of the game's pixels
            double scale = view_of(added.s).scale;
            int n        = differing(plain, added, 310, 480, 180, 120);
            if (kind == HOVER_KIND)
                EXPECT_GT(n, 4000 * scale * scale) << c.w << "x" << c.h << ": the jet craft";
            else
                EXPECT_EQ(n, 0) << c.w << "x" << c.h << ": the hatchback, in the scene";
            if (const char* dir = std::getenv("TOLVO_FRAME_SHOTS"))
                SDL_SaveBMP(added.s, (std::string(dir) + "/car select " + std::to_string(kind) +
                                      " " + std::to_string(c.w) + ".bmp")
                                         .c_str());
        }
        frame_extras = extras_hook;
    }
}

// The card at the goal, for a table of races: a first race with the kind, one that betters the
// best race, one that betters only the best lap, one that betters nothing, and the race that
// finishes the sixth kind. It appears CARD_FROM frames into the goal, after the place, stays to
// the goal's end, and in the closing sequence leaves before the curtain falls.
TEST_F(Extras, TheCardSumsTheRaceUp) {
    struct Race {
        const char* what;
        KindBests before;   // the hatchback's, before the race
        int finished;       // kinds finished before it, from the sixth down (1: the jet craft)
        std::string beaten; // the line of what it beat
    };
    const Race RACES[] = {
        {"a first race", {}, 0, "First race with the Hatchback"},
        {"a best race", {{false, 5999}, {false, 1}, {1, ""}}, 1, "Beat race 99'59.00"},
        {"a best lap only", {{false, 1}, {false, 5999}, {1, ""}}, 2, "Beat lap 99'59.00"},
        {"nothing beaten",
         {{false, 1}, {false, 1}, {1, ""}},
         3,
         "To beat: race 0'01.00, lap 0'01.00, 1st place"},
        {"all six finished", {}, 5, "First race with the Hatchback"},
    };
    for (const Race& r : RACES) {
        SCOPED_TRACE(r.what);
        prepare_game();
        reset_clock();
        mycar = 0;
        w1 = w2 = w3 = w4 = w5 = w6 = 0;
        for (int k = 0; k < r.finished; k++)
            *FINISHED[CAR_KINDS - 1 - k] = 1;
        records.kinds[0] = r.before;
        race_to_goal();
        bool last = r.finished == CAR_KINDS - 1;
        auto card = [&] {
            std::vector<std::string> got;
            for (const Drawn& d : texts(true))
                if (d.y > 440) got.push_back(d.text); // under the news and its failure
            return got;
        };
        while (tmr < CARD_FROM - 1)
            frame();
        EXPECT_TRUE(card().empty()) << "a frame before the card";
        frame();
        int best = int(std::min_element(watch.laps_made, watch.laps_made + LAPS) - watch.laps_made);
        std::vector<std::string> want = {"race " + time_str(rec) + ", " +
                                         ordinal(watch.standing.place) + " of 30"};
        for (int l = 0; l < LAPS; l++)
            want.push_back(std::to_string(l + 1) + ": " + laptime[l] + (l == best ? " best" : ""));
        want.push_back(r.beaten);
        want.push_back(std::to_string(r.finished + 1) + " of 6 vehicles finished in this sitting");
        if (!last) want.push_back(ENDING);
        EXPECT_EQ(card(), want);
        if (r.before.race.none) { // the additions cover no pixel of the game's own texts
            std::vector<Drawn> theirs = texts(false);
            Screen plain, added;
            frame_extras = nullptr;
            frame();
            frame_extras = extras_hook;
            SDL_BlitSurface(screen.s, nullptr, plain.s, nullptr);
            SDL_BlitSurface(screen.s, nullptr, added.s, nullptr);
            draw_extras(added.s, GOAL);
            for (const Drawn& t : theirs) {
                SDL_Rect b = box_of(t, face_of(t.text));
                EXPECT_EQ(differing(plain, added, b.x, b.y, b.w, b.h), 0) << "over " << t.text;
            }
        }
        int end = last ? 239 : 480; // the last frame with the card
        while (tmr < end)
            frame();
        EXPECT_EQ(card(), want) << "at the goal's frame " << tmr;
        frame();
        EXPECT_TRUE(last ? texts(true).empty() : card().empty())
            << "at the goal's frame " << tmr << (last ? ", the curtain's" : ", the title's");
    }
}

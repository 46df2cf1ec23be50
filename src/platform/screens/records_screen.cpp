// The records screen: what each event does, and the screen's picture, a row for each car kind.

#include "platform/screens/records_screen.h"

#include <string>

#include "assets/assets.h"
#include "kept/own_keys.h"
#include "kept/standing.h"
#include "platform/screens/backdrop.h"
#include "render/view.h"
#include "scene/draw.h"
#include "state/clock.h"
#include "state/globals.h"
#include "state/keys.h"

namespace {

// Rows start at y 150 and step by 70, so the sixth stands at 150 + 5 * 70 = 500 with its days at
// 528, clear of the hint at 575. Another kind or a larger step has to fit in that gap.
constexpr int HEADING_Y = 45, TITLES_Y = 100, FIRST_Y = 150, ROW_STEP = 70, DAY_DY = 28;
constexpr int HINT_Y                  = 575;
constexpr int PICTURE_X               = 90;
constexpr double PICTURE_SC           = 0.3;             // the kind's picture, a third its size
constexpr int COLUMN_X[]              = {290, 480, 670}; // race, lap, place
constexpr const char* COLUMN_TITLES[] = {"race", "lap", "place"};
constexpr Colour DAY_GREY             = {200, 200, 200}; // the days under the bests
constexpr char NONE_YET[]             = "-";

bool is_button(const SDL_Event& e, SDL_GameControllerButton b) {
    return e.type == SDL_CONTROLLERBUTTONDOWN && e.cbutton.button == b;
}
std::string time_or_none(const BestTime& t) { return t.none ? NONE_YET : time_str(t.seconds); }
// A best can stand without a day: an empty day shows the same dash as a missing best.
std::string day_or_none(bool none, const Day& d) { return none || d.empty() ? NONE_YET : d; }

// what the foot of the screen says of the keys, for the chosen kind (within the picture's 800
// columns: "watch its best race" ran past both edges)
std::string hint(const RecordsScreen& s) {
    std::string choose = own_key_text(RECORDS_UP_KEY) + "/" + own_key_text(RECORDS_DOWN_KEY);
    // Left out when the chosen kind has no replay, in step with records_event, which then answers
    // the watch key with RECORDS_NOTHING.
    std::string watch =
        s.replay_kept[s.kind] ? own_key_text(RECORDS_WATCH_KEY) + ": watch    " : "";
    return choose + ": choose    " + watch + own_key_text(RECORDS_LEAVE_KEY) + ": back";
}

} // namespace

// Changes only s.kind; opening, watching and closing are returned for the caller to carry out. The
// state matters only while the screen is closed.
RecordsAction records_event(RecordsScreen& s, const SDL_Event& e, int state) {
    if (!s.on)
        return state == TITLE && pressed(e, OPEN_RECORDS_KEY) ? RECORDS_OPEN : RECORDS_NOTHING;
    // Adding CAR_KINDS - 1 steps back without going negative: with six kinds, 0 becomes 5 % 6 = 5,
    // the last row.
    if (pressed(e, RECORDS_UP_KEY) || is_button(e, SDL_CONTROLLER_BUTTON_DPAD_UP))
        s.kind = (s.kind + CAR_KINDS - 1) % CAR_KINDS;
    else if (pressed(e, RECORDS_DOWN_KEY) || is_button(e, SDL_CONTROLLER_BUTTON_DPAD_DOWN))
        s.kind = (s.kind + 1) % CAR_KINDS;
    else if (pressed(e, RECORDS_WATCH_KEY) || pressed(e, RECORDS_KEYPAD_WATCH_KEY))
        return s.replay_kept[s.kind] ? RECORDS_WATCH : RECORDS_NOTHING;
    else if (is_button(e, SDL_CONTROLLER_BUTTON_A))
        return s.replay_kept[s.kind] ? RECORDS_WATCH : RECORDS_NOTHING;
    else if (pressed(e, RECORDS_LEAVE_KEY) || is_button(e, SDL_CONTROLLER_BUTTON_B))
        return RECORDS_CLOSE;
    // A move of the choice ends here too, so this result does not mean that the picture is
    // unchanged.
    return RECORDS_NOTHING;
}

// The flags are copied, so a replay kept later shows only after the screen is opened again.
void open_records(RecordsScreen& s, int kind, const bool (&replay_kept)[CAR_KINDS]) {
    s.on   = true;
    // s.kind indexes replay_kept, so a kind out of range falls back to the first row.
    s.kind = kind >= 0 && kind < CAR_KINDS ? kind : 0;
    for (int k = 0; k < CAR_KINDS; k++)
        s.replay_kept[k] = replay_kept[k];
}

// The chosen kind stays in s.kind, still readable after closing.
void close_records(RecordsScreen& s) { s.on = false; }

void draw_records(SDL_Surface* screen, RecordsScreen& s, const Records& records) {
    draw_scene_backdrop(screen);
    draw_text(screen, "Records", CENTRE_X, HEADING_Y, YELLOW, fnt_m);
    for (int c = 0; c < 3; c++)
        draw_text(screen, COLUMN_TITLES[c], COLUMN_X[c], TITLES_Y, WHITE, fnt_s);
    for (int kind = 0; kind < CAR_KINDS; kind++) {
        const KindBests& b = records.kinds[kind];
        int y              = FIRST_Y + kind * ROW_STEP;
        Colour col         = kind == s.kind ? YELLOW : WHITE;
        // The pictures lie kind after kind, CAR_FRAMES to each, so kind 2 uses index 2 *
        // CAR_FRAMES + 3.
        draw_obj(screen, img_car[kind * CAR_FRAMES + 3], PICTURE_X, y + DAY_DY, PICTURE_SC);
        // Place 0 stands for no finish yet, where race and lap carry a flag of their own.
        bool no_place             = b.place.place == 0;
        const std::string best[3] = {time_or_none(b.race), time_or_none(b.lap),
                                     no_place ? NONE_YET : ordinal(b.place.place)};
        const std::string days[3] = {day_or_none(b.race.none, b.race.day),
                                     day_or_none(b.lap.none, b.lap.day),
                                     day_or_none(no_place, b.place.day)};
        for (int c = 0; c < 3; c++) {
            draw_text(screen, best[c].c_str(), COLUMN_X[c], y, col, fnt_s);
            draw_text(screen, days[c].c_str(), COLUMN_X[c], y + DAY_DY, DAY_GREY, fnt_s);
        }
    }
    draw_text(screen, hint(s).c_str(), CENTRE_X, HINT_Y, WHITE, fnt_s);
}

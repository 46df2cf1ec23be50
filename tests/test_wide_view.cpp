// The wide view around the game: the frame takes the screen's shape within its bounds and fills
// a wide screen to its edges; the head-up display and the title's settings hint keep to the
// screen's corners at any width; the choice is a setting, a line of the settings screen and two
// options; and a race recorded in one view plays back in the other to the same end. (The frames
// themselves, and the picture as designed in their middle, are held by the frame-hash tests.)

#include <SDL.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "game/hud.h"
#include "game_fixture.h"
#include "kept/settings.h"
#include "kept/settings_file.h"
#include "platform/run/options.h"
#include "platform/screens/backdrop.h"
#include "platform/screens/extras.h"
#include "platform/screens/settings_screen.h"
#include "platform/window/present.h"
#include "recorded_race.h"
#include "render/scaler.h" // prepare_picture, free_picture
#include "render/view.h"
#include "scene/scenery.h"

namespace {

std::string rect_text(const SDL_Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
           std::to_string(r.h);
}

TEST(WideView, TheFrameTakesTheScreensShapeWithinItsBounds) {
    struct {
        int w, h, frame_w;
    } cases[] = {
        {1920, 1080, 1067},                     // 16:9: 1066.67 rounded
        {1280, 720, 1067},  {1920, 1200, 960},  // 16:10
        {2560, 1080, 1422},                     // "21:9"
        {3440, 1440, 1433}, {5120, 1440, 1440}, // 32:9: held to 2.4 times the height
        {1024, 768, 800},   {1280, 1024, 800},  // 4:3, and 5:4 narrower still: as designed
        {0, 0, 800},                            // a screen of no size
    };
    for (auto c : cases)
        EXPECT_EQ(wide_frame_width(c.w, c.h), c.frame_w) << c.w << "x" << c.h;
}

TEST(WideView, AWideFrameFillsItsScreenWithItsShapeKept) {
    struct {
        int w, h, frame_w;
        SDL_Rect place;
    } cases[] = {
        {1920, 1080, 1067, {0, 0, 1920, 1080}}, // 1079.66 high: the last row filled, not black
        {2560, 1080, 1422, {0, 0, 2560, 1080}}, // 2559.6 wide: the last column filled
        {1920, 1200, 960, {0, 0, 1920, 1200}},
        {1067, 600, 1067, {0, 0, 1067, 600}},    // its own window
        {1920, 1080, 800, {240, 0, 1440, 1080}}, // as designed: the bars as ever
        {1023, 768, 800, {0, 0, 1023, 767}},     // as designed: a row short stays short
        {5120, 1440, 1440, {832, 0, 3456, 1440}},
        {1920, 1080, 1440, {0, 140, 1920, 800}}, // the widest frame on 16:9: bars above and below
    };
    for (auto c : cases)
        EXPECT_EQ(rect_text(fit_frame(c.w, c.h, c.frame_w)), rect_text(c.place))
            << c.w << "x" << c.h << " with a frame " << c.frame_w << " wide";
}

// Where the game's x 0 lies on a target, and the game's columns it holds: only a 600-row screen
// wider than 800 columns has its picture in the middle.
TEST(WideView, OnlyAWideScreenHasItsPictureInTheMiddle) {
    struct {
        int w, h, origin;
    } cases[] = {
        {800, 600, 0},    {801, 600, 0}, {802, 600, 1},  {1067, 600, 133},
        {1440, 600, 320}, {800, 760, 0}, {1067, 601, 0}, {1000, 400, 0}, // pictures
        {28, 50, 0},
    };
    for (auto c : cases) {
        Screen s{SDL_PIXELFORMAT_ARGB8888, c.w};
        SDL_Surface* target = s.s;
        SDL_Surface* other  = nullptr;
        if (c.h != 600)
            target = other =
                SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
        EXPECT_EQ(screen_origin(target), c.origin) << c.w << "x" << c.h;
        Span cols = game_columns(target);
        EXPECT_EQ(cols.from, -c.origin) << c.w << "x" << c.h;
        EXPECT_EQ(cols.to, c.w - c.origin) << c.w << "x" << c.h;
        SDL_FreeSurface(other);
    }
    Span unseen = game_columns(nullptr);
    EXPECT_EQ(unseen.from, 0);
    EXPECT_EQ(unseen.to, 800);
}

// A target taller than 600 rows is drawn at its height's scale only once its maker marks it a
// screen (the window's frames are); unmarked, or drawn from as a picture (its halvings kept with
// it), it stays at scale 1. A target 600 rows high is a screen either way, a shorter one never.
TEST(WideView, ATallTargetIsASharpScreenOnlyWhereItsMakerSaysSo) {
    struct {
        int w, h;
        bool marked;
        double scale;
        int origin;
    } cases[] = {
        {1440, 1080, false, 1, 0},    {1440, 1080, true, 1.8, 0},
        {1920, 1080, true, 1.8, 240}, {1067, 601, true, 601 / 600.0, 133},
        {1067, 600, false, 1, 133},   {1000, 400, true, 1, 0},
    };
    for (auto c : cases) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (c.marked) as_screen(s);
        View v = view_of(s);
        EXPECT_EQ(is_screen(s), c.marked) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(v.scale, c.scale) << c.w << "x" << c.h << (c.marked ? " marked" : "");
        EXPECT_EQ(v.origin, c.origin) << c.w << "x" << c.h << (c.marked ? " marked" : "");
        SDL_FreeSurface(s);
    }
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, 1440, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
    prepare_picture(picture); // its halvings made and kept with it
    EXPECT_FALSE(is_screen(picture));
    EXPECT_EQ(view_of(picture).scale, 1);
    free_picture(picture);
}

std::vector<std::pair<std::string, double>> texts_seen; // each text drawn and its centre's x
void note_text(const char* text, double x, double) { texts_seen.push_back({text, x}); }

// the texts `draw` draws on a w by 600 screen: each one's centre, as a column of the screen,
// whose middle 800 columns are the picture as designed
std::vector<double> text_columns(int w, void (*draw)(SDL_Surface*)) {
    Screen screen{SDL_PIXELFORMAT_ARGB8888, w};
    texts_seen.clear();
    text_spy = note_text;
    draw(screen.s);
    text_spy = nullptr;
    std::vector<double> columns;
    for (auto& [text, x] : texts_seen)
        columns.push_back(x + (w - 800) / 2);
    return columns;
}
std::vector<double> hud_columns(int w) { return text_columns(w, draw_hud); }

// The speed keeps its distance from the right edge, the lap, the time and the lap times theirs
// from the left, at every width.
TEST(WideView, TheHeadUpDisplayKeepsToTheScreensCorners) {
    prepare_game();
    std::vector<double> designed = hud_columns(800);
    auto texts                   = hud_texts();
    ASSERT_EQ(designed.size(), texts.size());
    for (size_t i = 0; i < texts.size(); i++)
        EXPECT_EQ(designed[i], texts[i].x) << texts[i].text << ": as designed, where it was";
    for (int w : {801, 960, 1067, 1422, 1440}) {
        std::vector<double> wide = hud_columns(w);
        ASSERT_EQ(wide.size(), texts.size());
        for (size_t i = 0; i < texts.size(); i++) {
            bool right = texts[i].x > 400;
            EXPECT_EQ(right ? w - wide[i] : wide[i], right ? 800 - designed[i] : designed[i])
                << texts[i].text << " on a screen " << w << " wide";
        }
    }
}

// The title's settings hint stands in the screen's bottom left corner on every width of the wide
// view, where it stands on the picture as designed, and the records hint in its bottom right
// corner; the controls line stays in the middle.
TEST(WideView, TheSettingsHintKeepsToTheScreensBottomLeftCorner) {
    prepare_game();
    idx = TITLE;
    Records records;
    RaceWatch watch;
    show_extras_of(&records, &watch);
    auto title_additions = [](SDL_Surface* s) { draw_extras(s, TITLE); };
    [&] { // a failed check returns from here, and the additions still let go of the records
        std::vector<double> designed = text_columns(800, title_additions);
        ASSERT_EQ(texts_seen.size(), 3u);
        ASSERT_EQ(texts_seen[1].first, "[O] Settings");
        ASSERT_EQ(texts_seen[2].first, "[R] Records");
        int widest = wide_frame_width(4000, 600); // the wide view's widest frame
        for (int w = 801; w <= widest; w++) {
            std::vector<double> wide = text_columns(w, title_additions);
            ASSERT_EQ(wide.size(), 3u);
            ASSERT_NEAR(wide[0], w / 2.0, 0.5) << "the controls line on a screen " << w << " wide";
            ASSERT_EQ(wide[1], designed[1]) << "the hint on a screen " << w << " wide";
            ASSERT_NEAR(wide[2], designed[2] + (w - 800), 1)
                << "the records hint, " << w << " wide";
        }
    }();
    show_extras_of(nullptr, nullptr);
}

TEST(WideView, TheViewIsKeptWithTheSettings) {
    for (bool wide : {false, true}) {
        Settings s;
        s.wide = wide;
        Settings read;
        std::string why;
        ASSERT_TRUE(parse_settings(settings_text(s), read, why)) << why;
        EXPECT_TRUE(read == s);
        EXPECT_NE(settings_text(s).find(wide ? "\nview wide\n" : "\nview 4:3\n"),
                  std::string::npos);
    }
    Settings read;
    std::string why;
    EXPECT_FALSE(parse_settings("tolvo-racer settings 1\nview sideways\n", read, why));
    EXPECT_EQ(why, "line 2: not a setting the game can take");
    ASSERT_TRUE(parse_settings("tolvo-racer settings 1\nmusic 5\n", read, why)) << why;
    EXPECT_TRUE(read.wide) << "a file from before the view: the game's own view, the screen filled";
    ASSERT_TRUE(parse_settings("tolvo-racer settings 1\nview 4:3\n", read, why)) << why;
    EXPECT_FALSE(read.wide) << "the picture as designed, once kept, stays";
}

TEST(WideView, TheCommandLineChoosesItForOneRun) {
    struct {
        std::vector<std::string> args;
        bool given, wide;
    } cases[] = {
        {{}, false, false},
        {{"--wide"}, true, true},
        {{"--narrow"}, true, false},
        {{"--wide", "--narrow"}, true, false}, // the last one counts
        {{"--narrow", "-f", "--wide"}, true, true},
    };
    for (auto& c : cases) {
        std::vector<char*> argv = {const_cast<char*>("tolvo-racer")};
        for (auto& a : c.args)
            argv.push_back(const_cast<char*>(a.c_str()));
        Options o;
        EXPECT_EQ(parse_options(int(argv.size()), argv.data(), o, stdout, stderr), KEEP_RUNNING);
        EXPECT_EQ(o.view_given, c.given) << testing::PrintToString(c.args);
        EXPECT_EQ(o.wide, c.wide) << testing::PrintToString(c.args);
    }
}

SDL_Event key(SDL_Keycode k) {
    SDL_Event e{};
    e.type           = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    return e;
}

// Left, Right or Return on the View line turn it over; its backdrop is as wide as the screen.
TEST(WideView, TheSettingsScreensViewLineTurnsItOver) {
    prepare_game();
    SettingsScreen s;
    Settings settings;
    s.on   = true;
    s.line = VIEW_LINE;
    for (SDL_Keycode k : {SDLK_RIGHT, SDLK_LEFT, SDLK_RETURN}) {
        bool was = settings.wide;
        EXPECT_EQ(settings_event(s, settings, key(k), TITLE), SETTINGS_CHANGED);
        EXPECT_NE(settings.wide, was) << SDL_GetKeyName(k);
    }
    for (int w : {800, 1067, 800}) { // the edge columns, where no text lies, are the scene's
        Screen screen{SDL_PIXELFORMAT_ARGB8888, w}, scene{SDL_PIXELFORMAT_ARGB8888, w};
        draw_settings(screen.s, s, settings);
        draw_road(scene.s, project_road(), draw_board_things);
        draw_backdrop(scene.s, nullptr);
        for (int y = 0; y < 600; y++)
            for (int x : {0, w - 1})
                ASSERT_EQ(screen.at(x, y), scene.at(x, y))
                    << w << " wide, at (" << x << ", " << y << ")";
    }
    close_settings(s);
}

// the game's end without its last frame's pixels, which differ between the views
RaceEnd without_pixels(RaceEnd e) {
    e.frame_hash = 0;
    return e;
}

TEST(WideView, ARaceRecordedInOneViewPlaysBackInTheOtherToTheSameEnd) {
    hold_sounds(true);
    for (int recorded_w : {1067, 800}) {
        int played_w = recorded_w == 800 ? 1440 : 800;
        SCOPED_TRACE(std::to_string(recorded_w) + " wide, played back " + std::to_string(played_w) +
                     " wide");
        Screen recorded_on{SDL_PIXELFORMAT_ARGB8888, recorded_w};
        Screen played_on{SDL_PIXELFORMAT_ARGB8888, played_w};
        fresh_game(HOVER_KIND, 31);
        RaceEnd first;
        Replay replay = record_race(run_frame, recorded_on.s, first);
        EXPECT_NE(first.laps[LAPS - 1], "0'00.00");
        fresh_game(0, 7);
        EXPECT_EQ(without_pixels(play_back(replay, run_frame, played_on.s)), without_pixels(first));
    }
    hold_sounds(false);
    idx = TITLE;
}

} // namespace

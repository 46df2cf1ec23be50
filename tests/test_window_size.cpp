// The window's sizes: the opening size on desktops from tiny to 2160 rows, 4:3 and wide; a kept
// size clamped to the usable area; and the window's size changes told apart: the game's own, the
// passage through full screen, a view changed in or out of it, and the player's, kept once they
// settle.

#include <gtest/gtest.h>
#include <string>

#include "platform/window/window_size.h"

namespace {

std::string text(SDL_Point p) { return std::to_string(p.x) + "x" + std::to_string(p.y); }

TEST(WindowSize, OpensAtTheLargestStepThatFitsWithinTheShareOfTheUsableArea) {
    struct {
        int usable_w, usable_h; // the desktop's usable area
        int desk_w, desk_h;     // the whole desktop
        bool wide;
        const char* size;
    } cases[] = {
        {1024, 768, 1024, 768, false, "800x600"},     // 1.5 times would be 900 of 652 rows
        {1920, 1080, 1920, 1080, false, "1200x900"},  // 1.5: 900 of 918 rows
        {2560, 1440, 2560, 1440, false, "1600x1200"}, // 2
        {3840, 2160, 3840, 2160, false, "2400x1800"}, // 3
        {5120, 2880, 5120, 2880, false, "2400x1800"}, // 3 at most
        {1920, 1200, 1920, 1200, false, "1200x900"},  // 16:10
        {1280, 720, 1280, 720, false, "800x600"},     // 600 rows of 612
        {1920, 1040, 1920, 1080, false, "800x600"},   // a panel: 900 rows pass 85 % of 1040
        {1600, 1200, 1600, 1200, false, "1200x900"},  // 2 would fill it
        // a tiny screen: the window 600 high shrunk to the usable area, its shape kept
        {800, 600, 800, 600, false, "800x600"},
        {1024, 576, 1024, 600, false, "768x576"},
        {640, 480, 640, 480, false, "640x480"},
        {600, 800, 600, 800, false, "600x450"}, // a portrait screen: narrower than the picture
        {0, 0, 0, 0, false, "800x600"},         // unknown: the picture as designed
        // the wide view: the desktop's shape at the same heights
        {1024, 768, 1024, 768, true, "800x600"},    // 4:3 is as wide as it gets
        {1920, 1080, 1920, 1080, true, "1600x900"}, // 16:9
        {1366, 768, 1366, 768, true, "1067x600"},   // 1.5 times: 900 of 652 rows
        {2560, 1080, 2560, 1080, true, "2133x900"}, // 21:9
        {2560, 1440, 2560, 1440, true, "2133x1200"},
        {3840, 2160, 3840, 2160, true, "3200x1800"},
        {3840, 1080, 3840, 1080, true, "2160x900"}, // 32:9: at most 2.4 times as wide as high
        {1280, 1024, 1280, 1024, true, "800x600"},  // 5:4: no narrower than 4:3
        {0, 0, 0, 0, true, "800x600"},
    };
    for (auto c : cases)
        EXPECT_EQ(text(opening_size(c.usable_w, c.usable_h, c.desk_w, c.desk_h, c.wide)), c.size)
            << c.usable_w << "x" << c.usable_h << " of " << c.desk_w << "x" << c.desk_h
            << (c.wide ? " wide" : "");
}

TEST(WindowSize, AViewsWindowHasItsShapeAtAnyHeight) {
    struct {
        int h;
        bool wide;
        int desk_w, desk_h;
        int w;
    } cases[] = {
        {600, false, 1920, 1080, 800},  {700, false, 1920, 1080, 933},
        {901, false, 1920, 1080, 1201}, {600, true, 1920, 1080, 1067}, // as the wide frame
        {700, true, 1920, 1080, 1244},  {700, true, 1024, 768, 933},
        {600, true, 5120, 1080, 1440},  {600, true, 0, 0, 800}, // a desktop of unknown size
    };
    for (auto c : cases)
        EXPECT_EQ(view_window_width(c.h, c.wide, c.desk_w, c.desk_h), c.w)
            << c.h << (c.wide ? " wide on " : " on ") << c.desk_w << "x" << c.desk_h;
}

TEST(WindowSize, AKeptSizeIsClampedToTheUsableArea) {
    EXPECT_EQ(text(kept_size(1000, 700, 1920, 1040)), "1000x700");
    EXPECT_EQ(text(kept_size(2400, 1800, 1920, 1040)), "1920x1040");
    EXPECT_EQ(text(kept_size(3000, 700, 1920, 1040)), "1920x700"); // each side alone
    EXPECT_EQ(text(kept_size(1000, 700, 0, 0)), "1000x700");       // an unknown area
}

constexpr SDL_Point DESKTOP = {1920, 1080}, NONE = {0, 0};

// the player's size as keeping it would take it, long after the last change
std::string kept_choice(WindowWatch& w) { return text(settled_choice(w, 1000000, false)); }

TEST(WindowSize, ThePlayersSizesAreToldFromTheGamesAndFromFullScreen) {
    WindowWatch w;
    window_opened(w, {1200, 900}, false);
    // the window manager's passage through full screen and back gives nothing to keep
    EXPECT_EQ(text(window_changed(w, DESKTOP, DESKTOP, 10)), "0x0");
    EXPECT_EQ(text(window_changed(w, {1200, 900}, DESKTOP, 20)), "0x0");
    EXPECT_EQ(kept_choice(w), "0x0");
    // the player's drag: each size taken, the last kept once it has stood for a while
    window_changed(w, {1100, 800}, DESKTOP, 1000);
    window_changed(w, {1000, 700}, DESKTOP, 1100);
    EXPECT_EQ(text(settled_choice(w, 1100 + WINDOW_SETTLE_MS - 1, false)), "0x0");
    EXPECT_EQ(text(settled_choice(w, 1100 + WINDOW_SETTLE_MS, false)), "1000x700");
    EXPECT_EQ(kept_choice(w), "0x0"); // given once
    // out of full screen again at the player's size: nothing new
    window_changed(w, DESKTOP, DESKTOP, 2000);
    window_changed(w, {1000, 700}, DESKTOP, 2100);
    EXPECT_EQ(kept_choice(w), "0x0");
    // a close right after a change keeps it at once
    window_changed(w, {900, 650}, DESKTOP, 3000);
    EXPECT_EQ(text(settled_choice(w, 3001, true)), "900x650");
}

TEST(WindowSize, AViewChangedTakesTheViewsShapeAtTheWindowsHeight) {
    WindowWatch w;
    window_opened(w, {1200, 900}, false);
    EXPECT_EQ(text(view_changed(w, true, 1920, 1080, false, 0)), "1600x900");
    EXPECT_EQ(text(window_changed(w, {1600, 900}, DESKTOP, 10)), "0x0"); // the game's own
    EXPECT_EQ(kept_choice(w), "0x0"); // no size of the player's: the game's own stays
    EXPECT_EQ(text(view_changed(w, false, 1920, 1080, false, 20)), "1200x900");
    // a view changed in full screen: the window comes back as it was, then takes the view's size
    EXPECT_EQ(text(view_changed(w, true, 1920, 1080, true, 30)), "0x0");
    EXPECT_EQ(text(window_changed(w, DESKTOP, DESKTOP, 40)), "0x0");
    EXPECT_EQ(text(window_changed(w, {1200, 900}, DESKTOP, 50)), "1600x900");
    EXPECT_EQ(text(window_changed(w, {1600, 900}, DESKTOP, 60)), "0x0");
    EXPECT_EQ(kept_choice(w), "0x0");
    // changed there and back in full screen: nothing to do once out
    view_changed(w, false, 1920, 1080, true, 70);
    view_changed(w, true, 1920, 1080, true, 80);
    EXPECT_EQ(text(window_changed(w, {1600, 900}, DESKTOP, 90)), "0x0");
    EXPECT_EQ(text(window_changed(w, {1000, 700}, DESKTOP, 100)), "0x0"); // then the player's
    EXPECT_EQ(kept_choice(w), "1000x700");
}

TEST(WindowSize, APlayersSizeFollowsTheView) {
    WindowWatch w;
    window_opened(w, {1000, 700}, true); // kept from before
    EXPECT_EQ(text(view_changed(w, true, 1920, 1080, false, 0)), "1244x700");
    EXPECT_EQ(kept_choice(w), "1244x700");
    EXPECT_EQ(text(window_changed(w, {1244, 700}, DESKTOP, 10)), "0x0");
    EXPECT_EQ(kept_choice(w), "0x0");
    window_opened(w, {1000, 700}, true);
    view_changed(w, true, 1920, 1080, true, 0); // in full screen: kept as the window will be
    EXPECT_EQ(kept_choice(w), "1244x700");
    window_opened(w, {0, 0}, false); // no window yet: nothing
    EXPECT_EQ(text(view_changed(w, true, 1920, 1080, false, 0)), text(NONE));
}

} // namespace

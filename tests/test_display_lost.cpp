// The display's refusals that end the game: one about the game's own window, never one about
// another client's.

#include <gtest/gtest.h>

#include "system/display_lost.h"

namespace {

TEST(DisplayLost, OnlyARefusalAboutTheGamesWindowEndsTheGame) {
    constexpr unsigned long GAMES = 0x1a00007, OTHERS = 0x2c00011;
    struct {
        unsigned long resource, window;
        bool ends;
    } cases[] = {
        {GAMES, GAMES, true},      // the game's window destroyed under it
        {OTHERS, GAMES, false},    // a drag from another client's window, gone meanwhile
        {GAMES + 1, GAMES, false}, // another of the game's: its window's loss names the window
        {0, GAMES, false},         // a refusal that names none
        {GAMES, 0, false},         // before the game's window is made
        {0, 0, false},
    };
    for (auto c : cases)
        EXPECT_EQ(refusal_ends_game(c.resource, c.window), c.ends)
            << std::hex << c.resource << " about the game's " << c.window;
}

} // namespace

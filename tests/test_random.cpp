// The random engine's whole state: taken and put back exactly, and a state it could never leave
// (one that gives nothing but zeros, which would hang the rivals' steering) refused with the
// engine untouched, while a state one bit away from it is taken.

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

#include "state/random.h"

namespace {

constexpr int PLACE = RANDOM_WORDS - 1; // the engine's place among its words

struct State {
    uint32_t words[RANDOM_WORDS] = {};
};

// all words zero at `place` but for `word`, which holds `bits`
State state_with(int word, uint32_t bits, uint32_t place = 624) {
    State s;
    s.words[word]  = bits;
    s.words[PLACE] = place;
    return s;
}

// whether the engine gives anything but zeros in its next few thousand draws
bool draws_something() {
    for (int i = 0; i < 5000; i++)
        if (rand_int(0, 1 << 30) != 0) return true;
    return false;
}

} // namespace

TEST(RandomEngine, TakesEveryStateItCanLeaveAndNoOther) {
    const struct {
        const char* name;
        State state;
        bool ok;
    } cases[] = {
        {"all zero", state_with(0, 0), false},
        {"the first word's low bit alone", state_with(0, 1), false},
        {"the first word's low bits alone", state_with(0, 0x7fffffffu), false},
        {"the first word's low bits alone, at place 0", state_with(0, 0x7fffffffu, 0), false},
        {"the first word's top bit", state_with(0, 0x80000000u), true},
        {"the second word's low bit", state_with(1, 1), true},
        {"the last word's top bit alone", state_with(PLACE - 1, 0x80000000u), true},
        {"the last word's low bit, at place 0", state_with(PLACE - 1, 1, 0), true},
        {"a place past the words", state_with(1, 1, 625), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seed_random(5);
        State before;
        save_random(before.words);
        EXPECT_EQ(random_state_ok(c.state.words), c.ok);
        EXPECT_EQ(load_random(c.state.words), c.ok);
        State now;
        save_random(now.words);
        if (!c.ok) {
            EXPECT_TRUE(std::equal(now.words, now.words + RANDOM_WORDS, before.words))
                << "a refused state leaves the engine as it was";
            continue;
        }
        EXPECT_TRUE(std::equal(now.words, now.words + RANDOM_WORDS, c.state.words))
            << "a state taken is the engine's exactly";
        EXPECT_TRUE(draws_something()) << "the engine leaves it";
    }
}

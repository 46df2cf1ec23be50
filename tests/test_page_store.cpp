// The page store: which entries survive a sequence of takes and touches on a tiny store (the
// least recently used go first, a take too big for the pool is refused and drops nothing,
// running out of entry records drops the oldest too, clearing gives back everything), shrinking
// gives pages back, and a long random run against a plain list of the same entries: after every
// step the same entries in the same order, each with its own pages, and no page lost or shared.

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

#include "render/page_store.h"

namespace {

constexpr int PAGE_WORDS = 16, PAGES = 8, ENTRIES = 5; // 4 entries lent: record 0 is the ring's

struct Tiny {
    uint32_t px[PAGES * PAGE_WORDS];
    uint16_t next[PAGES];
    StoreEntry entries[ENTRIES];
    Store s;
    std::vector<uint16_t> given_up;
};
Tiny* current = nullptr; // the store whose give-ups are heard

void heard(uint16_t e) { current->given_up.push_back(e); }

void make(Tiny& t, int entries = ENTRIES) {
    current = &t;
    store_init(t.s, t.px, PAGE_WORDS, PAGES, t.next, t.entries, entries, heard);
}

// the entries in use, newest first
std::vector<uint16_t> in_use(const Store& s) {
    std::vector<uint16_t> out;
    for (uint16_t e = s.entries[0].next; e != 0; e = s.entries[e].next)
        out.push_back(e);
    return out;
}

// the pages of each entry in use, and the free ones: each page exactly once, counts right
void expect_pages_whole(const Store& s) {
    std::vector<int> owners(size_t(s.pages), 0);
    int owned = 0;
    for (uint16_t e : in_use(s)) {
        int n = 0;
        for (uint16_t p = s.entries[e].first_page; p != NO_PAGE; p = s.next[p], n++)
            owners[p]++;
        EXPECT_EQ(n, s.entries[e].pages) << "entry " << e;
        owned += n;
    }
    int free = 0;
    for (uint16_t p = s.free_page; p != NO_PAGE; p = s.next[p], free++)
        owners[p]++;
    EXPECT_EQ(free, s.free_pages);
    EXPECT_EQ(owned + free, s.pages);
    for (int p = 0; p < s.pages; p++)
        EXPECT_EQ(owners[p], 1) << "page " << p;
}

// A step: take `pages` as entry name `name` ('A'...), or touch (`pages` 0) the entry so named.
struct Step {
    char name;
    int pages;
};

struct Sequence {
    const char* what;
    int entries; // records, the ring's included
    std::vector<Step> steps;
    const char* survivors; // newest first; '-' a take refused
};

const std::vector<Sequence> SEQUENCES = {
    {"fills the pool", ENTRIES, {{'A', 2}, {'B', 3}, {'C', 3}}, "CBA"},
    {"a touched entry outlives a newer one",
     ENTRIES,
     {{'A', 2}, {'B', 3}, {'C', 3}, {'A', 0}, {'D', 3}},
     "DAC"},
    {"a big entry drops the two oldest", ENTRIES, {{'A', 3}, {'B', 2}, {'C', 3}, {'D', 5}}, "DC"},
    {"too big for the pool: refused, nothing dropped",
     ENTRIES,
     {{'A', 2}, {'B', 2}, {'C', PAGES + 1}},
     "BA-"},
    {"out of records, not pages: the oldest goes",
     3,
     {{'A', 1}, {'B', 1}, {'B', 0}, {'C', 1}},
     "CB"},
    {"the whole pool in one", ENTRIES, {{'A', 1}, {'B', PAGES}}, "B"},
};

TEST(PageStore, DropsTheLeastRecentlyUsed) {
    for (const Sequence& q : SEQUENCES) {
        SCOPED_TRACE(q.what);
        Tiny t;
        make(t, q.entries);
        uint16_t by_name[26] = {};
        std::string refused;
        for (Step st : q.steps) {
            if (st.pages == 0) {
                store_touch(t.s, by_name[st.name - 'A']);
                continue;
            }
            uint16_t e = store_take(t.s, st.pages);
            if (e == 0) refused += '-';
            for (uint16_t& n : by_name) // a record given up is lent again under the new name
                if (n == e) n = 0;
            by_name[st.name - 'A'] = e;
            expect_pages_whole(t.s);
        }
        std::string got;
        for (uint16_t e : in_use(t.s))
            for (int n = 0; n < 26; n++)
                if (by_name[n] == e) got += char('A' + n);
        EXPECT_EQ(got + refused, q.survivors);
        store_clear(t.s);
        EXPECT_TRUE(in_use(t.s).empty());
        EXPECT_EQ(t.s.free_pages, PAGES);
        expect_pages_whole(t.s);
    }
}

TEST(PageStore, ShrinkingGivesPagesBack) {
    Tiny t;
    make(t);
    uint16_t a = store_take(t.s, 5);
    store_shrink(t.s, a, 2);
    EXPECT_EQ(t.s.entries[a].pages, 2);
    EXPECT_EQ(t.s.free_pages, PAGES - 2);
    expect_pages_whole(t.s);
    EXPECT_NE(store_take(t.s, PAGES - 2), 0); // fits beside it: nothing dropped
    EXPECT_TRUE(t.given_up.empty());
}

// against a plain list: the same entries, newest first, with their page counts
TEST(PageStore, AgreesWithAPlainListOverARandomRun) {
    Tiny t;
    make(t);
    struct Held {
        uint16_t e;
        int pages;
    };
    std::vector<Held> model; // newest first
    std::mt19937 rng(5);
    for (int step = 0; step < 20000; step++) {
        int what = int(rng() % 10);
        if (what < 5) { // take
            int pages  = 1 + int(rng() % (PAGES + 1));
            uint16_t e = store_take(t.s, pages);
            if (pages > PAGES) {
                ASSERT_EQ(e, 0);
            } else {
                int free = PAGES;
                for (const Held& h : model)
                    free -= h.pages;
                std::vector<uint16_t> want_gone;
                while (free < pages || model.size() == ENTRIES - 1) {
                    want_gone.push_back(model.back().e);
                    free += model.back().pages;
                    model.pop_back();
                }
                ASSERT_EQ(t.given_up, want_gone) << "step " << step;
                ASSERT_NE(e, 0);
                model.insert(model.begin(), {e, pages});
            }
        } else if (what < 8 && !model.empty()) { // touch
            size_t i = rng() % model.size();
            Held h   = model[i];
            store_touch(t.s, h.e);
            model.erase(model.begin() + long(i));
            model.insert(model.begin(), h);
        } else if (what < 9 && !model.empty()) { // drop
            size_t i = rng() % model.size();
            store_drop(t.s, model[i].e);
            model.erase(model.begin() + long(i));
        } else if (!model.empty()) { // shrink
            Held& h = model[rng() % model.size()];
            h.pages = 1 + int(rng() % h.pages);
            store_shrink(t.s, h.e, h.pages);
        }
        t.given_up.clear();
        std::vector<uint16_t> want;
        for (const Held& h : model)
            want.push_back(h.e);
        ASSERT_EQ(in_use(t.s), want) << "step " << step;
        for (const Held& h : model)
            ASSERT_EQ(t.s.entries[h.e].pages, h.pages);
        expect_pages_whole(t.s);
        if (::testing::Test::HasFailure()) return;
    }
}

} // namespace

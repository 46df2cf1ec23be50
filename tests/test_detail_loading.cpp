// The finer pictures loading on their own thread (assets/detail_loading.h), held there by the
// thread's own call after each file: frames are drawn meanwhile from the pictures at their own
// size, nothing the frames draw from changes until the set is taken, and from then on they are
// the frames of the set loaded at once; a stop while the thread is held ends it after that file,
// keeping nothing; and every finer picture's thread ends on the way out, the curtain's too.

#include <SDL.h>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <dirent.h>
#include <gtest/gtest.h>
#include <string>
#include <thread>

#include "assets/assets.h"
#include "assets/detail_loading.h"
#include "game_fixture.h"
#include "kept/race_state.h"
#include "render/kept_pictures.h"
#include "render/scaler.h"
#include "render/view.h"

namespace {

// The loading thread's call after each file: counted, and the first one held until the test lets
// it go or the loading is asked to stop (at most 20 s: a fault never hangs the test).
std::atomic<int> files_loaded{0};
std::atomic<bool> let_go{false}, held{false};
void hold_after_first_file() {
    if (files_loaded++ > 0) return;
    held = true;
    for (int ms = 0; ms < 20000 && !let_go && !detail_loading_stopped(); ms++)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void start_held() {
    files_loaded = 0, let_go = false, held = false;
    start_loading_detail(2, 0, hold_after_first_file);
    for (int ms = 0; ms < 60000 && !held; ms++)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// the threads of this process
int threads_running() {
    int n    = 0;
    DIR* dir = opendir("/proc/self/task");
    while (dir && readdir(dir))
        n++;
    if (dir) closedir(dir);
    return n - 2; // less "." and ".."
}

// The threads running once they have come to `expected`, or after a second, when not: a thread
// joined is still listed for a moment while the system ends it.
int threads_settled_at(int expected) {
    int n = threads_running();
    for (int waited = 0; n != expected && waited < 1000; waited++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        n = threads_running();
    }
    return n;
}

// the threads running once none has come or gone for 20 ms (one joined a moment ago has gone)
int threads_when_still() {
    int n = threads_running(), still = 0;
    for (int waited = 0; still < 20 && waited < 1000; waited++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        int now = threads_running();
        still   = now == n ? still + 1 : 0;
        n       = now;
    }
    return n;
}

void drop_every_detail() {
    for (const PictureFile& f : picture_files())
        drop_detail(*f.img);
}

class DetailLoading : public ::testing::Test {
  protected:
    void SetUp() override {
        prepare_sharp_game();
        Uint8 none[SDL_NUM_SCANCODES] = {};
        for (int f = 0; f < 30; f++) // the title, its car moving
            ASSERT_NE(run_frame_unseen(none), FRAME_FAIL);
        state = take_race_state();
    }
    void TearDown() override {
        let_go = true;
        stop_loading_detail();
        std::string said;
        load_detail(2, said); // as the other tests have them
    }
    // the hash of the frame after the state taken at set-up, drawn at 1440 by 1080
    uint64_t next_frame() {
        restore_race_state(state);
        clear_kept();
        Uint8 none[SDL_NUM_SCANCODES] = {};
        EXPECT_NE(run_frame(screen.s, none), FRAME_FAIL);
        return hash_of(screen.s);
    }
    std::string state;
    Screen screen{SDL_PIXELFORMAT_ARGB8888, 1440, 1080};
};

TEST_F(DetailLoading, FramesAreDrawnWhileTheSetLoadsAndFromItOnlyOnceTaken) {
    uint64_t with_set = next_frame(); // the 2x set loaded at once, as the fixture has it
    drop_every_detail();
    uint64_t own_size = next_frame();
    ASSERT_NE(with_set, own_size);

    start_held();
    ASSERT_TRUE(held) << "start_loading_detail waited for its thread";
    EXPECT_TRUE(loading_detail());
    int detail = 0;
    std::string said;
    EXPECT_FALSE(take_loaded_detail(detail, said)) << "taken while its thread is held";
    EXPECT_EQ(next_frame(), own_size) << "a frame drawn while the set loads";

    let_go = true;
    for (int ms = 0; ms < 60000 && !detail_ready(); ms++)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(detail_ready());
    EXPECT_EQ(next_frame(), own_size) << "a frame drawn with the set loaded, not yet taken";
    EXPECT_FALSE(detail_to_come(img_maku))
        << "the curtain's finer picture given before it is taken";

    ASSERT_TRUE(take_loaded_detail(detail, said));
    EXPECT_EQ(detail, 2);
    EXPECT_EQ(said, "");
    EXPECT_FALSE(loading_detail());
    EXPECT_TRUE(detail_to_come(img_maku));
    EXPECT_EQ(next_frame(), with_set) << "a frame drawn from the set taken";
    EXPECT_FALSE(take_loaded_detail(detail, said)) << "taken twice";
}

TEST_F(DetailLoading, AStopWhileTheThreadIsHeldEndsItAfterThatFileKeepingNothing) {
    drop_every_detail();
    uint64_t own_size = next_frame();
    int threads       = threads_when_still();
    start_held();
    ASSERT_TRUE(held);
    EXPECT_EQ(threads_settled_at(threads + 1), threads + 1);
    stop_loading_detail();
    EXPECT_EQ(files_loaded, 1) << "files loaded after the stop";
    EXPECT_EQ(threads_settled_at(threads), threads);
    EXPECT_FALSE(loading_detail());
    EXPECT_FALSE(detail_ready());
    int detail = 0;
    std::string said;
    EXPECT_FALSE(take_loaded_detail(detail, said));
    EXPECT_EQ(next_frame(), own_size) << "a frame drawn after the stop";
}

// The way out (platform/run/shut_down.cpp) during a loading held on its thread, and during the
// making of the curtain's finer picture: no thread of theirs is left, nothing is to come.
TEST_F(DetailLoading, TheWayOutEndsEveryThreadOfTheFinerPictures) {
    for (bool curtain_made : {false, true}) {
        SCOPED_TRACE(curtain_made ? "the curtain's finer picture being made" : "a set loading");
        ASSERT_TRUE(detail_to_come(img_maku));
        int threads = threads_when_still(); // the curtain's among them, waiting to be asked
        if (curtain_made)
            ready_later_detail(img_maku);
        else
            start_held();
        end_detail_threads();
        EXPECT_FALSE(loading_detail());
        EXPECT_FALSE(detail_to_come(img_maku));
        EXPECT_EQ(threads_settled_at(threads - 1), threads - 1);
        std::string said;
        ASSERT_EQ(load_detail(2, said), 2) << said; // the curtain's thread again
    }
}

} // namespace

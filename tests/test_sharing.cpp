// Two copies of the game keeping one folder: the merge keeps the better of each kind's race and
// lap, and the ghost setting of the copy that changed it; two processes each holding a best both
// keep theirs, whichever saves last; several copies saving at once never lose a best; a best
// replay never replaces that of a faster race another copy has kept; a lock another copy holds is
// waited for no longer than asked, and is busy after that; and a lock that cannot be taken leaves
// saving as a single copy does it.

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "held_lock.h"
#include "kept/recorder.h"
#include "kept/records.h"
#include "kept/sharing.h"
#include "state/globals.h"
#include "system/safe_file.h"

namespace fs = std::filesystem;

namespace {

constexpr double NONE = -1; // in the tables below: no time yet

BestTime best(double seconds) { return seconds == NONE ? BestTime{} : BestTime{false, seconds}; }

double seconds_of(const BestTime& t) { return t.none ? NONE : t.seconds; }

// as long as a copy may wait here for another that saves: far longer than any save takes
constexpr int SAVE_WAIT_MS = 60 * 1000;

// save_merged_records as a copy of the game does it, under the lock
bool save_locked(Records& records, bool ghost_mine, std::string& message) {
    KeptLock lock = lock_kept_folder(SAVE_WAIT_MS);
    bool saved    = !lock.busy && save_merged_records(records, ghost_mine, message);
    unlock_kept_folder(lock);
    return saved;
}

// Every test keeps its records in a fresh folder of its own, in memory where there is one: the
// copies saving at once then wait on each other, not on the disk.
class Sharing : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/dev/shm/tolvo-sharing-XXXXXX", other[] = "/tmp/tolvo-sharing-XXXXXX";
        const char* made = mkdtemp(pattern);
        root             = made ? made : mkdtemp(other);
        if (const char* home = std::getenv("XDG_DATA_HOME")) kept_home = home;
        setenv("XDG_DATA_HOME", root.c_str(), 1);
        forget_told_failures();
    }
    void TearDown() override {
        if (kept_home.empty())
            unsetenv("XDG_DATA_HOME");
        else
            setenv("XDG_DATA_HOME", kept_home.c_str(), 1);
        forget_told_failures();
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root);
    }
    Records kept() const {
        Records r;
        std::string message;
        load_records(r, message);
        EXPECT_EQ(message, "");
        return r;
    }
    // runs `copy` in a second process, as a second copy of the game would; its exit status
    template <class Copy> int in_another_copy(Copy copy) {
        pid_t child = fork();
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlives the test
            _exit(copy());
        }
        int status = -1;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path root;
    std::string kept_home;
};

} // namespace

TEST_F(Sharing, TheMergeKeepsTheBetterOfEachTimeAndTheGhostOfTheCopyThatChangedIt) {
    struct {
        const char* name;
        double mine, theirs, merged;
    } times[] = {
        {"none either", NONE, NONE, NONE}, {"only mine", 90, NONE, 90},
        {"only theirs", NONE, 80, 80},     {"mine faster", 70, 80, 70},
        {"theirs faster", 90, 80, 80},     {"the same", 85, 85, 85},
    };
    for (const auto& t : times) {
        for (bool ghost_mine : {false, true}) {
            Records mine, theirs;
            mine.kinds[2]   = {best(t.mine), best(t.theirs)}; // the lap the other way round
            theirs.kinds[2] = {best(t.theirs), best(t.mine)};
            mine.ghost      = false;
            theirs.ghost    = true;
            Records merged  = merge_records(mine, theirs, ghost_mine);
            EXPECT_EQ(seconds_of(merged.kinds[2].race), t.merged) << t.name;
            EXPECT_EQ(seconds_of(merged.kinds[2].lap), t.merged) << t.name;
            for (int kind : {0, 1, 3, 4, 5})
                EXPECT_TRUE(merged.kinds[kind].race.none && merged.kinds[kind].lap.none) << t.name;
            EXPECT_EQ(merged.ghost, !ghost_mine) << t.name;
        }
    }
}

// The better place of the two stays with its day, a place reached in both copies with the earlier
// day (a day not known is the earliest); a time's day goes with the time.
TEST_F(Sharing, TheMergeKeepsTheBetterPlaceAndEachBestsOwnDay) {
    struct {
        const char* name;
        BestPlace mine, theirs, merged;
    } places[] = {
        {"none either", {}, {}, {}},
        {"only mine", {4, "2026-12-17"}, {}, {4, "2026-12-17"}},
        {"only theirs", {}, {9, "2026-01-02"}, {9, "2026-01-02"}},
        {"mine better", {2, "2026-12-17"}, {9, "2026-01-02"}, {2, "2026-12-17"}},
        {"theirs better", {12, "2026-01-02"}, {1, "2026-12-17"}, {1, "2026-12-17"}},
        {"the same, theirs earlier", {1, "2026-12-17"}, {1, "2026-01-02"}, {1, "2026-01-02"}},
        {"the same, mine earlier", {1, "2025-06-30"}, {1, "2026-01-02"}, {1, "2025-06-30"}},
        {"the same, theirs of no known day", {1, "2026-12-17"}, {1, ""}, {1, ""}},
    };
    for (const auto& p : places) {
        Records mine, theirs;
        mine.kinds[3]   = {BestTime{false, 90, "2026-03-03"}, BestTime{}, p.mine};
        theirs.kinds[3] = {BestTime{false, 80, "2026-04-04"}, BestTime{false, 20, "2026-05-05"},
                           p.theirs};
        for (bool ghost_mine : {false, true}) {
            const KindBests& m = merge_records(mine, theirs, ghost_mine).kinds[3];
            EXPECT_EQ(m.place.place, p.merged.place) << p.name;
            EXPECT_EQ(m.place.day, p.merged.day) << p.name;
            EXPECT_EQ(m.race.day, "2026-04-04") << p.name;
            EXPECT_EQ(m.lap.day, "2026-05-05") << p.name;
        }
    }
}

// Each copy loaded the records before the other kept its best: whichever saves last, both bests
// stay, both copies' records become the merge, and a ghost setting changed in one copy stays
// when the other saves a race.
TEST_F(Sharing, TwoCopiesEachHoldingABestKeepBoth) {
    Records mine; // this copy: car 1's race, and a slow lap
    mine.kinds[0] = {best(90), best(31)};
    mine.ghost    = true;
    int status    = in_another_copy([] {
        Records theirs; // the other: car 2's race, car 1's faster lap, and the ghost turned off
        theirs.kinds[1] = {best(80), best(26)};
        theirs.kinds[0] = {best(95), best(29)};
        theirs.ghost    = false;
        std::string message;
        return save_locked(theirs, true, message) ? 0 : 1;
    });
    ASSERT_EQ(status, 0);
    std::string message;
    ASSERT_TRUE(save_locked(mine, false, message)) << message;
    Records k = kept();
    EXPECT_EQ(seconds_of(k.kinds[0].race), 90);
    EXPECT_EQ(seconds_of(k.kinds[0].lap), 29);
    EXPECT_EQ(seconds_of(k.kinds[1].race), 80);
    EXPECT_EQ(seconds_of(k.kinds[1].lap), 26);
    EXPECT_FALSE(k.ghost) << "the other copy turned it off; this one only saved a race";
    EXPECT_EQ(records_text(mine), records_text(k)) << "this copy shows the merge";

    // the other copy, still holding what it had, saves again: nothing of this copy's is lost
    status = in_another_copy([] {
        Records theirs;
        theirs.kinds[1] = {best(80), best(26)};
        theirs.ghost    = true; // turned on again there
        std::string message;
        return save_locked(theirs, true, message) ? 0 : 1;
    });
    ASSERT_EQ(status, 0);
    k = kept();
    EXPECT_EQ(seconds_of(k.kinds[0].race), 90);
    EXPECT_EQ(seconds_of(k.kinds[0].lap), 29);
    EXPECT_TRUE(k.ghost);
}

// Several copies save their own car's improving best many times at once. Before each save a copy
// finds its previous best still in the file, and at the end every copy's last best is there.
TEST_F(Sharing, CopiesSavingAtOnceNeverLoseABest) {
    constexpr int COPIES = 4, SAVES = 150;
    constexpr double FIRST = 1000; // each save a second faster
    pid_t copies[COPIES];
    for (int c = 0; c < COPIES; c++) {
        copies[c] = fork();
        ASSERT_GE(copies[c], 0);
        if (copies[c] != 0) continue;
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        Records mine;
        int lost = 0;
        for (int save = 0; save < SAVES; save++) {
            Records now;
            std::string message;
            load_records(now, message);
            const BestTime& had = now.kinds[c].race;
            if (save > 0 && (had.none || had.seconds > FIRST - save + 1)) lost++;
            mine.kinds[c] = {best(FIRST - save), best(FIRST - save)};
            if (!save_locked(mine, false, message)) _exit(2);
        }
        _exit(lost == 0 ? 0 : 1);
    }
    for (int c = 0; c < COPIES; c++) {
        int status = -1;
        ASSERT_EQ(waitpid(copies[c], &status, 0), copies[c]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "copy " << c << ": " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1)
            << " (1: a best it had saved was gone)";
    }
    Records k = kept();
    for (int c = 0; c < COPIES; c++) {
        EXPECT_EQ(seconds_of(k.kinds[c].race), FIRST - SAVES + 1) << "copy " << c;
        EXPECT_EQ(seconds_of(k.kinds[c].lap), FIRST - SAVES + 1) << "copy " << c;
    }
}

// A copy whose race was a best when it reached the goal keeps it as best-N.replay at the goal's
// end only if no faster race of the kind has been kept since; last.replay is kept either way.
TEST_F(Sharing, ABestReplayNeverReplacesThatOfAFasterRace) {
    mycar = 2;
    Recorder r;
    r.replay.start = "a start"; // only kept and compared here
    r.replay.frames.assign(300, 1);
    const std::string best_file = best_replay_path(2), last_file = last_replay_path();
    struct {
        const char* name;
        double kept_race; // the file's best race of car 3, kept by another copy
        double race;      // this copy's
        bool best_kept;
    } cases[] = {
        {"a faster race kept", 80, 85, false},
        {"the same race kept", 85, 85, true},
        {"a slower race kept", 90, 85, true},
        {"no race kept", NONE, 85, true},
    };
    for (const auto& c : cases) {
        fs::remove_all(root / "tolvo-racer");
        Records other;
        other.kinds[2].race = best(c.kept_race);
        std::string message, error;
        ASSERT_TRUE(save_records(other, message)) << message;
        ASSERT_TRUE(write_file_safely(best_file, "the other copy's best", error)) << error;
        EXPECT_TRUE(keep_last_race(r.replay, error)) << c.name << ": " << error;
        KeptLock lock = lock_kept_folder(SAVE_WAIT_MS);
        EXPECT_TRUE(keep_best_race(r.replay, 2, c.race, error)) << c.name << ": " << error;
        unlock_kept_folder(lock);
        std::string bytes;
        ASSERT_TRUE(read_small_file(best_file, 1 << 20, bytes, error)) << error;
        EXPECT_EQ(bytes == replay_bytes(r.replay), c.best_kept) << c.name;
        ASSERT_TRUE(read_small_file(last_file, 1 << 20, bytes, error)) << error;
        EXPECT_EQ(bytes, replay_bytes(r.replay)) << c.name;
    }
}

// A folder where records.lock cannot be made, or where it is not a file: saving goes on, unlocked.
TEST_F(Sharing, ALockThatCannotBeTakenLeavesSavingAsItWas) {
    std::string dir = (root / "tolvo-racer").string(), message;
    fs::create_directories(dir + "/records.lock/inside");
    KeptLock lock = lock_kept_folder(0);
    EXPECT_EQ(lock.fd, -1);
    EXPECT_FALSE(lock.busy) << "no other copy holds it";
    Records mine;
    mine.kinds[4] = {best(77), best(25)};
    EXPECT_TRUE(save_locked(mine, false, message)) << message;
    EXPECT_EQ(seconds_of(kept().kinds[4].race), 77);

    if (geteuid() == 0) return; // root writes in a read-only folder all the same
    fs::remove_all(dir + "/records.lock");
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    lock = lock_kept_folder(0);
    EXPECT_EQ(lock.fd, -1);
    EXPECT_FALSE(lock.busy);
    EXPECT_FALSE(save_locked(mine, false, message)) << "a folder that cannot be written";
    EXPECT_NE(message.find(dir), std::string::npos) << message;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    forget_told_failures();
}

// Another copy holds the lock: a copy asked not to wait finds it busy at once, one that waits takes
// it when the other lets go within the wait, and after a wait it still holds it is busy again.
// (How long the waits take is not checked: only what they end in.)
TEST_F(Sharing, ALockAnotherCopyHoldsIsBusyUnlessLetGoWithinTheWait) {
    struct {
        const char* name;
        int let_go_ms; // the other copy lets go this long after this one begins to wait; -1: after
        int wait_ms;   // how long this copy waits
        bool taken;
    } cases[] = {
        {"held, no wait", -1, 0, false},
        {"held past the wait", -1, 50, false},
        {"let go within the wait", 100, SAVE_WAIT_MS, true},
    };
    for (const auto& c : cases) {
        HeldLock held = hold_kept_lock();
        if (c.let_go_ms >= 0) let_go(held, c.let_go_ms);
        KeptLock lock = lock_kept_folder(c.wait_ms);
        EXPECT_EQ(lock.fd >= 0, c.taken) << c.name;
        EXPECT_EQ(lock.busy, !c.taken) << c.name;
        unlock_kept_folder(lock);
        let_go(held);
    }
    KeptLock free = lock_kept_folder(0);
    EXPECT_GE(free.fd, 0) << "let go, it is taken at the first try";
    unlock_kept_folder(free);
}

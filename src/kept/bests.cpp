// Each lap's time is the clock's step at its crossing: the race clock at the crossing less the
// one at the crossing before (the game keeps only its text).

#include "kept/bests.h"

void watch_before(RaceWatch& w) {
    w.laps_before  = laps;
    w.recbk_before = recbk;
    follow_standing(w.standing);
}

bool watch_after(RaceWatch& w, Records& records, int state_before) {
    follow_standing(w.standing);
    if (idx == COUNTDOWN && state_before != COUNTDOWN) watch_played(w); // a new race
    if (laps > w.laps_before && laps <= LAPS) w.laps_made[laps - 1] = recbk - w.recbk_before;
    if (state_before != RACE || idx != GOAL) return false;
    w.summed    = true;
    w.race_time = rec;
    w.beaten    = records.kinds[mycar];
    w.news      = update_records(records, mycar, rec, w.laps_made, w.standing.place, today());
    return w.news.race || w.news.lap || w.news.place;
}

void watch_played(RaceWatch& w) {
    w.news   = {};
    w.unkept = false;
    w.summed = false;
}

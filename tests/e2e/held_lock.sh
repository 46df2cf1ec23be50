#!/usr/bin/env bash
# The real game while another copy of it holds the records' lock (flock(1) takes records.lock as
# a copy saving would): G in a race and a close request answered in order, status 0, with the
# settings kept and one line saying the records were not; then G on the title waits for the lock
# and is kept once the lock is let go, the game playing on meanwhile.
# Usage: held_lock.sh GAME_BINARY (run from the repository root)
set -u
game=$(realpath "$1")
source "$(dirname "$0")/lib.sh"
start_x

kept="$XDG_DATA_HOME/tolvo-racer"
settings="$XDG_CONFIG_HOME/tolvo-racer/settings"
mkdir -p "$kept"
# one process holding the lock on its own descriptor until it is killed, its output not the test's
(exec 9>"$kept/records.lock" && flock 9 && exec sleep 600) >/dev/null 2>&1 &
holder=$!
within $SOON not flock -n "$kept/records.lock" true || bad "the other copy holds the lock"
trap 'kill $holder 2>/dev/null; stop_x; wait 2>/dev/null; rm -rf "$work"' EXIT

start_game() {
  SDL_AUDIODRIVER=dummy "$game" 2>"$work/stderr-$1" &
  pid=$!
  win=$(find_new_window)
  wait_for "run $1: the title shows" $SOON title_shows "$win"
}

start_game 1
press_for "A starts the race" "$win" a $SOON colour_over "$win" $COUNTDOWN 100
press "$win" g # the ghost off: kept with the records once no race runs, or at the close
kill -TERM "$pid"
wait_exit "$pid" $SOON
check "a close request with the lock held elsewhere ends the game with status 0" [ "$exit_status" = 0 ]
check "one line says the records were not kept, and why" \
  grep -qx "tolvo-racer: not kept: the records: another copy of the game held $kept/records.lock for 0.7 s" "$work/stderr-1"
check "the settings are kept, the ghost off with them" grep -qx "ghost off" "$settings"
check "the race cut short is kept (no lock needed)" test -s "$kept/last.replay"
check "the records are not written without the lock" test ! -e "$kept/records"

start_game 2
press "$win" g # the ghost on again, on the title: its save waits for the lock
sleep "$NOTHING_WAIT"
check "while the lock is held the records wait" test ! -e "$kept/records"
press_for "the game plays on meanwhile: S opens car select" "$win" s $SOON car_select_shows "$win"
kill "$holder"
wait "$holder" 2>/dev/null
wait_for "let go, the ghost setting is kept with the records" $SOON has_line '^ghost on$' "$kept/records"
kill -TERM "$pid"
wait_exit "$pid" $SOON
check "the second run ends with status 0" [ "$exit_status" = 0 ]
check "and says nothing" [ ! -s "$work/stderr-2" ]

finish

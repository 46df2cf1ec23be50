#!/usr/bin/env bash
# The display lost under a running race: the X server killed, the game's window killed as a window
# manager's force quit does (its client's connection closed), or destroyed by another client. Each
# ends the game with one line and status 1, with the race kept as far as it went (last.replay) and
# the ghost turned off in the race (G) kept with the settings, as a close request keeps
# them. SIGHUP, the terminal closed, keeps them too, as SIGTERM does. A drag over the game's window
# from another client's window that is gone (closed mid-drag) is not the game's to end of: it
# runs on, and a close request ends it with status 0 as ever.
# Usage: display_lost.sh GAME_BINARY DRAG_FROM_GONE (run from the repository root)
set -u
game=$(realpath "$1")
drag_from_gone=$(realpath "$2")
source "$(dirname "$0")/lib.sh"

RACE_CLOCK=180x30+10+65 # the race's time, standing still through the countdown
replay="$XDG_DATA_HOME/tolvo-racer/last.replay"
kept="$XDG_CONFIG_HOME/tolvo-racer/settings"

# race CASE: a fresh X server and nothing kept; the game started and a race run until its clock
# runs, the ghost turned off in it
race() {
  rm -rf "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
  start_x
  SDL_AUDIODRIVER=dummy "$game" 2>"$work/stderr" &
  pid=$!
  win=$(find_window)
  check "$1: the window opens" [ -n "$win" ]
  wait_for "$1: the title shows" $SOON title_shows "$win"
  press_for "$1: A starts a race" "$win" a $SOON colour_over "$win" $COUNTDOWN 100
  local clock
  clock=$(box_sum "$win" $RACE_CLOCK)
  wait_for "$1: the race clock runs" $STARTED box_changed "$win" $RACE_CLOCK "$clock"
  press "$win" g
  check "$1: nothing kept before the end" nothing_kept
}

one_line() { [ "$(wc -l <"$work/stderr")" = 1 ] && grep -qx -- "$1" "$work/stderr"; }
nothing_kept() { [ ! -e "$replay" ] && [ ! -e "$kept" ]; }

# ended CASE STATUS LINE: the game ended with STATUS, having said one line, LINE (a pattern; none:
# nothing said), the race and the ghost's setting kept
ended() {
  wait_exit "$pid" $SOON
  check "$1: the game ends with status $2" [ "$exit_status" = "$2" ]
  if [ -n "$3" ]; then
    check "$1: one line said" one_line "tolvo-racer: $3"
  else
    check "$1: nothing said" [ ! -s "$work/stderr" ]
  fi
  [ "$failures" -eq 0 ] || cat "$work/stderr"
  check "$1: the race is kept" [ -s "$replay" ]
  check "$1: the ghost's setting is kept" has_line '^ghost off$' "$kept"
}

lost="lost the connection to the display: ended"

race "the X server killed"
{ kill -KILL "$xvfb_pid"; wait "$xvfb_pid"; } 2>/dev/null
xvfb_pid=""
ended "the X server killed" 1 "$lost"

race "the window's client killed"
xdotool windowkill "$win"
ended "the window's client killed" 1 "$lost"

race "the window destroyed"
xdotool windowclose "$win"
# the first request refused names the window or what is drawn into it, as it comes
ended "the window destroyed" 1 "the display refused the game's window (Bad[A-Za-z]* (.*)): ended"

race "SIGHUP"
kill -HUP "$pid"
ended "SIGHUP" 0 ""

race "a drag from a window that is gone"
check "a drag from a window that is gone: the drag is sent" "$drag_from_gone" "$win"
sleep $NOTHING_WAIT # it would end at once: a fixed wait
check "a drag from a window that is gone: the game runs on" kill -0 "$pid"
kill -TERM "$pid"
ended "a drag from a window that is gone" 0 ""

stop_x
finish

#!/usr/bin/env bash
# The real game in a real window under Xvfb, roughly handled: F1, F2 and Escape pressed over and
# over in every state, a close request in every state (title, car select, countdown, race,
# goal), and the focus taken away in the middle of a race while A is held: the race pauses, and
# once it goes on the key must not stay held. Every run must end with status 0 and nothing on stderr.
# Usage: window_stress.sh GAME_BINARY (run from the repository root)
set -u
game=$(realpath "$1")
source "$(dirname "$0")/lib.sh"
start_x

# the game started, its first frames on screen
launch() {
  SDL_AUDIODRIVER=dummy "$game" 2>"$work/stderr" &
  pid=$!
  win=$(find_window)
  within $SOON title_shows "$win" || bad "the game's title never showed ($seen)"
}

# F1, F2 and Escape in turn, $1 rounds, then a quick burst of them; the game must keep running,
# in a window where it stood before or centred on the 1024x768 screen (after a burst the window
# manager sometimes centres it anew)
mode_keys() {
  local before centred=112,84
  before=$(window_place "$win")
  for _ in $(seq "$1"); do press "$win" F1; press "$win" F2; press "$win" F1; press "$win" Escape; done
  xdotool key --delay 20 F1 F2 F1 Escape F1 F1 Escape F2
  local place
  settled() { # the window manager may take a moment to settle it
    place=$(window_place "$win")
    seen="at $place"
    [ "$place" = "$before" -o "$place" = "$centred" ] && size_is "$win" 800x600
  }
  within $SOON settled
  check "$2: the game runs on after the mode keys" kill -0 "$pid"
  check "$2: back in an 800x600 window" [ "$(window_size "$win")" = 800x600 ]
  check "$2: where the window stood before ($before) or centred, not at $place" \
    [ "$place" = "$before" -o "$place" = "$centred" ]
}

close_and_check() {
  kill -TERM "$pid" # status 0 is an answer in order: unanswered, the watchdog ends it with 1
  wait_exit "$pid" $SOON
  check "$1: a close request ends the game with status 0" [ "$exit_status" = 0 ]
  check "$1: nothing on stderr" [ ! -s "$work/stderr" ]
}

launch
mode_keys 3 "title"
close_and_check "title"

launch
hold_until "$win" s $SOON car_select_shows "$win" || bad "S opens car select ($seen)"
mode_keys 3 "car select"
close_and_check "car select"

launch
hold_until "$win" a $SOON colour_over "$win" $COUNTDOWN 50 || bad "A starts the countdown ($seen)"
press "$win" F1; press "$win" Escape; press "$win" F2
# the three seconds may be over by now on a loaded machine, where xdotool is slow: "Go!" then
counting_down() { colour_over "$win" $COUNTDOWN 50 || colour_over "$win" $RED_GO 100; }
wait_for "countdown: still counting down, or on to Go!" $SOON counting_down
close_and_check "countdown"

# the race, with the hovering jet craft: full speed 600 within two seconds
launch
choose_car "$win" 6
hold_until "$win" a $SOON colour_over "$win" $COUNTDOWN 50 || bad "race: A starts the countdown ($seen)"
within $STARTED colour_over "$win" $RED_GO 100 || bad "race: the countdown ended in Go! ($seen)"
xdotool keydown a
sleep 2.5 # driving up to full speed
mode_keys 2 "race"
xdotool windowfocus --sync "$win"; xdotool keydown a; sleep 2
xmessage -center "elsewhere" & other=$!
sleep 0.5
xdotool search --sync --name '^xmessage$' windowfocus --sync 2>/dev/null
xdotool keyup a # released while the game is not focused
sleep 0.3
xdotool windowfocus --sync "$win"
wait_for "race: losing the focus paused it (the frame darkened)" $SOON darkened "$win" 5 5
first=$(box_sum "$win" 0x0+0+0)
sleep $NOTHING_WAIT # nothing is to move: a fixed wait
check "race: losing the focus paused it (the frame stands still)" [ "$(box_sum "$win" 0x0+0+0)" = "$first" ]
press "$win" p
within $SOON not darkened "$win" 5 5 || bad "race: P did not end the pause ($seen)"
first=$(box_sum "$win" 240x40+560+10)
wait_for "race: on again with P, A is not held (the speed falls)" $SOON \
  box_changed "$win" 240x40+560+10 "$first"
kill "$other" 2>/dev/null
close_and_check "race"

# the goal: a whole race with the jet craft, A held throughout
launch
choose_car "$win" 6
xdotool windowfocus --sync "$win"; xdotool keydown a
# a race of about 45 s, given four minutes: the sanitizer build runs slower
wait_for "goal: the race was finished" 240 colour_over "$win" 300x120+250+180 0,255,0 100
xdotool keyup a
wait_for "goal: the race is kept in the records" $SOON \
  has_line '^kind 6 race [0-9]' "$XDG_DATA_HOME/tolvo-racer/records"
mode_keys 1 "goal"
close_and_check "goal"

finish

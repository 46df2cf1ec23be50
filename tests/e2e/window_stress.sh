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

box_sum() { import -window "$1" -crop "$2" -depth 8 rgb:- 2>/dev/null | md5sum | cut -c1-32; }
count_colour() { import -window "$1" -crop "$2" -depth 8 txt:- 2>/dev/null | grep -c "($3)"; }

launch() {
  SDL_AUDIODRIVER=dummy "$game" 2>"$work/stderr" &
  pid=$!
  win=$(find_window)
  sleep 0.5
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
  for _ in $(seq 30); do # the window manager may take a moment to settle it
    sleep 0.1
    place=$(window_place "$win")
    [ "$place" = "$before" -o "$place" = "$centred" ] && [ "$(window_size "$win")" = 800x600 ] && break
  done
  check "$2: the game runs on after the mode keys" kill -0 "$pid"
  check "$2: back in an 800x600 window" [ "$(window_size "$win")" = 800x600 ]
  check "$2: where the window stood before ($before) or centred, not at $place" \
    [ "$place" = "$before" -o "$place" = "$centred" ]
}

close_and_check() {
  kill -TERM "$pid"
  wait_exit "$pid" 2
  check "$1: a close request ends the game with status 0" [ "$exit_status" = 0 ]
  check "$1: nothing on stderr" [ ! -s "$work/stderr" ]
}

launch
mode_keys 3 "title"
close_and_check "title"

launch
press "$win" s
mode_keys 3 "car select"
close_and_check "car select"

launch
xdotool windowfocus --sync "$win"; xdotool keydown a; sleep 0.1; xdotool keyup a
press "$win" F1; press "$win" Escape; press "$win" F2
check "countdown: still counting down" [ "$(count_colour "$win" 160x160+320+160 255,224,0)" -gt 50 ]
close_and_check "countdown"

# the race, with the hovering jet craft: full speed 600 within two seconds
launch
press "$win" s; press "$win" 6; press "$win" Return
xdotool keydown a; sleep 0.1; xdotool keyup a
sleep 3.2
xdotool keydown a
sleep 2.5
mode_keys 2 "race"
xdotool windowfocus --sync "$win"; xdotool keydown a; sleep 2
xmessage -center "elsewhere" & other=$!
sleep 0.5
xdotool search --sync --name '^xmessage$' windowfocus --sync 2>/dev/null
xdotool keyup a # released while the game is not focused
sleep 0.3
xdotool windowfocus --sync "$win"
sleep 0.5
first=$(box_sum "$win" 0x0+0+0)
sleep 1
check "race: losing the focus paused it (the frame stands still)" [ "$(box_sum "$win" 0x0+0+0)" = "$first" ]
press "$win" p
first=$(box_sum "$win" 240x40+560+10)
sleep 1
check "race: on again with P, A is not held (the speed falls)" \
  [ "$(box_sum "$win" 240x40+560+10)" != "$first" ]
kill "$other" 2>/dev/null
close_and_check "race"

# the goal: a whole race with the jet craft, A held throughout
launch
press "$win" s; press "$win" 6; press "$win" Return
xdotool windowfocus --sync "$win"; xdotool keydown a
goal=no
for _ in $(seq 150); do
  sleep 0.5
  if [ "$(count_colour "$win" 300x120+250+180 0,255,0)" -gt 100 ]; then goal=yes; break; fi
done
xdotool keyup a
check "goal: the race was finished" [ "$goal" = yes ]
check "goal: the race is kept in the records" \
  grep -q '^kind 6 race [0-9]' "$XDG_DATA_HOME/tolvo-racer/records"
mode_keys 1 "goal"
close_and_check "goal"

finish

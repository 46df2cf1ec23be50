#!/usr/bin/env bash
# The real game in a real window under Xvfb, played with real key presses: the title, car
# select and back, a race start with the countdown, "Go!", the clock and the speed moving while
# A is held, and a close request in the middle of the race.
# Usage: play.sh GAME_BINARY (run from the repository root)
set -u
game=$(realpath "$1")
source "$(dirname "$0")/lib.sh"
start_x

# how many pixels of colour R,G,B lie in the window's box W x H + X + Y
count_colour() {
  import -window "$1" -crop "$2" -depth 8 txt:- 2>/dev/null | grep -c "($3)"
}
# a checksum of the window's box, to see whether it changed
box_sum() { import -window "$1" -crop "$2" -depth 8 rgb:- 2>/dev/null | md5sum | cut -c1-32; }

SDL_AUDIODRIVER=dummy "$game" 2>"$work/stderr" &
pid=$!
win=$(find_window)
check "the window opens" [ -n "$win" ]
sleep 0.5

# an opaque pixel of the logo, copied at (120, 120): its outline colour
check "the title shows its logo" [ "$(pixel "$win" $((120 + 280)) $((120 + 60)))" = 30,28,40 ]
press "$win" s
check "S opens car select with the first box chosen" [ "$(pixel "$win" 70 225)" = 0,128,255 ]
press "$win" 3
sleep 0.2
check "3 chooses the third box" [ "$(pixel "$win" 310 225)" = 0,128,255 ]
check "the first box is no longer chosen" [ "$(pixel "$win" 70 225)" = 0,0,0 ]
press "$win" Return
check "Return goes back to the title" [ "$(pixel "$win" 310 225)" != 0,128,255 ]

xdotool keydown a; sleep 0.1; xdotool keyup a
sleep 0.3
check "A shows the countdown's yellow digit" \
  [ "$(count_colour "$win" 160x160+320+160 255,224,0)" -gt 100 ]
sleep 2.9
check "the race begins with a red Go!" [ "$(count_colour "$win" 300x120+250+180 255,0,0)" -gt 100 ]
time0=$(box_sum "$win" 180x30+10+65)
speed0=$(box_sum "$win" 240x40+560+10)
xdotool keydown a
sleep 1.5
check "the race time runs" [ "$(box_sum "$win" 180x30+10+65)" != "$time0" ]
check "the speed shown rises while A is held" [ "$(box_sum "$win" 240x40+560+10)" != "$speed0" ]
import -window "$win" "$work/race.png" && ok "a screenshot of the race"
[ -n "${SHOT:-}" ] && cp "$work/race.png" "$SHOT"
xdotool keyup a

kill -TERM "$pid"
wait_exit "$pid" 1
check "a close request in the race ends the game with status 0" [ "$exit_status" = 0 ]
check "nothing on stderr" [ ! -s "$work/stderr" ]

finish

#!/usr/bin/env bash
# The pause in the real window with real key presses: P in the race stops it with the last frame
# darkened under "PAUSED", P again lets it go on, minimising the window pauses it, Q while
# paused gives the race up for the title, and Ctrl+Q ends the game with success.
# Usage: pause.sh GAME_BINARY (run from the repository root)
set -u
game=$(realpath "$1")
source "$(dirname "$0")/lib.sh"
start_x

shot() { import -window "$win" -depth 8 rgb:- 2>/dev/null | md5sum | cut -c1-32; }
SKY=100,180,210 # the sky's colour at the top-left corner, and at half brightness
DARK_SKY=50,90,105

SDL_AUDIODRIVER=dummy "$game" 2>"$work/stderr" &
pid=$!
win=$(find_window)
xdotool windowfocus --sync "$win"
xdotool keydown a
sleep 4.5 # the countdown, and into the race
xdotool keyup a

press "$win" p
sleep 0.3
check "P: the last frame darkened" [ "$(pixel "$win" 5 5)" = "$DARK_SKY" ]
before=$(shot)
sleep 1.5
check "paused: nothing moves" [ "$(shot)" = "$before" ]

press "$win" p
check "P again: the race goes on, at full brightness" [ "$(pixel "$win" 5 5)" = "$SKY" ]
xdotool keydown a
sleep 1
xdotool keyup a
check "and moves" [ "$(shot)" != "$before" ]

xdotool windowminimize --sync "$win"
sleep 0.5
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowmap --sync "$win"
sleep 0.5
check "minimising the window paused the race" [ "$(pixel "$win" 5 5)" = "$DARK_SKY" ]

press "$win" q
sleep 0.5
check "Q while paused: the title, at full brightness" [ "$(pixel "$win" 5 5)" = "$SKY" ]
press "$win" p
title=$(shot)
sleep 0.5
check "P on the title pauses nothing: the traffic drives on" [ "$(shot)" != "$title" ]

xdotool windowfocus --sync "$win"
xdotool key ctrl+q
wait_exit "$pid" 5
check "Ctrl+Q ends the game with status 0" [ "$exit_status" = 0 ]
check "nothing on stderr" [ ! -s "$work/stderr" ]

finish

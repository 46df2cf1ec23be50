#!/usr/bin/env bash
# The pause in the real window with real key presses: P in the race stops it with the last frame
# darkened under "PAUSED", P again lets it go on, minimising the window pauses it, Q while
# paused gives the race up for the title, and Ctrl+Q ends the game with success.
# Usage: pause.sh GAME_BINARY (run from the repository root)
set -u
game=$(realpath "$1")
source "$(dirname "$0")/lib.sh"
start_x

shot() { box_sum "$win" 0x0+0+0; }
DARK_SKY=50,90,105 # the sky at half brightness

SDL_AUDIODRIVER=dummy "$game" 2>"$work/stderr" &
pid=$!
win=$(find_window)
xdotool windowfocus --sync "$win"
xdotool keydown a
# the countdown, and into the race: "Go!" in red
within $STARTED colour_over "$win" $RED_GO 100 || bad "the race began ($seen)"
xdotool keyup a

press "$win" p
wait_for "P: the last frame darkened" $SOON pixel_is "$win" 5 5 "$DARK_SKY"
before=$(shot)
sleep $NOTHING_WAIT # nothing is to happen: a fixed wait
check "paused: nothing moves" [ "$(shot)" = "$before" ]

press "$win" p
wait_for "P again: the race goes on, at full brightness" $SOON pixel_is "$win" 5 5 "$SKY"
xdotool keydown a
wait_for "and moves" $SOON box_changed "$win" 0x0+0+0 "$before"
xdotool keyup a

xdotool windowminimize --sync "$win"
sleep 0.5
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowmap --sync "$win"
wait_for "minimising the window paused the race" $SOON pixel_is "$win" 5 5 "$DARK_SKY"

press "$win" q
wait_for "Q while paused: the title, at full brightness" $SOON pixel_is "$win" 5 5 "$SKY"
press "$win" p
sleep $NOTHING_WAIT # a pause, wrongly taken, would have darkened the frame by now
check "P on the title: no darkened frame" [ "$(pixel "$win" 5 5)" = "$SKY" ]
title=$(shot)
wait_for "P on the title pauses nothing: the traffic drives on" $SOON box_changed "$win" 0x0+0+0 "$title"

xdotool windowfocus --sync "$win"
xdotool key ctrl+q
wait_exit "$pid" $SOON
check "Ctrl+Q ends the game with status 0" [ "$exit_status" = 0 ]
check "nothing on stderr" [ ! -s "$work/stderr" ]

finish

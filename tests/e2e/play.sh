#!/usr/bin/env bash
# The real game in a real window under Xvfb, played with real key presses: the title, car
# select and back, a race start with the countdown, "Go!", the clock and the speed moving while
# A is held, and a close request in the middle of the race.
# Usage: play.sh GAME_BINARY (run from the repository root)
set -u
game=$(realpath "$1")
source "$(dirname "$0")/lib.sh"
start_x

SDL_AUDIODRIVER=dummy "$game" 2>"$work/stderr" &
pid=$!
win=$(find_window)
check "the window opens" [ -n "$win" ]

wait_for "the title shows its logo" $SOON title_shows "$win"
press_for "S opens car select" "$win" s $SOON car_select_shows "$win"
wait_for "with the first box chosen" $SOON box_chosen "$win" 1
press_for "3 chooses the third box" "$win" 3 $SOON box_chosen "$win" 3
wait_for "the first box is no longer chosen" $SOON pixel_is "$win" 70 225 0,0,0
press_for "Right moves the choice to the fourth box" "$win" Right $SOON box_chosen "$win" 4
press_for "Left moves it back to the third" "$win" Left $SOON box_chosen "$win" 3
# the title again: car select's boxes gone, the logo back
title_again() { ! car_select_shows "$win" && title_shows "$win"; }
press_for "Return goes back to the title" "$win" Return $SOON title_again

press_for "A shows the countdown's yellow digit" "$win" a $SOON colour_over "$win" $COUNTDOWN 100
# "Go!" stands for about a second after three of the countdown: looked for several times a second
wait_for "the race begins with a red Go!" $SOON colour_over "$win" $RED_GO 100
time0=$(box_sum "$win" 180x30+10+65)
speed0=$(box_sum "$win" 240x40+560+10)
xdotool keydown a
wait_for "the race time runs" $SOON box_changed "$win" 180x30+10+65 "$time0"
wait_for "the speed shown rises while A is held" $SOON box_changed "$win" 240x40+560+10 "$speed0"
import -window "$win" "$work/race.png" && ok "a screenshot of the race"
[ -n "${SHOT:-}" ] && cp "$work/race.png" "$SHOT"
xdotool keyup a

# status 0 is an answer in order: unanswered, the watchdog ends the game with 1 after 2 s
kill -TERM "$pid"
wait_exit "$pid" $SOON
check "a close request in the race ends the game with status 0" [ "$exit_status" = 0 ]
check "nothing on stderr" [ ! -s "$work/stderr" ]

finish

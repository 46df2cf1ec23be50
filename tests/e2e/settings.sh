#!/usr/bin/env bash
# The settings screen in the real window with real key presses: O on the title opens it over the
# title darkened (the effects already silent in the settings file); the music lowered to 5 and accelerate moved to Up, Backspace leaves and keeps
# them; in the race A alone no longer makes the speed shown rise and Up does; started again, the
# settings are still there, the car chosen last is chosen again, and the race music, recorded through the disk audio driver, plays
# quieter than at 10 by five steps of 3 dB. Closed with the settings screen open (Ctrl+Q, a close
# request), the changes made there are kept.
# Usage: settings.sh GAME_BINARY (run from the repository root)
set -u
game=$(realpath "$1")
source "$(dirname "$0")/lib.sh"
start_x

DARK_SKY=50,90,105 # the sky at half brightness
SPEED=240x40+560+10 # the speed shown
kept="$XDG_CONFIG_HOME/tolvo-racer/settings"

# A on the title: the race, its music heard for a while; then the game is closed
race_music() {
  press_for "A starts the race" "$win" a $SOON colour_over "$win" $COUNTDOWN 100
  within $STARTED colour_over "$win" $RED_GO 100 || bad "the race began ($seen)"
  sleep 2.5
  close_game
}
# the race music's level in run N, dBFS: the two seconds before the last 0.3 s recorded, from
# about 0.2 s after "Go!" (the menus' tune, before the race, is gone by then)
level() {
  sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/sound-$1" -n trim -2.3 2 \
    stats 2>&1 | awk '/RMS lev dB/ {print $4}'
}

# the effects silent throughout, so only the music is measured; the rest the game's own
mkdir -p "$(dirname "$kept")"
printf 'tolvo-racer settings 1\neffects 0\n' >"$kept"
start_recorded_game 1
race_music

start_recorded_game 2
press "$win" o
wait_for "O on the title: the settings over the title darkened" $SOON pixel_is "$win" 5 5 "$DARK_SKY"
for _ in 1 2 3 4 5; do press "$win" Left; done # the music, the first line: 10 to 5
for _ in 1 2 3 4 5 6 7; do press "$win" Down; done # to "Accelerate"
press "$win" Return
press "$win" Up
press "$win" BackSpace
wait_for "Backspace: the title again, at full brightness" $SOON pixel_is "$win" 5 5 "$SKY"
wait_for "the music's volume is kept" $SOON has_line '^music 5$' "$kept"
check "accelerate is kept on Up" has_line '^key accelerate Up$' "$kept"

choose_car "$win" 3 && ok "car 3 chosen"
press_for "A still starts the race" "$win" a $SOON colour_over "$win" $COUNTDOWN 100
within $STARTED colour_over "$win" $RED_GO 100 || bad "the race began ($seen)"
speed0=$(box_sum "$win" $SPEED)
xdotool keydown a
sleep $NOTHING_WAIT # nothing is to happen: a fixed wait
xdotool keyup a
check "A alone no longer makes the speed rise" [ "$(box_sum "$win" $SPEED)" = "$speed0" ]
press_for "Up does" "$win" Up $SOON box_changed "$win" $SPEED "$speed0"
close_game

start_recorded_game 3
check "the settings are still there" has_line '^key accelerate Up$' "$kept"
check "with the car last chosen" has_line '^car 3$' "$kept"
press_for "S opens car select on the car last chosen" "$win" s $SOON box_chosen "$win" 3
press_for "Return goes back to the title" "$win" Return $SOON title_shows "$win"
race_music
at10=$(level 1) at5=$(level 3)
echo "the race music: $at10 dBFS at 10, $at5 dBFS at 5"
check "at 5 the music is 15 dB quieter (within 1.5 dB)" \
  awk -v a="$at10" -v b="$at5" 'BEGIN { d = a - b - 15; exit !(a != "" && b != "" && d < 1.5 && d > -1.5) }'
# closed with the settings screen open, by Ctrl+Q and by a close request (SIGTERM, as closing the
# window): the music lowered there is kept as on leaving the screen
music=5
for how in ctrl+q TERM; do
  music=$((music - 1))
  start_recorded_game "close-$how"
  press "$win" o
  wait_for "$how: O opens the settings" $SOON pixel_is "$win" 5 5 "$DARK_SKY"
  press "$win" Left
  if [ "$how" = TERM ]; then kill -TERM "$pid"; else press "$win" "$how"; fi
  wait_exit "$pid" $SOON
  check "$how with the settings open: closed with status 0" [ "$exit_status" = 0 ]
  check "$how with the settings open: the music lowered to $music is kept" \
    has_line "^music $music\$" "$kept"
done

for n in 1 2 3 close-ctrl+q close-TERM; do
  check "run $n: nothing on stderr but the disk driver's" \
    bash -c "! grep -v -e 'SDL disk i/o audio driver' -e 'Writing to file' '$work/stderr-$n' | grep -q ."
done

finish

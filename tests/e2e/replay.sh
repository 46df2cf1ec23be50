#!/usr/bin/env bash
# Replays and the ghost in the real window with real key presses: a jet craft's race finished
# (the game closed at the goal) leaves last.replay and, a first best, best-6.replay; --replay plays it back to the same lap
# times and then the title plays as usual; a second race with the jet craft has the ghost, and
# G turns it off (kept with the records); the best race given to --ghost races against another
# kind; G and a new window's size while a kept race plays are kept at the close; a broken file
# named to --replay or --ghost ends with one line.
# Usage: replay.sh GAME_BINARY [SCREENSHOT] (run from the repository root; the screenshot of the
# race against the ghost is kept at SCREENSHOT when given)
set -u
game=$(realpath "$1")
screenshot=${2:-}
source "$(dirname "$0")/lib.sh"
start_x
kept="$XDG_DATA_HOME/tolvo-racer"
export TOLVO_VERBOSE=1 SDL_AUDIODRIVER=dummy

laps_of() { grep "$1" "$work/stderr" | sed 's/.*, laps //' | tail -n1; }

choose_jet() { choose_car "$win" 6; }

"$game" 2>"$work/stderr" &
pid=$!
win=$(find_window)
choose_jet
xdotool windowfocus --sync "$win"
xdotool keydown a
# the records are kept at the goal; the game is closed there, and the race is kept as it stands
# (a race of about 45 s, given five minutes: the sanitizer build beside the soaks runs slower)
within 300 [ -s "$kept/records" ]
xdotool keyup a
sleep 0.5
xdotool windowfocus --sync "$win"
xdotool key ctrl+q
wait_exit "$pid" $SOON
check "the game ended well" [ "$exit_status" = 0 ]
check "a race finished" has_line "race over" "$work/stderr"
raced=$(laps_of "race over")
echo "raced: $raced; last.replay $(stat -c %s "$kept/last.replay") bytes"
three_laps() { [ -n "$raced" ] && ! echo "$raced" | grep -q "0'00.00"; }
check "three laps made" three_laps
check "last.replay kept" [ -s "$kept/last.replay" ]
check "best-6.replay kept: a first race is a best" cmp -s "$kept/last.replay" "$kept/best-6.replay"
check "a few kilobytes" [ "$(stat -c %s "$kept/last.replay")" -lt 16000 ]

: > "$work/stderr"
"$game" --replay "$kept/last.replay" 2>"$work/stderr" &
pid=$!
win=$(find_window)
xdotool windowfocus --sync "$win"
wait_for "the replay played to its end" 300 has_line "replay over" "$work/stderr"
check "to the same lap times" [ "$(laps_of "replay over")" = "$raced" ]
check "no race recorded from it" [ "$(grep -c "race over" "$work/stderr")" = 0 ]
wait_for "then the title: the sky at the top" $SOON pixel_is "$win" 5 5 $SKY

# the second race driven as the first, but for a touch of Left: the ghost drives beside it
choose_jet
xdotool windowfocus --sync "$win"
xdotool keydown a
wait_for "the ghost follows the best race" $SOON has_line "the ghost follows .*best-6.replay" "$work/stderr"
within $STARTED colour_over "$win" $RED_GO 100 || bad "the second race began ($seen)"
sleep 2 # two seconds of the race
xdotool keydown Left; sleep 0.05; xdotool keyup Left
sleep 0.5
[ -n "$screenshot" ] && import -window "$win" "$screenshot"
xdotool keyup a
press "$win" g
sleep $NOTHING_WAIT # the setting is not to be written yet: a fixed wait
check "G in a race: the ghost off, kept once the race is over" grep -qx "ghost on" "$kept/records"
xdotool windowfocus --sync "$win"
xdotool key ctrl+q
wait_exit "$pid" $SOON
check "the game ended well" [ "$exit_status" = 0 ]
check "the ghost off kept with the records" grep -qx "ghost off" "$kept/records"
left_kept() {
  [ "$(laps_of "race over")" = "0'00.00 0'00.00 0'00.00" ] && ! cmp -s "$kept/last.replay" "$kept/best-6.replay"
}
check "the race left was kept as last.replay" left_kept
check "nothing said but the verbose lines" [ -z "$(grep -v "presenting through\|pictures drawn\|race over\|replay over\|ghost follows\|no gamepads" "$work/stderr")" ]

# a kept race given to --ghost: a car of another kind races against the jet craft's best race
: > "$work/stderr"
"$game" --ghost "$kept/best-6.replay" 2>"$work/stderr" &
pid=$!
win=$(find_window)
press "$win" g # the ghost was hidden above: shown again
choose_car "$win" 2
xdotool windowfocus --sync "$win"
xdotool keydown a
wait_for "the ghost follows the race given, with the camper van" $SOON has_line "the ghost follows .*best-6.replay" "$work/stderr"
xdotool keyup a
xdotool windowfocus --sync "$win"
xdotool key ctrl+q
wait_exit "$pid" $SOON
check "the game ended well" [ "$exit_status" = 0 ]

# watching a kept race, the player turns the ghost off (G) and resizes the window; the game is
# closed (SIGTERM) while the race still plays: both are kept with the settings
settings_file="$XDG_CONFIG_HOME/tolvo-racer/settings"
check "the ghost on before the kept race is watched" grep -qx "ghost on" "$settings_file"
: > "$work/stderr"
"$game" --replay "$kept/best-6.replay" 2>"$work/stderr" &
pid=$!
win=$(find_window)
press "$win" g
xdotool windowsize "$win" 900 650
wait_for "resized to 900x650 while the race plays" $SOON size_is "$win" 900x650
sleep 0.5 # a few frames for the game to see the size
check "the kept race still plays" not has_line "replay over" "$work/stderr"
kill -TERM "$pid"
wait_exit "$pid" $SOON
check "the game ended well" [ "$exit_status" = 0 ]
check "the ghost off kept with the settings" grep -qx "ghost off" "$settings_file"
check "the window's size kept with them" grep -qx "window 900x650" "$settings_file"
check "and with the records" grep -qx "ghost off" "$kept/records"

# broken files: one line naming the file, status 1
one_line_naming() { [ "$(wc -l < "$work/err")" = 1 ] && grep -q "^tolvo-racer: $1" "$work/err"; }
head -c 100 "$kept/best-6.replay" > "$work/cut.replay"
echo "not a replay" > "$work/text.replay"
for option in --replay --ghost; do
  for f in "$work/cut.replay" "$work/text.replay" "$work/none.replay" "$work"; do
    "$game" $option "$f" >"$work/out" 2>"$work/err"
    status=$?
    check "$option $(basename "$f"): status 1" [ "$status" = 1 ]
    check "$option $(basename "$f"): one line naming it" one_line_naming "$f"
  done
done

finish

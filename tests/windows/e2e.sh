#!/usr/bin/env bash
# The players' zip under Wine and Xvfb, played with real key presses: the exe unpacked and started
# from another folder shows the title, and the records screen opened at once, Linux's to the
# pixel where the scene behind does not show; a race with the jet craft driven to the goal keeps
# its records and the race under the Wine user's AppData; a window resized and closed keeps its
# size, and the next start reads it back; a race recorded by the Linux game plays under Wine to the
# same lap times; a truncated picture ends the game with status 1 and one line naming it; --help
# started from cmd prints there.
# Usage: tests/windows/e2e.sh ZIP LINUX_GAME WINEPREFIX [SCREENSHOTS_DIR] (from the repository root)
set -u
zip=$(realpath "$1")
linux_game=$(realpath "$2")
export WINEPREFIX=$(realpath -m "$3")
shots=${4:-}
source "$(dirname "$0")/../e2e/lib.sh"
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= TOLVO_VERBOSE=1 SDL_AUDIODRIVER=dummy

scripts/wine-run "$WINEPREFIX" cmd /c exit 0 || { bad "the Wine prefix is made"; finish; exit; }
appdata="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/tolvo-racer"
rm -rf "$appdata"
unzip -q "$zip" -d "$work/zip"
exe="$work/zip/tolvo-racer-windows-x64/tolvo-racer.exe"
mkdir -p "$work/elsewhere"
wineserver -p # kept up until the test ends
undo_on_exit() { wineserver -k 2>/dev/null; :; }

# start_windows N [ARGUMENTS...]: the exe started from another folder, its stderr in
# $work/stderr-N; its process in $pid and window in $win
start_windows() {
  local n=$1
  shift
  (cd "$work/elsewhere" && exec wine "$exe" "$@" 2>"$work/stderr-$n") &
  pid=$!
  win=$(find_window)
}
laps_of() { grep "$1" "$2" | sed 's/.*, laps //' | tr -d '\r' | tail -n1; }
shot() { [ -n "$shots" ] && import -window "$win" "$shots/$1.png"; }
# closing the window as a player does: the window manager's Alt+F4, a close request to the game
close_window() {
  xdotool windowfocus --sync "$win" 2>/dev/null
  xdotool key alt+F4
  wait_exit "$pid" $SOON
}

# The title's scene drives on and the records are drawn over it, so no screenshot of either holds
# still; what is drawn over the scene does: the logo's dark outline and the records' yellow
# heading, counted pixel by pixel in their boxes, whatever passes behind.
LOGO_BOX=600x200+100+100
LOGO_INK=30,28,40
HEADING="800x60+0+15 255,224,0"

start_x

# the title, then the records screen, on Windows and on Linux
start_windows 1
check "the exe from the zip opens its window" [ -n "$win" ]
wait_for "the title shows its logo" $SOON title_shows "$win"
shot title-windows
check "the window is 800x600" size_is "$win" 800x600
windows_logo=$(count_colour "$win" $LOGO_BOX $LOGO_INK)
press "$win" r
wait_for "R opens the records" $SOON colour_over "$win" $HEADING 1000
windows_heading=$(count_colour "$win" $HEADING)
shot records-windows
close_window
check "closing the window ends the game with status 0" [ "$exit_status" = 0 ]
XDG_DATA_HOME="$work/linux-data" XDG_CONFIG_HOME="$work/linux-config" "$linux_game" 2>"$work/linux-1" &
pid=$!
win=$(find_window)
wait_for "the Linux game's title" $SOON title_shows "$win"
check "the logo's outline is Linux's to the pixel ($windows_logo pixels)" \
  [ "$(count_colour "$win" $LOGO_BOX $LOGO_INK)" = "$windows_logo" ]
press "$win" r
wait_for "R opens the records on Linux" $SOON colour_over "$win" $HEADING 1000
check "the records' heading is Linux's to the pixel ($windows_heading pixels)" \
  [ "$(count_colour "$win" $HEADING)" = "$windows_heading" ]
close_game

# a race with the jet craft to the goal on Linux: the race recorded there
export XDG_DATA_HOME="$work/linux-data" XDG_CONFIG_HOME="$work/linux-config"
"$linux_game" 2>"$work/linux-2" &
pid=$!
win=$(find_window)
choose_car "$win" 6
xdotool windowfocus --sync "$win"
xdotool keydown a
within 300 [ -s "$XDG_DATA_HOME/tolvo-racer/records" ]
xdotool keyup a
close_game
linux_laps=$(laps_of "race over" "$work/linux-2")
check "a race finished on Linux" [ -n "$linux_laps" ]

# the same under Wine: the records and the race kept in AppData
start_windows 2
choose_car "$win" 6
xdotool windowfocus --sync "$win"
xdotool keydown a
wait_for "a race driven to the goal keeps the records in AppData" 300 [ -s "$appdata/records" ]
xdotool keyup a
shot goal-windows
close_window
check "the game ended well" [ "$exit_status" = 0 ]
windows_laps=$(laps_of "race over" "$work/stderr-2")
three_laps() { [ -n "$1" ] && ! echo "$1" | grep -q "0'00.00"; }
check "three laps made under Wine ($windows_laps)" three_laps "$windows_laps"
check "the race kept as last.replay in AppData" [ -s "$appdata/last.replay" ]
check "and as the jet craft's best" cmp -s "$appdata/last.replay" "$appdata/best-6.replay"
check "the settings kept in AppData" [ -s "$appdata/settings" ]

# started again: the records read back (the best race followed as the ghost); the window
# resized and closed keeps its size, given again at the next start
start_windows 3
choose_car "$win" 6
xdotool windowfocus --sync "$win"
xdotool keydown a
wait_for "the records read back: the ghost follows the best race" $SOON \
  has_line "the ghost follows .*best-6.replay" "$work/stderr-3"
xdotool keyup a
xdotool windowsize "$win" 900 650
wait_for "resized to 900x650" $SOON size_is "$win" 900x650
sleep 0.5 # a few frames for the game to see the size
close_window
check "closed with status 0" [ "$exit_status" = 0 ]
check "the window's size kept in the settings" grep -qx "window 900x650" <(tr -d '\r' <"$appdata/settings")
start_windows 4
wait_for "the next start reads it back: the window 900x650" $SOON size_is "$win" 900x650
close_window

# the Linux race played under Wine
start_windows 5 --replay "$(winepath -w "$XDG_DATA_HOME/tolvo-racer/last.replay")"
wait_for "the Linux race played to its end under Wine" 300 has_line "replay over" "$work/stderr-5"
check "to Linux's lap times ($linux_laps)" [ "$(laps_of "replay over" "$work/stderr-5")" = "$linux_laps" ]
close_window

# a picture cut short, in a copy of the unpacked folder
cp -r "$work/zip/tolvo-racer-windows-x64" "$work/damaged"
head -c 300 "$work/zip/tolvo-racer-windows-x64/image_pr/title.png" >"$work/damaged/image_pr/title.png"
(cd "$work/elsewhere" && unset TOLVO_VERBOSE && SDL_VIDEODRIVER=dummy timeout $STARTED wine "$work/damaged/tolvo-racer.exe" 2>"$work/err")
status=$?
tr -d '\r' <"$work/err" >"$work/err.lf"
check "a truncated picture: status 1" [ "$status" = 1 ]
check "and one line naming it ($(head -c 200 "$work/err.lf"))" \
  [ "$(wc -l <"$work/err.lf")" = 1 -a -n "$(grep 'title.png' "$work/err.lf")" ]

check "--help from cmd prints there" grep -q "^Options:" \
  <(cd "$work/elsewhere" && wine cmd /c "$(winepath -w "$exe")" --help 2>&1 | tr -d '\r')

finish

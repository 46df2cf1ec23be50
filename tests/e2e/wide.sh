#!/usr/bin/env bash
# The wide view in a real window under Xvfb, on a 16:9 screen (1920x1080) and an ultra-wide one
# (2560x1080): in full screen the scene reaches the screen's left and right edges on the bottom
# rows, where the picture as designed leaves black bars; in the window it is as wide as the
# screen's shape (1.5 times the picture's height on these screens: 900 rows), and F2 gives that
# window back; the settings screen's View line changes the window's width at once, its height
# kept, and keeps the choice, from the view --narrow gives the run where it is given. The wide
# view is the game's own: a player who never chose one has the screen filled.
# Usage: wide.sh GAME_BINARY (run from the repository root)
set -u
game=$(realpath "$1")
source "$(dirname "$0")/lib.sh"

# pixel_shows WIN X Y: the pixel is part of the scene, not a black bar
pixel_shows() {
  seen=$(pixel "$1" "$2" "$3")
  [ -n "$seen" ] && [ "$seen" != 0,0,0 ]
}

# the game with OPTIONS on the screen started last, its window in `win`
start_game() {
  SDL_AUDIODRIVER=dummy "$game" "$@" 2>>"$work/stderr" &
  pid=$!
  win=$(find_window)
}

stop_game() {
  kill -TERM "$pid"
  wait_exit "$pid" $SOON
  check "$1: a close request ends the game with status 0" [ "$exit_status" = 0 ]
}

# as the game comes, on a 4:3, a 16:10, a 16:9 and a 21:9 screen: in full screen the picture
# fills the screen, and the window takes the screen's shape (at the height the screen leaves
# room for), the scene to its edges
# filled_as_it_comes WHAT W H ROW: the game's window (W by H) shows the scene at both ends of ROW
filled_as_it_comes() {
  wait_for "$1, as the game comes: ${2}x$3" $SOON size_is "$win" "${2}x$3"
  wait_for "$1, as the game comes: the scene at its left edge" $SOON pixel_shows "$win" 0 "$4"
  wait_for "$1, as the game comes: and at its right edge" $SOON pixel_shows "$win" $(($2 - 1)) "$4"
  stop_game "$1, as the game comes"
}
for case in 1024x768:800x600 1680x1050:960x600 1920x1080:1600x900 2560x1080:2133x900; do
  screen=${case%:*} window=${case#*:}
  w=${screen%x*} h=${screen#*x} ww=${window%x*} wh=${window#*x}
  start_x "$screen"
  start_game --fullscreen
  filled_as_it_comes "$screen, full screen" "$w" "$h" $((h - 3))
  start_game
  filled_as_it_comes "$screen, in the window" "$ww" "$wh" $((wh - 10))
done

# screen, and the wide view's window on it: 900 high, as wide as the screen's shape
for case in 1920x1080:1600x900 2560x1080:2133x900; do
  screen=${case%:*} window=${case#*:}
  w=${screen%x*} h=${screen#*x}
  bottom=$((h - 3))
  start_x "$screen"

  start_game --wide --fullscreen
  wait_for "$screen, wide: full screen" $SOON size_is "$win" "$screen"
  wait_for "$screen, wide: the scene at the far left of the bottom rows" $SOON \
    pixel_shows "$win" 0 "$bottom"
  wait_for "$screen, wide: and at the far right" $SOON pixel_shows "$win" $((w - 1)) "$bottom"
  wait_for "$screen, wide: and at the top corners" $SOON pixel_shows "$win" $((w - 1)) 0
  [ -n "${TOLVO_SHOTS:-}" ] && import -window "$win" "$TOLVO_SHOTS/wide-$screen.png"
  press "$win" F2
  wait_for "$screen, wide: F2 gives the ${window} window" $SOON size_is "$win" "$window"
  wait_for "$screen, wide: the scene fills it to its right edge" $SOON \
    pixel_shows "$win" $((${window%x*} - 1)) $((${window#*x} - 10))
  press "$win" F1
  wait_for "$screen, wide: F1 covers the screen again" $SOON size_is "$win" "$screen"
  press "$win" Escape
  wait_for "$screen, wide: Escape gives the ${window} window" $SOON size_is "$win" "$window"
  stop_game "$screen, wide"

  start_game --narrow --fullscreen
  wait_for "$screen, as designed: full screen" $SOON size_is "$win" "$screen"
  wait_for "$screen, as designed: the scene in the middle" $SOON \
    pixel_shows "$win" $((w / 2)) "$bottom"
  check "$screen, as designed: a black bar at the far left" pixel_is "$win" 0 "$bottom" 0,0,0
  check "$screen, as designed: and at the far right" pixel_is "$win" $((w - 1)) "$bottom" 0,0,0
  stop_game "$screen, as designed"
done

# the settings screen on the 2560x1080 screen: as the game comes the picture fills the screen's
# shape; the View line narrows the window at once, and the choice is kept
start_game
wait_for "as the game comes: the wide 2133x900 window" $SOON size_is "$win" 2133x900
wait_for "the title shows" $SOON pixel_is "$win" 5 5 $SKY
press "$win" o
for _ in 1 2 3; do press "$win" Up; done # from the first line up past "Back"
press "$win" Right
wait_for "View set to as designed: the window narrows to 1200x900" $SOON size_is "$win" 1200x900
press "$win" BackSpace
sleep $NOTHING_WAIT # the settings are kept on leaving the screen
stop_game "settings"
check "the view is kept in the settings" grep -qx 'view 4:3' "$XDG_CONFIG_HOME/tolvo-racer/settings"
start_game
wait_for "the next start keeps the picture as designed: the 1200x900 window" $SOON \
  size_is "$win" 1200x900
# the view changed in full screen: leaving it gives the window of the new view
press "$win" F1
wait_for "full screen" $SOON size_is "$win" 2560x1080
press "$win" o
for _ in 1 2 3; do press "$win" Up; done
press "$win" Left
press "$win" BackSpace
press "$win" F2
wait_for "the view set to wide in full screen: F2 gives the 2133x900 window" $SOON \
  size_is "$win" 2133x900
wait_for "with the scene to its right edge" $SOON pixel_shows "$win" 2132 890
stop_game "wide from the settings"
# --narrow rules this run over the kept wide view: the View line changes the view in force, so
# one press gives the wide view, and keeps it
start_game --narrow
wait_for "--narrow over the kept wide view: the 1200x900 window" $SOON size_is "$win" 1200x900
wait_for "the title shows" $SOON pixel_is "$win" 5 5 $SKY
press "$win" o
for _ in 1 2 3; do press "$win" Up; done
press "$win" Right
wait_for "the View line from this run's 4:3: the wide 2133x900 window" $SOON size_is "$win" 2133x900
press "$win" BackSpace
sleep $NOTHING_WAIT # the settings are kept on leaving the screen
stop_game "--narrow changed on the settings screen"
check "the wide view is kept" grep -qx 'view wide' "$XDG_CONFIG_HOME/tolvo-racer/settings"
check "nothing on stderr" [ ! -s "$work/stderr" ]

finish

#!/usr/bin/env bash
# The real game in a real window under Xvfb: caption and size, the road on screen, the window
# modes on F1, F2 and Escape with the frame scaled to the screen between black bars, the way of
# presenting chosen (the window surface under Xvfb, the renderer SDL_RENDER_DRIVER asks for), an
# orderly end on a close request, and missing pictures.
# Usage: window.sh GAME_BINARY (run from the repository root)
set -u
game=$(realpath "$1")
source "$(dirname "$0")/lib.sh"
start_x

# the road at (X, Y) of window WIN: its grey, or the start line's red, which the view passes in
# its first second
road_at() {
  seen=$(pixel "$1" "$2" "$3")
  case "$seen" in 160,160,160 | 192,0,0) ;; *) false ;; esac
}
ROAD=160,160,160

SDL_AUDIODRIVER=dummy "$game" 2>"$work/stderr" &
pid=$!
win=$(find_window)
check "the window opens captioned Tolvo Racer" [ -n "$win" ]
wait_for "the window is 800x600" $SOON size_is "$win" 800x600
wait_for "the road shows at the bottom middle" $SOON road_at "$win" 300 590
wait_for "the sky colour shows at the top" $SOON pixel_is "$win" 5 5 $SKY
import -window "$win" "$work/road.png" && ok "a screenshot of the road view"

press "$win" F1
wait_for "F1 covers the screen" $SOON size_is "$win" 1024x768
# 4:3 like the frame: scaled to the whole screen, no bars
wait_for "full screen: the sky colour in the top-left corner" $SOON pixel_is "$win" 0 0 $SKY
wait_for "full screen: the road grey at the bottom" $SOON pixel_is "$win" 384 755 $ROAD
press "$win" F1
sleep $NOTHING_WAIT # the window is not to change: a fixed wait
check "F1 again keeps full screen" [ "$(window_size "$win")" = 1024x768 ]
press "$win" F2
wait_for "F2 gives back 800x600" $SOON size_is "$win" 800x600
press "$win" F1
wait_for "F1 once more covers the screen" $SOON size_is "$win" 1024x768
press "$win" Escape
wait_for "Escape gives back 800x600" $SOON size_is "$win" 800x600
# the window's first frames at its old size may still be on their way (slow with the sanitizers)
wait_for "and the road shows in the window again" $SOON pixel_is "$win" 300 590 $ROAD
press "$win" Escape
sleep $NOTHING_WAIT # neither the game's end nor a change of the window is to come: a fixed wait
check "Escape does not end the game" kill -0 "$pid"
check "Escape in a window keeps 800x600" [ "$(window_size "$win")" = 800x600 ]

# status 0 is an answer in order: unanswered, the watchdog ends the game with 1 after 2 s
kill -TERM "$pid" # SDL turns this into a close request
wait_exit "$pid" $SOON
check "a close request ends the game with status 0" [ "$exit_status" = 0 ]
check "nothing on stderr in a normal run" [ ! -s "$work/stderr" ]

# the renderer a user asks for
SDL_RENDER_DRIVER=software TOLVO_VERBOSE=1 SDL_AUDIODRIVER=dummy "$game" 2>"$work/stderr6" &
pid=$!
win=$(find_window)
wait_for "SDL_RENDER_DRIVER=software: presenting through that renderer" $SOON \
  has_line '^tolvo-racer: presenting through the renderer software' "$work/stderr6"
wait_for "through it the road shows" $SOON road_at "$win" 300 590
wait_for "and the sky" $SOON pixel_is "$win" 5 5 $SKY
kill -TERM "$pid"
wait_exit "$pid" $SOON

# no audio device: the game starts, plays silently and says so once
SDL_AUDIODRIVER=no-such-device "$game" 2>"$work/stderr3" &
pid=$!
win=$(find_window)
check "without an audio device the game still opens its window" [ -n "$win" ]
wait_for "and shows the title" $SOON pixel_is "$win" 5 5 $SKY
kill -TERM "$pid"
wait_exit "$pid" $SOON
check "without an audio device a close request still gives status 0" [ "$exit_status" = 0 ]
check "it says once that it plays silently" \
  [ "$(grep -c 'no audio device' "$work/stderr3")" = 1 -a "$(wc -l < "$work/stderr3")" = 1 ]

# a missing picture: exit status 1 and its name on stderr
mkdir -p "$work/game"
cp -r image_pr "$work/game/"
ln -s "$PWD/font" "$PWD/sound_pr" "$work/game/"
rm "$work/game/image_pr/boat.png"
(cd "$work/game" && SDL_AUDIODRIVER=dummy timeout $STARTED "$game" 2>"$work/stderr2")
status=$?
check "a missing picture ends the game with status 1" [ "$status" = 1 ]
check "stderr names the missing picture" grep -q 'image_pr/boat.png' "$work/stderr2"
check "stderr holds one line" [ "$(wc -l < "$work/stderr2")" = 1 ]
# the files load all at once, yet of two broken ones the first in the game's order is named
for pair in "image_pr/title.png image_pr/oja/oja6.png" "font/freesansbold.ttf image_pr/bg_2.png" \
  "image_pr/gake5_0.png image_pr/CMP/CMP0.png"; do
  set -- $pair
  rm -rf "$work/game2"
  mkdir -p "$work/game2"
  cp -r image_pr font "$work/game2/"
  ln -s "$PWD/sound_pr" "$work/game2/"
  : > "$work/game2/$1"
  : > "$work/game2/$2"
  (cd "$work/game2" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout $STARTED "$game" 2>"$work/stderr7")
  check "with $1 and $2 broken, $1 is named" grep -q "$1: " "$work/stderr7"
  check "and $2 is not" [ -z "$(grep "$2" "$work/stderr7")" ]
done

# no display at all: SDL would fall back to a driver that shows nothing, and the game would run
# unseen; it says so in one line and ends. (Without XDG_RUNTIME_DIR the Wayland library adds a
# line of its own before ours.)
mkdir -m 700 "$work/runtime"
no_display() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$1" \
    SDL_AUDIODRIVER=dummy timeout $STARTED "$game" 2>"$work/stderr4"
}
no_display "$work/runtime"
check "with no display the game ends with status 1" [ "$?" = 1 ]
check "saying in one line that no display was found and which variable to set" \
  [ "$(wc -l < "$work/stderr4")" = 1 -a -n "$(grep 'no display found: set DISPLAY' "$work/stderr4")" ]
no_display ""
check "without XDG_RUNTIME_DIR too, status 1" [ "$?" = 1 ]
check "and our line comes last" grep -q 'no display found: set DISPLAY' <(tail -n1 "$work/stderr4")
for driver in offscreen dummy; do
  env -u DISPLAY SDL_VIDEODRIVER=$driver TOLVO_VERBOSE=1 SDL_AUDIODRIVER=dummy "$game" 2>"$work/stderr5" &
  pid=$!
  # past the check for a display: the window is open
  wait_for "asked for by SDL_VIDEODRIVER, the $driver driver opens a window" $SOON \
    has_line '^tolvo-racer: presenting through' "$work/stderr5"
  check "and runs" kill -0 "$pid"
  kill -TERM "$pid"
  wait_exit "$pid" $SOON
  check "and ends in order on a close request" [ "$exit_status" = 0 ]
done

# a screen wider than the frame, the picture as designed: in full screen the frame is scaled to
# its height between black bars left and right (960x720 at x 160); presenting through the window
# surface, as under Xvfb
start_x 1280x720
TOLVO_VERBOSE=1 SDL_AUDIODRIVER=dummy "$game" --narrow 2>"$work/stderr8" &
pid=$!
win=$(find_window)
wait_for "under Xvfb the game presents through the window surface" $SOON \
  has_line '^tolvo-racer: presenting through the window surface' "$work/stderr8"
wait_for "the title shows" $SOON pixel_is "$win" 5 5 $SKY
press "$win" F1
wait_for "F1 covers the 1280x720 screen" $SOON size_is "$win" 1280x720
wait_for "a black bar at the left" $SOON pixel_is "$win" 80 360 0,0,0
wait_for "a black bar at the right" $SOON pixel_is "$win" 1200 360 0,0,0
wait_for "the sky beside the left bar" $SOON pixel_is "$win" 162 2 $SKY
wait_for "the road at the bottom, scaled" $SOON pixel_is "$win" 520 708 $ROAD
press "$win" Escape
window_with_road() { size_is "$win" 800x600 && pixel_is "$win" 300 590 $ROAD; }
wait_for "Escape gives back the 800x600 window with the road" $SOON window_with_road
kill -TERM "$pid"
wait_exit "$pid" $SOON
check "and a close request ends it with status 0" [ "$exit_status" = 0 ]

finish

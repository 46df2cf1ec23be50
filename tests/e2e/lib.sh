# Shared helpers of the end-to-end tests: a private X server with a window manager, the game's
# window found by its caption, keys sent through XTEST, looks at the window that wait for what
# they look for, and plain pass/fail bookkeeping.

failures=0
passes=0
ok()   { passes=$((passes + 1)); echo "ok: $*"; }
bad()  { failures=$((failures + 1)); echo "FAILED: $*"; }
check() { local what=$1; shift; if "$@"; then ok "$what"; else bad "$what"; fi; }

work=$(mktemp -d)
# the records a game keeps go to the test's own folder, never the player's
export XDG_DATA_HOME="$work/data"
export XDG_CONFIG_HOME="$work/config" # and its settings
xvfb_pid=""
wm_pid=""

# starts Xvfb on a free display, its screen 1024x768 or the size given (WxH), and openbox inside
# it (full screen is the window manager's job); a server started before is stopped first
start_x() {
  stop_x
  : > "$work/display"
  exec 5<> "$work/display"
  setsid Xvfb -displayfd 5 -screen 0 "${1:-1024x768}x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$work/display")"
  openbox >/dev/null 2>&1 &
  wm_pid=$!
  sleep 0.5
}

stop_x() {
  local p
  for p in $wm_pid $xvfb_pid; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
  wm_pid=""
  xvfb_pid=""
}
# undo_on_exit: what a test puts back on every way out, before the X server and the work folder
# go (a test that installs something redefines it to remove that); false fails the test
undo_on_exit() { :; }
on_exit() {
  # the test itself, never a copy of it forked for a job (killed before it runs its command)
  [ "$BASHPID" = $$ ] || return 0
  local undone=0
  trap '' ALRM # the test's own time limit passing now leaves the clean-up to finish
  undo_on_exit || undone=1
  stop_x
  wait 2>/dev/null
  rm -rf "$work"
  [ "$undone" = 0 ] || exit 1
}
trap on_exit EXIT

# ends_by SECONDS: the test's own time limit, set well inside ctest's, which ends a test with
# SIGKILL, where no trap runs: once SECONDS have passed the test fails and ends through its exit
# trap, which puts back what it changed. A command in the foreground finishes first (a package
# half installed is worse than a late test), so each must end on its own.
ends_by() {
  # shellcheck disable=SC2064 # the limit is said as it was set
  trap "echo 'FAILED: the test ran past its own time limit of $1 s'; exit 142" ALRM
  # A watcher, a shell of its own outside the test's jobs (the test's exit waits for none of it),
  # holding none of its output open (ctest waits for that to close): it looks every second and
  # ends once the test has ended, so nothing has to stop it.
  # shellcheck disable=SC2016
  (bash -c 'for ((s = 0; s < $0; s++)); do sleep 1; kill -0 "$1" || exit 0; done; kill -ALRM "$1"' \
    "$1" $$ &) </dev/null >/dev/null 2>&1
}

# Every look waits for what it looks for: it looks again every LOOK_EVERY seconds until it is
# there or its deadline passes. A game run late and unevenly (the sanitizer build, a loaded
# machine) shows a frame, a key's effect or a size change at no fixed moment, and "Go!" stands
# for about a second: a look at one instant after a sleep misses it now and then.
LOOK_EVERY=0.1 # s: a screenshot of a crop takes 0.1-0.3 s more
SOON=15        # s: the deadline for what a key or the next frames show
STARTED=30     # s: the deadline for the game's window, or for the game to end on its own
# A check that something does NOT happen cannot wait for it: it gives the game this long, and says
# so where it does (several frames even in the sanitizer build).
NOTHING_WAIT=1 # s

seen="" # what the last look saw, named when a wait fails

# within SECONDS COMMAND...: runs COMMAND until it succeeds, again every LOOK_EVERY seconds; false
# when SECONDS have passed without
within() {
  local limit_us=$(($1 * 1000000)) start=${EPOCHREALTIME/./}
  shift
  seen=""
  until "$@"; do
    ((${EPOCHREALTIME/./} - start > limit_us)) && return 1
    sleep "$LOOK_EVERY"
  done
}

# not COMMAND...: COMMAND failed (for within and wait_for, which run a command, not a "!")
not() { ! "$@"; }

# wait_for WHAT SECONDS COMMAND...: the check WHAT, passed once COMMAND succeeds within SECONDS;
# a failure names what was last seen
wait_for() {
  local what=$1
  shift
  if within "$@"; then ok "$what"; else bad "$what${seen:+ (last seen: $seen)}"; fi
}

# the id of a game window that is none of the ids given, waiting up to STARTED seconds for it: the
# window of the game started last, where several run at once
find_new_window() {
  local id
  for _ in $(seq $((STARTED * 10))); do
    for id in $(xdotool search --name '^Tolvo Racer$' 2>/dev/null); do
      case " $* " in *" $id "*) ;; *) echo "$id"; return ;; esac
    done
    sleep 0.1
  done
}

# the id of the game's window, waiting up to STARTED seconds for it
find_window() { find_new_window; }

# "x,y" of the window's top-left corner on the screen
window_place() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x "," y}'
}

window_size() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }

# holds a key long enough for a frame's keyboard snapshot to see it
press() {
  xdotool windowfocus --sync "$1" 2>/dev/null
  xdotool keydown "$2"; sleep 0.15; xdotool keyup "$2"; sleep 0.3
}

# "r,g,b" of one pixel of the window
pixel() {
  import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null |
    sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

# how many pixels of colour R,G,B lie in the window's box W x H + X + Y (counted in the raw bytes, a
# line of od's each: a tenth of the time ImageMagick's text output takes, so brief things are seen)
count_colour() {
  local r g b
  IFS=, read -r r g b <<<"$3"
  import -window "$1" -crop "$2" -depth 8 rgb:- 2>/dev/null | od -An -v -tx1 -w3 |
    grep -c "^ $(printf '%02x %02x %02x' "$r" "$g" "$b")\$"
}
# a checksum of the window's box (0x0+0+0: the whole window), to see whether it changed
box_sum() { import -window "$1" -crop "$2" -depth 8 rgb:- 2>/dev/null | md5sum | cut -c1-32; }

# The looks for within and wait_for: each leaves what it saw in `seen`.
# pixel_is WIN X Y R,G,B
pixel_is() {
  seen=$(pixel "$1" "$2" "$3")
  [ "$seen" = "$4" ]
}
# size_is WIN WxH
size_is() {
  seen=$(window_size "$1")
  [ "$seen" = "$2" ]
}
# colour_over WIN BOX R,G,B N: more than N pixels of the colour in the box
colour_over() {
  local n
  n=$(count_colour "$1" "$2" "$3")
  seen="$n pixels of $3"
  [ "${n:-0}" -gt "$4" ]
}
# box_changed WIN BOX SUM: the box no longer has the checksum SUM
box_changed() {
  seen="the box $2 unchanged"
  [ "$(box_sum "$1" "$2")" != "$3" ]
}
# has_line PATTERN FILE: a line of FILE matches PATTERN
has_line() {
  seen="last line: $(tail -n1 "$2" 2>/dev/null)"
  grep -q -- "$1" "$2" 2>/dev/null
}

# What the game shows, as the checks look for it
SKY=100,180,210                       # the sky at the window's top-left corner, unless a cloud passes
LOGO="400 180 30,28,40"               # the title: an outline pixel of the logo (copied at 120,120)
COUNTDOWN="160x160+320+160 255,224,0" # the countdown's yellow digit, in its box
RED_GO="300x120+250+180 255,0,0"      # "Go!" in red, in the middle of the window
BOXES=660x10+60+220                   # the top of car select's black strip of boxes
CHOSEN=0,128,255                      # the frame of the chosen box; box N's at (70 + 120 (N - 1), 225)

title_shows() { pixel_is "$1" $LOGO; }
car_select_shows() { colour_over "$1" $BOXES 0,0,0 3000; }
# box_chosen WIN N: car N chosen on car select (6, the jet craft, has no box: none is framed)
box_chosen() {
  if [ "$2" = 6 ]; then
    car_select_shows "$1" || return 1
    ! colour_over "$1" $BOXES $CHOSEN 0
  else
    pixel_is "$1" $((70 + 120 * ($2 - 1))) 225 $CHOSEN
  fi
}
# the frame at X Y of window WIN darkened, as the pause shows it: no channel above half brightness
darkened() {
  seen=$(pixel "$1" "$2" "$3")
  local c
  for c in ${seen//,/ }; do [ "$c" -le 128 ] || return 1; done
  [ -n "$seen" ]
}

# hold_until WIN KEY SECONDS COMMAND...: holds KEY down until COMMAND succeeds, or false when
# SECONDS pass first. The game reads its keys (A, S, Z, the digits, Return, the arrows) from the
# keyboard as it stands once a frame: a press shorter than the gap between two frames, as a
# loaded machine makes them, is never seen.
hold_until() {
  local win=$1 key=$2 status
  shift 2
  xdotool windowfocus --sync "$win" 2>/dev/null
  xdotool keydown "$key"
  within "$@"
  status=$?
  xdotool keyup "$key"
  return $status
}

# press_for WHAT WIN KEY SECONDS COMMAND...: the check WHAT: KEY held until its effect shows
press_for() {
  local what=$1
  shift
  if hold_until "$@"; then ok "$what"; else bad "$what${seen:+ (last seen: $seen)}"; fi
}

# choose_car WIN N: from the title (waited for), car select, car N, and back to the title, each key held
# until its effect shows; false, with the step that failed said, when one does not
choose_car() {
  # the title first: a window still black while the finer pictures load would pass for car select
  within $SOON title_shows "$1" || { bad "the title shows before car select ($seen)"; return 1; }
  hold_until "$1" s $SOON car_select_shows "$1" || { bad "S opens car select ($seen)"; return 1; }
  hold_until "$1" "$2" $SOON box_chosen "$1" "$2" || { bad "$2 chooses car $2 ($seen)"; return 1; }
  hold_until "$1" Return $SOON title_shows "$1" || { bad "Return goes back to the title ($seen)"; return 1; }
}

# waits up to $2 seconds for process $1 (a child of this shell) to end; sets exit_status to its
# status, or to "running" when it is still running
wait_exit() {
  local pid=$1 limit=$2
  exit_status=running
  for _ in $(seq $((limit * 20))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      exit_status=$?
      return
    fi
    sleep 0.05
  done
}

# start_recorded_game N: run N of the game, its sound recorded through the disk audio driver into
# $work/sound-N and its stderr into $work/stderr-N; its process in $pid and window in $win, once
# the title shows
start_recorded_game() {
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound-$1" "$game" 2>"$work/stderr-$1" &
  pid=$!
  win=$(find_window)
  wait_for "run $1: the title shows" $SOON title_shows "$win"
}

# the game started last asked to close, as closing the window does: it ends with status 0
close_game() {
  kill -TERM "$pid"
  wait_exit "$pid" $SOON
  check "closed with status 0" [ "$exit_status" = 0 ]
}

finish() {
  echo "$passes passed, $failures failed"
  [ "$failures" -eq 0 ]
}

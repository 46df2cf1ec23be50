# Shared helpers of the end-to-end tests: a private X server with a window manager, the game's
# window found by its caption, keys sent through XTEST, and plain pass/fail bookkeeping.

failures=0
passes=0
ok()   { passes=$((passes + 1)); echo "ok: $*"; }
bad()  { failures=$((failures + 1)); echo "FAILED: $*"; }
check() { local what=$1; shift; if "$@"; then ok "$what"; else bad "$what"; fi; }

work=$(mktemp -d)
# the records a game keeps go to the test's own folder, never the player's
export XDG_DATA_HOME="$work/data"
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
trap 'stop_x; wait 2>/dev/null; rm -rf "$work"' EXIT

# the id of a game window that is none of the ids given, waiting up to five seconds for it: the
# window of the game started last, where several run at once
find_new_window() {
  local id
  for _ in $(seq 50); do
    for id in $(xdotool search --name '^Tolvo Racer$' 2>/dev/null); do
      case " $* " in *" $id "*) ;; *) echo "$id"; return ;; esac
    done
    sleep 0.1
  done
}

# the id of the game's window, waiting up to five seconds for it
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

finish() {
  echo "$passes passed, $failures failed"
  [ "$failures" -eq 0 ]
}

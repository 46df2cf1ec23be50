#!/usr/bin/env bash
# The watchdog in a real X window: closing the window of a frame that hangs ends the game with one
# line and status 1; a frame that only sleeps through the close answers it afterwards. The cases
# are WatchdogWindow.* of the test program, run here under Xvfb with openbox, which closes a
# window on Alt+F4.
# Usage: watchdog.sh TEST_BINARY
set -u
tests=$(realpath "$1")
source "$(dirname "$0")/lib.sh"
start_x

TOLVO_X_TESTS=1 "$tests" --gtest_filter='WatchdogWindow.*' >"$work/out" 2>&1
status=$?
check "the window's close reaches the watchdog, or the loop that sleeps" [ "$status" = 0 ]
check "the cases ran, none skipped" grep -q '^\[       OK \] WatchdogWindow' "$work/out"
[ "$failures" -eq 0 ] || cat "$work/out"

finish

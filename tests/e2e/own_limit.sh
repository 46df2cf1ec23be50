#!/usr/bin/env bash
# The end-to-end tests' own time limit (lib.sh's ends_by), in small tests of its own: one past its
# limit fails and puts back what it changed through its exit trap, after the command under way
# finishes, and a clean-up the limit passes in finishes; one done in time ends at once, its status
# its own, leaving nothing running that holds its output open.
# Usage: own_limit.sh (run from the repository root)
set -u
source "$(dirname "$0")/lib.sh"
lib=$PWD/tests/e2e/lib.sh
LONG=60 # s: longer than any of these small tests may take

# a small test: $1 its limit in seconds, $2 its body, $3 what its clean-up does before it notes
# in $work/undone that it put things back
small_test() {
  cat >"$work/small.sh" <<EOF
source "$lib"
undo_on_exit() { ${3:-:}; echo put back >>"$work/undone"; }
ends_by $1
$2
EOF
  : >"$work/undone"
  # its output read through a pipe, as ctest reads it: done once the last writer closes it
  timeout $LONG bash -c "bash '$work/small.sh' | cat >'$work/out'; exit \${PIPESTATUS[0]}"
}

small_test 1 "for _ in \$(seq $((LONG * 10))); do sleep 0.1; done; echo never"
status=$?
check "a test past its limit ends with status 142 (got $status)" [ "$status" = 142 ]
check "saying it ran past its own limit" grep -q '^FAILED: the test ran past its own time limit of 1 s' "$work/out"
check "and putting back what it changed" grep -qx 'put back' "$work/undone"
check "its body cut short" not grep -q never "$work/out"

small_test 1 "bash -c \"sleep 3; echo finished >>'$work/undone'\"; sleep $LONG"
check "the command under way when the limit passes finishes before the clean-up" \
  [ "$(cat "$work/undone")" = "$(printf 'finished\nput back')" ]

small_test 1 "exit 0" "sleep 3"
check "a clean-up under way when the limit passes finishes" grep -qx 'put back' "$work/undone"

small_test $((LONG * 2)) "echo done; exit 7"
status=$?
check "a test done in time ends at once with its own status (got $status)" [ "$status" = 7 ]
check "its output complete" grep -qx "done" "$work/out"
check "its clean-up ran once ($(tr "\n" " " <"$work/undone"))" [ "$(cat "$work/undone")" = "put back" ]
finish

#!/usr/bin/env bash
# scripts/install-deps by purpose: its two lists, a package name a line, the playing set inside the
# full one; a set it does not know refused; and the game alone configuring where only the playing
# set's libraries are seen (the pkg-config files of the run packages and what they depend on, no
# CMake package found), while the full configure stops there naming what is missing.
# Usage: install_deps.sh (run from the repository root)
set -u
source "$(dirname "$0")/lib.sh"
deps=scripts/install-deps

run=$("$deps" --list run)
check "--list run succeeds" [ "$?" = 0 ]
full=$("$deps" --list test)
check "--list test succeeds" [ "$?" = 0 ]
# one Debian package name a line, each once
names_only() { [ -n "$1" ] && ! grep -qvE '^[a-z0-9][a-z0-9+.-]+$' <<<"$1"; }
once_each() { [ -z "$(sort <<<"$1" | uniq -d)" ]; }
for set in run full; do
  check "the $set list is Debian package names, one a line" names_only "${!set}"
  check "the $set list names each package once" once_each "${!set}"
done
outside=$(comm -23 <(sort <<<"$run") <(sort <<<"$full"))
check "every package of the run set is in the test set${outside:+ (not: $outside)}" [ -z "$outside" ]
check "the run set leaves test tools out" [ "$(wc -l <<<"$run")" -lt "$(wc -l <<<"$full")" ]

# a set it does not know, or a list of none: status 2 and the usage, nothing installed
while read -r args; do
  # shellcheck disable=SC2086
  "$deps" $args >"$work/out" 2>&1
  status=$?
  check "install-deps $args: refused with status 2 (got $status)" [ "$status" = 2 ]
  check "install-deps $args: says how to call it" grep -q '^usage:' "$work/out"
done <<'EOF'
play
--list
--list play
run test
--all run
EOF

# every installed package the run set brings, following Depends (all alternatives)
closure() {
  local queue=$1 seen=" " next d
  while [ -n "$queue" ]; do
    for d in $queue; do seen="$seen$d "; done
    next=""
    for d in $(dpkg-query -W -f='${Depends}, ${Pre-Depends}\n' $queue 2>/dev/null |
      tr ',|' '\n\n' | sed 's/(.*)//; s/:any//; s/ //g' | sort -u); do
      case "$seen$next " in *" $d "*) ;; *) next="$next $d" ;; esac
    done
    queue=$next
  done
  echo "$seen"
}
if ! command -v dpkg-query >/dev/null || ! dpkg -s $run >/dev/null 2>&1; then
  echo "skipped: the configure checks need the run set installed with dpkg"
  finish
  exit
fi
mkdir -p "$work/pc"
# shellcheck disable=SC2046
dpkg -L $(closure "$run") 2>/dev/null | grep '/pkgconfig/[^/]*\.pc$' | sort -u |
  while read -r pc; do ln -sf "$pc" "$work/pc/"; done
# the game's build finds its libraries through pkg-config alone: every other package CMake is asked
# for (the tests' and the benchmarks') is made unfindable
hidden=()
for name in $(grep -rhoE 'find_package\([A-Za-z0-9_]+' --include=CMakeLists.txt . | cut -d'(' -f2 | sort -u); do
  [ "$name" = PkgConfig ] || hidden+=("-DCMAKE_DISABLE_FIND_PACKAGE_$name=ON")
done
configure() {
  PKG_CONFIG_LIBDIR="$work/pc" PKG_CONFIG_PATH="" cmake -S . -B "$work/$1" "${hidden[@]}" \
    -DTOLVO_GAME_ONLY="$2" >"$work/$1.log" 2>&1
}
configure game ON
status=$?
check "with only the run set's libraries, the game alone configures" [ "$status" = 0 ]
[ "$status" = 0 ] || tail -n 15 "$work/game.log"
configure everything OFF
status=$?
check "there, the full configure fails" [ "$status" != 0 ]
missing=$(grep -oE "Package '[^']+', required by '[^']+', not found|Could NOT find [A-Za-z0-9_]+" \
  "$work/everything.log" | head -n 1)
check "naming what it misses${missing:+ ($missing)}" [ -n "$missing" ]
finish

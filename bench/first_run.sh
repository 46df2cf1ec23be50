#!/usr/bin/env bash
# A new player's first `make run`, timed from the command to the game's window: a fresh copy of a
# Debian system without the game's packages, the repository at REV copied in, the window looked
# for on an Xvfb of this machine. Prints apt's download size and the seconds to the window.
# Usage (as root, from the repository root): bench/first_run.sh BASE.tar REV [WORKDIR]
#   BASE.tar  a Debian 12 system with make, e.g. `debootstrap --variant=minbase bookworm DIR`,
#             `chroot DIR apt-get install make`, `tar -C DIR -cf BASE.tar .`
#   REV       the revision to time, e.g. HEAD
set -u
base=$1
rev=$2
root=${3:-/var/tmp/tolvo-first-run}
display=:$((90 + RANDOM % 100))
deadline=3600 # seconds: a slow mirror and a slow machine, but not for ever

[ "$(id -u)" -eq 0 ] || { echo "first_run.sh: needs root (chroot, mount)" >&2; exit 1; }
[ -e "$root" ] && { echo "first_run.sh: $root exists; remove it or name another" >&2; exit 1; }
mkdir -p "$root" && tar -C "$root" -xf "$base" || exit 1
mkdir -p "$root/root/tolvo" && git archive "$rev" | tar -C "$root/root/tolvo" -x || exit 1

xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  for m in tmp/.X11-unix dev/pts dev proc; do umount "$root/$m" 2>/dev/null; done
}
trap cleanup EXIT
mount -t proc proc "$root/proc" && mount --bind /dev "$root/dev" && mount --bind /dev/pts "$root/dev/pts"
cp /etc/resolv.conf "$root/etc/resolv.conf"
setsid Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -S "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
mkdir -p "$root/tmp/.X11-unix" && mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"

start=$(date +%s.%N)
chroot "$root" env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  DISPLAY="$display" SDL_AUDIODRIVER=dummy bash -c 'cd /root/tolvo && make run' \
  >"$root/make-run.log" 2>&1 &
make_pid=$!
win=
while [ -z "$win" ]; do
  kill -0 "$make_pid" 2>/dev/null || break
  [ "$(echo "$(date +%s.%N) - $start > $deadline" | bc)" = 1 ] && break
  sleep 0.5
  win=$(DISPLAY=$display xdotool search --name '^Tolvo Racer$' 2>/dev/null | head -n 1)
done
end=$(date +%s.%N)

grep -h 'Need to get' "$root/make-run.log"
if [ -z "$win" ]; then
  tail -n 30 "$root/make-run.log"
  echo "no window: make run ended or took over $deadline s"
  kill "$make_pid" 2>/dev/null
  exit 1
fi
# the packages are in when the build folder is first configured
configured=$(stat -c %W "$root/root/tolvo/build/CMakeCache.txt")
printf 'packages installed after %.0f s, window after %.0f s (log: %s/make-run.log)\n' \
  "$(echo "$configured - $start" | bc)" "$(echo "$end - $start" | bc)" "$root"
# the game's process id, from its window, and a close request like a player's
game=$(DISPLAY=$display xdotool getwindowpid "$win")
kill -TERM "$game"
wait "$make_pid"

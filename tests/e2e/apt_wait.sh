#!/usr/bin/env bash
# scripts/apt-get-waiting against a stand-in apt-get first on PATH that meets a lock a few times,
# always, or fails for another reason, speaking apt's words in the locale it is given (German
# under a German one): a lock is waited for up to the seconds given in all, in any locale, and any
# other failure is final. Then the real apt-get, its package lists in a folder of the test's own,
# held locked a moment by another process. Nothing of the machine's apt is touched.
# Usage: apt_wait.sh (run from the repository root)
set -u
source "$(dirname "$0")/lib.sh"
waiting=$PWD/scripts/apt-get-waiting
export APT_RETRY_EVERY=0.5 # s, instead of seconds

# The stand-in: call N does line N of $PLAN (its last line again after it) and notes, a line a
# call, when it started, the dpkg lock wait it was given and the language it speaks (gettext's
# rule: LANGUAGE, unless the locale is C). lists: the package lists' lock is held; dpkg: dpkg's is,
# for the whole wait; missing: no such package; ok: done.
mkdir -p "$work/bin"
cat >"$work/bin/apt-get" <<'EOF'
#!/usr/bin/env bash
wait=0
for a; do case $a in DPkg::Lock::Timeout=*) wait=${a#*=} ;; esac; done
locale=${LC_ALL:-${LC_MESSAGES:-${LANG:-C}}}
case $locale in C | POSIX) language=C ;; *) language=${LANGUAGE:-$locale} ;; esac
n=$(($(wc -l <"$CALLS") + 1))
echo "${EPOCHREALTIME/,/.} $wait $language" >>"$CALLS"
outcome=$(sed -n "${n}p" "$PLAN")
[ -n "$outcome" ] || outcome=$(tail -n 1 "$PLAN")
say() { case $language in de*) echo "E: $2" ;; *) echo "E: $1" ;; esac >&2; }
held() { say "Could not get lock $1. It is held by process 4321 (apt-get)" \
  "Sperre $1 konnte nicht erlangt werden. Sie wird von Prozess 4321 (apt-get) gehalten."; }
case $outcome in
ok) echo "Reading package lists..." ;;
lists)
  held /var/lib/apt/lists/lock
  say "Unable to lock directory /var/lib/apt/lists/" \
    "Das Verzeichnis /var/lib/apt/lists/ kann nicht gesperrt werden."
  exit 100
  ;;
dpkg)
  sleep "$wait"
  held /var/lib/dpkg/lock-frontend
  say "Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?" \
    "Erlangen der Sperre für die Dpkg-Oberfläche (/var/lib/dpkg/lock-frontend) nicht möglich; wird sie von einem anderen Prozess verwendet?"
  exit 100
  ;;
missing)
  say "Unable to locate package tolvo-nothing" "Paket tolvo-nothing kann nicht gefunden werden."
  exit 100
  ;;
esac
EOF
chmod +x "$work/bin/apt-get"

# every call waited for dpkg's lock no later than the wait given, counted from $2 (within the
# second bash's clock counts in)
waits_inside() {
  awk -v t0="$2" -v limit="$1" '$1 - t0 + $2 > limit + 1.5 { bad = 1 } END { exit bad }' "$work/calls"
}

# case | seconds | the locale | the plan, call by call | status | calls ("2+": more than one)
while IFS='|' read -r what seconds locale plan status calls; do
  # shellcheck disable=SC2116,SC2086
  for field in what seconds locale plan status calls; do printf -v $field %s "$(echo ${!field})"; done
  tr ' ' '\n' <<<"$plan" >"$work/plan"
  : >"$work/calls"
  t0=${EPOCHREALTIME/,/.}
  # shellcheck disable=SC2086
  env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG $locale PATH="$work/bin:$PATH" \
    PLAN="$work/plan" CALLS="$work/calls" "$waiting" $seconds update >"$work/out" 2>&1
  got=$?
  n=$(wc -l <"$work/calls")
  check "$what: status $status (got $got)" [ "$got" = "$status" ]
  case $calls in
  *+) check "$what: apt-get runs again (ran $n times)" [ "$n" -ge "${calls%+}" ] ;;
  *) check "$what: apt-get runs $calls times (ran $n)" [ "$n" = "$calls" ] ;;
  esac
  check "$what: no run waits for dpkg's lock past the $seconds s" waits_inside "$seconds" "$t0"
  [ "$got" = "$status" ] || cat "$work/out"
done <<'EOF'
the lists' lock thrice, then free          | 20 |                                   | lists lists lists ok           | 0   | 4
in a German locale                         | 20 | LANG=de_DE.UTF-8                  | lists lists ok                 | 0   | 3
German by LANGUAGE                         | 20 | LC_ALL=C.UTF-8 LANGUAGE=de:en     | lists ok                       | 0   | 2
the lists' lock never free                 | 2  |                                   | lists                          | 100 | 2+
the lists' lock never free, in German      | 2  | LANG=de_DE.UTF-8                  | lists                          | 100 | 2+
the lists' lock, then dpkg's to the end    | 3  |                                   | lists lists lists lists dpkg   | 100 | 5
no such package                            | 20 |                                   | missing                        | 100 | 1
no such package, in German                 | 20 | LANG=de_DE.UTF-8                  | missing                        | 100 | 1
EOF

# The real apt-get, in German (LANGUAGE, with a locale every system has), its package lists and
# cache in the test's folder and no sources: the lists' lock held two seconds by another process
# (a POSIX lock, as apt takes it), then free
if ! command -v python3 >/dev/null; then
  echo "skipped: the real apt-get's lock needs python3 to hold it"
  finish
  exit
fi
mkdir -p "$work/lists/partial" "$work/cache/archives/partial" "$work/parts"
python3 -c '
import fcntl, os, sys, time
fd = os.open(sys.argv[1], os.O_RDWR | os.O_CREAT, 0o640)
fcntl.lockf(fd, fcntl.LOCK_EX)
print("held", flush=True)
time.sleep(2)' "$work/lists/lock" >"$work/holder" &
holder=$!
within "$SOON" has_line held "$work/holder"
LC_ALL=C.UTF-8 LANGUAGE=de "$waiting" 20 -o Dir::State::Lists="$work/lists" \
  -o Dir::Cache="$work/cache" -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$work/parts" \
  update >"$work/out" 2>&1
got=$?
wait "$holder"
check "the real apt-get, its lists held in German: status 0 once free (got $got)" [ "$got" = 0 ]
check "having met the lock and tried again" grep -q 'trying again' "$work/out"
[ "$got" = 0 ] || cat "$work/out"
finish

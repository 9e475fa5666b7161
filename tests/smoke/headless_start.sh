#!/usr/bin/env bash
# Starts an installed game from an empty folder with no window and no sound device (SDL's dummy
# drivers) and HOME set to the folder given: it must keep its record in the user's data folder,
# write nothing where it was started, and end with status 0 when closed. What the game says on
# stderr goes to LOG.
# Usage: headless_start.sh GAME HOME LOG
set -euo pipefail
game="$1" home="$2" log="$3"
here="$(mktemp -d)"
trap 'kill "${game_pid:-}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$here"' EXIT
fail() {
  echo "$*" >&2
  exit 1
}

record="$home/.local/share/korvaxion/Record.dat"
(cd "$here" && HOME="$home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  exec env -u XDG_DATA_HOME -u XDG_CONFIG_HOME "$game" 2>"$log") &
game_pid=$!
for _ in $(seq 300); do
  [ -f "$record" ] && break
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
[ -f "$record" ] || fail "no record in the user's data folder; the game said: $(cat "$log")"
[ "$(stat -c %s "$record")" = 843 ] || fail "the record is $(stat -c %s "$record") bytes"
kill -TERM "$game_pid" # SDL turns it into the window's close
rc=0
wait "$game_pid" || rc=$?
game_pid=""
[ "$rc" = 0 ] || fail "the installed game ended with status $rc: $(cat "$log")"
[ -z "$(ls -A "$here")" ] || fail "the game wrote into the folder it was started from"

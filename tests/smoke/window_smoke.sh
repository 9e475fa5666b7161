#!/usr/bin/env bash
# Starts the real game in a real X window (Xvfb), plays it with typed keys and looks at the
# window: the title shows, Z skips its reveal, Z chooses GAME START and Z again starts a game with
# the ship chosen, Shift pauses (caption), X returns to the title, and once its menu shows, Esc
# ends the program. The window's class names the desktop entry. SIGTERM and SIGINT end the game
# within a second, saving as closing the window does, also while a message waits for its OK.
set -euo pipefail
game_dir="$1"
work="$(mktemp -d)"
trap 'kill "${game_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT

# A private copy of the game folder, so the test's record file stays out of the build.
for f in "$game_dir"/korvaxion "$game_dir"/*.kvx "$game_dir"/*.ttf "$game_dir"/*.dat "$game_dir"/*.wav \
         "$game_dir"/*.mid "$game_dir"/*.sf2; do
  [ -e "$f" ] && [ "$(basename "$f")" != Record.dat ] && cp "$f" "$work/"
done

# A display of our own, away from the low numbers other sessions use; retry if one is taken.
for attempt in $(seq 20); do
  n=$(( 200 + (RANDOM % 700) ))
  [ -e "/tmp/.X$n-lock" ] && continue
  # -noreset: the server must not restart when our probe disconnects, or the game may find no display.
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do
    kill -0 "$xvfb_pid" 2>/dev/null || break
    xdotool getmouselocation >/dev/null 2>&1 && break 2
    sleep 0.1
  done
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
done
[ -n "${xvfb_pid:-}" ] || { echo "no X display could be started" >&2; exit 1; }

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
# The game's own defaults, whatever keys the person running the tests has chosen.
"$work/korvaxion" --settings "$work/settings.ini" 2>"$work/game.log" &
game_pid=$!

wait_for_title() { # caption, seconds
  for _ in $(seq $(( $2 * 10 ))); do
    xdotool search --name "^$1\$" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "no window captioned '$1' on $DISPLAY" >&2
  kill -0 "$game_pid" 2>/dev/null && echo "(the game is running)" >&2 || echo "(the game has ended)" >&2
  cat "$work/game.log" >&2
  xwininfo -root -tree 2>&1 | head -20 >&2 || true
  return 1
}
lit_fraction() {
  xwd -root -silent | /usr/bin/convert xwd:- -format '%[fx:mean]' info:
}

wait_for_title KORVAXION 20
sleep 1
[ "$(echo "$(lit_fraction) > 0.0005" | bc -l)" = 1 ] || { echo "the title window is black" >&2; exit 1; }
class=$(xprop -id "$(xdotool search --name '^KORVAXION$' | head -1)" WM_CLASS)
case "$class" in
  *'"org.korvaxion.korvaxion", "org.korvaxion.korvaxion"'*) ;;
  *) echo "the window's class does not name the desktop entry: $class" >&2; exit 1 ;;
esac

# Keys a few frames apart: menus act on the newest key of each 20 ms frame.
for _ in 1 2 3; do xdotool key z; sleep 0.3; done
sleep 1
xdotool key shift
wait_for_title "KORVAXION -Pause" 5
xdotool key x
wait_for_title KORVAXION 5
sleep 0.5
xdotool key z # the menu shows at once; Esc does nothing during the reveal
sleep 0.3
xdotool key Escape
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game_pid" 2>/dev/null; then echo "Esc on the title did not end the program" >&2; exit 1; fi
wait "$game_pid"
game_pid=""

running() { # a process that has ended but is not yet waited for is not running
  [ -n "$(ps -o stat= -p "$1" 2>/dev/null | grep -v Z)" ]
}
ends_within_a_second() { # signal, what
  kill -"$1" "$game_pid"
  for _ in $(seq 10); do running "$game_pid" || break; sleep 0.1; done
  if running "$game_pid"; then echo "SIG$1 did not end the game within a second ($2)" >&2; exit 1; fi
  wait "$game_pid" || { echo "SIG$1 ($2): exit status $?" >&2; exit 1; }
  game_pid=""
}
rm -f "$work/Record.dat"
"$work/korvaxion" --settings "$work/settings.ini" 2>"$work/game.log" &
game_pid=$!
wait_for_title KORVAXION 20
sleep 0.5
ends_within_a_second TERM "on the title"
[ -f "$work/Record.dat" ] || { echo "SIGTERM on the title did not save the record" >&2; exit 1; }

rm -f "$work/Record.dat"
mkdir "$work/Record.dat" # a record that cannot be read: a message at start-up waits for its OK
# With job control on, the game gets SIGINT as from a terminal (a script's background job would
# ignore it, and so would SDL).
set -m
"$work/korvaxion" --settings "$work/settings.ini" 2>"$work/game.log" &
game_pid=$!
set +m
for _ in $(seq 100); do grep -q 'record file' "$work/game.log" && break; sleep 0.1; done
grep -q 'record file' "$work/game.log" || { echo "no message about the record" >&2; cat "$work/game.log" >&2; exit 1; }
sleep 0.5
ends_within_a_second INT "while a message is shown"
echo "window smoke test passed"

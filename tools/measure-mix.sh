#!/bin/bash
# Plays stage 1 in the real game for a while (fire held, the ship sweeping left and right, a new
# game whenever one ends) with SDL's disk audio driver, and measures what came out of the mixer
# with sox: peak and RMS level, how many samples sit at full scale (clipped), and the level per
# 20 s (KEEP=file.wav keeps the recording).
#
#   tools/measure-mix.sh build [seconds]        (the game folder; default 140 s)
#
# Not part of the build. Needs Xvfb, xdotool and sox.
set -euo pipefail
game_dir=${1:?usage: measure-mix.sh game-folder [seconds]}
seconds=${2:-140}
work=$(mktemp -d)
trap 'kill "${game_pid:-}" 2>/dev/null || true; kill "${xvfb_pid:-}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
for f in "$game_dir"/korvaxion "$game_dir"/*.kvx "$game_dir"/*.ttf "$game_dir"/*.dat "$game_dir"/*.wav \
         "$game_dir"/*.mid "$game_dir"/*.sf2; do
  [ -e "$f" ] && [ "$(basename "$f")" != Record.dat ] && cp "$f" "$work/"
done

for _ in $(seq 20); do
  n=$(( 200 + (RANDOM % 700) ))
  [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break 2; sleep 0.1; done
  kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; xvfb_pid=""
done
[ -n "${xvfb_pid:-}" ] || { echo "no X display" >&2; exit 1; }

# At full loudness, whatever volumes the person measuring has chosen.
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/out.raw" XDG_CONFIG_HOME="$work/config" \
  "$work/korvaxion" 2>/dev/null &
game_pid=$!
for _ in $(seq 100); do xdotool search --name '^KORVAXION$' >/dev/null 2>&1 && break; sleep 0.1; done
sleep 1
xdotool key z
sleep 1
# Until the mixer has written enough (it falls behind the clock on a busy machine). Z is pressed
# afresh each round, so a game that ended starts again from the title.
want=$(( (seconds + 5) * 44100 * 4 ))
start=$(date +%s)
while (( $(stat -c %s "$work/out.raw" 2>/dev/null || echo 0) < want && $(date +%s) - start < 3 * seconds )); do
  xdotool keyup z keydown z
  xdotool keydown Left; sleep 1.5; xdotool keyup Left
  xdotool keydown Right; sleep 1.5; xdotool keyup Right
  xdotool key x
done
xdotool keyup z
kill "$game_pid"; wait "$game_pid" 2>/dev/null || true; game_pid=""

# The last $seconds of what was rendered.
raw=(-t raw -r 44100 -e signed -b 16 -c 2)
total=$(sox "${raw[@]}" "$work/out.raw" -n stat 2>&1 | awk '/Length/ { print $NF }')
from=$(awk -v t="$total" -v s="$seconds" 'BEGIN { print (t > s) ? t - s : 0 }')
sox "${raw[@]}" "$work/out.raw" "$work/take.wav" trim "$from"
sox "$work/take.wav" -n stat 2>&1 | grep -E 'Length|Maximum amplitude|Minimum amplitude|RMS +amplitude'
sox "$work/take.wav" -n stats 2>&1 | grep -E 'Pk lev dB|RMS lev dB|Flat factor|Pk count'
python3 - "$work/take.wav" <<'PY'
import sys, wave, array
w = wave.open(sys.argv[1])
a = array.array('h', w.readframes(w.getnframes()))
print("full-scale samples", sum(1 for s in a if s >= 32767 or s <= -32767))
PY
# Level per 20 s: a stretch of silence means the game had ended (title, no music).
for (( t = 0; t < seconds; t += 20 )); do
  printf '%4d s  %s dB RMS\n' "$t" "$(sox "$work/take.wav" -n trim "$t" 20 stats 2>&1 | awk '/RMS lev dB/ { print $4 }')"
done
[ -n "${KEEP:-}" ] && cp "$work/take.wav" "$KEEP"
exit 0

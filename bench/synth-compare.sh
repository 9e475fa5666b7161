#!/usr/bin/env bash
# What the game's synthesiser settings (src/platform/sdl/SynthSettings.h) cost and how they sound
# against the synthesiser's own defaults: every track of a game folder is rendered both ways with
# the fluidsynth program (faster than real time, one pass), interleaved; prints the processor time
# of each way (median of the rounds, the SoundFont's loading included) and, per octave band, the
# level of both renderings and their difference (sox). The game's way is synthesised at its own
# rate and brought up to the device's by sox, as the game does with SDL's resampler (not counted
# in the time). Needs fluidsynth and sox.
#
#   bench/synth-compare.sh [-r ROUNDS] [-p POLYPHONY] GAME_FOLDER   (-p tries another limit)
set -euo pipefail

rounds=3
try_polyphony=
while getopts "r:p:" opt; do
    case $opt in
    r) rounds=$OPTARG ;;
    p) try_polyphony=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -eq 1 ] || {
    echo "usage: $0 [-r ROUNDS] [-p POLYPHONY] GAME_FOLDER" >&2
    exit 2
}
folder=$1
here=$(cd "$(dirname "$0")" && pwd)
setting() { sed -n "s/.*constexpr [a-z]* $1 = \([0-9.]*\);.*/\1/p" "$here/../src/platform/sdl/SynthSettings.h"; }
rate=$(setting SampleRate)
synth_rate=$(setting SynthRate)
gain=$(setting Gain)
polyphony=${try_polyphony:-$(setting Polyphony)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# render WAY TRACK: the track as raw 16-bit stereo in $work/WAY-TRACK.raw; prints user+system ms.
render() {
    local options=(-o synth.cpu-cores=1) at=$rate
    [ "$1" = game ] && options+=(-o "synth.polyphony=$polyphony") && at=$synth_rate
    /usr/bin/time -f "%U %S" -o "$work/time" fluidsynth -ni -q -g "$gain" -r "$at" -T raw -O s16 \
        "${options[@]}" -F "$work/$1-$2.raw" "$folder/TimGM6mb.sf2" "$folder/$2.mid" >/dev/null 2>&1
    awk '{printf "%d\n", ($1 + $2) * 1000}' "$work/time"
    if [ "$at" != "$rate" ]; then
        sox -t raw -r "$at" -e signed -b 16 -c 2 "$work/$1-$2.raw" -t raw -r "$rate" -e signed -b 16 -c 2 \
            "$work/up.raw" rate -v 2>/dev/null
        mv "$work/up.raw" "$work/$1-$2.raw"
    fi
}
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

tracks=$(cd "$folder" && ls ./*.mid | sed 's|^\./||; s|\.mid$||')
declare -A ms
for _ in $(seq "$rounds"); do
    for way in default game; do
        total=0
        for t in $tracks; do total=$((total + $(render "$way" "$t"))); done
        ms[$way]+="$total"$'\n'
    done
done
d=$(printf "%s" "${ms[default]}" | median)
g=$(printf "%s" "${ms[game]}" | median)
echo "processor time for all tracks, median of $rounds: defaults $d ms, the game's (polyphony $polyphony, $synth_rate Hz) $g ms," \
    "ratio $(awk -v a="$g" -v b="$d" 'BEGIN {printf "%.2f", a / b}')"

raw=(-t raw -r "$rate" -e signed -b 16 -c 2)
level() { # RMS in dBFS of a rendering, optionally in one band
    local filter=()
    [ -n "${2:-}" ] && filter=(sinc "$2")
    sox "${raw[@]}" "$1" -n "${filter[@]}" stat 2>&1 | awk '/RMS +amplitude/ {print ($3 > 0 ? 20 * log($3) / log(10) : -200)}'
}
printf "\n%-8s" "band Hz"
for t in $tracks; do printf " %9s" "$t"; done
printf "   (level difference in dB, the game's minus the defaults')\n"
for band in 30-60 60-125 125-250 250-500 500-1000 1000-2000 2000-4000 4000-8000 8000-16000 16000-22000 ""; do
    printf "%-8s" "${band:-all}"
    for t in $tracks; do
        a=$(level "$work/default-$t.raw" "$band")
        b=$(level "$work/game-$t.raw" "$band")
        printf " %+9.2f" "$(awk -v a="$a" -v b="$b" 'BEGIN {print b - a}')"
    done
    printf "\n"
done
# What the two renderings differ by, against the music's own level: only at one rate, as notes
# fall on the synthesiser's 64-sample steps, which differ in time from rate to rate.
[ "$synth_rate" = "$rate" ] || exit 0
printf "%-8s" "rest dB"
for t in $tracks; do
    sox -m -v 1 "${raw[@]}" "$work/default-$t.raw" -v -1 "${raw[@]}" "$work/game-$t.raw" -t raw "${raw[@]:2}" "$work/diff.raw"
    a=$(level "$work/default-$t.raw")
    b=$(level "$work/diff.raw")
    printf " %+9.1f" "$(awk -v a="$a" -v b="$b" 'BEGIN {print b - a}')"
done
printf "\n"

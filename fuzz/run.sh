#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each briefly over a seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-15}"
command -v clang++ >/dev/null || { echo "fuzz: clang++ not installed, skipped"; exit 0; }
cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)" >/dev/null

corpus="build-fuzz/corpus"
mkdir -p "$corpus/sheet"
# Seeds: a tiny sheet and a real one from the build.
build/bin/kvx placeholder 5 3 "$corpus/sheet/tiny.kvx" 2 0 1 1 1
cp build/G1.kvx "$corpus/sheet/" 2>/dev/null || true
mkdir -p "$corpus/stage"
cp assets/stages/*.dat tests/fixtures/stages/*.dat "$corpus/stage/"
# The built music and effects.
mkdir -p "$corpus/midi" "$corpus/wave"
cp build/*.mid "$corpus/midi/" 2>/dev/null || true
cp build/*.wav "$corpus/wave/" 2>/dev/null || true

# A record of the defaults and one of random bytes; the shipped font.
mkdir -p "$corpus/record" "$corpus/font"
build/korvaxion-sim --frames 1 --record "$corpus/record/defaults.dat" >/dev/null 2>&1 || true
head -c 843 /dev/urandom >"$corpus/record/random.dat"
cp build/font.ttf "$corpus/font/" 2>/dev/null || true

# The replay of a short game in which nobody touches a key.
mkdir -p "$corpus/replay"
build/korvaxion-sim --start 1 --frames 1500 --keep-replay "$corpus/replay/idle.kvr" --record build-fuzz/idle-record.dat >/dev/null 2>&1 || true

# Settings files: a full one and one with lines of every kind.
mkdir -p "$corpus/settings"
printf '[keys]\nfire = Space\npause = Left Shift\n[pad]\nfire = a, x\n[sound]\nmusic = 3\n[window]\nscale = 2\n' \
  >"$corpus/settings/full.ini"
printf '# c\n; c\n[keys\ngarbage\n= 1\n  up = W\n[ keys ]\nfire: Z ; c\n' >"$corpus/settings/odd.ini"

for target in sheet stage midi wave record font replay settings; do
  echo "fuzz_$target: ${seconds}s"
  "build-fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -print_final_stats=0 \
    "$corpus/$target" 2>&1 | tail -n 2
done

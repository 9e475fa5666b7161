#!/usr/bin/env bash
# What the whole program costs the machine: starts the real game under its own Xvfb and reports
# CPU % of one core at the title, in play with keys held, and paused, the time from start to the
# first picture and the memory it holds (PSS). Several game folders are measured in interleaved
# rounds (so a busy moment of the machine hits them alike) and the medians are printed.
#
#   bench/whole-game.sh [-r ROUNDS] [-d :DISPLAY] [-s WxH] [-t SECONDS] GAME_FOLDER[:VAR=VALUE...]...
#
# A GAME_FOLDER holds `korvaxion` and its content (a build folder will do); VAR=VALUE pairs after
# it set the game's environment for that entry (SDL_RENDER_DRIVER=opengl measures the GL renderer).
# Each run starts from a copy without Record.dat, so every folder plays with the default settings. Needs Xvfb, xdotool
# and a C compiler with the X11 headers.
set -euo pipefail

rounds=3
display=:97
screen=1024x768
measure=8
while getopts "r:d:s:t:" opt; do
    case $opt in
    r) rounds=$OPTARG ;;
    d) display=$OPTARG ;;
    s) screen=$OPTARG ;;
    t) measure=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
if [ $# -eq 0 ]; then
    echo "usage: $0 [-r ROUNDS] [-d :DISPLAY] [-s WxH] [-t SECONDS] GAME_FOLDER..." >&2
    exit 2
fi

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
xvfb=
game=
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

cc -O2 -o "$work/first-picture" "$here/first-picture.c" -lX11

Xvfb "$display" -screen 0 "${screen}x24" -noreset >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

ticks() { # user + system clock ticks of a process, all its threads
    awk '{print $14 + $15}' "/proc/$1/stat"
}
hz=$(getconf CLK_TCK)
# CPU % of one core used by the game (and by the X server, which draws what it is sent) over the
# measuring time.
cpu() {
    local g0 x0 g1 x1
    g0=$(ticks "$game")
    x0=$(ticks "$xvfb")
    sleep "$measure"
    g1=$(ticks "$game")
    x1=$(ticks "$xvfb")
    echo "$(((g1 - g0) * 1000 / (hz * measure)))" "$(((x1 - x0) * 1000 / (hz * measure)))"
}
permille() { # 123 -> 12.3
    printf "%d.%d" $(($1 / 10)) $(($1 % 10))
}

# One run of one folder: prints "start_ms title title_x play play_x paused paused_x pss_kb".
run_once() {
    local folder=${1%%:*} copy=$work/game settings=()
    [[ $1 == *:* ]] && IFS=: read -r -a settings <<<"${1#*:}"
    rm -rf "$copy"
    mkdir -p "$copy"
    for f in "$folder"/*; do
        case $(basename "$f") in
        Record.dat | CMake* | tests | bench | tools | bin | assets | *.a | Makefile | *.cmake | *.json) ;;
        korvaxion) cp "$f" "$copy/" ;;
        *) [ -f "$f" ] && ln -s "$f" "$copy/" ;;
        esac
    done
    local start
    start=$(date +%s%N)
    env "${settings[@]}" "$copy/korvaxion" >/dev/null 2>&1 &
    game=$!
    local first
    first=$("$work/first-picture" KORVAXION "$start" 10000) || first=-1
    local win
    win=$(xdotool search --sync --name '^KORVAXION$' | head -1)
    xdotool windowfocus --sync "$win" 2>/dev/null || true
    sleep 4 # the title picture has been revealed and the menu shows
    local title
    title=$(cpu)
    xdotool key z # GAME START
    sleep 1.5
    xdotool key z # the ship
    sleep 4       # the stage has begun
    xdotool keydown z keydown Left
    local play
    play=$(cpu)
    local pss
    pss=$(awk '/^Pss:/ {print $2}' "/proc/$game/smaps_rollup")
    xdotool keyup Left keyup z
    xdotool key shift
    sleep 1
    local paused
    paused=$(cpu)
    kill "$game"
    wait "$game" 2>/dev/null || true
    game=
    echo "$first $title $play $paused $pss"
}

median() { # of the numbers on stdin
    sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'
}

declare -A results
for round in $(seq "$rounds"); do
    for folder in "$@"; do
        line=$(run_once "$folder")
        echo "round $round $folder: $line" >&2
        results[$folder]+="$line"$'\n'
    done
done

printf "\n%-40s %8s %8s %8s %10s %8s   %s\n" "game folder" "title %" "play %" "paused %" "first ms" "PSS MB" \
    "(X server: title play paused %)"
for folder in "$@"; do
    col() { printf "%s" "${results[$folder]}" | awk -v c="$1" 'NF {print $c}' | median; }
    printf "%-40s %8s %8s %8s %10s %8s   %s %s %s\n" "$(basename "$folder")" \
        "$(permille "$(col 2)")" "$(permille "$(col 4)")" "$(permille "$(col 6)")" "$(col 1)" \
        "$(awk -v k="$(col 8)" 'BEGIN {printf "%.1f", k / 1024}')" "$(permille "$(col 3)")" "$(permille "$(col 5)")" "$(permille "$(col 7)")"
done

#!/usr/bin/env bash
# What the whole program costs the machine: starts the real game under its own Xvfb and reports
# CPU % of one core at the title, in play with keys held, and paused, the time from start to the
# first picture and the memory it holds (PSS). Several game folders are measured in interleaved
# rounds (so a busy moment of the machine hits them alike) and the medians are printed. A peer,
# powermanga (a 2D SDL shooter from Debian, installed here when missing), is measured in the same
# rounds, at its menu, in play and paused, and every figure is also printed as a ratio to its own.
#
#   bench/whole-game.sh [-r ROUNDS] [-d :DISPLAY] [-s WxH] [-t SECONDS] [-P] [-f] GAME_FOLDER[:VAR=VALUE...]...
#
# -f measures only the time to the first picture (each game is ended once it shows), every round.
#
# A GAME_FOLDER holds `korvaxion` and its content (a build folder will do); VAR=VALUE pairs after
# it set the game's environment for that entry (SDL_RENDER_DRIVER=opengl measures the GL renderer).
# Each run starts from a copy without Record.dat, so every folder plays with the default settings
# (the window at its default size: 2x on the default 1280 x 1024 screen). -P leaves the peer out.
# Needs Xvfb, xdotool and a C compiler with the X11 headers.
set -euo pipefail

rounds=3
display=:97
screen=1280x1024
measure=8
peer=/usr/games/powermanga
with_peer=1
first_only=
while getopts "r:d:s:t:Pf" opt; do
    case $opt in
    r) rounds=$OPTARG ;;
    d) display=$OPTARG ;;
    s) screen=$OPTARG ;;
    t) measure=$OPTARG ;;
    P) with_peer= ;;
    f) first_only=1 ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
if [ $# -eq 0 ]; then
    echo "usage: $0 [-r ROUNDS] [-d :DISPLAY] [-s WxH] [-t SECONDS] [-P] [-f] GAME_FOLDER..." >&2
    exit 2
fi
if [ -n "$with_peer" ] && [ ! -x "$peer" ]; then
    if [ "$(id -u)" = 0 ]; then
        echo "installing the peer, powermanga" >&2
        apt-get install -y powermanga >/dev/null 2>&1 ||
            { apt-get update >/dev/null 2>&1 && apt-get install -y powermanga >/dev/null 2>&1; } || true
    fi
    if [ ! -x "$peer" ]; then
        echo "no $peer (apt-get install powermanga): measuring without the peer" >&2
        with_peer=
    fi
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

end_game() {
    kill "$game"
    wait "$game" 2>/dev/null || true
    game=
}

# One run of the peer, the same figures: its menu for the title, a game with fire and left held,
# its pause key. Its settings go to a home folder of its own.
run_peer() {
    mkdir -p "$work/peer-home"
    local start
    start=$(date +%s%N)
    HOME=$work/peer-home "$peer" --window >/dev/null 2>&1 &
    game=$!
    local first
    first=$("$work/first-picture" Powermanga "$start" 10000) || first=-1
    if [ -n "$first_only" ]; then
        end_game
        echo "$first"
        return
    fi
    local win
    win=$(xdotool search --sync --name '^Powermanga' | head -1)
    xdotool windowfocus --sync "$win" 2>/dev/null || true
    sleep 4
    xdotool key Return # past the introduction
    sleep 4            # the menu shows
    local title
    title=$(cpu)
    xdotool key Return # PLAY
    sleep 4
    xdotool keydown space keydown Left
    local play
    play=$(cpu)
    local pss
    pss=$(awk '/^Pss:/ {print $2}' "/proc/$game/smaps_rollup")
    xdotool keyup Left keyup space
    xdotool key p
    sleep 1
    local paused
    paused=$(cpu)
    end_game
    echo "$first $title $play $paused $pss"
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
    # The player's settings folder of its own: every build plays with its defaults.
    env XDG_CONFIG_HOME="$copy/config" "${settings[@]}" "$copy/korvaxion" >/dev/null 2>&1 &
    game=$!
    local first
    first=$("$work/first-picture" KORVAXION "$start" 10000) || first=-1
    if [ -n "$first_only" ]; then
        end_game
        echo "$first"
        return
    fi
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
    end_game
    echo "$first $title $play $paused $pss"
}

median() { # of the numbers on stdin
    sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'
}

entries=("$@")
peer_entry=powermanga: # no folder's name ends in a colon with nothing after it
[ -n "$with_peer" ] && entries+=("$peer_entry")
declare -A results
for round in $(seq "$rounds"); do
    for folder in "${entries[@]}"; do
        if [ "$folder" = "$peer_entry" ]; then
            line=$(run_peer)
        else
            line=$(run_once "$folder")
        fi
        echo "round $round $folder: $line" >&2
        results[$folder]+="$line"$'\n'
    done
done

col() { printf "%s" "${results[$1]}" | awk -v c="$2" 'NF {print $c}' | median; }
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
if [ -n "$first_only" ]; then
    printf "\n%-40s %10s   %s\n" "game folder" "first ms" "(every round)"
    for folder in "${entries[@]}"; do
        printf "%-40s %10s   %s\n" "$(basename "${folder%%:*}")" "$(col "$folder" 1)" \
            "$(printf "%s" "${results[$folder]}" | tr '\n' ' ')"
    done
    exit 0
fi
printf "\n%-40s %8s %8s %8s %10s %8s   %s\n" "game folder" "title %" "play %" "paused %" "first ms" "PSS MB" \
    "(X server: title play paused %)"
for folder in "${entries[@]}"; do
    printf "%-40s %8s %8s %8s %10s %8s   %s %s %s\n" "$(basename "${folder%%:*}")" \
        "$(permille "$(col "$folder" 2)")" "$(permille "$(col "$folder" 4)")" "$(permille "$(col "$folder" 6)")" \
        "$(col "$folder" 1)" "$(awk -v k="$(col "$folder" 8)" 'BEGIN {printf "%.1f", k / 1024}')" \
        "$(permille "$(col "$folder" 3)")" "$(permille "$(col "$folder" 5)")" "$(permille "$(col "$folder" 7)")"
done
if [ -n "$with_peer" ]; then
    printf "\n%-40s %8s %8s %8s %10s %8s\n" "ratio to powermanga" "title" "play" "paused" "first" "PSS"
    ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else printf "-"}'; }
    for folder in "$@"; do
        printf "%-40s %8s %8s %8s %10s %8s\n" "$(basename "$folder")" \
            "$(ratio "$(col "$folder" 2)" "$(col "$peer_entry" 2)")" "$(ratio "$(col "$folder" 4)" "$(col "$peer_entry" 4)")" \
            "$(ratio "$(col "$folder" 6)" "$(col "$peer_entry" 6)")" "$(ratio "$(col "$folder" 1)" "$(col "$peer_entry" 1)")" \
            "$(ratio "$(col "$folder" 8)" "$(col "$peer_entry" 8)")"
    done
fi

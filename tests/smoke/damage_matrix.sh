#!/usr/bin/env bash
# Damages every file the game reads, one at a time, in every way a disk or a user can (missing,
# empty, cut short, random bytes, a folder in its place), and runs both programs on each:
# korvaxion-sim through the title and into the stage that reads the file, and korvaxion in a real
# window (Xvfb, openbox), where Z starts a game and Return answers a message box. Prints one line
# per run and the totals. A run is bad when the program aborts or hangs, or when it ends with exit
# status 0 after a message that ended the game.
#
#   tests/smoke/damage_matrix.sh BUILD_DIR [sim|game|both] [FILE...]
# Not part of the suite (it takes minutes); the suite's DamagedContent test covers the required
# files through korvaxion-sim.
set -uo pipefail
game_dir="$(cd "$1" && pwd)"
which="${2:-both}"
shift 2 2>/dev/null || shift $#
work="$(mktemp -d)"
trap 'kill ${wm_pid:-} ${xvfb_pid:-} 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  files=(G1.kvx G2.kvx G3.kvx G4.kvx G5.kvx G6.kvx G7.kvx G8.kvx s1.dat s2.dat s3.dat s4.dat s5.dat
         font.ttf TimGM6mb.sf2 hit.wav hit2.wav hit3.wav beam.wav select.wav decide.wav item.wav warn.wav
         up.wav main1.mid main2.mid main3.mid boss1.mid boss2.mid clear.mid cont.mid csel.mid end.mid
         over.mid Record.dat)
fi
damages=(missing empty short random folder)

# A private copy of the game, so damage never touches the build.
mkdir -p "$work/game" "$work/keep"
(cd "$game_dir" && cp korvaxion korvaxion-sim ./*.kvx ./*.dat ./*.ttf ./*.sf2 ./*.wav ./*.mid "$work/game/")
rm -f "$work/game/Record.dat"
# A record of a player's own: a first start writes the defaults, a few changed bytes make it theirs.
"$work/game/korvaxion-sim" --frames 1 >/dev/null 2>&1
printf '\x01' | dd of="$work/game/Record.dat" bs=1 seek=480 conv=notrunc 2>/dev/null

damage() { # file kind
  local path="$work/game/$1"
  mv "$path" "$work/keep/$1"
  case "$2" in
    missing) ;;
    empty) : >"$path" ;;
    short) head -c "$(( $(stat -c %s "$work/keep/$1") / 2 ))" "$work/keep/$1" >"$path" ;;
    random) python3 -c "import random,sys; random.seed(sys.argv[1]); sys.stdout.buffer.write(random.randbytes(int(sys.argv[2])))" \
              "$1" "$(stat -c %s "$work/keep/$1")" >"$path" ;;
    folder) mkdir "$path" ;;
  esac
}
repair() {
  rm -rf "$work/game/$1"
  mv "$work/keep/$1" "$work/game/$1"
}

stage_of() { # the stage whose start reads this file
  case "$1" in s[1-5].dat) echo "${1:1:1}" ;; *) echo 1 ;; esac
}

runs=0 bad=0 aborts=0 hangs=0 silent_fatal=0 unnamed=0
judge() { # label file status log [hung]
  local label="$1" file="$2" status="$3" log="$4" verdict="ok"
  local fatal
  # Every message that ends the game says the file "cannot be used"; the ones after which it goes
  # on say so.
  fatal="$(grep -a 'cannot be used' "$log" | grep -av 'goes on' | head -n 1)"
  runs=$((runs + 1))
  if [ -n "${5:-}" ]; then
    verdict="HANG"
    hangs=$((hangs + 1))
  elif [ "$status" -ge 128 ] || grep -aqE 'AddressSanitizer|runtime error|terminate called|Aborted' "$log"; then
    verdict="ABORT"
    aborts=$((aborts + 1))
  elif [ -n "$fatal" ] && [ "$status" -eq 0 ]; then
    verdict="EXIT-0-AFTER-FATAL"
    silent_fatal=$((silent_fatal + 1))
  fi
  if [ -n "$fatal" ] && ! grep -qF "\"$file\"" <<<"$fatal"; then
    verdict="$verdict,UNNAMED"
    unnamed=$((unnamed + 1))
  fi
  [ "$verdict" != ok ] && bad=$((bad + 1))
  printf '%-8s %-13s %-8s exit %3d  %s  %s\n' "$label" "$file" "$kind" "$status" "$verdict" \
    "$(head -c 160 <<<"$fatal")"
}

start_xvfb() {
  for _ in $(seq 20); do
    local n=$(( 200 + (RANDOM % 700) ))
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do
      if xdotool getmouselocation >/dev/null 2>&1; then
        # A window manager places message boxes as a desktop does.
        command -v openbox >/dev/null && { openbox >/dev/null 2>&1 & wm_pid=$!; sleep 0.5; }
        return 0
      fi
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null
  done
  echo "no X display" >&2
  exit 1
}

if [ "$which" != sim ]; then
  start_xvfb
  export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

cd "$work/game"
for file in "${files[@]}"; do
  for kind in "${damages[@]}"; do
    damage "$file" "$kind"
    if [ "$which" != game ]; then
      ./korvaxion-sim --frames 200 >/dev/null 2>"$work/log"
      judge sim-menu "$file" $? "$work/log"
      ./korvaxion-sim --start 0 --stage "$(stage_of "$file")" --frames 100 >/dev/null 2>"$work/log"
      judge sim-play "$file" $? "$work/log"
    fi
    if [ "$which" != sim ]; then
      ./korvaxion 2>"$work/log" &
      pid=$!
      sleep 1.5
      for _ in 1 2 3; do # past the title and the ship selection into stage 1
        xdotool key z 2>/dev/null
        sleep 0.4
      done
      sleep 0.5
      xdotool key Return 2>/dev/null # what a person does with a message box
      sleep 0.5
      # A running game ends cleanly on TERM (the window system's quit).
      kill -TERM "$pid" 2>/dev/null
      hung=""
      for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -0 "$pid" 2>/dev/null && { hung=yes; kill -KILL "$pid"; }
      wait "$pid"
      judge game "$file" $? "$work/log" $hung
    fi
    repair "$file"
  done
done
echo "runs $runs  bad $bad  (aborts $aborts, hangs $hangs, exit 0 after a fatal message $silent_fatal, message not naming the file $unnamed)"

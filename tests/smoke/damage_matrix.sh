#!/usr/bin/env bash
# Damages every file the game reads, one at a time, in every way a disk or a user can (missing,
# empty, cut short, random bytes, a folder, a link to /dev/zero or a pipe in its place), and runs
# both programs on each: korvaxion-sim through the title and into the stage that reads the file,
# and korvaxion in a real window (Xvfb, openbox), where Z starts a game, F12 takes a screenshot
# and Return answers a message box. user-dirs.dirs (the desktop's folders, read by F12) is damaged
# in the game runs only. Then links and pipes at the names a save writes: the record and a kept
# replay must end up ordinary files in their folder, and nothing outside it may change. Prints one
# line per run and the totals. A run is bad when the program aborts or hangs, when it ends with
# exit status 0 after a message that ended the game, when F12 saves no picture, or when a save
# writes through a link.
#
#   tests/smoke/damage_matrix.sh BUILD_DIR [sim|game|both] [FILE...]
#   DAMAGES="link fifo" tests/smoke/damage_matrix.sh BUILD_DIR     # only some kinds of damage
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
         over.mid Record.dat user-dirs.dirs)
fi
read -r -a damages <<<"${DAMAGES:-missing empty short random folder link fifo}"

# A private copy of the game, so damage never touches the build.
mkdir -p "$work/game" "$work/keep"
(cd "$game_dir" && cp korvaxion korvaxion-sim ./*.kvx ./*.dat ./*.ttf ./*.sf2 ./*.wav ./*.mid "$work/game/")
rm -f "$work/game/Record.dat"
# The desktop's folders: pictures in a folder of their own; data (replays, and pictures when the
# desktop names no folder) away from the user's.
mkdir -p "$work/config" "$work/data" "$work/pictures"
printf 'XDG_PICTURES_DIR="%s"\n' "$work/pictures" >"$work/config/user-dirs.dirs"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
# A record of a player's own: a first start writes the defaults, a few changed bytes make it theirs.
"$work/game/korvaxion-sim" --frames 1 >/dev/null 2>&1
printf '\x01' | dd of="$work/game/Record.dat" bs=1 seek=480 conv=notrunc 2>/dev/null

where() { # the folder a file lives in
  case "$1" in user-dirs.dirs) echo "$work/config" ;; *) echo "$work/game" ;; esac
}
damage() { # file kind
  local path
  path="$(where "$1")/$1"
  mv "$path" "$work/keep/$1"
  case "$2" in
    missing) ;;
    empty) : >"$path" ;;
    short) head -c "$(( $(stat -c %s "$work/keep/$1") / 2 ))" "$work/keep/$1" >"$path" ;;
    random) python3 -c "import random,sys; random.seed(sys.argv[1]); sys.stdout.buffer.write(random.randbytes(int(sys.argv[2])))" \
              "$1" "$(stat -c %s "$work/keep/$1")" >"$path" ;;
    folder) mkdir "$path" ;;
    link) ln -s /dev/zero "$path" ;;
    fifo) mkfifo "$path" ;;
  esac
}
repair() {
  rm -rf "$(where "$1")/${1:?}"
  mv "$work/keep/$1" "$(where "$1")/$1"
}
pictures() { find "$work/pictures" "$work/data" -name 'korvaxion-*.png' | wc -l; }

stage_of() { # the stage whose start reads this file
  case "$1" in s[1-5].dat) echo "${1:1:1}" ;; *) echo 1 ;; esac
}

runs=0 bad=0 aborts=0 hangs=0 silent_fatal=0 unnamed=0 no_picture=0 followed=0
judge() { # label file status log [hung] [no picture]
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
  if [ -n "${6:-}" ]; then
    verdict="$verdict,NO-PICTURE"
    no_picture=$((no_picture + 1))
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
    if [ "$which" != game ] && [ "$file" != user-dirs.dirs ]; then
      ./korvaxion-sim --frames 200 >/dev/null 2>"$work/log"
      judge sim-menu "$file" $? "$work/log"
      ./korvaxion-sim --start 0 --stage "$(stage_of "$file")" --frames 100 >/dev/null 2>"$work/log"
      judge sim-play "$file" $? "$work/log"
    fi
    if [ "$which" != sim ]; then
      before="$(pictures)"
      ./korvaxion 2>"$work/log" &
      pid=$!
      sleep 1.5
      for _ in 1 2 3; do # past the title and the ship selection into stage 1
        xdotool key z 2>/dev/null
        sleep 0.4
      done
      # F12 reads the desktop's folders: a picture lands there or in the data folder at once.
      [ "$file" = user-dirs.dirs ] && { xdotool key F12 2>/dev/null; sleep 0.5; }
      after_f12="$(pictures)" # before anything else could free a waiting game
      sleep 0.5
      xdotool key Return 2>/dev/null # what a person does with a message box
      sleep 0.5
      # A running game ends cleanly on TERM (the window system's quit).
      kill -TERM "$pid" 2>/dev/null
      hung=""
      for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -0 "$pid" 2>/dev/null && { hung=yes; kill -KILL "$pid"; }
      wait "$pid"
      status=$?
      nopic=""
      [ "$file" = user-dirs.dirs ] && [ "$after_f12" -le "$before" ] && [ -z "$hung" ] && nopic=yes
      judge game "$file" $status "$work/log" "$hung" $nopic
    fi
    repair "$file"
  done
done

# Saves: a dangling link, a link to a file outside the folder, and a pipe at the record's and a
# kept replay's older temporary names and at the files themselves. korvaxion-sim saves the record
# at start-up (a fresh one) and keeps the replay of a short game at its ranking.
if [ "$which" != game ]; then
  save_judge() { # label file [pipe stays]
    local verdict="ok" kept_pipe=no
    runs=$((runs + 1))
    # A record that cannot be read (a pipe in its place) is never written over.
    [ -n "${3:-}" ] && [ -p "$2" ] && kept_pipe=yes
    if [ -e "$work/victim" ] || [ -L "$work/victim" ] || ! echo theirs | cmp -s - "$work/theirs" ||
       { [ "$kept_pipe" = no ] && { [ ! -f "$2" ] || [ -L "$2" ]; }; } ||
       [ -n "$(find "$work/save" -name '*.new')" ]; then
      verdict="FOLLOWED"
      followed=$((followed + 1))
      bad=$((bad + 1))
    fi
    printf '%-8s %-13s %-8s exit %3d  %s\n' save "$(basename "$2")" "$1" "$status" "$verdict"
  }
  for what in record replay; do
    for at in temp target; do
      for kind in dangling file fifo; do
        rm -rf "$work/save" "$work/victim"
        mkdir -p "$work/save"
        echo theirs >"$work/theirs"
        if [ "$what" = record ]; then name=Record.dat; else name=idle.kvr; fi
        path="$work/save/$name"
        [ "$at" = temp ] && path="$path.new"
        case "$kind" in
          dangling) ln -s ../victim "$path" ;;
          file) ln -s ../theirs "$path" ;;
          fifo) mkfifo "$path" ;;
        esac
        if [ "$what" = record ]; then
          timeout 60 ./korvaxion-sim --record "$work/save/Record.dat" --frames 50 >/dev/null 2>&1
        else
          timeout 120 ./korvaxion-sim --record "$work/save/Record.dat" --start 1 --frames 1500 \
            --keep-replay "$work/save/idle.kvr" >/dev/null 2>&1
        fi
        status=$?
        # A leftover at the older temporary name goes at the next start of the game.
        [ "$what" = replay ] && rm -f "$work/save/idle.kvr.new"
        pipe_stays=""
        [ "$what-$at-$kind" = record-target-fifo ] && pipe_stays=yes
        save_judge "$at-$kind" "$work/save/$name" $pipe_stays
      done
    done
  done
fi
echo "runs $runs  bad $bad  (aborts $aborts, hangs $hangs, exit 0 after a fatal message $silent_fatal," \
  "message not naming the file $unnamed, F12 without a picture $no_picture, saves through a link $followed)"

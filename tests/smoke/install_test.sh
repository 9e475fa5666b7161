#!/usr/bin/env bash
# Installs the built game into a temporary prefix and starts the installed copy from another
# folder on SDL's dummy drivers: it must find its content under share/korvaxion and keep its record
# in the user's data folder. Also: the desktop files are in place, the options answer, and with no
# display the game stops at once with one message.
set -euo pipefail
build="$(cd "$1" && pwd)"
source_dir="$(cd "$2" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
game="$prefix/bin/korvaxion"
id=org.korvaxion.korvaxion

for f in bin/korvaxion share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/man/man6/korvaxion.6 share/icons/hicolor/scalable/apps/korvaxion.svg; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
for size in 16 22 24 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/korvaxion.png"
  [ -f "$png" ] || fail "no ${size}x${size} icon"
  # PNG header: the width and height sit at bytes 16..23, big-endian.
  wh="$(od -An -tu1 -j16 -N8 "$png" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 "x" $5*16777216 + $6*65536 + $7*256 + $8 }')"
  [ "$wh" = "${size}x${size}" ] || fail "$png is $wh, not ${size}x${size}"
done
# Every content file of the build folder, and nothing of a game played there.
for f in "$build"/*.kvx "$build"/s[0-9].dat "$build"/*.wav "$build"/*.mid "$build"/*.ttf "$build"/*.sf2; do
  name="$(basename "$f")"
  [ -f "$prefix/share/korvaxion/$name" ] || fail "content file $name is not installed"
done
[ ! -e "$prefix/share/korvaxion/Record.dat" ] || fail "a played record was installed"

mkdir -p "$work/home" "$work/elsewhere"
cd "$work/elsewhere"
export HOME="$work/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

# The options, and the version the software centre is told.
release="$(grep -o '<release version="[^"]*"' "$source_dir/dist/$id.metainfo.xml" | head -1 | cut -d'"' -f2)"
[ "$("$game" --version)" = "korvaxion $release" ] || fail "--version says '$("$game" --version)', the metainfo $release"
"$game" --help | grep -q -- '--fullscreen' || fail "--help does not list the options"
rc=0; "$game" --bogus >"$work/out" 2>"$work/err" || rc=$?
[ "$rc" = 2 ] && [ ! -s "$work/out" ] && grep -q "unknown option '--bogus'" "$work/err" && grep -q '^Usage:' "$work/err" ||
  fail "an unknown option gave status $rc and: $(cat "$work/out" "$work/err")"

rc=0; env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" 2>"$work/err" || rc=$?
[ "$rc" = 1 ] && [ "$(wc -l <"$work/err")" = 1 ] && grep -q '^KORVAXION: no display: ' "$work/err" ||
  fail "without a display: status $rc and: $(cat "$work/err")"

# A headless start: the record appears in the user's data folder, and a quit ends it cleanly.
bash "$source_dir/tests/smoke/headless_start.sh" "$game" "$HOME" "$work/game.log" || fail "the headless start failed"
[ ! -e "$prefix/bin/Record.dat" ] && [ ! -e "$prefix/share/korvaxion/Record.dat" ] ||
  fail "the installed game wrote its record beside itself"
echo "install test passed"

#!/usr/bin/env bash
# Builds the Debian package from this checkout's files, with no network, and checks it: lintian,
# then an install with apt, the installed game started from another folder, and a removal that
# leaves the player's files alone. The package and its build log stay in build-deb/.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
out="$root/build-deb"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
fail() {
  echo "package-deb: $*" >&2
  exit 1
}
# Waits for another apt or dpkg run to finish instead of failing at once.
apt_get() { $SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"; }
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || fail "run it in a git checkout of the game"

# The packaging tools, then the package's own build dependencies.
tools=(dpkg-dev debhelper lintian desktop-file-utils appstream)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || ! dpkg-checkbuilddeps >/dev/null 2>&1; then
  echo "Installing the packaging tools and the build dependencies"
  apt_get update -qq
  [ ${#missing[@]} -eq 0 ] || apt_get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  apt_get build-dep -y -qq --no-install-recommends ./ >/dev/null
fi

# What a fresh clone holds: the tracked files, and new ones not ignored (work in progress).
version="$(dpkg-parsechangelog -SVersion)"
arch="$(dpkg --print-architecture)"
src="$out/korvaxion-$version"
rm -rf "$out"
mkdir -p "$src"
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do
    if [ -e "$f" ] || [ -L "$f" ]; then printf '%s\0' "$f"; fi
  done |
  tar --null --no-recursion -T - -cf - | tar -xf - -C "$src"

# No network while building: the package must build offline.
offline=()
if unshare -n true 2>/dev/null; then
  offline=(unshare -n)
elif unshare -rn true 2>/dev/null; then
  offline=(unshare -rn)
else
  echo "package-deb: this machine cannot cut the network for one process; building with it" >&2
fi
echo "Building the package (log: build-deb/build.log)"
started=$SECONDS
if ! (cd "$src" && "${offline[@]}" dpkg-buildpackage -b -us -uc -j"$(nproc)") >"$out/build.log" 2>&1; then
  tail -40 "$out/build.log" >&2
  fail "the package did not build"
fi
echo "Built in $((SECONDS - started)) s"
deb="$out/korvaxion_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no $(basename "$deb")"

# The synthesiser is loaded with dlopen, out of ${shlibs:Depends}' sight: the package names it itself.
dpkg-deb -f "$deb" Depends | grep -qw libfluidsynth3 || fail "the package does not depend on libfluidsynth3, which plays its music"

echo "== lintian"
lintian -I --fail-on error,warning "$out/korvaxion_${version}_${arch}.changes" || fail "lintian found errors or warnings"
echo "== dpkg -c $(basename "$deb")"
dpkg -c "$deb"

# Installed, as a player would: apt brings the font and the SoundFont.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
was_installed=0
dpkg-query -W -f='${Status}' korvaxion 2>/dev/null | grep -q "install ok installed" && was_installed=1
echo "== installing"
apt_get install -y -qq "$deb" >"$work/apt.log" 2>&1 ||
  fail "apt-get install failed: $(cat "$work/apt.log")"
game=/usr/games/korvaxion
content=/usr/share/games/korvaxion
[ -x "$game" ] || fail "$game is not installed"
[ -f "$content/G1.kvx" ] || fail "no content in $content"
for link in font.ttf:fonts-vlgothic TimGM6mb.sf2:timgm6mb-soundfont; do
  file="$content/${link%%:*}"
  [ -L "$file" ] || fail "$file is a copy, not a link to the system's file"
  owner="$(dpkg -S "$(readlink -e "$file")" 2>/dev/null | cut -d: -f1)" || true
  [ "$owner" = "${link#*:}" ] || fail "$file leads to no file of ${link#*:}"
done
desktop-file-validate /usr/share/applications/org.korvaxion.korvaxion.desktop || fail "the installed desktop entry does not validate"
appstreamcli validate --no-net /usr/share/metainfo/org.korvaxion.korvaxion.metainfo.xml >/dev/null ||
  fail "the installed metainfo does not validate"
/sbin/ldconfig -p | grep -q 'libfluidsynth\.so\.3 ' || fail "libfluidsynth.so.3, which the game loads for its music, is not installed with it"
[ "$("$game" --version)" = "korvaxion $version" ] || fail "--version says '$("$game" --version)', the package $version"

# Started from another folder, with no window and no sound device: it reads its content from
# /usr/share/games, the font through its link, and keeps its record in the player's data folder.
mkdir -p "$work/home"
bash tests/smoke/headless_start.sh "$game" "$work/home" "$work/game.log" || fail "the installed game did not start cleanly"
[ ! -s "$work/game.log" ] || fail "the installed game complained: $(cat "$work/game.log")"
record="$work/home/.local/share/korvaxion/Record.dat"
cp "$record" "$work/record.before"

echo "== removing"
apt_get remove -y -qq korvaxion >"$work/apt.log" 2>&1 ||
  fail "apt-get remove failed: $(cat "$work/apt.log")"
if [ -e "$game" ] || [ -e "$content" ]; then fail "the removal left $game or $content behind"; fi
cmp -s "$record" "$work/record.before" || fail "the removal touched the player's record"
if [ "$was_installed" = 1 ]; then
  apt_get install -y -qq "$deb" >/dev/null # it was installed before
fi
echo "package-deb: $(basename "$deb") is lintian clean, installs, starts and removes cleanly ($SECONDS s in all)"

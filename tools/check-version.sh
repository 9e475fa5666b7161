#!/usr/bin/env bash
# The version is project(VERSION) in CMakeLists.txt. The metainfo's newest release, the manual
# page's title and the package's changelog repeat it; this names any that say otherwise.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
version="$(sed -n 's/^project(korvaxion VERSION \([^ )]*\).*/\1/p' "$root/CMakeLists.txt")"
[ -n "$version" ] || { echo "check-version: no project(korvaxion VERSION ...) in CMakeLists.txt" >&2; exit 1; }

status=0
agree() { # what, the version it gives
  [ "$2" = "$version" ] && return
  echo "check-version: $1 says '$2', CMakeLists.txt says '$version'" >&2
  status=1
}
agree "dist/org.korvaxion.korvaxion.metainfo.xml (newest release)" \
  "$(grep -o '<release version="[^"]*"' "$root/dist/org.korvaxion.korvaxion.metainfo.xml" | head -1 | cut -d'"' -f2)"
agree "dist/korvaxion.6 (title line)" "$(sed -n '1,/^\.TH/s/^\.TH .*"KORVAXION \([^"]*\)".*/\1/p' "$root/dist/korvaxion.6")"
agree "debian/changelog (newest entry)" "$(sed -n '1s/^korvaxion (\([^)]*\)).*/\1/p' "$root/debian/changelog")"
exit "$status"

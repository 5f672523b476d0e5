#!/usr/bin/env bash
# The Debian package, built as Debian builds it: dpkg-buildpackage from debian/, with debhelper's
# CMake defaults (the flags of dpkg-buildflags, CMAKE_BUILD_TYPE=None, Unix Makefiles, GCC) and
# warnings as errors; its dh_auto_test runs the plain ctest, with no display. dpkg-buildpackage
# writes its results into the folder above the source tree, so the tree is copied into
# build-debian/ first. Then lintian on the result, which must give no error and no warning; then
# the package unpacked with dpkg-deb -x into a folder (no root, nothing installed), its desktop
# entry and metainfo validated there, and the program started from there through the smoke check:
# it must find its modules and data relative to itself, show its pictures and play its music.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
# debian/control takes its lists from tools/debian-packages.txt: every package of the build part
# among the Build-Depends, every one of the run part among the Depends or Recommends.
part() { awk -v part="[$1]" '/^\[/ { in_part = ($0 == part); next } in_part && !/^#/ && NF { print $1 }' tools/debian-packages.txt; }
field() {  # field NAME...: the package names of those fields of debian/control
  for name in "$@"; do
    sed -n "/^$name:/,/^[^ ]/p" debian/control | sed "s/^$name://; /^[A-Z][A-Za-z-]*:/d"
  done | tr ',' '\n' | sed 's/[(<].*//; s/^ *//; s/ *$//' | grep -v '^$' | sort -u
}
for check in "build Build-Depends" "run Depends Recommends"; do
  read -r name fields <<<"$check"
  # shellcheck disable=SC2086  # the field names, one word each
  missing=$(comm -23 <(part "$name" | sort -u) <(field $fields))
  [ -z "$missing" ] || { echo "package: debian/control lacks these of the $name part: ${missing//$'\n'/ }" >&2; exit 1; }
done

work=$root/build-debian
rm -rf "$work"
mkdir -p "$work/src"

# The tree as git knows it (tracked files and new ones not ignored), without any build folder.
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do [ -e "$file" ] || [ -L "$file" ] && printf '%s\0' "$file"; done |
  tar --null -T - -cf - | tar -C "$work/src" -xf -

log=$work/build.log
if ! (cd "$work/src" &&
  DEB_BUILD_OPTIONS="parallel=${jobs:-$(nproc)}" TABULOX_CMAKE_OPTIONS=-DTABULOX_WERROR=ON \
    dpkg-buildpackage -us -uc -b) >"$log" 2>&1; then
  tail -n 60 "$log" >&2
  echo "package: dpkg-buildpackage failed (log in $log)" >&2
  exit 1
fi
grep -q '^100% tests passed' "$log" || { echo "package: dh_auto_test ran no passing ctest (log in $log)" >&2; exit 1; }
echo "package: built by dpkg-buildpackage; dh_auto_test: $(grep -m1 'tests passed' "$log")"

changes=$(echo "$work"/tabulox_*.changes)
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
deb=$work/tabulox_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb
[ -f "$deb" ] || { echo "package: no $deb" >&2; exit 1; }
if ! lintian --fail-on error,warning --display-info "$changes" >"$work/lintian.txt" 2>&1; then
  cat "$work/lintian.txt" >&2
  echo "package: lintian found errors or warnings" >&2
  exit 1
fi
tags=$(grep -c '^[EWIP]: ' "$work/lintian.txt" || true)
echo "package: lintian: no error, no warning ($tags info or pedantic tags, in $work/lintian.txt)"
echo "package: $(basename "$deb"): $(du -k "$deb" | cut -f1) KiB, installed $(dpkg-deb -f "$deb" Installed-Size) KiB"
built_using=$(dpkg-deb -f "$deb" Built-Using)
[[ $built_using == "timgm6mb-soundfont (= $(dpkg-query -W -f='${Version}' timgm6mb-soundfont))" ]] ||
  { echo "package: Built-Using is '$built_using'" >&2; exit 1; }

unpacked=$work/unpacked
dpkg-deb -x "$deb" "$unpacked"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for path in usr/bin/tabulox \
  usr/lib/$multiarch/tabulox/tabulox-audio.so usr/lib/$multiarch/tabulox/tabulox-synth.so \
  usr/lib/$multiarch/tabulox/tabulox-print.so \
  usr/share/tabulox/mult.mid usr/share/tabulox/mult.sf2 usr/share/tabulox/yea.wav \
  usr/share/doc/tabulox/copyright usr/share/doc/tabulox/changelog.gz usr/share/man/man1/tabulox.1.gz \
  usr/share/applications/org.example.Tabulox.desktop usr/share/metainfo/org.example.Tabulox.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/org.example.Tabulox.svg; do
  [ -e "$unpacked/$path" ] || { echo "package: /$path is missing" >&2; exit 1; }
done
for size in 16 22 24 32 48 64 128 256; do
  [ -e "$unpacked/usr/share/icons/hicolor/${size}x${size}/apps/org.example.Tabulox.png" ] ||
    { echo "package: the ${size}px icon is missing" >&2; exit 1; }
done
# Every data file the build made in its data folder is installed, and nothing else.
made=$(cd "$work"/src/obj-*/share/tabulox && ls)
installed=$(ls "$unpacked/usr/share/tabulox")
[ "$made" = "$installed" ] || { echo "package: share/tabulox holds ${installed//$'\n'/ }, the build made ${made//$'\n'/ }" >&2; exit 1; }
# Nothing but the program is executable, nothing but it and the modules is a program file.
executables=$(find "$unpacked" -type f -perm -u+x | sed "s|^$unpacked/||" | sort | tr '\n' ' ')
[ "$executables" = "usr/bin/tabulox " ] || { echo "package: executable files: $executables" >&2; exit 1; }

desktop-file-validate "$unpacked/usr/share/applications/org.example.Tabulox.desktop"
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/org.example.Tabulox.metainfo.xml" >"$work/appstream.txt" ||
  { cat "$work/appstream.txt"; exit 1; }

# From an empty folder, so the tune can only come from the program's own data folder.
out=$work/smoke
mkdir -p "$out"
empty=$(mktemp -d)
audio=$out/audio.raw
(cd "$empty" && env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 SMOKE_DRILL_SECONDS=2.5 SMOKE_AUDIODRIVER=disk \
  SDL_DISKAUDIOFILE="$audio" bash "$root/tools/ci.d/40-smoke-xvfb.sh" "$unpacked/usr/bin/tabulox" "$out")
rmdir "$empty"

# Pictures: the start-up window shows the logo and the photograph, thousands of colours; text and
# flat colours alone give a few dozen.
colours=$(identify -format '%k' "$out/splash.png")
[ "$colours" -gt 1000 ] || { echo "package: the start-up window shows no pictures ($colours colours)" >&2; exit 1; }
# Sounds: the disk device got the tune, not only silence.
[ -s "$audio" ] || { echo "package: nothing reached the sound device" >&2; exit 1; }
loud=$(tr -d '\000' <"$audio" | wc -c)
[ "$loud" -gt 10000 ] || { echo "package: the sound device got only silence" >&2; exit 1; }
# The first problem was graded (an empty box is incorrect), so the crossed circle shows.
height=$(identify -format '%h' "$out/main-drill.png")
menu=$((height - 314))
convert "$out/main-drill.png" -crop "155x155+248+$((menu + 24))" +repage "$out/verdict.png"
verdict=$(identify -format '%k' "$out/verdict.png")
[ "$verdict" -gt 200 ] || { echo "package: no verdict picture after the first problem ($verdict colours)" >&2; exit 1; }
echo "package: unpacked and started; $colours colours on the start-up window, $loud sound bytes, the verdict shows ($verdict colours)"

#!/usr/bin/env bash
# The Debian package, round trip: build it with CPack from the install rules, install it with apt,
# validate the desktop entry and the metainfo as installed, then start the installed program on a
# virtual display from an empty folder and check that it came up with its pictures and that its
# music reached the (disk) sound device. The package is removed again at the end.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
build=$root/build
out=$build/package-check
mkdir -p "$out"
rm -f "$build"/tabulox_*.deb

(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/tabulox_*.deb)
echo "package: $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB)"
dpkg-deb --contents "$deb" | awk '{ print $6 }' >"$out/contents.txt"
for path in ./usr/libexec/tabulox/tabulox ./usr/libexec/tabulox/tabulox-audio.so ./usr/libexec/tabulox/tabulox-synth.so ./usr/libexec/tabulox/tabulox-print.so ./usr/libexec/tabulox/mult.mid ./usr/libexec/tabulox/mult.sf2 ./usr/libexec/tabulox/mult.ogg ./usr/libexec/tabulox/yea.wav \
  ./usr/share/doc/tabulox/copyright \
  ./usr/bin/tabulox ./usr/share/applications/org.example.Tabulox.desktop \
  ./usr/share/metainfo/org.example.Tabulox.metainfo.xml \
  ./usr/share/icons/hicolor/scalable/apps/org.example.Tabulox.svg; do
  grep -qxF "$path" "$out/contents.txt" || { echo "package: $path is missing" >&2; exit 1; }
done
for size in 16 22 24 32 48 64 128 256; do
  grep -qxF "./usr/share/icons/hicolor/${size}x${size}/apps/org.example.Tabulox.png" "$out/contents.txt" ||
    { echo "package: the ${size}px icon is missing" >&2; exit 1; }
done

export DEBIAN_FRONTEND=noninteractive
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
remove() { $sudo apt-get remove -y -qq tabulox >/dev/null 2>&1 || true; }
trap remove EXIT
$sudo apt-get install -y -qq "$deb" >/dev/null

desktop-file-validate /usr/share/applications/org.example.Tabulox.desktop
appstreamcli validate --no-net /usr/share/metainfo/org.example.Tabulox.metainfo.xml >"$out/appstream.txt" ||
  { cat "$out/appstream.txt"; exit 1; }
[ "$(readlink -f /usr/bin/tabulox)" = /usr/libexec/tabulox/tabulox ] || { echo "package: bin/tabulox is no link to the program" >&2; exit 1; }

# From an empty folder, so the tune can only come from the application folder.
empty=$(mktemp -d)
audio=$out/audio.raw
rm -f "$audio"
(cd "$empty" && env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 SMOKE_DRILL_SECONDS=2.5 SMOKE_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio" bash "$root/tools/ci.d/40-smoke-xvfb.sh" /usr/bin/tabulox "$out")
rmdir "$empty"

# Pictures: the start-up window shows the logo and the photograph, thousands of colours; text and
# flat colours alone give a few dozen.
colours=$(identify -format '%k' "$out/splash.png")
[ "$colours" -gt 1000 ] || { echo "package: the start-up window shows no pictures ($colours colours)" >&2; exit 1; }
# Sounds: the disk device got the tune, not only silence.
[ -s "$audio" ] || { echo "package: nothing reached the sound device" >&2; exit 1; }
loud=$(tr -d '\000' <"$audio" | wc -c)
[ "$loud" -gt 10000 ] || { echo "package: the sound device got only silence" >&2; exit 1; }
echo "package: installed, validated, started; $colours colours on the start-up window, $loud sound bytes"

# The first problem was graded (an empty box is incorrect), so the crossed circle shows.
height=$(identify -format '%h' "$out/main-drill.png")
menu=$((height - 314))
convert "$out/main-drill.png" -crop "155x155+248+$((menu + 24))" +repage "$out/verdict.png"
verdict=$(identify -format '%k' "$out/verdict.png")
[ "$verdict" -gt 200 ] || { echo "package: no verdict picture after the first problem ($verdict colours)" >&2; exit 1; }
echo "package: the verdict picture shows ($verdict colours)"

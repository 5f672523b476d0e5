#!/usr/bin/env bash
# The built program on a virtual X display: start-up window, main window, a drill's first problem,
# Ctrl+Q. Once under the C locale, where every text is English even though LANGUAGE asks for
# German, and once under LANG=de_DE.UTF-8, where the windows speak German; once from a copy whose
# audio module is cut short. Then the same with the sanitizer build of the program, which must end with status 0 and without a leak or error report.
set -euo pipefail
cd "$(dirname "$0")/../.."
env -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 LANGUAGE=de bash tests/app/smoke_xvfb.sh build/app/tabulox build/smoke

# The German locale, made for this run when the machine has none: a fresh machine usually has only
# C.UTF-8, and localedef writes into a folder of our own without asking for root.
locales=$(mktemp -d)
trap 'rm -rf "$locales"' EXIT
german=()
if ! locale -a 2>/dev/null | grep -qixE 'de_DE\.utf-?8'; then
  localedef -i de_DE -f UTF-8 "$locales/de_DE.UTF-8" ||
    { echo "smoke: cannot make the de_DE.UTF-8 locale (Debian: locales)" >&2; exit 1; }
  german+=("LOCPATH=$locales")
fi
env -u LC_ALL -u LC_MESSAGES -u LANGUAGE "${german[@]}" LANG=de_DE.UTF-8 \
  SMOKE_MAIN_TITLE='^Tabulox 2000 - Einmaleins - Übung gegen die Uhr$' \
  bash tests/app/smoke_xvfb.sh build/app/tabulox build/smoke-de
grep -q 'Detected locale' build/smoke-de/program.log && { echo "smoke: the program complained about the locale:" >&2; cat build/smoke-de/program.log >&2; exit 1; }
echo "smoke: German as well"

# A copy of the program whose audio module was cut short, as an interrupted copy leaves it: the
# program plays no music and goes on, through the same drill.
cut=build/smoke-cut-module
rm -rf "$cut" && mkdir -p "$cut/app"
cp build/app/tabulox build/app/*.so build/app/mult.mid build/app/yea.wav "$cut/app/"
truncate -s 4096 "$cut/app/tabulox-audio.so"
env -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 bash tests/app/smoke_xvfb.sh "$cut/app/tabulox" "$cut"
echo "smoke: with the audio module cut short as well"

if [ -x build-asan/app/tabulox ]; then
  env -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
    bash tests/app/smoke_xvfb.sh build-asan/app/tabulox build-asan/smoke
else
  echo "smoke: no sanitizer build of the program (build-asan/app/tabulox); build it first" >&2
  exit 1
fi

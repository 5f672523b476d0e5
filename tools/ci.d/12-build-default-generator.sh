#!/usr/bin/env bash
# Builds everything as a distribution does by default: CMake's default generator (Unix Makefiles),
# RelWithDebInfo, in parallel, from a clean folder. Every generated file must have one producer:
# the log names each "Generating ..." and "Running rcc ..." step once, the translations' included.
# Then the program built there must speak German on a virtual display: the translations made it
# into the program, not a resource compiled while a second run rewrote it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
dir=build-default-generator
rm -rf "$dir"
mkdir -p "$dir"
log=$dir/build.log
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$dir/configure.log"
grep -q '^CMAKE_GENERATOR:INTERNAL=Unix Makefiles$' "$dir/CMakeCache.txt" ||
  { echo "default generator: not Unix Makefiles here: $(grep '^CMAKE_GENERATOR:' "$dir/CMakeCache.txt")" >&2; exit 1; }
if ! cmake --build "$dir" -j "${jobs:-$(nproc)}" >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "default generator: the build failed (log in $log)" >&2
  exit 1
fi

steps=$(grep -E '^\[ *[0-9]+%\] (Generating|Running) ' "$log" | sed 's/^\[[^]]*\] //' | sort)
twice=$(uniq -d <<<"$steps")
if [ -n "$twice" ]; then
  echo "default generator: these steps ran more than once:" >&2
  uniq -c <<<"$steps" | awk '$1 > 1' >&2
  exit 1
fi
for ts in translations/tabulox_*.ts; do
  qm=$(basename "$ts" .ts).qm
  grep -qxF "Generating $qm" <<<"$steps" || { echo "default generator: $qm was not generated" >&2; exit 1; }
done
grep -qxF 'Running rcc for resource platform_translations' <<<"$steps" ||
  { echo "default generator: the translations were not compiled into a resource" >&2; exit 1; }
echo "default generator: $(wc -l <<<"$steps") generator steps, each once"

# The German locale, made for this run when the machine has none.
source "$root/tools/desktop-session.sh"
locales=$(mktemp -d)
trap 'rm -rf "$locales"' EXIT
use_locale de_DE "$locales" ||
  { echo "default generator: cannot make the de_DE.UTF-8 locale (Debian: locales)" >&2; exit 1; }
env -u LC_ALL -u LC_MESSAGES -u LANGUAGE "${locale_env[@]}" LANG=de_DE.UTF-8 \
  SMOKE_MAIN_TITLE='^Tabulox 2000 - Einmaleins - Übung gegen die Uhr$' \
  bash tools/ci.d/40-smoke-xvfb.sh "$dir/app/tabulox" "$dir/smoke-de"
echo "default generator: the program built there speaks German"

#!/usr/bin/env bash
# The built program on a virtual X display, started as a learner would, on a desktop with a window
# manager (openbox): the start-up window comes up, a key press gives way to the main window, F2
# starts a drill, and a screenshot shows that a problem appeared on the card. Ctrl+Q then ends the
# program, which must exit with status 0 and, in a sanitizer build, without a leak or error report.
# Keys go to whatever window has the keyboard, as a learner's keyboard does, so the program's
# windows must take it themselves. Screenshots stay in the output folder for a look afterwards.
#
# Without arguments, six runs: under the C locale, where every text is English and nothing is
# mirrored even though LANGUAGE asks for Arabic and German; under LANG=de_DE.UTF-8, where the
# windows speak German; in Arabic, mirrored, and in Japanese, to the report; from a copy
# whose audio module is cut short, as an interrupted copy leaves it (no music, the same drill); and
# with the sanitizer build of the program.
#
#   tools/ci.d/40-smoke-xvfb.sh                          every run
#   tools/ci.d/40-smoke-xvfb.sh PROGRAM OUTPUT_FOLDER    one run, from the current folder
#                                                        (tools/ci.d/10-debian-package.sh runs the packaged one)
#
# SMOKE_AUDIODRIVER picks SDL's audio driver (dummy by default; disk with SDL_DISKAUDIOFILE
# records what would be heard), SMOKE_DRILL_SECONDS how long the drill runs before the screenshot,
# SMOKE_MAIN_TITLE the main window's title (an extended regular expression; the English title by
# default) for a run in another language, SMOKE_MIRRORED=1 a run in a language written right to
# left (the card must be on the right), SMOKE_REPORT=1 a screenshot of the report after the drill.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
if [ $# -eq 0 ]; then
  cd "$root"
  env -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 LANGUAGE=ar:de bash "$0" build/app/tabulox build/smoke

  # The German locale, made for this run when the machine has none.
  source "$root/tools/desktop-session.sh"
  locales=$(mktemp -d)
  trap 'rm -rf "$locales"' EXIT
  use_locale de_DE "$locales" || { echo "smoke: cannot make the de_DE.UTF-8 locale (Debian: locales)" >&2; exit 1; }
  env -u LC_ALL -u LC_MESSAGES -u LANGUAGE "${locale_env[@]}" LANG=de_DE.UTF-8 \
    SMOKE_MAIN_TITLE='^Tabulox 2000 - Einmaleins - Übung gegen die Uhr$' \
    bash "$0" build/app/tabulox build/smoke-de
  grep -q 'Detected locale' build/smoke-de/program.log && { echo "smoke: the program complained about the locale:" >&2; cat build/smoke-de/program.log >&2; exit 1; }
  echo "smoke: German as well"

  # Arabic, written right to left (the windows mirrored, Arabic-Indic digits), and Japanese, in its
  # own fonts: each through a drill to the report, with the main window's title its translation
  # says, and screenshots of the main window during the drill and of the report.
  for run in "ar ar_EG 1" "ja ja_JP 0"; do
    read -r language locale mirrored <<<"$run"
    ts=translations/tabulox_$language.ts
    [ -f "$ts" ] || { echo "smoke: no $ts, no run in it" >&2; exit 1; }
    title=$(python3 tools/ts-text.py "$ts" tabulox::Tabulox2K 'Tabulox 2000 - Multiplication - Timed Drill')
    [ -n "$title" ] || { echo "smoke: $ts has no main window title" >&2; exit 1; }
    use_locale "$locale" "$locales" ||
      { echo "smoke: cannot make the $locale.UTF-8 locale (Debian: locales)" >&2; exit 1; }
    env -u LC_ALL -u LC_MESSAGES -u LANGUAGE "${locale_env[@]}" LANG=$locale.UTF-8 \
      SMOKE_MAIN_TITLE="^$(printf '%s' "$title" | sed 's/[][\.*^$+?(){}|/]/\\&/g')\$" SMOKE_MIRRORED="$mirrored" \
      SMOKE_REPORT=1 SMOKE_DRILL_SECONDS=2.5 bash "$0" build/app/tabulox "build/smoke-$language"
    echo "smoke: $language as well (screenshots in build/smoke-$language)"
  done

  # A copy of the program whose audio module was cut short, as an interrupted copy leaves it: the
  # program plays no music and goes on, through the same drill.
  # The copy keeps the build folder's layout: the program in app/, its modules and data where the
  # program looks for them from there.
  cut=build/smoke-cut-module
  rm -rf "$cut" && mkdir -p "$cut/app"
  cp build/app/tabulox "$cut/app/"
  for dir in TABULOX_MODULE_DIR TABULOX_DATA_DIR; do
    from=$(sed -n "s/^$dir:INTERNAL=//p" build/CMakeCache.txt)
    [ -d "$from" ] || { echo "smoke: build/CMakeCache.txt names no $dir" >&2; exit 1; }
    to=$cut/${from#"$root/build/"}
    mkdir -p "$to" && cp "$from"/* "$to/"
  done
  modules=$(sed -n "s/^TABULOX_MODULE_DIR:INTERNAL=//p" build/CMakeCache.txt)
  truncate -s 4096 "$cut/${modules#"$root/build/"}/tabulox-audio.so"
  env -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 bash "$0" "$cut/app/tabulox" "$cut"
  echo "smoke: with the audio module cut short as well"

  if [ -x build-asan/app/tabulox ]; then
    sanitizer_run() {
      env -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 LSAN_OPTIONS=suppressions=$root/tests/lsan.supp \
        bash "$0" build-asan/app/tabulox build-asan/smoke
    }
    if ! sanitizer_run; then
      # The leak checker's own tracer may die while it stops the process's threads at exit ("Tracer
      # caught signal 11"), before it has looked for a single leak: that says nothing of the program,
      # so the run is made once more. Any other failure, or the same twice, fails the check.
      grep -q 'LeakSanitizer has encountered a fatal error' build-asan/smoke/program.log || exit 1
      echo "smoke: the leak checker itself failed as the program ended; once more" >&2
      sanitizer_run
    fi
  else
    echo "smoke: no sanitizer build of the program (build-asan/app/tabulox); build it first" >&2
    exit 1
  fi
  exit 0
fi

program=$1
out=$2
splash_title='^TabuloxLite$'
main_title=${SMOKE_MAIN_TITLE:-'^Tabulox 2000 - Multiplication - Timed Drill$'}
source "$root/tools/desktop-session.sh"
session_begin smoke
need_tools Xvfb openbox xprop xdotool xwininfo import compare
need_program "$program"
mkdir -p "$out"
rm -f "$out"/*.png

start_virtual_display 1280x1024x24 "$out/xvfb.log" || fail "Xvfb did not start"
start_window_manager "$out/openbox.log" || fail "openbox did not start"

start_program "$out/program.log" SDL_AUDIODRIVER="${SMOKE_AUDIODRIVER:-dummy}" "$program"

# colours PNG: how many different colours the picture has
colours() { identify -format '%k' "$1"; }

splash=$(find_window "$splash_title") || true
[ -n "$splash" ] || fail "the start-up window did not come up"
sleep 0.3
import -window "$splash" "$out/splash.png"
read -r _ _ width height < <(window_geometry "$splash")
[ "$width" -gt 400 ] && [ "$height" -gt 250 ] || fail "the start-up window is ${width}x$height"
[ "$(colours "$out/splash.png")" -gt 50 ] || fail "the start-up window shows nothing"
if xdotool search --onlyvisible --name "$main_title" >/dev/null 2>&1; then
  fail "the main window came up before the start-up window went"
fi

# A key that types a character ends the start-up window at once.
for _ in $(seq 20); do [ "$(focused)" = TabuloxLite ] && break; sleep 0.1; done
[ "$(focused)" = TabuloxLite ] || fail "the start-up window does not have the keyboard ($(focused) has)"
xdotool key space
main=$(find_window "$main_title") || true
[ -n "$main" ] || fail "the main window did not come up"
echo "smoke: the main window is \"$(xdotool getwindowname "$main")\""
if xdotool search --onlyvisible --name "$splash_title" >/dev/null 2>&1; then
  fail "the start-up window is still up beside the main window"
fi
kill -0 "$program_pid" 2>/dev/null || fail "the program ended"

sleep 0.3
[[ "$(focused)" =~ $main_title ]] || fail "the main window does not have the keyboard ($(focused) has)"
import -window "$main" "$out/main-before.png"
xdotool key F2
sleep "${SMOKE_DRILL_SECONDS:-0.5}"
import -window "$main" "$out/main-drill.png"

# The factors sit on the card, under the menu bar: the design's 1200,240 to 2775,3015 twips, or
# mirrored in a language written right to left. Before the first drill the place is empty card;
# after F2 the digits are drawn there.
read -r _ _ width height < <(window_geometry "$main")
menu=$((height - 314))
[ "$menu" -ge 0 ] || fail "the main window is ${width}x$height"
factors_left=80
# pixel PNG X Y: the colour of one pixel, as ImageMagick names it
pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }
card=$(pixel "$out/main-before.png" 30 $((menu + 150)))
mirror_card=$(pixel "$out/main-before.png" $((width - 1 - 30)) $((menu + 150)))
if [ "${SMOKE_MIRRORED:-0}" = 1 ]; then
  factors_left=$((width - 80 - 105))
  # The card stands at the right, the design's left edge shows the window.
  [ "$mirror_card" != "$card" ] || fail "the window is not mirrored: the card is on the left"
else
  [ "$mirror_card" != "$card" ] || fail "the window is mirrored: the card is on the right"
fi
factors="105x185+$factors_left+$((menu + 16))"
convert "$out/main-before.png" -crop "$factors" +repage "$out/factors-before.png"
convert "$out/main-drill.png" -crop "$factors" +repage "$out/factors-drill.png"
[ "$(colours "$out/factors-before.png")" -le 2 ] || fail "the factors show before the first drill"
changed=$(compare -metric AE "$out/factors-before.png" "$out/factors-drill.png" null: 2>&1 || true)
[ "${changed%%.*}" -gt 100 ] || fail "no problem appeared on the card after F2 ($changed pixels changed)"

# With SMOKE_REPORT=1, the report after the drill, opened from the keyboard as a learner without
# the menus' access keys would: Alt gives the menu bar the keyboard, the third menu is the report's
# (to the left in a language written right to left), and its only item opens the report window.
if [ "${SMOKE_REPORT:-0}" = 1 ]; then
  step=Right
  [ "${SMOKE_MIRRORED:-0}" = 1 ] && step=Left
  xdotool key alt
  sleep 0.2
  xdotool key "$step" "$step" Down
  sleep 0.2
  xdotool key Return
  report=""
  for _ in $(seq 30); do
    report=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -vx "$main" | tail -n 1) || true
    [ -n "$report" ] && break
    sleep 0.1
  done
  [ -n "$report" ] || fail "the report did not open"
  sleep 0.3
  import -window "$report" "$out/report.png"
  [ "$(colours "$out/report.png")" -gt 20 ] || fail "the report shows nothing"
  echo "smoke: the report is \"$(xdotool getwindowname "$report")\""
  xdotool windowactivate --sync "$main"
  sleep 0.2
fi

# Ctrl+Q closes the program.
xdotool key ctrl+q
status=0
wait_program_end || status=$?
# A sanitizer build reports leaks and errors on its way out, and its status alone may not tell.
if grep -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$out/program.log" >&2; then
  fail "the sanitizers reported a fault (see $out/program.log)"
fi
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "smoke: the program came up, showed a problem and ended (screenshots in $out)"

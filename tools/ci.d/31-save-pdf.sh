#!/usr/bin/env bash
# Save as PDF as a learner without a printer meets it: the built program on a desktop (openbox on
# a virtual X display), a short drill, the report from the menu, then the report's File menu and
# its file dialog answered with the keyboard alone. Each key goes to whatever has the keyboard.
#
#   - in English and in Hebrew (mirrored): the dialog suggests drill-report-DATE.pdf in the
#     Documents folder, Return saves it there; the file holds the report's words and rows as text
#     (pdftotext) in the fonts it was drawn in, embedded (pdffonts), with the columns at the
#     page's left, or at its right where the language is written right to left;
#   - a folder that is not there gets a message, and the report stays as it was;
#   - without a printer, the message after Print offers Save as PDF beside OK, and it saves.
#
#   tools/ci.d/31-save-pdf.sh [PROGRAM] [OUTPUT_FOLDER]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
program=${1:-$root/build/app/tabulox}
out=${2:-$root/build/save-pdf}
# shellcheck source=tools/desktop-session.sh
source "$root/tools/desktop-session.sh"
session_begin save-pdf
on_failure() { [ -n "${DISPLAY:-}" ] && import -window root "$out/failure.png" 2>/dev/null; }
need_tools Xvfb openbox xdotool import pdftotext pdffonts pdfinfo
need_program "$program"
rm -rf "$out"
mkdir -p "$out"

# text LANGUAGE CONTEXT SOURCE: the text as the language's translation gives it (English: as is)
text() {
  if [ "$1" = en ]; then printf '%s' "$3"; else python3 tools/ts-text.py "translations/tabulox_$1.ts" "$2" "$3"; fi
}
pattern() { printf '%s' "$1" | sed 's/[][\.*^$+?(){}|/]/\\&/g'; }
expect_focus() {  # expect_focus TITLE WHAT
  for _ in $(seq 50); do
    [ "$(focused)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "$2: \"$(focused)\" has the keyboard, not \"$1\""
}
# report_menu_item N: the report's File menu from the keyboard (Alt alone reaches its menu bar,
# as the menu has no access key), then its Nth item
report_menu_item() {
  xdotool key alt
  sleep 0.3
  xdotool key Down
  sleep 0.3
  for _ in $(seq 2 "$1"); do xdotool key Down; done
  xdotool key Return
}

start_virtual_display 1280x1024x24 "$out/xvfb.log" || fail "Xvfb did not start"
start_window_manager "$out/openbox.log" || fail "openbox did not start"
locales=$out/locales
mkdir -p "$locales"

# A learner's home of its own, with a Documents folder; no print server.
home=$out/home
mkdir -p "$home/Documents"
today=$(date +%F)

for run in "en C 0" "he he_IL 1"; do
  read -r language locale mirrored <<<"$run"
  locale_env=()
  if [ "$locale" != C ]; then
    use_locale "$locale" "$locales" || fail "cannot make the $locale.UTF-8 locale (Debian: locales)"
  fi
  main_title=$(text "$language" tabulox::Tabulox2K 'Tabulox 2000 - Multiplication - Timed Drill')
  report_title=$(text "$language" tabulox::Report1 Report)
  dialog_title=$(text "$language" tabulox::Report1 'Save Report as PDF')
  [ -n "$main_title" ] && [ -n "$report_title" ] && [ -n "$dialog_title" ] || fail "$language lacks a title"
  saved=$home/Documents/drill-report-$today.pdf
  rm -f "$saved"

  start_program "$out/program-$language.log" -u LC_ALL -u LC_MESSAGES -u LANGUAGE "${locale_env[@]}" \
    LANG="$locale.UTF-8" HOME="$home" XDG_CONFIG_HOME="$home/.config" CUPS_SERVER="$out/no-print-server.sock" \
    SDL_AUDIODRIVER=dummy "$program"
  past_start_window "^$(pattern "$main_title")\$" >/dev/null
  # A drill of a few problems, stopped: the report holds their rows.
  xdotool key F2
  sleep 6.5
  xdotool key ctrl+s
  # The report from the keyboard without the menus' access keys, which differ by language: Alt
  # gives the menu bar the keyboard, the third menu is the report's (to the left when mirrored).
  step=Right
  [ "$mirrored" = 1 ] && step=Left
  xdotool key alt
  sleep 0.3
  xdotool key "$step" "$step" Down
  sleep 0.3
  xdotool key Return
  find_window "^$(pattern "$report_title")\$" >/dev/null || fail "$language: the report did not open"
  expect_focus "$report_title" "$language: the report from the menu"

  report_menu_item 1
  find_window "^$(pattern "$dialog_title")\$" >/dev/null || fail "$language: Save as PDF opened no dialog"
  expect_focus "$dialog_title" "$language: the file dialog"
  sleep 0.5
  import -window root "$out/dialog-$language.png"
  xdotool key Return
  for _ in $(seq 50); do
    [ -s "$saved" ] && break
    sleep 0.1
  done
  [ -s "$saved" ] || fail "$language: Return in the dialog saved no $saved: $(ls -A "$home/Documents")"
  expect_focus "$report_title" "$language: after saving"
  cp "$saved" "$out/report-$language.pdf"

  # Text as text: the headings in the language, every row "a*b product answer verdict".
  words=$(pdftotext -layout "$saved" -)
  printf '%s\n' "$words" >"$out/report-$language.txt"
  for heading in Problem 'Correct Answer' 'Your Answer'; do
    word=$(text "$language" tabulox::Report1 "$heading")
    grep -qF "$word" <<<"$words" || fail "$language: the PDF lacks the heading \"$word\":"$'\n'"$words"
  done
  rows=$(grep -cE '[0-9]+\*[0-9]+' <<<"$words" || true)
  [ "$rows" -ge 2 ] || fail "$language: the PDF holds $rows rows:"$'\n'"$words"
  fonts=$(pdffonts "$saved")
  awk 'NR > 2 { n++; if ($(NF-4) != "yes") bad = 1 } END { exit !(n > 0 && !bad) }' <<<"$fonts" ||
    fail "$language: the PDF's fonts are not all embedded:"$'\n'"$fonts"
  # The problems column: at the page's left, or at its right in a mirrored language.
  width=$(pdfinfo "$saved" | awk '/^Page size:/ { print $3 }')
  pdftotext -bbox "$saved" "$out/bbox-$language.html"
  side=$(awk -v half="$(awk -v w="$width" 'BEGIN { print w / 2 }')" '
    /<word / && />[0-9]+\*[0-9]+</ {
      match($0, /xMin="[0-9.]+"/); x = substr($0, RSTART + 6, RLENGTH - 7) + 0
      if (x < half) left++; else right++
    }
    END { print (left > 0 && right == 0) ? "left" : (right > 0 && left == 0) ? "right" : "both" }' "$out/bbox-$language.html")
  want=left
  [ "$mirrored" = 1 ] && want=right
  [ "$side" = "$want" ] || fail "$language: the problems stand at the page's $side, not its $want"
  echo "save-pdf: $language: Return saved $(basename "$saved") in Documents, $rows rows as text, fonts embedded, columns at the $side"

  if [ "$language" = en ]; then
    # A folder that is not there: a message, and the report as it was.
    report_menu_item 1
    find_window "^$(pattern "$dialog_title")\$" >/dev/null || fail "the dialog did not open again"
    expect_focus "$dialog_title" "the file dialog again"
    xdotool key ctrl+a
    xdotool type --delay 40 "$home/gone/report.pdf"
    sleep 0.5
    xdotool key Return
    expect_focus TabuloxLite "a folder that is not there"
    import -window root "$out/not-saved.png"
    xdotool key Return
    expect_focus "$report_title" "after the message that the report was not saved"
    [ ! -e "$home/gone" ] || fail "a folder was made for the report"
    echo "save-pdf: a folder that is not there got a message, and the keyboard went back to the report"

    # Print without a printer: the message offers Save as PDF beside OK (Tab reaches it), which
    # saves the same page.
    rm -f "$saved"
    report=$(find_window "^$(pattern "$report_title")\$")
    report_height=$(xwininfo -id "$report" | awk '/Height:/ { print $2 }')
    xdotool mousemove --window "$report" 14 $((report_height - 528 + 14)) click 1
    expect_focus Printing... "the print question"
    xdotool key Return
    expect_focus TabuloxLite "the message that no printer is installed"
    sleep 0.3
    import -window root "$out/no-printer.png"
    xdotool key Tab space
    find_window "^$(pattern "$dialog_title")\$" >/dev/null || fail "Save as PDF beside OK opened no dialog"
    expect_focus "$dialog_title" "the file dialog from the message"
    xdotool key Return
    for _ in $(seq 50); do
      [ -s "$saved" ] && break
      sleep 0.1
    done
    [ -s "$saved" ] || fail "Save as PDF beside OK saved no $saved"
    pdftotext -layout "$saved" - | grep -qE '[0-9]+\*[0-9]+' || fail "the PDF from the message holds no rows"
    echo "save-pdf: without a printer, Save as PDF beside OK saved the report"
  fi

  end_program
done

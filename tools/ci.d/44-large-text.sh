#!/usr/bin/env bash
# The learner's own text size and a high-contrast palette, set through qt6ct as a learner sets them:
# the general font at the desktop's standard size (9 pt, Qt's own, on a bare X server), at 13.5 pt
# and at 18 pt, and the standard size with a white-on-black palette. In each, the window test
# measures every text against its box at the zoom the program finds (zoom_desktop); then the real
# program's windows are photographed from outside: each is its size at the standard times the
# zoom, and the report's column boxes keep their edges. In the high-contrast palette the theme test
# measures every text and every box's edge (theme_contrast_desktop). Last, on a 1920x1080 screen at
# 2 times, the report lies inside the screen, frame and all, and at a 96 pt font on a 1280x1024
# screen so does a message box, OK and all. Screenshots stay in build/large-text.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
build=${1:-build}
out=$build/large-text
source "$root/tools/desktop-session.sh"
session_begin large-text
[ -n "$(find /usr/lib -path '*qt6/plugins/platformthemes/libqt6ct.so' -print -quit 2>/dev/null)" ] ||
  fail "qt6ct is missing (see tools/debian-packages.txt)"
need_program "$build/app/tabulox"
need_tools Xvfb openbox xdotool xprop xwininfo import convert identify

# start_display SCREEN LOG: Xvfb on a free display number and openbox on it
start_display() {
  start_virtual_display "$1" "$2" || fail "Xvfb did not start"
  start_window_manager "$2.openbox" || fail "openbox did not start"
}
stop_display() {
  stop_window_manager
  stop_virtual_display
}
mkdir -p "$out"
rm -rf "${out:?}"/*
# A bare X server's desktop: its standard size is Qt's own.
unset XDG_CURRENT_DESKTOP
export SDL_AUDIODRIVER=dummy QT_QPA_PLATFORMTHEME=qt6ct

# settings NAME POINTS [contrast]: a private qt6ct setting, general font at POINTS, white on black
# with "contrast"; prints the folder to use as XDG_CONFIG_HOME.
settings() {
  local home=$out/$1/config palette=false
  mkdir -p "$home/qt6ct"
  if [ "${3:-}" = contrast ]; then
    palette=true
    # The roles in QPalette's order: window text, button, light, midlight, dark, mid, text, bright
    # text, button text, base, window, shadow, highlight, highlighted text, link, visited link,
    # alternate base, no role, tooltip base, tooltip text, placeholder text.
    local colours="#ffffffff, #ff000000, #ffffffff, #ffffffff, #ffffffff, #ffffffff, #ffffffff, #ffffffff,"
    colours+=" #ffffffff, #ff000000, #ff000000, #ffffffff, #ff1aebff, #ff000000, #ffffff00, #ffff80ff,"
    colours+=" #ff000000, #ff000000, #ff000000, #ffffffff, #ffc0c0c0"
    printf '[ColorScheme]\nactive_colors=%s\ninactive_colors=%s\ndisabled_colors=%s\n' \
      "$colours" "$colours" "$colours" >"$home/qt6ct/white-on-black.conf"
  fi
  cat >"$home/qt6ct/qt6ct.conf" <<EOF
[Appearance]
color_scheme_path=$(pwd)/$home/qt6ct/white-on-black.conf
custom_palette=$palette
standard_dialogs=default
style=Fusion

[Fonts]
fixed="DejaVu Sans Mono,$2,-1,5,50,0,0,0,0,0"
general="DejaVu Sans,$2,-1,5,50,0,0,0,0,0"
EOF
  echo "$(pwd)/$home"
}

# contrast R1 G1 B1 R2 G2 B2: the contrast ratio of two colours
contrast() {
  awk -v a="$1 $2 $3" -v b="$4 $5 $6" '
    function lin(c) { c /= 255; return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ^ 2.4 }
    function lum(s,  p) { split(s, p, " "); return 0.2126 * lin(p[1]) + 0.7152 * lin(p[2]) + 0.0722 * lin(p[3]) }
    BEGIN { x = lum(a); y = lum(b); if (x < y) { t = x; x = y; y = t }; printf "%.2f\n", (x + 0.05) / (y + 0.05) }'
}
# pixel PNG X Y: "R G B"
pixel() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | sed -nE 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/p' | head -n1
}
# window NAME-PATTERN: the id of the visible window so named, waiting for it
window() { find_window "$1" || fail "no window named $1"; }
# past_splash: Space on the start-up window, which also closes by itself after three seconds: a
# key that finds it gone already is no fault, and the main window comes either way.
past_splash() {
  local splash
  splash=$(window '^TabuloxLite$')
  xdotool key --window "$splash" space 2>/dev/null || true
}
# gone NAME-PATTERN: waits until no visible window is so named
gone() { wait_gone "$1" || fail "the window named $1 stayed open"; }
# shoot ID NAME: a picture of the window, and its client size "WIDTHxHEIGHT" in sizes.txt
shoot() {
  sleep 0.4
  import -window "$1" "$folder/$2.png"
  echo "$2 $(xwininfo -id "$1" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')" \
    >>"$folder/sizes.txt"
}

# photograph: every window of the program, from the start-up window on, under $config
photograph() {
  start_program "$folder/program.log" XDG_CONFIG_HOME="$config" "$build/app/tabulox"
  shoot "$(window '^TabuloxLite$')" splash
  xdotool key space
  local main
  main=$(window '^Tabulox 2000')
  shoot "$main" main
  xdotool key F2
  sleep 0.5
  shoot "$main" main-drill
  xdotool key alt+o s
  shoot "$(window '^Length of Drill$')" length
  xdotool key Return
  gone '^Length of Drill$'
  xdotool key alt+r d
  shoot "$(window '^Report$')" report
  xdotool key alt+F4
  gone '^Report$'
  xdotool key alt+h a
  shoot "$(window '^About Tabulox$')" about
  xdotool key Return
  gone '^About Tabulox$'
  end_program
}

# edges PNG ZOOM: the report's first two column boxes keep the edges that face each other, against
# the window between them (twips 735 and 960 at 15 twips a pixel), halfway down the columns.
edges() {
  local height y background edge best ratio x
  height=$(identify -format '%h' "$1")
  y=$(awk -v h="$height" -v z="$2" 'BEGIN { printf "%d", h - 228 * z }')
  # shellcheck disable=SC2046
  background=$(pixel "$1" $(awk -v z="$2" 'BEGIN { printf "%d", 56.5 * z }') "$y")
  for edge in 49 64; do
    best=1
    for offset in -2 -1 0 1; do
      x=$(awk -v e="$edge" -v z="$2" -v o="$offset" 'BEGIN { printf "%d", e * z + o }')
      # shellcheck disable=SC2046,SC2086
      ratio=$(contrast $background $(pixel "$1" "$x" "$y"))
      awk -v r="$ratio" -v b="$best" 'BEGIN { exit !(r > b) }' && best=$ratio
    done
    echo "large-text: $(basename "$(dirname "$1")"), the report's column edge at ${edge}x$2 px: $best:1"
    awk -v r="$best" 'BEGIN { exit !(r >= 1.5) }' || fail "a report column's edge does not show in $1 ($best:1)"
  done
}

start_display 2560x1600x24 "$out/xvfb.log"

for case in standard:9:1 larger:13.5:1.5 largest:18:2 contrast:9:1:contrast; do
  IFS=: read -r name points zoom palette <<<"$case"
  folder=$out/$name
  config=$(settings "$name" "$points" "$palette")
  echo "large-text: $name, a $points pt font, zoom $zoom${palette:+, white on black}"
  XDG_CONFIG_HOME=$config TABULOX_ZOOM_EXPECTED=$zoom TABULOX_SCREENSHOTS=$(pwd)/$folder/test \
    run_ctest "$build" -C desktop -R '^zoom_desktop$'
  if [ "$palette" = contrast ]; then
    XDG_CONFIG_HOME=$config TABULOX_THEME_EXPECTED=dark TABULOX_SCREENSHOTS=$(pwd)/$folder/test \
      run_ctest "$build" -C desktop -R '^theme_contrast_desktop$'
  fi
  photograph
  edges "$folder/report.png" "$zoom"
  # Each window at its standard size times the zoom; a menu bar's margins do not grow with it.
  while read -r window size; do
    read -r width height <<<"${size/x/ }"
    read -r standard <<<"$(awk -v w="$window" '$1 == w { print $2 }' "$out/standard/sizes.txt")"
    read -r width1 height1 <<<"${standard/x/ }"
    slack=2
    case $window in main* | report) slack=$(awk -v z="$zoom" 'BEGIN { printf "%d", 2 + 8 * (z - 1) }') ;; esac
    echo "large-text: $name $window ${width}x$height (standard ${width1}x$height1 times $zoom)"
    awk -v a="$width" -v b="$width1" -v z="$zoom" 'BEGIN { d = a - b * z; exit !(d <= 2 && d >= -2) }' ||
      fail "$name: the $window window is $width wide, not $width1 times $zoom"
    awk -v a="$height" -v b="$height1" -v z="$zoom" -v s="$slack" 'BEGIN { d = a - b * z; exit !(d <= s && d >= -s) }' ||
      fail "$name: the $window window is $height high, not $height1 times $zoom"
  done <"$folder/sizes.txt"
done

# A screen too small for the report at 2 times: it shows smaller, inside the screen with its frame.
stop_display
start_display 1920x1080x24 "$out/xvfb-fit.log"
folder=$out/fit
config=$(settings fit 18)
start_program "$folder/program.log" XDG_CONFIG_HOME="$config" "$build/app/tabulox"
past_splash
window '^Tabulox 2000' >/dev/null
sleep 0.3
xdotool key alt+r d
report=$(window '^Report$')
shoot "$report" report
read -r left right top bottom < <(xprop -id "$report" _NET_FRAME_EXTENTS | sed -E 's/.*= *//; s/,//g')
read -r X Y WIDTH HEIGHT < <(xwininfo -id "$report" |
  awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 } /Width:/ { w = $2 }
       /Height:/ { h = $2 } END { print x, y, w, h }')
echo "large-text: fit, the report's client ${WIDTH}x$HEIGHT at $X,$Y, frame $left $right $top $bottom, on 1920x1080"
if [ $((Y - top)) -lt 0 ] || [ $((Y + HEIGHT + bottom)) -gt 1080 ] || [ $((X - left)) -lt 0 ] ||
  [ $((X + WIDTH + right)) -gt 1920 ]; then
  fail "the report at 2 times does not fit a 1920x1080 screen"
fi
end_program

# The desktop's font at 96 pt on a 1280x1024 screen: the program stops at 2 times, and a message
# box (the refusal of a length over 60) follows the windows' rule and lies inside the screen.
stop_display
start_display 1280x1024x24 "$out/xvfb-message.log"
folder=$out/message
config=$(settings message 96)
start_program "$folder/program.log" XDG_CONFIG_HOME="$config" "$build/app/tabulox"
past_splash
window '^Tabulox 2000' >/dev/null
sleep 0.3
xdotool key alt+o s
window '^Length of Drill$' >/dev/null
sleep 0.3
xdotool key ctrl+a
xdotool type 61
xdotool key Return
box=$(window '^TabuloxLite$')
shoot "$box" refusal
import -window root "$folder/screen.png"
read -r left right top bottom < <(frame_extents "$box")
read -r X Y WIDTH HEIGHT < <(window_geometry "$box")
echo "large-text: message, the refusal ${WIDTH}x$HEIGHT at $X,$Y, frame $left $right $top $bottom, on 1280x1024"
if [ $((Y - top)) -lt 0 ] || [ $((Y + HEIGHT + bottom)) -gt 1024 ] || [ $((X - left)) -lt 0 ] ||
  [ $((X + WIDTH + right)) -gt 1280 ]; then
  fail "a message box at a 96 pt font does not fit a 1280x1024 screen"
fi
xdotool key Return
gone '^TabuloxLite$'

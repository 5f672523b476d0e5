#!/usr/bin/env bash
# Every window's texts in the desktop's light and dark themes (the GTK platform theme, Adwaita and
# Adwaita:dark), measured from the pixels by the window test on a virtual display; then the real
# program in each theme, where the factors on the card must read against the card on a screenshot
# taken from outside. Screenshots stay in build/themes for a look.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
build=${1:-build}
out=$build/themes
source "$root/tools/desktop-session.sh"
session_begin themes
need_tools Xvfb openbox xdotool import convert identify
[ -e /usr/lib/x86_64-linux-gnu/qt6/plugins/platformthemes/libqgtk3.so ] ||
  [ -n "$(find /usr/lib -path '*qt6/plugins/platformthemes/libqgtk3.so' -print -quit 2>/dev/null)" ] ||
  fail "Qt's GTK platform theme is missing (see tools/debian-packages.txt)"
[ -d /usr/share/themes/Adwaita-dark ] || fail "the Adwaita dark theme is missing (see tools/debian-packages.txt)"

mkdir -p "$out"
rm -rf "${out:?}"/*
start_virtual_display 1280x1024x24 "$out/xvfb.log" || fail "Xvfb did not start"
start_window_manager "$out/openbox.log" || fail "openbox did not start"

# contrast R1 G1 B1 R2 G2 B2: the contrast ratio of two colours
contrast() {
  awk -v a="$1 $2 $3" -v b="$4 $5 $6" '
    function lin(c) { c /= 255; return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ^ 2.4 }
    function lum(s,  p) { split(s, p, " "); return 0.2126 * lin(p[1]) + 0.7152 * lin(p[2]) + 0.0722 * lin(p[3]) }
    BEGIN { x = lum(a); y = lum(b); if (x < y) { t = x; x = y; y = t }; printf "%.2f\n", (x + 0.05) / (y + 0.05) }'
}
# ink_contrast PNG: the contrast of the colour that stands out most from the picture's commonest
# colour, its background, with that background: "RATIO INK BACKGROUND"
ink_contrast() {
  local colours background best=0 ink="" ratio
  colours=$(convert "$1" -format %c histogram:info:- | sort -rn | sed -E 's/^ *[0-9]+: \(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/')
  background=$(head -n1 <<<"$colours")
  while read -r r g b; do
    # shellcheck disable=SC2086
    ratio=$(contrast $background "$r" "$g" "$b")
    if awk -v r="$ratio" -v b="$best" 'BEGIN { exit !(r > b) }'; then best=$ratio; ink="$r,$g,$b"; fi
  done <<<"$colours"
  echo "$best rgb($ink) rgb(${background// /,})"
}

for theme in light dark; do
  gtk=Adwaita
  [ "$theme" = dark ] && gtk=Adwaita:dark
  echo "themes: every window in $gtk"
  QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=$gtk TABULOX_THEME_EXPECTED=$theme TABULOX_SCREENSHOTS=$(pwd)/$out/$theme \
    run_ctest "$build" -C desktop -R '^theme_contrast_desktop$'

  echo "themes: the program's card in $gtk"
  start_program "$out/program-$theme.log" QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=$gtk SDL_AUDIODRIVER=dummy "$build/app/tabulox"
  find_window '^TabuloxLite$' >/dev/null || true
  xdotool key space
  main=$(find_window '^Tabulox 2000') || fail "the main window did not come up in $gtk"
  sleep 0.3
  xdotool key F2
  sleep 0.7
  import -window "$main" "$out/main-$theme.png"
  end_program
  height=$(identify -format '%h' "$out/main-$theme.png")
  menu=$((height - 314))
  # The first factor, the sign and the second factor, each on the card around it.
  for part in "first factor:105x70+80+$((menu + 16))" "second factor:105x75+80+$((menu + 112))" \
    "sign:25x41+24+$((menu + 152))"; do
    name=${part%%:*}
    convert "$out/main-$theme.png" -crop "${part#*:}" +repage "$out/$theme-${name// /-}.png"
    read -r ratio ink background < <(ink_contrast "$out/$theme-${name// /-}.png")
    echo "themes: $gtk, $name: $ratio:1 ($ink on $background)"
    awk -v r="$ratio" 'BEGIN { exit !(r >= 4.5) }' || fail "the $name does not read on the card in $gtk ($ratio:1)"
  done
done

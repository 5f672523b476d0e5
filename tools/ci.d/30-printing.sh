#!/usr/bin/env bash
# Prints a drill report for real: a print server of its own (cupsd on a private socket, so a
# machine's own printers are neither used nor changed) with Debian's PDF printer as the default,
# then reads the page that came out with poppler's tools. Then the same with a default printer
# that turns jobs away and one that is stopped, without a default printer, without any printer,
# and without a print server. Needs root: the PDF printer's backend runs as root, and writes the
# page into the printing user's ~/PDF (cups-pdf.conf's Out). A whole drill's report is printed
# from a dark desktop theme too (the GTK theme on a virtual display): the page must still be dark
# text on white, with every row of every column.
# Usage: tools/ci.d/30-printing.sh [BUILD_DIR], from tools/test.sh after the builds.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
build=${1:-build}  # the build folder, build/ as tools/test.sh makes it
queue=TabuloxPDF

source "$root/tools/desktop-session.sh"
session_begin printing
[ "$(id -u)" -eq 0 ] || fail "needs root (the PDF printer's backend runs as root)"
need_tools cupsd lpadmin lpstat lpinfo cupsreject cupsaccept cupsdisable cupsenable pdftotext pdftoppm pdfimages pdffonts convert Xvfb
[ -x "$build/tests/windows/print_test" ] || fail "$build/tests/windows/print_test is missing: build first"

work=$(mktemp -d /tmp/tabulox-printing.XXXXXX)
cupsd_pid=""
page=""
out_made=""
cleanup() {
  stop_pid "$cupsd_pid"
  [ -n "$page" ] && rm -f "$page"
  [ -n "${dark_page:-}" ] && rm -f "$dark_page"
  [ -n "$out_made" ] && rmdir "$out" 2>/dev/null
  rm -rf "$work"
}
on_stop cleanup

# The server's own folders; its filters run as lp and must write their temporary files.
mkdir -p "$work"/{etc,spool,tmp,cache,state,log}
chmod 755 "$work"
chown root:lp "$work/spool" "$work/tmp"
chmod 0710 "$work/spool"
chmod 1770 "$work/tmp"
cat >"$work/etc/cupsd.conf" <<CONF
Listen $work/cups.sock
LogLevel info
WebInterface No
Browsing No
DefaultAuthType None
PreserveJobFiles Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$work/etc/cups-files.conf" <<CONF
ServerRoot $work/etc
RequestRoot $work/spool
TempDir $work/tmp
CacheDir $work/cache
StateDir $work/state
ServerBin /usr/lib/cups
DataDir /usr/share/cups
AccessLog $work/log/access_log
ErrorLog $work/log/error_log
PageLog $work/log/page_log
SystemGroup root
User lp
Group lp
CONF

export CUPS_SERVER=$work/cups.sock
cupsd -f -c "$work/etc/cupsd.conf" -s "$work/etc/cups-files.conf" >"$work/log/cupsd.out" 2>&1 &
cupsd_pid=$!
for _ in $(seq 100); do
  lpstat -r >/dev/null 2>&1 && break
  kill -0 "$cupsd_pid" 2>/dev/null || { cat "$work/log/cupsd.out" >&2; fail "cupsd did not start"; }
  sleep 0.1
done
lpstat -r >/dev/null 2>&1 || fail "cupsd does not answer on $CUPS_SERVER"

# Debian's PDF printer as the default. Its pages go through PostScript; the cairo renderer keeps
# the fonts' character codes, so the text can be read back from the PDF it makes.
model=$(lpinfo -m 2>/dev/null | awk '/cups-pdf\/CUPS-PDF_opt\.ppd/ { print $1; exit }')
if [ -n "$model" ]; then driver=(-m "$model"); else driver=(-P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd); fi
lpadmin -p "$queue" -E -v cups-pdf:/ "${driver[@]}" -o pdftops-renderer-default=pdftocairo 2>/dev/null
lpadmin -d "$queue"
[ "$(lpstat -d)" = "system default destination: $queue" ] || fail "$queue is not the default printer"

# Where cups-pdf puts the page: its Out setting, for the user who prints.
home=$(getent passwd "$(id -un)" | cut -d: -f6)
out=$(awk '$1 == "Out" { print $2 }' /etc/cups/cups-pdf.conf)
out=${out:-'${HOME}/PDF'}
out=${out//'${HOME}'/$home}
out=${out//'${USER}'/$(id -un)}
[ -d "$out" ] || out_made=yes
touch "$work/start"

echo "printing: a report with known rows on $queue"
TABULOX_PRINTER_EXPECTED=pdf run_ctest "$build" -C printing -R '^print_test$'

for _ in $(seq 240); do
  [ -z "$(lpstat -o "$queue" 2>/dev/null)" ] && break
  sleep 0.25
done
[ -z "$(lpstat -o "$queue")" ] || fail "the job is still waiting: $(lpstat -o "$queue")"
page=$(find "$out" -maxdepth 1 -name '*.pdf' -newer "$work/start" 2>/dev/null | head -n 1)
if [ -z "$page" ]; then
  grep -E '^E ' "$work/log/error_log" >&2 || true
  fail "no page came out in $out"
fi
sent=$(ls "$work"/spool/d*-001 | tail -n 1)

# What the program sent: text as text (embedded fonts), and no picture as large as the toolbar's
# 16-pixel printer or a screenshot of the window.
pdffonts "$sent" | awk 'NR > 2 { fonts++; if ($(NF-4) != "yes" || $(NF-2) != "yes") bad = 1 } END { exit !(fonts > 0 && !bad) }' ||
  fail "the page's fonts are not embedded with their characters: $(pdffonts "$sent")"
pdfimages -list "$sent" | awk 'NR > 2 && $4 >= 16 { big = 1 } END { exit big }' ||
  fail "the page holds a picture: $(pdfimages -list "$sent")"

# What came out: the score, the headings and every row, and nothing of the toolbar or the menu.
text=$(pdftotext -layout "$page" -)
expect() { grep -Eq "$1" <<<"$text" || fail "the page lacks /$1/:"$'\n'"$text"; }
expect 'Score: +33'
expect 'Problem +Correct Answer +Your Answer'
expect '6\*7 +42 +42 +Correct'
expect '11\*12 +132 +999 +Incorrect'
expect '8\*4 +32 +23 +Incorrect'
! grep -Eq 'Print|File|Close Report' <<<"$text" || fail "the page shows the toolbar or the menu:"$'\n'"$text"

# On white: the page's corner is white, and between the text the background is white too; a grey
# window background would make most of the content's box grey.
pdftoppm -r 96 -gray -png -singlefile "$page" "$work/page"
corner=$(convert "$work/page.png" -format '%[fx:int(255*p{0,0})]' info:)
[ "$corner" = 255 ] || fail "the page's corner is not white ($corner)"
grey=$(convert "$work/page.png" -trim +repage -fx '(u > 0.55 && u < 0.97)' -format '%[fx:int(1000*mean)]' info:)
[ "$grey" -lt 100 ] || fail "the background is not white: $grey per thousand of the content is grey"
echo "printing: the page holds the report on white ($grey per thousand grey: text edges and box frames)"

echo "printing: a whole drill from the dark theme on $queue"
start_virtual_display 1280x1024x24 "$work/log/xvfb.log" || fail "Xvfb did not start"
touch "$work/dark-start"
QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark TABULOX_PRINTER_EXPECTED=pdf-dark run_ctest "$build" -C printing -R '^print_test$'
stop_virtual_display
for _ in $(seq 240); do
  [ -z "$(lpstat -o "$queue" 2>/dev/null)" ] && break
  sleep 0.25
done
[ -z "$(lpstat -o "$queue")" ] || fail "the job is still waiting: $(lpstat -o "$queue")"
dark_page=$(find "$out" -maxdepth 1 -name '*.pdf' -newer "$work/dark-start" 2>/dev/null | head -n 1)
[ -n "$dark_page" ] || fail "no page came out in $out for the dark theme"
# White paper: the corner, and between the texts, inside the columns too; dark text: the darkest
# pixels are near black, and there are many of them.
pdftoppm -r 96 -gray -png -singlefile "$dark_page" "$work/dark"
mkdir -p "$build/printing"
cp "$work/dark.png" "$build/printing/dark-theme-page.png"  # for a look afterwards
corner=$(convert "$work/dark.png" -format '%[fx:int(255*p{0,0})]' info:)
[ "$corner" = 255 ] || fail "the dark theme's page has no white corner ($corner)"
grey=$(convert "$work/dark.png" -trim +repage -fx '(u > 0.55 && u < 0.97)' -format '%[fx:int(1000*mean)]' info:)
dark=$(convert "$work/dark.png" -trim +repage -fx 'u < 0.35' -format '%[fx:int(1000*mean)]' info:)
darkest=$(convert "$work/dark.png" -format '%[fx:int(255*minima)]' info:)
[ "$grey" -lt 100 ] || fail "the dark theme's page is not white: $grey per thousand of the content is grey"
[ "$darkest" -lt 64 ] && [ "$dark" -gt 5 ] || fail "the dark theme's page has no dark text (darkest $darkest, $dark per thousand dark)"
[ "$dark" -lt 300 ] || fail "the dark theme's page has dark boxes: $dark per thousand of the content is dark"
# Every row, each on one line across the four columns.
text=$(pdftotext -layout "$dark_page" -)
for k in $(seq 32); do
  if [ $((k % 4)) -eq 0 ]; then given=1 verdict=Incorrect; else given=$((7 * k)) verdict=Correct; fi
  grep -Eq "(^| )$k\*7 +$((7 * k)) +$given +$verdict( |$)" <<<"$text" ||
    fail "the dark theme's page lacks row $k ($k*7 $((7 * k)) $given $verdict) on one line:"$'\n'"$text"
done
echo "printing: the dark theme's page is dark on white ($grey per thousand grey, $dark dark) with all 32 rows"

# A default printer that turns jobs away, or is stopped: a message, and no job sent.
done_jobs() { lpstat -W all -o "$queue" 2>/dev/null | wc -l; }
before=$(done_jobs)
echo "printing: the default printer turns jobs away"
cupsreject "$queue"
TABULOX_PRINTER_EXPECTED=rejecting run_ctest "$build" -C printing -R '^print_test$'
cupsaccept "$queue"
echo "printing: the default printer is stopped"
cupsdisable "$queue"
TABULOX_PRINTER_EXPECTED=stopped run_ctest "$build" -C printing -R '^print_test$'
[ -z "$(lpstat -o "$queue")" ] || fail "a job waits on the stopped printer: $(lpstat -o "$queue")"
cupsenable "$queue"
[ "$(done_jobs)" = "$before" ] || fail "a job was sent to a printer that could not print it: $(lpstat -W all -o "$queue")"

echo "printing: a printer, but none chosen as the default"
lpadmin -x "$queue"
lpadmin -p "$queue" -E -v cups-pdf:/ "${driver[@]}" 2>/dev/null
TABULOX_PRINTER_EXPECTED=nodefault run_ctest "$build" -C printing -R '^print_test$'

echo "printing: no printer, with the print server running"
lpadmin -x "$queue"
TABULOX_PRINTER_EXPECTED=none run_ctest "$build" -C printing -R '^print_test$'

echo "printing: no print server at all"
kill "$cupsd_pid"
wait "$cupsd_pid" 2>/dev/null || true
cupsd_pid=""
TABULOX_PRINTER_EXPECTED=none run_ctest "$build" -C printing -R '^print_test$'

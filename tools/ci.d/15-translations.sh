#!/usr/bin/env bash
# The translations are up to date with the sources: lupdate, run over the sources into copies of
# the .ts files exactly as tools/update-translations.sh runs it, changes nothing. A text added,
# changed or removed in the code without that script run fails here; so does a text left
# untranslated (the translations test then fails too, with the text named).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
copies=$(mktemp -d)
trap 'rm -rf "$copies"' EXIT

bash "$root/tools/update-translations.sh" --into "$copies" 2>"$copies/lupdate.log" ||
  { cat "$copies/lupdate.log" >&2; exit 1; }
# lupdate's own warnings (a translator's comment it could not attach, a text it could not read)
# are faults in the marking.
if grep -v '^$' "$copies/lupdate.log" >&2; then
  echo "translations: lupdate warned about the sources (above)" >&2
  exit 1
fi
stale=0
for ts in "$root"/translations/tabulox_*.ts; do
  if ! diff -u "$ts" "$copies/$(basename "$ts")" >"$copies/diff.txt"; then
    echo "translations: $(basename "$ts") is out of date with the sources:" >&2
    head -n 40 "$copies/diff.txt" >&2
    stale=1
  fi
done
if [ "$stale" -ne 0 ]; then
  echo "translations: run tools/update-translations.sh, translate what it marks unfinished, commit the .ts files" >&2
  exit 1
fi
unfinished=$(grep -c 'type="unfinished"' "$root"/translations/tabulox_*.ts | awk -F: '$2 > 0' || true)
if [ -n "$unfinished" ]; then
  echo "translations: texts still to translate:" >&2
  echo "$unfinished" >&2
  exit 1
fi
count=$(grep -c '<source>' "$root/translations/tabulox_de.ts")
echo "translations: $(ls "$root"/translations/tabulox_*.ts | wc -l) languages, $count texts each, up to date with the sources"

#!/usr/bin/env bash
# Brings the translations in translations/ up to date with the sources: lupdate reads every text
# marked for translation in the program's folders and adds the new ones to each .ts file, marked
# unfinished, and drops the ones the sources no longer have. The CI check runs this same command
# and fails when it changes a file.
#
#   tools/update-translations.sh              update every translations/tabulox_*.ts
#   tools/update-translations.sh xx [yy]      also start translations for new languages (Qt's
#                                             names: de, pt_BR)
#   tools/update-translations.sh --into DIR   update copies in DIR and leave translations/ alone
#                                             (what the CI check compares)
#
# No line numbers are kept in the files, so moving code does not change them; the translator's
# comments (//: in the sources) tell where a text is shown.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

lupdate=""
for candidate in /usr/lib/qt6/bin/lupdate "$(command -v lupdate6 2>/dev/null || true)"; do
  if [ -n "$candidate" ] && [ -x "$candidate" ]; then lupdate=$candidate; break; fi
done
[ -n "$lupdate" ] || { echo "update-translations: lupdate is missing (Debian: qt6-l10n-tools)" >&2; exit 1; }

folder=translations
if [ "${1:-}" = --into ]; then
  [ -n "${2:-}" ] || { echo "update-translations: --into needs a folder" >&2; exit 1; }
  folder=$2
  shift 2
  mkdir -p "$folder"
  cp translations/tabulox_*.ts "$folder"/
fi

ts_files=("$folder"/tabulox_*.ts)
[ -e "${ts_files[0]}" ] || ts_files=()
for language in "$@"; do
  [[ $language =~ ^[a-z]{2,3}(_[A-Z]{2})?$ ]] || { echo "update-translations: not a language name: $language" >&2; exit 1; }
  file=$folder/tabulox_$language.ts
  [[ " ${ts_files[*]} " == *" $file "* ]] || ts_files+=("$file")
done
[ ${#ts_files[@]} -gt 0 ] || { echo "update-translations: no .ts files in $folder/" >&2; exit 1; }

# The engine marks its texts with LearnerText, which stands for QT_TRANSLATE_NOOP there.
"$lupdate" -silent -locations none -no-obsolete -source-language en \
  -tr-function-alias QT_TRANSLATE_NOOP+=LearnerText \
  -extensions cpp,h engine platform sound windows app \
  -ts "${ts_files[@]}"

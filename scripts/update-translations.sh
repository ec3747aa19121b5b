#!/usr/bin/env bash
# Refreshes the translation sources in Language/ from every text marked for
# translation in the program's sources. Translations already made are kept;
# texts that disappeared stay in the files marked obsolete (they are not
# compiled), so nothing is lost when a text comes back.
#
# usage: scripts/update-translations.sh
# Afterwards translate the new entries (Qt Linguist, or by hand) and rebuild:
# the build compiles every Language/*.ts into bin/Language/*.qm.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

lupdate_bin="${LUPDATE:-}"
if [[ -z "$lupdate_bin" ]]; then
  for candidate in /usr/lib/qt5/bin/lupdate lupdate-qt5 lupdate; do
    if command -v "$candidate" >/dev/null 2>&1; then
      lupdate_bin="$candidate"
      break
    fi
  done
fi
if [[ -z "$lupdate_bin" ]]; then
  echo "update-translations: lupdate (Qt 5 Linguist tools) not found; set LUPDATE" >&2
  exit 1
fi

# Every folder whose sources may show text to the operator.
sources=()
for dir in shell widgets pages project core platform; do
  [[ -d "$dir" ]] && sources+=("$dir")
done

# file name -> language of its translations
declare -A languages=(
  [KOV_417_English.ts]=en
  [KOV_417_Chinese.ts]=zh_CN
  [KOV_417_ChineseTrad.ts]=zh_TW
)

for ts in KOV_417_English.ts KOV_417_Chinese.ts KOV_417_ChineseTrad.ts; do
  "$lupdate_bin" -silent -locations relative -extensions cpp,h,ui \
    -source-language en -target-language "${languages[$ts]}" \
    "${sources[@]}" -ts "Language/$ts"
done
echo "update-translations: refreshed Language/*.ts from: ${sources[*]}"

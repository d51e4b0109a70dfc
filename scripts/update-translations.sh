#!/bin/sh
# Refreshes translations/wavoria_{de,fr,es,ru}.ts from the sources and forms
# (new texts come in unfinished, texts no longer used go), then says for each
# file how many entries are unfinished or obsolete. A release has none of either.
# A text seen before in another context starts with that translation, still
# unfinished; a merely similar one does not (such a guess would be shipped).
#   scripts/update-translations.sh          refresh, then count
#   scripts/update-translations.sh --count  count only, change nothing
set -eu
cd "$(dirname "$0")/.."

refresh=yes
case "${1:-}" in
--count) refresh=no ;;
"") ;;
*) echo "usage: $0 [--count]" >&2; exit 2 ;;
esac

# Every folder whose texts the player shows; the audio library's are not shown.
sources="app engine stations recording history online ui widgets"

for language in de_DE fr_FR es_ES ru_RU; do
    ts=translations/wavoria_${language%_*}.ts
    if [ "$refresh" = yes ]; then
        # shellcheck disable=SC2086
        lupdate -silent -no-obsolete -locations relative -disable-heuristic similartext -I . $sources \
            -target-language "$language" -ts "$ts"
    fi
    entries=$(grep -c '<message' "$ts" || true)
    unfinished=$(grep -c 'type="unfinished"' "$ts" || true)
    obsolete=$(grep -c 'type="\(obsolete\|vanished\)"' "$ts" || true)
    echo "$ts: $entries entries, $unfinished unfinished, $obsolete obsolete"
done

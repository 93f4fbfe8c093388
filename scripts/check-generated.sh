#!/usr/bin/env bash
# Runs every asset generator on a copy of the working tree and fails when what they write differs from the
# tree, or when a JSON asset is neither written by a generator nor listed as written by hand.
# The working tree is compared, not the last commit, so a correct change not yet committed passes; nothing in
# the tree is touched. GRAVENIX_CHECK_KEEP=1 keeps the copy (its path is printed) to look at a difference.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
steps=(tools/scenes/make_scenes.py tools/art/make_art.py tools/sound/make_sounds.py tools/localize/make_words.py)
handList=assets/hand-written.txt

copy=$(mktemp -d)
if [ "${GRAVENIX_CHECK_KEEP:-0}" = 1 ]; then echo "check-generated: the copy is kept in $copy"; else trap 'rm -rf "$copy"' EXIT; fi
cp -r tools assets "$copy/"
# The generators write only files they make, so a file whose time moved past this mark is a generated one.
touch "$copy/.mark"
sleep 1
for step in "${steps[@]}"; do
  start=$(date +%s)
  (cd "$copy" && python3 "$step" >/dev/null)
  echo "check-generated: $step took $(( $(date +%s) - start ))s"
done

status=0
differ=$(diff -rq "$root/assets" "$copy/assets" | sed "s|$copy/|generated |; s|$root/||" || true)
if [ -n "$differ" ]; then
  echo "check-generated: what the generators write differs from the working tree:" >&2
  echo "$differ" >&2
  echo "check-generated: run the generators above in the tree (or keep the copy) to see the difference" >&2
  status=1
fi

(cd "$copy" && find assets -type f -newer .mark | sort) >"$copy/.generated"
generated=$(wc -l <"$copy/.generated")
listed=$(grep -v '^#' "$handList" | sed '/^$/d' | sort)
while read -r f; do
  [ -f "$f" ] || { echo "check-generated: $handList lists $f, which does not exist" >&2; status=1; }
  if grep -qxF "$f" "$copy/.generated"; then
    echo "check-generated: $handList lists $f, but a generator writes it" >&2
    status=1
  fi
done <<<"$listed"
unmarked=$(comm -23 <(find assets -name '*.json' | sort) <(sort -u "$copy/.generated" <(echo "$listed")))
if [ -n "$unmarked" ]; then
  echo "check-generated: these JSON files are neither generated nor listed in $handList:" >&2
  echo "$unmarked" >&2
  status=1
fi
[ "$status" = 0 ] || exit 1
echo "check-generated: the $generated files written by ${steps[*]} match the working tree;" \
  "$(echo "$listed" | grep -c .) JSON files are written by hand ($handList); no JSON asset is unaccounted for"

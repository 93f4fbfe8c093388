#!/usr/bin/env bash
# Regenerates the scenes, art and sounds into the tree and fails when they differ from the files checked in.
# Nothing is restored: after a failure the tree holds what the generators write, ready to be reviewed.
set -euo pipefail
cd "$(dirname "$0")/.."
for step in tools/scenes/make_scenes.py tools/art/make_art.py tools/sound/make_sounds.py tools/localize/make_words.py; do
  start=$(date +%s)
  python3 "$step" >/dev/null
  echo "check-generated: $step took $(( $(date +%s) - start ))s"
done
changed=$(git status --porcelain -- assets)
if [ -n "$changed" ]; then
  echo "check-generated: the generated files differ from the ones checked in:" >&2
  echo "$changed" >&2
  git --no-pager diff --stat -- assets >&2
  exit 1
fi
echo "check-generated: scenes, art and sounds match their generators"

#!/usr/bin/env bash
# Runs every fuzz harness for a bounded time (default 60 s each, as many at once as there are cores) over its
# regressions and seeds; fails on a crash.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build=build-san
harnesses=(LevelLine TextTable Scene Template Store Driver Promo Image)

# The sanitizer build (clang, ASan and UBSan), configured as scripts/sanitize.sh configures it.
scripts/configure-san.sh
cmake --build "$build" -j"$(( $(nproc) < 6 ? $(nproc) : 6 ))" --target "${harnesses[@]/#/fuzz_}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0}"
work="$build/fuzz"
rm -rf "$work/seeds"
mkdir -p "$work/seeds"

# Seeds are small and made from the shipped files, so they follow the data as it changes.
seed() { mkdir -p "$work/seeds/$1"; }
seed LevelLine
for f in assets/gravenix/[0-4].txt; do
  head -n 5 "$f" | split -l 1 - "$work/seeds/LevelLine/$(basename "$f" .txt)-"
done
seed TextTable; cp assets/gravenix/localization/*.txt "$work/seeds/TextTable/"
seed Scene; cp assets/scenes/*.json "$work/seeds/Scene/"
seed Template; find assets/gravenix/prefab assets/Pelmora -name '*.json' ! -name '*.sprite.json' | head -n 20 |
  while read -r f; do cp "$f" "$work/seeds/Template/"; done
seed Store
python3 - "$work/seeds/Store/prefs.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, sval TEXT)")
db.executemany("INSERT INTO prefs VALUES(?,?,?,?)", [("levelPassed0", 0, 12, None), ("name", 2, None, "ada")])
db.commit()
db.close()
PY
seed Driver; cp tests/fuzz/seeds/Driver/* "$work/seeds/Driver/"
seed Promo; cp tests/fuzz/seeds/Promo/* "$work/seeds/Promo/"
seed Image; cp tests/fuzz/seeds/Image/* assets/promo/*.png "$work/seeds/Image/"

# One harness at a time per core: each is single-threaded, so a two-core machine runs two at once.
fuzz_one() {
  local h=$1 bin="$build/tests/fuzz/fuzz_$1" corpus="$work/corpus/$1"
  mkdir -p "$corpus" "$work/crashes/$h"
  local regress=(tests/fuzz/regressions/"$h"/*)
  if ! "$bin" -rss_limit_mb=2048 -timeout=20 "${regress[@]}" >"$work/$h-regress.log" 2>&1; then
    { echo "FAIL $h regression (see $work/$h-regress.log)"; tail -n 30 "$work/$h-regress.log"; } >"$work/$h.result"
    return 1
  fi
  if ! "$bin" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=20 -max_len=65536 -print_final_stats=1 \
      -artifact_prefix="$work/crashes/$h/" "$corpus" "$work/seeds/$h" tests/fuzz/regressions/"$h" \
      >"$work/$h.log" 2>&1; then
    { echo "FAIL $h (see $work/$h.log; inputs in $work/crashes/$h)"; tail -n 40 "$work/$h.log"; } >"$work/$h.result"
    return 1
  fi
  grep -E '^stat::number_of_executed_units' "$work/$h.log" | sed "s/^/   $h: regressions pass, ${seconds} s, /" \
    >"$work/$h.result" || echo "   $h: regressions pass, ${seconds} s" >"$work/$h.result"
}

jobs="${FUZZ_JOBS:-$(nproc)}"
echo "fuzzing ${#harnesses[@]} harnesses for ${seconds} s each, ${jobs} at a time"
rm -f "$work"/*.result
for h in "${harnesses[@]}"; do
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  fuzz_one "$h" &
done
wait || true
failed=()
for h in "${harnesses[@]}"; do
  cat "$work/$h.result" 2>/dev/null || echo "FAIL $h: no result"
  grep -q '^FAIL' "$work/$h.result" 2>/dev/null && failed+=("$h")
  [ -f "$work/$h.result" ] || failed+=("$h")
done
if ((${#failed[@]})); then
  echo "fuzzing failed: ${failed[*]}"
  exit 1
fi
echo "fuzzing: ${#harnesses[@]} harnesses, no crash"

#!/usr/bin/env bash
# Builds the libFuzzer targets (they come from the sanitizer build, scripts/sanitize.sh, in
# build-asan), then runs each for FUZZ_SECONDS (default 60) on its seed corpus
# tests/fuzz/corpus/<target> (seeds are copied, the repository is not written).
# With FUZZ_BUILD_ONLY=1 it stops after the build; with FUZZ_BUILT=1 it takes the folder as
# built (CI, which has just built it). A crash file is written into build-asan.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${FUZZ_SECONDS:-60}"
out="$root/build-asan"
[ "${FUZZ_BUILT:-0}" = 1 ] || "$root/scripts/sanitize.sh"
[ "${FUZZ_BUILD_ONLY:-0}" = 1 ] && exit 0
shopt -s nullglob
# The targets run side by side, each on its own core for FUZZ_SECONDS; each one's output goes to
# its own log, printed whole when it ends, so the logs do not interleave. A target that finds a
# crash fails the run once all have ended.
pids=(); names=()
for target in "$out"/tests/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name="$(basename "$target")"
  work="$out/corpus/$name"
  rm -rf "$work"; mkdir -p "$work"
  if [ -d "$root/tests/fuzz/corpus/$name" ]; then cp -r "$root/tests/fuzz/corpus/$name/." "$work/"; fi
  echo "== $name for ${seconds}s =="
  (cd "$out" && "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
     -print_final_stats=1 "$work" >"$out/$name.log" 2>&1) &
  pids+=($!); names+=("$name")
done
failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then rc=0; else rc=$?; fi
  echo "== ${names[$i]}: exit $rc =="
  cat "$out/${names[$i]}.log"
  [ "$rc" = 0 ] || failed=1
done
exit "$failed"

#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, and only them and the libraries they link, into
# build-fuzz; then runs each for FUZZ_SECONDS (default 60) on its seed corpus
# tests/fuzz/corpus/<target> (seeds are copied, the repository is not written).
# With FUZZ_BUILD_ONLY=1 it stops after the build. A crash file is written into build-fuzz.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${FUZZ_SECONDS:-60}"
# Light optimisation and line tables only (the usual for fuzzing): a crash still names file and
# line, and the build is a fifth shorter.
CC=clang CXX=clang++ BUILD_TYPE=RelWithDebInfo TARGETS=fuzz_targets "$root/scripts/build.sh" build-fuzz \
  -DCLIENT_FUZZ=ON -DCLIENT_BENCH=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG"
[ "${FUZZ_BUILD_ONLY:-0}" = 1 ] && exit 0
shopt -s nullglob
# The targets run side by side, each on its own core for FUZZ_SECONDS; each one's output goes to
# its own log, printed whole when it ends, so the logs do not interleave. A target that finds a
# crash fails the run once all have ended.
pids=(); names=()
for target in "$root"/build-fuzz/tests/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name="$(basename "$target")"
  work="$root/build-fuzz/corpus/$name"
  rm -rf "$work"; mkdir -p "$work"
  if [ -d "$root/tests/fuzz/corpus/$name" ]; then cp -r "$root/tests/fuzz/corpus/$name/." "$work/"; fi
  echo "== $name for ${seconds}s =="
  (cd "$root/build-fuzz" && "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
     -print_final_stats=1 "$work" >"$root/build-fuzz/$name.log" 2>&1) &
  pids+=($!); names+=("$name")
done
failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then rc=0; else rc=$?; fi
  echo "== ${names[$i]}: exit $rc =="
  cat "$root/build-fuzz/${names[$i]}.log"
  [ "$rc" = 0 ] || failed=1
done
exit "$failed"

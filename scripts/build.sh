#!/usr/bin/env bash
# Configures and builds into the folder given as $1 (default: build), with any further
# arguments passed to cmake.
#   BUILD_TYPE  CMake build type (default RelWithDebInfo)
#   JOBS        parallel build jobs (default: all cores)
#   TARGETS     build only these targets (default: everything)
# The root compile_commands.json is a link to build/'s (or to the first folder built while
# there is none), for editors and clangd.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-build}"; shift || true
cmake -S "$root" -B "$root/$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@"
targets=()
for t in ${TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$root/$dir" -j"${JOBS:-$(nproc)}" "${targets[@]}"
link="$root/compile_commands.json"
if [ -L "$link" ] || [ ! -e "$link" ]; then
  if [ "$dir" = build ] || [ ! -e "$link" ]; then ln -sfn "$dir/compile_commands.json" "$link"; fi
fi

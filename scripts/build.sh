#!/usr/bin/env bash
# Configures and builds into the folder given as $1 (default: build), with any further
# arguments passed to cmake.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-build}"; shift || true
cmake -S "$root" -B "$root/$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@"
cmake --build "$root/$dir" -j"$(nproc)"

#!/usr/bin/env bash
# Builds the sample content package from the sources in data/sample into <build>/sample,
# using the content tools of the build folder given as $1.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/${1:-build}"
out="$build/sample"
mkdir -p "$out"
if [ -x "$build/tools/mksample/mksample" ]; then
  "$build/tools/mksample/mksample" "$root/data/sample" "$out"
fi

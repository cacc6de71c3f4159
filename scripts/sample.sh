#!/usr/bin/env bash
# Builds the sample content package from the sources in data/sample into <build>/sample (or
# into the folder given second).
# Each step is a script in scripts/sample.d, run in name order as: step ROOT BUILD OUT
# (ROOT the repository, BUILD the build folder with the content tools, OUT the package).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/${1:-build}"
out="${2:-$build/sample}"
rm -rf "$out"
mkdir -p "$out"
for step in "$root"/scripts/sample.d/*.sh; do
  [ -e "$step" ] || continue
  bash "$step" "$root" "$build" "$out"
done

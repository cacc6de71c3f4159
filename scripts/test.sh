#!/usr/bin/env bash
# Installs what is missing, builds, makes the sample package and runs the whole test suite.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh" build
"$root/scripts/sample.sh" build
ctest --test-dir "$root/build" --output-on-failure -j"$(nproc)"

#!/usr/bin/env bash
# Installs what is missing, builds, makes the sample package and runs the whole test suite.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh" build
"$root/scripts/sample.sh" build
# The scenario tests spend most of their time waiting for speech and the servers' timers, not
# computing: twice as many run as there are cores (they pass with every core busy as well).
ctest --test-dir "$root/build" --output-on-failure -j"$(( $(nproc) * 2 ))"

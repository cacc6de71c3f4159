#!/usr/bin/env bash
# Remakes the seed inputs of fuzz_tables from the sample tables: one seed per table file,
# "<ClassName>\n" followed by the file that cfgpack builds from data/sample/tables.
# Usage: tests/fuzz/corpus/fuzz_tables/make_seeds.sh [build-folder]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../../.." && pwd)"
build="$root/${1:-build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/tools/cfgpack" build "$root/data/sample/tables" "$work" > /dev/null
for file in "$work"/cfg.*.oc; do
  name="$(basename "$file" .oc)"; name="${name#cfg.}"
  { printf '%s\n' "$name"; cat "$file"; } > "$here/$name.seed"
done

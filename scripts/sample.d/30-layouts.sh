#!/usr/bin/env bash
# Panel layouts of the sample package: every data/sample/layouts/<Class>.json (with the shared
# pieces in data/sample/layouts/fragments) becomes res/platform/ui/<class>.ab, built and checked
# by mklayout.
set -euo pipefail
root="$1"; build="$2"; out="$3"
tool="$build/tools/mklayout"
if [ ! -x "$tool" ]; then
  echo "30-layouts: $tool is missing; build the mklayout target first" >&2
  exit 1
fi
mkdir -p "$out/res/platform/ui"
"$tool" "$root/data/sample/layouts" "$out"

#!/usr/bin/env bash
# Base content of the sample package: the configuration text, the pinyin table and the common
# atlas bundle "res/platform/atlas/common.ab" (made from data/sample/atlas by the bundle tool).
set -euo pipefail
root="$1"; build="$2"; out="$3"
tool="$build/tools/bundle"
if [ ! -x "$tool" ]; then
  echo "10-base: $tool is missing; build the bundle target first" >&2
  exit 1
fi
src="$root/data/sample"
mkdir -p "$out/res/other" "$out/res/platform/atlas"
cp "$src/res/config.txt" "$out/res/config.txt"
cp "$src/res/other/pinyin.txt" "$out/res/other/pinyin.txt"
"$tool" "$out/res/platform/atlas/common.ab" "$src/atlas/common.json=common.json"

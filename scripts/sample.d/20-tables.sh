#!/usr/bin/env bash
# Table files of the sample package: every data/sample/tables/<ClassName>.json becomes
# res/cfg/cfg.<ClassName>.oc, built and checked by cfgpack.
set -euo pipefail
root="$1"; build="$2"; out="$3"
tool="$build/tools/cfgpack"
if [ ! -x "$tool" ]; then
  echo "20-tables: $tool is missing; build the cfgpack target first" >&2
  exit 1
fi
mkdir -p "$out/res/cfg"
"$tool" build "$root/data/sample/tables" "$out/res/cfg"

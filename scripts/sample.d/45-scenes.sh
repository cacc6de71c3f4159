#!/usr/bin/env bash
# Scenes of the sample package: every data/sample/scenes/<Name>.json becomes res/scene/<Name>.json
# with its grid files and terrain image beside it (docs/SceneFormat.md), built and checked by
# mkscene.
set -euo pipefail
root="$1"; build="$2"; out="$3"
tool="$build/tools/mkscene"
if [ ! -x "$tool" ]; then
  echo "45-scenes: $tool is missing; build the mkscene target first" >&2
  exit 1
fi
mkdir -p "$out/res/scene"
"$tool" "$root/data/sample/scenes" "$out" > /dev/null

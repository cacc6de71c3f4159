#!/usr/bin/env bash
# Models of the sample package: the player's body (cfg.Consts MODEL_PATH_ROLE,
# "res/platform/model/role.ab|Role") and a battle fighter's (MODEL_PATH_FIGHTER,
# "res/platform/model/fighter.ab|Fighter"), each a bundle made by the bundle tool from
# data/sample/models. A model is an object tree in the layout format (name, position,
# children): the character's root with its mouth, feet and arms points (the role's also a
# listener point).
set -euo pipefail
root="$1"; build="$2"; out="$3"
tool="$build/tools/bundle"
if [ ! -x "$tool" ]; then
  echo "35-models: $tool is missing; build the bundle target first" >&2
  exit 1
fi
mkdir -p "$out/res/platform/model"
"$tool" "$out/res/platform/model/role.ab" "$root/data/sample/models/Role.json=Role.json"
"$tool" "$out/res/platform/model/fighter.ab" "$root/data/sample/models/Fighter.json=Fighter.json"

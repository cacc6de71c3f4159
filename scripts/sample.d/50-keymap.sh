#!/usr/bin/env bash
# The terminal host's key map, as a player would find it in the package ("keymap.json").
set -euo pipefail
root="$1"; out="$3"
cp "$root/data/sample/keymap.json" "$out/keymap.json"

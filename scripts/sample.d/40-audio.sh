#!/usr/bin/env bash
# Sounds of the sample package: the bundles of data/sample/audio/sounds.json, the syllable
# clips of the built-in synthesiser (one per line of res/other/pinyin.txt, said by espeak-ng),
# both made by mksounds, and the mixer description "MainMixer".
set -euo pipefail
root="$1"; build="$2"; out="$3"
tool="$build/tools/mksounds"
if [ ! -x "$tool" ]; then
  echo "40-audio: $tool is missing; build the mksounds target first" >&2
  exit 1
fi
src="$root/data/sample"
"$tool" "$src/audio/sounds.json" "$src/res/other/pinyin.txt" "$out"
mkdir -p "$out/res/mixer"
cp "$src/audio/MainMixer.json" "$out/res/mixer/MainMixer.json"

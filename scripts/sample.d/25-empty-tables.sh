#!/usr/bin/env bash
# Every other table of the registry: the sample package has no rows for it, so it gets an empty
# table file, and the first login finds every file it loads.
set -euo pipefail
root="$1"; build="$2"; out="$3"
tool="$build/tools/cfgpack"
if [ ! -x "$tool" ]; then
  echo "25-empty-tables: $tool is missing; build the cfgpack target first" >&2
  exit 1
fi
empty="$(mktemp -d)"
trap 'rm -rf "$empty"' EXIT
"$tool" list | while read -r name rest; do
  case "$name" in cfg.*.oc) ;; *) continue ;; esac
  [ -e "$out/res/cfg/$name" ] && continue
  class="${name#cfg.}"
  class="${class%.oc}"
  echo '[]' > "$empty/$class.json"
done
if [ -n "$(ls -A "$empty")" ]; then
  "$tool" build "$empty" "$out/res/cfg" > /dev/null
fi

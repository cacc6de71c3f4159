#!/usr/bin/env bash
# The audit tool on the sample package: builds the package afresh into its own folder (so the
# run neither needs nor disturbs <build>/sample), runs all five reports and checks that every
# report is there and that no sound the sample's constants, play lists or texts use is listed
# as useless.
#   AuditSampleTest.sh <repository> <build folder relative to it> <audit executable>
set -euo pipefail
root="$1"; build="$2"; audit="$3"
out="$root/$build/audit-sample"
# The build's own package and the folder the update service serves for it stay as they are:
# scenarios running beside this test copy from them.
served="$root/$build/sample_update"
before="$(stat -c '%i %Z' "$served" 2>/dev/null || true)"
"$root/scripts/sample.sh" "$build" "$out" > /dev/null
report="$("$audit" "$out")"
printf '%s\n' "$report"

fail() { echo "FAIL: $*" >&2; exit 1; }
[ "$(stat -c '%i %Z' "$served" 2>/dev/null || true)" = "$before" ] ||
  fail "making the audit's package replaced $served"
[ -d "${out}_update" ] || fail "no served folder beside the audit's package"
for heading in "useless audios : " "useless spot : " "useless spot num : " "pure audio spot : " \
               "pure audio spot num : " "$(printf 'task\t\tguide\t\tdistance:')"; do
  grep -qxF -- "$heading" <<<"$report" || grep -qF -- "$heading" <<<"$report" ||
    fail "no line \"$heading\""
done
grep -qE '^count: [0-9]+$' <<<"$report" || fail "no audio count"
grep -qE '^count:[0-9]+$' <<<"$report" || fail "no pair count"

# The ids listed as useless: the lines between the heading and the count.
useless="$(sed -n '/^useless audios : $/,/^count: /p' <<<"$report" | sed '1d;$d' | cut -f1)"
listed=$(grep -c . <<<"$useless" || true)
count=$(grep -oE '^count: [0-9]+$' <<<"$report" | grep -oE '[0-9]+')
[ "$listed" -eq "$count" ] || fail "$listed lines listed, count says $count"

# Sounds in use in the sample sources: audio constants, play-list entries, markers in texts.
tables="$root/data/sample/tables"
used="$( { grep -hoE '"AUDIO[A-Z0-9_]*": *[0-9]+' "$tables/Consts.json" | grep -oE '[0-9]+$' || true
           grep -hoE '"audioCfgId": *[0-9]+' "$tables/PlayListCfg.json" | grep -oE '[0-9]+$' || true
           grep -hoE '#[0-9]+#' "$tables"/*.json | tr -d '#' || true; } | sort -u)"
[ -n "$used" ] || fail "the sample sources name no sound at all"
for id in $used; do
  if grep -qx -- "$id" <<<"$useless"; then fail "sound $id is in use but listed as useless"; fi
done
echo "audit on the sample package: $count useless, $(wc -w <<<"$used") in-use sounds not listed"

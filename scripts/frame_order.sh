#!/usr/bin/env bash
# The list of the functions a frame of the client runs, which the client's link lays out side by
# side (cmake/FrameOrder.cmake reads apps/client/frame-order.txt).
#
#   scripts/frame_order.sh profile [build-folder]   # default: build
#       Profiles the idle frame (scripts/startup.sh with IDLE and CALLGRIND: a returning player
#       standing on the first map, every thread of the client counted) and writes the list:
#       the client's own functions that ran, the main thread's first, each thread's by the
#       instructions they ran (most first), as the linker's symbol names. Rebuild the client
#       afterwards (it relinks).
#   scripts/frame_order.sh check CLIENT LIST
#       Fails when the list no longer fits the client: fewer than 70 % of its names are in the
#       client (functions renamed or gone since it was made), or those that are lie scattered
#       (spanning more than twice the pages their sizes need: the ordering was not applied).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

profile() {
  local build="${1:-build}" folder
  folder="$(mktemp -d)"
  trap 'rm -rf "$folder"' RETURN
  VALGRIND_OPTS="--demangle=no" IDLE="${IDLE:-6}" RUNS=1 CALLGRIND="$folder" \
    "$root/scripts/startup.sh" "$build" | tail -n 1
  local files=()
  mapfile -t files < <(ls "$folder"/run1.*-[0-9]* | sort -t- -k2 -n)
  ((${#files[@]})) || { echo "frame_order: no profile was written" >&2; return 1; }
  local out="$root/apps/client/frame-order.txt"
  {
    echo "# The functions an idle frame of the client runs, laid out side by side when the client"
    echo "# is linked (cmake/FrameOrder.cmake). Written by scripts/frame_order.sh profile."
    for f in "${files[@]}"; do
      awk '
        function named(kind, rest,   id, name) {
          # "(id) name" defines a compressed name, "(id)" refers to one
          id = rest; sub(/\).*/, "", id); sub(/^\(/, "", id)
          name = rest; sub(/^\([0-9]+\) ?/, "", name)
          if (name != "") names[kind, id] = name
          return names[kind, id]
        }
        /^ob=/ { ob = named("ob", substr($0, 4)); next }
        /^cob=/ { named("ob", substr($0, 5)); next }
        /^fn=/ {
          fn = named("fn", substr($0, 4)); own = ob ~ /\/client$/
          sub(/\047[0-9]+$/, "", fn)  # the cycle number of a recursive call
          next
        }
        /^cfn=/ { named("fn", substr($0, 5)); next }
        /^calls=/ { skip = 1; next }
        /^[0-9+*-]/ {
          if (skip) { skip = 0; next }
          if (own) cost[fn] += $NF
          next
        }
        END { for (f in cost) if (cost[f] > 0) printf "%d %s\n", cost[f], f }
      ' "$f" | sort -k1,1nr -k2 | awk '{ print $2 }'
    done | awk '!seen[$0]++'
  } >"$out.new"
  mv -f "$out.new" "$out"
  echo "frame_order: $(grep -vc '^#' "$out") functions in $out"
}

check() {
  local client="$1" list="$2"
  [ -x "$client" ] || { echo "frame_order: no client at $client" >&2; return 1; }
  nm -t d -S --defined-only "$client" | awk -v list="$list" '
    BEGIN {
      while ((getline line < list) > 0)
        if (line !~ /^#/ && line != "") { wanted[line] = 1; listed++ }
    }
    NF == 4 && ($4 in wanted) && !($4 in at) { at[$4] = $1 + 0; size[$4] = $2 + 0 }
    END {
      for (n in at) {
        found++; bytes += size[n]
        if (lo == "" || at[n] < lo) lo = at[n]
        if (at[n] + size[n] > hi) hi = at[n] + size[n]
      }
      if (listed == 0) { print "frame_order: the list " list " is empty"; exit 1 }
      printf "frame_order: %d of %d listed functions in the client, %d bytes, spanning %d\n",
             found, listed, bytes, hi - lo
      if (found < listed * 0.7) {
        print "frame_order: the list is out of date; run scripts/frame_order.sh profile"
        exit 1
      }
      if (hi - lo > 2 * bytes + 8192) {
        print "frame_order: the listed functions are not side by side in the client"
        exit 1
      }
    }'
}

case "${1:-}" in
  profile) shift; profile "$@" ;;
  check) shift; (($# == 2)) || { echo "usage: $0 check CLIENT LIST" >&2; exit 2; }; check "$@" ;;
  *) echo "usage: $0 profile [build-folder] | check CLIENT LIST" >&2; exit 2 ;;
esac

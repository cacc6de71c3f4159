#!/usr/bin/env bash
# Start-up figures of the client on the sample package, against their budgets (README,
# Development notes):
#   - the time from launch to the first spoken line (the first line on standard output but the
#     host's closing "client: N frames" line);
#   - the time from launch to the log line that says every table is loaded (TABLES_LOADED, an
#     extended regular expression matched against client.log; "not reached" when the run never
#     writes it);
#   - the peak memory (RSS) of a headless run of FRAMES frames (default 3000) whose keys come
#     from standard input (the file KEYS, default none).
# Each of RUNS runs (default 3) is printed, then the best and the median.
#
#   scripts/startup.sh [build-folder]         # default: build
#   BUDGET=asan scripts/startup.sh build-asan # compares with the sanitizer build's budgets
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/${1:-build}"
frames="${FRAMES:-3000}"
runs="${RUNS:-3}"
keys="${KEYS:-/dev/null}"
pattern="${TABLES_LOADED:-all tables loaded}"
client="$build/apps/client/client"

# Budgets: milliseconds to the first spoken line, to all tables loaded, and peak RSS in MB.
if [ "${BUDGET:-release}" = asan ]; then
  budget_first=3000 budget_tables=6000 budget_rss=400
else
  budget_first=1000 budget_tables=2000 budget_rss=64
fi

if [ ! -x "$client" ]; then
  echo "startup: $client is missing; build the client first" >&2
  exit 1
fi
if [ ! -x /usr/bin/time ]; then
  echo "startup: /usr/bin/time is missing (Debian package time; scripts/deps.sh installs it)" >&2
  exit 1
fi
[ -d "$build/sample/res/cfg" ] || "$root/scripts/sample.sh" "${1:-build}" >/dev/null

ms() { # milliseconds between two $EPOCHREALTIME readings
  awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", (b - a) * 1000 }'
}

first_all=() tables_all=() rss_all=()
for ((run = 1; run <= runs; ++run)); do
  data="$(mktemp -d)"
  : >"$data/client.log"
  # Stamps the first log line that matches, while the client runs.
  mkfifo "$data/log.pipe"
  tail -F -n +1 "$data/client.log" >"$data/log.pipe" 2>/dev/null &
  tailer=$!
  while IFS= read -r line; do
    if [[ "$line" =~ $pattern ]]; then
      echo "$EPOCHREALTIME" >"$data/tables.at"
      break
    fi
  done <"$data/log.pipe" &
  watcher=$!
  start="$EPOCHREALTIME"
  /usr/bin/time -f %M -o "$data/rss" "$client" --package "$build/sample" --data "$data" \
    --headless --frames "$frames" <"$keys" 2>"$data/stderr" |
    while IFS= read -r line; do
      # The host's own closing line ("client: N frames, ...") is not spoken.
      [[ "$line" =~ ^client:\ [0-9]+\ frames ]] && continue
      [ -e "$data/first.at" ] || echo "$EPOCHREALTIME" >"$data/first.at"
    done
  end="$EPOCHREALTIME"
  sleep 0.2  # the last log lines reach the watcher
  kill "$tailer" 2>/dev/null || true
  wait "$tailer" "$watcher" 2>/dev/null || true

  first="-" tables="-"
  [ -e "$data/first.at" ] && first="$(ms "$start" "$(cat "$data/first.at")")"
  [ -e "$data/tables.at" ] && tables="$(ms "$start" "$(cat "$data/tables.at")")"
  rss_kb="$(tail -n 1 "$data/rss")"
  rss=$((rss_kb / 1024))
  printf 'run %d: first spoken line %s ms, all tables loaded %s ms, peak RSS %d MB (%d frames in %s ms)\n' \
    "$run" "$first" "$tables" "$rss" "$frames" "$(ms "$start" "$end")"
  first_all+=("$first") tables_all+=("$tables") rss_all+=("$rss")
  rm -rf "$data"
done

# Best (smallest) and median of the runs that reached the point; "-" when none did.
summary() {
  local values=() v
  for v in "$@"; do [ "$v" = "-" ] || values+=("$v"); done
  if ((${#values[@]} == 0)); then
    echo "- -"
    return
  fi
  mapfile -t values < <(printf '%s\n' "${values[@]}" | sort -n)
  echo "${values[0]} ${values[$((${#values[@]} / 2))]}"
}
verdict() { # value budget
  if [ "$1" = "-" ]; then echo "not reached"; elif (($1 <= $2)); then echo "within"; else echo "OVER"; fi
}
read -r fb fm < <(summary "${first_all[@]}")
read -r tb tm < <(summary "${tables_all[@]}")
read -r rb rm < <(summary "${rss_all[@]}")
echo "first spoken line: best $fb ms, median $fm ms; budget $budget_first ms: $(verdict "$fm" "$budget_first")"
echo "all tables loaded: best $tb ms, median $tm ms; budget $budget_tables ms: $(verdict "$tm" "$budget_tables")"
echo "peak RSS ($frames frames): best $rb MB, median $rm MB; budget $budget_rss MB: $(verdict "$rm" "$budget_rss")"

#!/usr/bin/env bash
# Start-up figures of the client on the sample package, on the real clock, as a player gets it:
# the client runs as in a terminal (not headless: frames at 30 per second by the steady clock,
# the speech engine of SPEECH, default the client's own choice), its keys coming through its
# standard input. Each run measures, from launch:
#   - the first sound: the log line "first sound" (client.log), the moment it is written;
#   - the first spoken line: the first line the client prints;
#   - all tables loaded: the log line TABLES_LOADED (an extended regular expression, default
#     "all tables loaded"). The tables load once the player goes on to the login, so once the
#     first line has been printed the run presses what the player is asked to (KEY, default
#     Enter, the double tap that the introduction asks for) every second until they are loaded;
#   - the peak memory (RSS) of the run, read when it ends.
# A run ends once the tables are loaded (or after LIMIT seconds, default 15), with SIGTERM. Each of
# RUNS runs (default 3) is printed, then the best and the median, against their budgets: the
# first sound within 250 ms; the first spoken line within the splash chain's own minimum (the
# slogan, SLOGAN_MS, default the sample's 800 ms, and the 500 ms fade) plus 300 ms; the
# tables within 2 s of the key that asked for them and 6 s of launch.
#
#   scripts/startup.sh [build-folder]         # default: build
#   BUDGET=asan scripts/startup.sh build-asan # the sanitizer build's budgets (three times)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/${1:-build}"
runs="${RUNS:-3}"
limit="${LIMIT:-15}"
pattern="${TABLES_LOADED:-all tables loaded}"
key="${KEY:-$'\n'}"
client="$build/apps/client/client"
slogan_ms="${SLOGAN_MS:-800}"

budget_sound=250
budget_line=$((slogan_ms + 500 + 300))
budget_tables_key=2000 budget_tables=6000 budget_rss=64
if [ "${BUDGET:-release}" = asan ]; then
  budget_sound=$((budget_sound * 3)) budget_line=$((budget_line + 2 * 300))
  budget_tables_key=$((budget_tables_key * 3)) budget_tables=$((budget_tables * 3)) budget_rss=400
fi

if [ ! -x "$client" ]; then
  echo "startup: $client is missing; build the client first" >&2
  exit 1
fi
[ -d "$build/sample/res/cfg" ] || "$root/scripts/sample.sh" "${1:-build}" >/dev/null

speech=()
[ -n "${SPEECH:-}" ] && speech=(--speech "$SPEECH")

ms() { # milliseconds between two $EPOCHREALTIME readings
  awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", (b - a) * 1000 }'
}
at() { # the stamp in a file, as milliseconds after the launch, or "-"
  if [ -s "$1" ]; then ms "$start" "$(head -n 1 "$1")"; else echo "-"; fi
}

sound_all=() line_all=() tables_all=() after_key_all=() rss_all=()
for ((run = 1; run <= runs; ++run)); do
  data="$(mktemp -d)"
  : >"$data/client.log"
  mkfifo "$data/keys" "$data/out"
  # The printed lines: the first is stamped.
  while IFS= read -r line; do
    [[ "$line" =~ ^client:\ [0-9]+\ frames ]] && continue
    [ -e "$data/line.at" ] || echo "$EPOCHREALTIME" >"$data/line.at"
  done <"$data/out" &
  reader=$!
  exec 3<>"$data/keys"
  start="$EPOCHREALTIME"
  "$client" --package "$build/sample" --data "$data" "${speech[@]}" <"$data/keys" >"$data/out" \
    2>"$data/stderr" &
  pid=$!
  # The log, line by line as it is written (until the client ends): the first sound and the
  # tables are stamped.
  tail -F -n +1 --pid="$pid" "$data/client.log" 2>/dev/null | while IFS= read -r line; do
    if [[ "$line" == *"first sound"* && ! -e "$data/sound.at" ]]; then
      echo "$EPOCHREALTIME" >"$data/sound.at"
    fi
    if [[ "$line" =~ $pattern ]]; then
      echo "$EPOCHREALTIME" >"$data/tables.at"
    fi
  done &
  watcher=$!
  rss_kb=0
  # The player: once the first line is heard, the key every second until the tables are in.
  next_key=0
  while kill -0 "$pid" 2>/dev/null; do
    now="$EPOCHREALTIME"
    [ -e "$data/tables.at" ] && break
    (($(ms "$start" "$now") > limit * 1000)) && break
    if [ -e "$data/line.at" ] && (($(ms "$start" "$now") >= next_key)); then
      [ -e "$data/key.at" ] || echo "$now" >"$data/key.at"
      printf '%s' "$key" >&3
      next_key=$(($(ms "$start" "$now") + 1000))
    fi
    hwm="$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)"
    [ -n "$hwm" ] && rss_kb="$hwm"
    sleep 0.01
  done
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  exec 3>&-
  wait "$reader" 2>/dev/null || true
  wait "$watcher" 2>/dev/null || true

  sound="$(at "$data/sound.at")" line="$(at "$data/line.at")" tables="$(at "$data/tables.at")"
  after_key="-"
  [ "$tables" != "-" ] && [ -s "$data/key.at" ] && after_key=$((tables - $(at "$data/key.at")))
  rss=$((rss_kb / 1024))
  printf 'run %d: first sound %s ms, first spoken line %s ms, all tables loaded %s ms (%s ms after the key), peak RSS %d MB\n' \
    "$run" "$sound" "$line" "$tables" "$after_key" "$rss"
  sound_all+=("$sound") line_all+=("$line") tables_all+=("$tables") after_key_all+=("$after_key")
  rss_all+=("$rss")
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
report() { # name budget values...
  local name="$1" budget="$2" b m
  shift 2
  read -r b m < <(summary "$@")
  echo "$name: best $b, median $m; budget $budget: $(verdict "$m" "$budget")"
}
report "first sound (ms)" "$budget_sound" "${sound_all[@]}"
report "first spoken line (ms)" "$budget_line" "${line_all[@]}"
report "all tables loaded (ms after launch)" "$budget_tables" "${tables_all[@]}"
report "all tables loaded (ms after the key)" "$budget_tables_key" "${after_key_all[@]}"
report "peak RSS (MB)" "$budget_rss" "${rss_all[@]}"

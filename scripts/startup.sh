#!/usr/bin/env bash
# Start-up figures of the client on the sample package, on the real clock, as a new player
# gets them: the client runs as in a terminal (not headless: frames at 30 per second by the
# steady clock; the speech engine of SPEECH, default the client's own choice), its keys coming
# through its standard input, against the local services of tools/ (game server, account
# service, update service) on 127.0.0.1 with ports the system picks. The player walks the road
# to the login: the introduction (a double tap after each of its lines), the mailbox login, the
# notice, the server list. Each run measures, from launch:
#   - the first sound: the log line "first sound" (client.log), the moment it is written;
#   - the first spoken line: the first line the client prints;
#   - all tables loaded: the log line TABLES_LOADED (an extended regular expression, default
#     "all tables loaded"), which comes once the player has chosen the server; also from that
#     key;
#   - the peak memory (RSS) of the client, read until it ends.
# A run ends once the tables are loaded (or after LIMIT seconds, default 30), with SIGTERM.
# Each of RUNS runs (default 3) is printed, then the best and the median, against the budgets:
# the first sound within 250 ms; the first spoken line within the splash chain's own minimum
# (the slogan, SLOGAN_MS, default the sample's 800 ms, and the 500 ms fade) plus 300 ms; the
# tables within 2 s of the key that asks for them; 64 MB.
#
#   scripts/startup.sh [build-folder]         # default: build
#   BUDGET=asan scripts/startup.sh build-asan # the sanitizer build's budgets
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/${1:-build}"
runs="${RUNS:-3}"
limit="${LIMIT:-30}"
pattern="${TABLES_LOADED:-all tables loaded}"
client="$build/apps/client/client"
tools="$build/tools"
slogan_ms="${SLOGAN_MS:-800}"

budget_sound=250
budget_line=$((slogan_ms + 500 + 300))
budget_tables=2000 budget_rss=64
if [ "${BUDGET:-release}" = asan ]; then
  budget_sound=750 budget_line=$((slogan_ms + 500 + 900)) budget_tables=6000 budget_rss=400
fi

for exe in "$client" "$tools/game_server" "$tools/account_service" "$tools/update_service"; do
  if [ ! -x "$exe" ]; then
    echo "startup: $exe is missing; build the client and the tools first" >&2
    exit 1
  fi
done
[ -d "$build/sample/res/cfg" ] || "$root/scripts/sample.sh" "${1:-build}" >/dev/null

speech=()
[ -n "${SPEECH:-}" ] && speech=(--speech "$SPEECH")

# The road: what the player hears, and the key they press then (the terminal's Enter is the
# double tap, Right the swipe right; the host's prompts take a line).
road_heard=("欢迎来到声音的江湖" "单指左右滑动选择" "现在设置语速" "介绍结束"
  "当前：邮箱验证码登录" "请输入邮箱地址" "请输入邮箱验证码" "欢迎来到本地测试服务器" "全部服务器")
road_keys=($'\r' $'\r' $'\r' $'\r' $'\r' $'player@example.com\r' $'123456\r' $'\r' $'\r')

ms() { # milliseconds between two $EPOCHREALTIME readings
  awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", (b - a) * 1000 }'
}
at() { # the stamp in a file, as milliseconds after the launch, or "-"
  if [ -s "$1" ]; then ms "$start" "$(head -n 1 "$1")"; else echo "-"; fi
}

# Starts a service with its output in a file; its pid in $service_pid, its port in
# $service_port (the port of its "listening on 127.0.0.1:N" line; 0 when none came).
service_pids=()
start_service() { # output-file command...
  local out="$1"
  shift
  "$@" >"$out" 2>&1 &
  service_pid=$!
  service_pids+=("$service_pid")
  service_port=0
  local deadline=$((${EPOCHREALTIME%.*} + 10))
  while ((${EPOCHREALTIME%.*} < deadline)); do
    if grep -q 'listening on' "$out" 2>/dev/null; then
      service_port="$(grep -m 1 -o '127\.0\.0\.1:[0-9]*' "$out" | cut -d: -f2)"
      return
    fi
    kill -0 "$service_pid" 2>/dev/null || return
    sleep 0.01
  done
}
stop_services() {
  local p
  for p in "${service_pids[@]}"; do kill -TERM "$p" 2>/dev/null || true; done
  for p in "${service_pids[@]}"; do wait "$p" 2>/dev/null || true; done
  service_pids=()
}
trap stop_services EXIT

sound_all=() line_all=() tables_all=() after_key_all=() rss_all=()
for ((run = 1; run <= runs; ++run)); do
  data="$(mktemp -d)"
  svc="$data/services"
  mkdir -p "$svc/game" "$data/client/res"

  start_service "$svc/game.out" "$tools/game_server" --port 0 --data "$svc/game" \
    --world "$root/data/sample"
  game_port="$service_port"
  start_service "$svc/account.out" "$tools/account_service" --port 0 \
    --files "$root/tools/account_service/sample"
  account_port="$service_port"
  cp -r "$build/sample_update" "$svc/update"
  sed -E "s/port=\"[0-9]+\"/port=\"$game_port\"/g" "$root/tools/account_service/sample/serverlist.xml" \
    >"$svc/update/serverlist.xml"
  cp "$root/tools/account_service/sample/notice.txt" "$svc/update/notice.txt"
  start_service "$svc/update.out" "$tools/update_service" --root "$svc/update" --port 0
  update_port="$service_port"
  if ((game_port == 0 || account_port == 0 || update_port == 0)); then
    echo "startup: a local service did not start:" >&2
    cat "$svc"/*.out >&2
    exit 1
  fi
  # The data folder's copy of the configuration wins over the package's.
  sed -e "s/127\.0\.0\.1:8080/127.0.0.1:$update_port/g" \
    -e "s/127\.0\.0\.1:8081/127.0.0.1:$account_port/g" \
    "$build/sample/res/config.txt" >"$data/client/res/config.txt"

  : >"$data/client/client.log"
  : >"$data/lines"
  mkfifo "$data/keys" "$data/out"
  # The printed lines, as they come: the first is stamped, all are kept for the player.
  while IFS= read -r line; do
    [[ "$line" =~ ^client:\ [0-9]+\ frames ]] && continue
    [ -e "$data/line.at" ] || echo "$EPOCHREALTIME" >"$data/line.at"
    printf '%s\n' "$line" >>"$data/lines"
  done <"$data/out" &
  reader=$!
  exec 3<>"$data/keys"
  start="$EPOCHREALTIME"
  XDG_DATA_HOME="$data/xdg-data" XDG_STATE_HOME="$data/xdg-state" \
    "$client" --package "$build/sample" --data "$data/client" "${speech[@]}" \
    <"$data/keys" >"$data/out" 2>"$data/stderr" &
  pid=$!
  # The log, line by line as it is written (until the client ends): the first sound and the
  # tables are stamped.
  tail -F -n +1 --pid="$pid" "$data/client/client.log" 2>/dev/null | while IFS= read -r line; do
    if [[ "$line" == *"first sound"* && ! -e "$data/sound.at" ]]; then
      echo "$EPOCHREALTIME" >"$data/sound.at"
    fi
    [[ "$line" =~ $pattern ]] && echo "$EPOCHREALTIME" >"$data/tables.at"
  done &
  watcher=$!

  rss_kb=0 step=0 seen=0
  while kill -0 "$pid" 2>/dev/null; do
    now="$EPOCHREALTIME"
    [ -e "$data/tables.at" ] && break
    (($(ms "$start" "$now") > limit * 1000)) && break
    # The player: the next step's line, heard after the line the step before answered.
    if ((step < ${#road_heard[@]})); then
      found="$(tail -n +$((seen + 1)) "$data/lines" | grep -n -m 1 -F -- "${road_heard[step]}" |
        cut -d: -f1 || true)"
      if [ -n "$found" ]; then
        seen=$((seen + found))
        ((step == ${#road_heard[@]} - 1)) && echo "$now" >"$data/key.at"
        printf '%s' "${road_keys[step]}" >&3
        step=$((step + 1))
      fi
    fi
    hwm="$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)"
    [ -n "$hwm" ] && rss_kb="$hwm"
    sleep 0.01
  done
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  exec 3>&-
  wait "$reader" "$watcher" 2>/dev/null || true
  stop_services

  sound="$(at "$data/sound.at")" line="$(at "$data/line.at")" tables="$(at "$data/tables.at")"
  after_key="-"
  [ "$tables" != "-" ] && [ -s "$data/key.at" ] && after_key=$((tables - $(at "$data/key.at")))
  road="the road's step $step of ${#road_heard[@]}"
  ((step == ${#road_heard[@]})) && road="the whole road"
  printf 'run %d: first sound %s ms, first spoken line %s ms, all tables loaded %s ms (%s ms after the key), peak RSS %d MB; %s\n' \
    "$run" "$sound" "$line" "$tables" "$after_key" "$((rss_kb / 1024))" "$road"
  if [ "$tables" = "-" ]; then
    echo "  last lines:"
    tail -n 3 "$data/lines" | sed 's/^/    /'
  fi
  sound_all+=("$sound") line_all+=("$line") tables_all+=("$tables") after_key_all+=("$after_key")
  rss_all+=("$((rss_kb / 1024))")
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
report() { # name budget ("-" for none) values...
  local name="$1" budget="$2" b m
  shift 2
  read -r b m < <(summary "$@")
  if [ "$budget" = "-" ]; then
    echo "$name: best $b, median $m"
  else
    echo "$name: best $b, median $m; budget $budget: $(verdict "$m" "$budget")"
  fi
}
report "first sound (ms after launch)" "$budget_sound" "${sound_all[@]}"
report "first spoken line (ms after launch)" "$budget_line" "${line_all[@]}"
report "all tables loaded (ms after the key that asks for them)" "$budget_tables" \
  "${after_key_all[@]}"
report "all tables loaded (ms after launch, the player's road)" - "${tables_all[@]}"
report "peak RSS (MB)" "$budget_rss" "${rss_all[@]}"

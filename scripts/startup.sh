#!/usr/bin/env bash
# Start-up figures of the client on the sample package, on the real clock, as a player gets
# them: the client runs as in a terminal (not headless: frames at 30 per second by the steady
# clock; the speech engine of SPEECH, default the client's own choice), its keys coming
# through its standard input, against the local services of tools/ (game server, account
# service, update service) on 127.0.0.1 with ports the system picks.
#
# Each run starts the client twice on one fresh data folder:
#   1. a new player: the introduction (a double tap after each of its lines), the mailbox
#      login (the login-method menu is swiped right until its entry is the mailbox one), the
#      notice, the server list, then the creation panel (sex, name, confirm) and the first map;
#   2. the same player returning: the splash, the notice, the server list; the stored token
#      proves the account and the role logs in straight into its map.
# Measured from the new player's launch:
#   - the first sound: the log line "first sound" (client.log), the moment it is written;
#   - the first spoken line: the first line the client prints;
#   - all tables loaded: the log line TABLES_LOADED (an extended regular expression, default
#     "all tables loaded"), which comes once the player has chosen the server; also from that
#     key;
#   - the peak memory (RSS) of the client, read until it ends.
# And the road into the map: from the server's key (the double tap on the chosen server) to
# the first printed line that names the map (MAP_NAME, an extended regular expression, default
# "青石镇"): the returning player's road carries the budget, since nothing stands between its
# key and the map; the new player's is printed beside it, with the creation panel's confirm
# key to the map's name (which includes the spoken text 78 the role's login waits for).
# A start ends once the map's name has been heard (or after LIMIT seconds, default 30), with
# SIGTERM, which quits cleanly (the second start needs the stored token).
# IDLE=seconds (default 0: not measured): the returning player then stands on the map for that
# long after SETTLE seconds (default 3), and the main thread's CPU time over it (the kernel's
# count for that thread, whatever the load) is printed per frame, 30 frames a second, against
# the idle frame's budget of 150 us; a run that measured no time fails the script.
# CALLGRIND=folder (with IDLE): the returning start runs under valgrind's callgrind, which
# counts the main thread's instructions over the idle time only; the instructions per frame
# (divided by the frames the loop ran in it) are printed instead of the CPU time, which the
# tool's own slowness makes meaningless, whatever the load. The profiles stay in the folder
# (callgrind_annotate reads them). valgrind runs a copy of the client without its debugging
# sections (valgrind 3.19 cannot read the build's), which keeps the function names.
# Each of RUNS runs (default 3) is printed, then the best and the median, against the budgets:
# the first sound within 250 ms; the first spoken line within the splash chain's own minimum
# (the slogan, SLOGAN_MS, default the sample's 800 ms, and the 500 ms fade) plus 300 ms; the
# tables within 2 s of the key that asks for them; the server's key to the map's name within
# 500 ms; 64 MB. KEEP=folder keeps each start's printed lines and its timeline (every printed
# and logged line with its milliseconds after the launch) there.
#
#   scripts/startup.sh [build-folder]         # default: build
#   BUDGET=asan scripts/startup.sh build-asan # the sanitizer build's budgets
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/${1:-build}"
runs="${RUNS:-3}"
limit="${LIMIT:-30}"
pattern="${TABLES_LOADED:-all tables loaded}"
idle="${IDLE:-0}"
settle="${SETTLE:-3}"
map_name="${MAP_NAME:-青石镇}"
keep="${KEEP:-}"
callgrind="${CALLGRIND:-}"
client="$build/apps/client/client"
tools="$build/tools"
slogan_ms="${SLOGAN_MS:-800}"

budget_sound=250
budget_line=$((slogan_ms + 500 + 300))
budget_tables=2000 budget_map=500 budget_rss=64 budget_idle=150
if [ "${BUDGET:-release}" = asan ]; then
  budget_sound=750 budget_line=$((slogan_ms + 500 + 900)) budget_tables=6000 budget_map=1500
  budget_rss=400
fi

for exe in "$client" "$tools/game_server" "$tools/account_service" "$tools/update_service"; do
  if [ ! -x "$exe" ]; then
    echo "startup: $exe is missing; build the client and the tools first" >&2
    exit 1
  fi
done
[ -d "$build/sample/res/cfg" ] || "$root/scripts/sample.sh" "${1:-build}" >/dev/null
[ -n "$keep" ] && mkdir -p "$keep"
if [ -n "$callgrind" ]; then
  ((idle > 0)) || { echo "startup: CALLGRIND needs IDLE" >&2; exit 1; }
  mkdir -p "$callgrind"
  callgrind="$(cd "$callgrind" && pwd)"
  objcopy --strip-debug "$client" "$callgrind/client"
  limit=$((limit * 4))
fi

speech=()
[ -n "${SPEECH:-}" ] && speech=(--speech "$SPEECH")

# The roads: what the player hears, and the key they press then (the terminal's Enter is the
# double tap, Right the swipe right; the host's prompts take a line). A key of "menu": from the
# step's line (the menu's prompt, which names the entry it stands on) the road swipes right
# until the line heard names $menu_entry, then double taps it, so it holds whichever entry the
# menu starts on. The stamped keys: "server", the double tap on the chosen server; "confirm",
# the creation's.
# shellcheck disable=SC2034 # the roads are read through walk's name references
{
  new_heard=("欢迎来到声音的江湖" "单指左右滑动选择" "现在设置语速" "介绍结束" "请选择登录方式"
    "请输入邮箱地址" "请输入邮箱验证码" "欢迎来到本地测试服务器" "全部服务器" "左右滑动选择性别"
    "左右滑动换一个随机名字" "创建角色吗")
  new_keys=($'\r' $'\r' $'\r' $'\r' menu $'player@example.com\r' $'123456\r' $'\r' $'\r' $'\r'
    $'\r' $'\r')
  new_stamps=("" "" "" "" "" "" "" "" server "" "" confirm)
  back_heard=("欢迎来到声音的江湖" "单指左右滑动选择" "欢迎来到本地测试服务器" "全部服务器")
  back_keys=($'\r' $'\r' $'\r' $'\r')
  back_stamps=("" "" "" server)
}
menu_entry="邮箱验证码登录"
menu_swipes=6 # at most, before the road gives up on the menu

ms() { # milliseconds between two $EPOCHREALTIME readings
  awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", (b - a) * 1000 }'
}
at() { # the stamp in a file, as milliseconds after the launch, or "-"
  if [ -s "$1" ]; then ms "$start" "$(head -n 1 "$1")"; else echo "-"; fi
}
between() { # ms from the stamp in file $1 to the stamp in file $2, or "-"
  if [ -s "$1" ] && [ -s "$2" ]; then ms "$(head -n 1 "$1")" "$(head -n 1 "$2")"; else echo "-"; fi
}

# Starts a service with its output in a file; its pid in $service_pid, its port in
# $service_port (the port of its "listening on 127.0.0.1:N" line; 0 when none came).
service_pids=()
start_service() { # output-file command...
  local out="$1"
  shift
  : >"$out"  # a previous run's line must not be read before the job truncates the file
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

# The main thread's CPU time per frame while the client stands idle (see IDLE), in us, or "-".
measure_idle() { # pid
  local t0 r0 t1 r1
  sleep "$settle"
  if [ -n "$callgrind" ]; then
    callgrind_control --instr=on "$1" >/dev/null
    sleep "$idle"
    callgrind_control --instr=off "$1" >/dev/null
    echo callgrind
    return
  fi
  t0="$EPOCHREALTIME"
  r0="$(cut -d' ' -f1 "/proc/$1/task/$1/schedstat" 2>/dev/null || true)"
  sleep "$idle"
  t1="$EPOCHREALTIME"
  r1="$(cut -d' ' -f1 "/proc/$1/task/$1/schedstat" 2>/dev/null || true)"
  if [ -z "$r0" ] || [ -z "$r1" ] || ((r1 <= r0)); then
    echo "-"
  else
    awk -v a="$t0" -v b="$t1" -v x="$r0" -v y="$r1" 'BEGIN { printf "%.0f\n", (y - x) / 1000 / ((b - a) * 30) }'
  fi
}

# A callgrind profile of the main thread's idle time: its instructions divided by the frames
# it ran (the calls of engine::Engine::RunFrame), or "-" when it counted none.
per_frame() { # profile
  [ -s "$1" ] || { echo "-"; return; }
  python3 - "$1" <<'PY'
import re, sys
names, total, frames, target = {}, 0, 0, False
for line in open(sys.argv[1], errors="replace"):
    m = re.match(r"(c?fn)=\((\d+)\)(?: (.*))?", line)
    if m:
        if m.group(3): names[m.group(2)] = m.group(3)
        if m.group(1) == "cfn":
            # demangled, or as the linker names it (valgrind's --demangle=no)
            target = names.get(m.group(2), "").startswith(
                ("engine::Engine::RunFrame()", "_ZN6engine6Engine8RunFrameEv"))
        continue
    if line.startswith("calls="):
        if target: frames += int(line.split("=")[1].split()[0])
        continue
    if line.startswith("summary:") or line.startswith("totals:"):
        total = int(line.split()[1])
print(round(total / frames) if frames and total else "-")
PY
}

# One start of the client on $data, walking the road of the arrays named by $1 (heard, keys,
# stamps), until the map's name is heard after the last step. Its stamps go to $data/$2.*:
# line.at, sound.at, tables.at, map.at and one per stamped key; its printed lines to
# $data/$2.lines, its timeline to $data/$2.timeline. Sets $step (steps done), $steps, $rss_kb.
walk() { # road tag
  local -n heard="$1_heard" keys="$1_keys" stamps="$1_stamps"
  local tag="$2" out="$data/$2" seen=0 swipes=0 found line now
  steps=${#heard[@]} step=0 rss_kb=0
  : >"$out.lines"
  : >"$out.timeline"
  local from=$(($(wc -l <"$data/client/client.log") + 1))
  rm -f "$data/keys" "$data/out"
  mkfifo "$data/keys" "$data/out"
  start="$EPOCHREALTIME"
  # The printed lines, as they come: the first is stamped, and so is the map's name once the
  # road is walked; all are kept for the player.
  while IFS= read -r line; do
    [[ "$line" =~ ^client:\ [0-9]+\ frames ]] && continue
    now="$EPOCHREALTIME"
    [ -e "$out.line.at" ] || echo "$now" >"$out.line.at"
    if [ -e "$out.walked" ] && [ ! -e "$out.map.at" ] && [[ "$line" =~ $map_name ]]; then
      echo "$now" >"$out.map.at"
    fi
    printf '%s\n' "$line" >>"$out.lines"
    printf '%s %s\n' "$now" "$line" >>"$out.timeline"
  done <"$data/out" &
  local reader=$!
  exec 3<>"$data/keys"
  local wrap=()
  if [ -n "$callgrind" ] && [ "$tag" = back ]; then
    wrap=(valgrind --tool=callgrind --instr-atstart=no --separate-threads=yes
      "--callgrind-out-file=$callgrind/run$run.%p" "$callgrind/client")
  else
    wrap=("$client")
  fi
  XDG_DATA_HOME="$data/xdg-data" XDG_STATE_HOME="$data/xdg-state" \
    "${wrap[@]}" --package "$build/sample" --data "$data/client" "${speech[@]}" \
    <"$data/keys" >"$data/out" 2>"$out.stderr" &
  local pid=$!
  # The log, line by line as it is written from this start on (until the client ends): the
  # first sound and the tables are stamped.
  tail -F -n +"$from" --pid="$pid" "$data/client/client.log" 2>/dev/null | while IFS= read -r line; do
    now="$EPOCHREALTIME"
    if [[ "$line" == *"first sound"* && ! -e "$out.sound.at" ]]; then
      echo "$now" >"$out.sound.at"
    fi
    [[ "$line" =~ $pattern ]] && echo "$now" >"$out.tables.at"
    printf '%s log %s\n' "$now" "$line" >>"$out.timeline"
  done &
  local watcher=$!

  while kill -0 "$pid" 2>/dev/null; do
    now="$EPOCHREALTIME"
    if [ -e "$out.map.at" ]; then
      [ "$tag" = back ] && ((idle > 0)) && measure_idle "$pid" >"$out.idle"
      break
    fi
    ((${now%.*} - ${start%.*} > limit)) && break
    # The player: the next step's line, heard after the line the step before answered.
    if ((step < steps)); then
      if [ "${keys[step]}" = menu ]; then
        # The menu: each line after the prompt names the entry the menu stands on.
        found="$(tail -n +$((seen + 1)) "$out.lines" | grep -n -m 1 -F -e "${heard[step]}" \
          -e '登录' || true)"
        if [ -n "$found" ]; then
          seen=$((seen + ${found%%:*}))
          if [[ "$found" == *"$menu_entry"* ]]; then
            printf '\r' >&3
            step=$((step + 1))
          elif ((swipes < menu_swipes)); then
            printf '\x1b[C' >&3
            swipes=$((swipes + 1))
          fi
        fi
      else
        found="$(tail -n +$((seen + 1)) "$out.lines" | grep -n -m 1 -F -- "${heard[step]}" |
          cut -d: -f1 || true)"
        if [ -n "$found" ]; then
          seen=$((seen + found))
          [ -n "${stamps[step]}" ] && echo "$EPOCHREALTIME" >"$out.${stamps[step]}.at"
          printf '%s' "${keys[step]}" >&3
          step=$((step + 1))
          ((step == steps)) && : >"$out.walked"
        fi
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
  if [ -n "$keep" ]; then
    cp "$out.lines" "$keep/run$run.$tag.lines"
    sort -s -n -k1,1 "$out.timeline" | awk -v a="$start" '{
      t = $1; sub(/^[^ ]* /, ""); printf "%6.0f %s\n", (t - a) * 1000, $0 }' >"$keep/run$run.$tag.timeline"
  fi
}

# How far a start got: the whole road and the map, or the step it stopped at.
reached() { # tag
  if [ -s "$data/$1.map.at" ]; then
    echo "the whole road"
  elif ((step == steps)); then
    echo "the whole road, no map's name"
  else
    echo "the road's step $step of $steps"
  fi
}
last_lines() { # tag
  echo "  last lines of the $1 start:"
  tail -n 3 "$data/$1.lines" | sed 's/^/    /'
}

sound_all=() line_all=() tables_all=() after_key_all=() rss_all=()
new_map_all=() confirm_map_all=() back_map_all=() idle_all=()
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

  walk new new
  new_reached="$(reached new)"
  new_rss=$((rss_kb / 1024))
  new_start="$start"
  back_reached="not started"
  if [ -s "$data/new.map.at" ]; then
    walk back back
    back_reached="$(reached back)"
  fi
  stop_services

  start="$new_start"
  sound="$(at "$data/new.sound.at")" line="$(at "$data/new.line.at")"
  tables="$(at "$data/new.tables.at")"
  after_key="$(between "$data/new.server.at" "$data/new.tables.at")"
  new_map="$(between "$data/new.server.at" "$data/new.map.at")"
  confirm_map="$(between "$data/new.confirm.at" "$data/new.map.at")"
  back_map="$(between "$data/back.server.at" "$data/back.map.at")"
  printf 'run %d: first sound %s ms, first spoken line %s ms, all tables loaded %s ms (%s ms after the key), peak RSS %d MB; %s\n' \
    "$run" "$sound" "$line" "$tables" "$after_key" "$new_rss" "$new_reached"
  printf '  the map'"'"'s name: %s ms after the server'"'"'s key returning (%s), %s ms new (%s ms after the creation'"'"'s confirm key)\n' \
    "$back_map" "$back_reached" "$new_map" "$confirm_map"
  [ -s "$data/new.map.at" ] || last_lines new
  [ "$back_reached" = "the whole road" ] || [ ! -e "$data/back.lines" ] || last_lines back
  sound_all+=("$sound") line_all+=("$line") tables_all+=("$tables") after_key_all+=("$after_key")
  rss_all+=("$new_rss") new_map_all+=("$new_map") confirm_map_all+=("$confirm_map")
  back_map_all+=("$back_map")
  if ((idle > 0)); then
    idle_frame="$(cat "$data/back.idle" 2>/dev/null || echo -)"
    if [ "$idle_frame" = callgrind ]; then
      idle_frame="$(per_frame "$callgrind"/run$run.*-01)"
      printf '  the idle frame in the map: %s instructions of the main thread\n' "$idle_frame"
      idle_all+=("$idle_frame")
      rm -rf "$data"
      continue
    fi
    printf '  the idle frame in the map: %s us of the main thread\n' "$idle_frame"
    idle_all+=("$idle_frame")
  fi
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
report "server's key to the map's name (ms, the returning player)" "$budget_map" \
  "${back_map_all[@]}"
report "server's key to the map's name (ms, a new player, through the creation panel)" - \
  "${new_map_all[@]}"
report "creation's confirm key to the map's name (ms, a new player)" - "${confirm_map_all[@]}"
report "peak RSS (MB)" "$budget_rss" "${rss_all[@]}"
if [ -n "$callgrind" ]; then
  report "idle frame in the map (instructions of the main thread, the returning player)" - \
    "${idle_all[@]}"
elif ((idle > 0)); then
  report "idle frame in the map (us of the main thread, the returning player)" "$budget_idle" \
    "${idle_all[@]}"
fi
if ((idle > 0)); then
  for v in "${idle_all[@]}"; do
    if [ "$v" = "-" ]; then
      echo "startup: a run measured no idle frame (no map, or no time of the main thread)" >&2
      exit 1
    fi
  done
fi

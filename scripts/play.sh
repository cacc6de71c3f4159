#!/usr/bin/env bash
# Starts the local services of the sample package and the client on them (scripts/run.sh
# builds first, then comes here). Extra arguments go to the client.
#
# Every service listens on 127.0.0.1 on a port the system picks (so two checkouts, or anything
# else holding a port, never collide); a line of its output names the port, and the client is
# handed the ports through its data folder's copy of the configuration (res/config.txt, written
# anew on each run: the update and account services and the voice service) and the served
# server list; the game server is given the voice service's sample clip. The services stop when
# the client ends.
#
# What a run keeps, so that the next run logs the returning player in with the stored login
# (all under STATE, default the checkout's build folder):
#   userdata/        the client's data folder (preferences, stored login, logs)
#   account_service/ the account service's accounts and tokens
#   game_server/     the game server's accounts and roles
#   voice_service/   the voice service's clips: the sample clip and what players record
#   voice_clip.id    the id of the sample clip there (made once, then used again)
#   *.log            each service's log of the last run
#   play/            the files served on this run (rewritten each run)
# One run at a time uses a STATE: a second one is refused while the first plays.
#
#   BUILD  the build folder with the programs and the sample package (default: build)
#   STATE  where the runs keep their state (default: BUILD)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD:-$root/build}"
state="${STATE:-$build}"
mkdir -p "$state"

if [ -z "${PLAY_LOCK_HELD:-}" ]; then
  exec 9>>"$state/play.lock"
  if ! flock -n 9; then
    echo "play: another run uses $state; end it first" >&2
    exit 1
  fi
fi

for program in tools/update_service tools/account_service tools/game_server tools/voice_service \
  apps/client/client; do
  if [ ! -x "$build/$program" ]; then
    echo "play: $build/$program is missing; build first (scripts/build.sh)" >&2
    exit 1
  fi
done
if [ ! -d "$build/sample" ] || [ ! -d "$build/sample_update" ]; then
  echo "play: the sample package is missing; make it first (scripts/sample.sh)" >&2
  exit 1
fi

pids=()
stop_services() {
  if ((${#pids[@]})); then kill "${pids[@]}" 2>/dev/null || true; fi
  if ((${#pids[@]})); then wait "${pids[@]}" 2>/dev/null || true; fi
}
trap stop_services EXIT

# Starts a service with its output in LOG and prints the port of its first line ("... listening
# on [http://]127.0.0.1:PORT"); fails, with the end of its log, when it ends without one.
port=""
start() {
  local name="$1" log="$2"
  shift 2
  # Emptied here, before the service starts: the background job truncates the log only once it
  # runs, and a loaded machine let the port of the previous run's line be read before that.
  : > "$log"
  "$@" < /dev/null > "$log" 2>&1 9>&- &
  pids+=("$!")
  local pid=$! line
  for ((i = 0; i < 600; i++)); do
    line="$(grep -m1 -E 'listening on (http://)?127\.0\.0\.1:[0-9]+' "$log" || true)"
    if [ -n "$line" ]; then
      port="${line##*:}"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "play: the $name did not start (its log: $log):" >&2
  tail -n 20 "$log" >&2
  return 1
}

# The voice service (voice messages, the sample world's clip), its clips in voice_service/.
# The sample clip that the sample mail, rooms, channels and faction notice carry is recorded
# into it once, from a tone made here, and its id kept in voice_clip.id; a later run finds it
# there.
voices="$state/voice_service"
clip_id_file="$state/voice_clip.id"
clip=""
if [ -f "$clip_id_file" ]; then
  clip="$(tr -cd 'A-Za-z0-9' < "$clip_id_file")"
  [ -n "$clip" ] && [ -f "$voices/$clip" ] || clip=""
fi
voice_args=(--root "$voices" --port 0)
if [ -z "$clip" ]; then
  mkdir -p "$state/play"
  if ! sox -q -n -r 22050 -b 16 -c 1 "$state/play/voice_clip.wav" synth 1.2 sine 300-450 \
    fade 0.02 1.2 0.05 vol 0.5; then
    echo "play: cannot make the sample voice clip (sox; scripts/deps.sh installs it)" >&2
    exit 1
  fi
  voice_args+=(--record "$state/play/voice_clip.wav")
fi
start "voice service" "$state/voice_service.log" "$build/tools/voice_service" "${voice_args[@]}"
voice_port="$port"
if [ -z "$clip" ]; then
  line="$(grep -m1 -E '^voice_service seeded [A-Za-z0-9]+ ' "$state/voice_service.log" || true)"
  clip="$(echo "$line" | cut -d' ' -f3)"
  if [ -z "$clip" ]; then
    echo "play: the voice service stored no sample clip (its log: $state/voice_service.log)" >&2
    exit 1
  fi
  echo "$clip" > "$clip_id_file"
fi
# The game server of the sample world, its accounts in game_server/; the sample's clips are the
# voice service's, and the sample's test account (its mailbox login) is its game-master account.
start "game server" "$state/game_server.log" "$build/tools/game_server" --port 0 \
  --data "$state/game_server" --world "$root/data/sample" --voice-clip "$clip" \
  --gm-account "$root/tools/account_service/sample/test_account.json"
game_port="$port"
# The account service (logins, tokens, the permit page), its accounts in account_service/.
start "account service" "$state/account_service.log" "$build/tools/account_service" --port 0 \
  --files "$root/tools/account_service/sample" --data "$state/account_service"
account_port="$port"
# The update service (version file, patches, package, server list, notice) serves a copy of
# the sample's update folder whose server list points at this run's game server.
served="$state/play/update"
rm -rf "$served"
mkdir -p "$(dirname "$served")"
cp -r "$build/sample_update" "$served"
sed -E -i "s/port=\"[0-9]+\"/port=\"$game_port\"/g" "$served/serverlist.xml"
start "update service" "$state/update_service.log" "$build/tools/update_service" \
  --root "$served" --port 0
update_port="$port"

# The data folder's copy of the configuration wins over the package's: this run's addresses,
# the voice service's among them.
mkdir -p "$state/userdata/res"
{
  sed -e "s/127\.0\.0\.1:8080/127.0.0.1:$update_port/g" \
    -e "s/127\.0\.0\.1:8081/127.0.0.1:$account_port/g" \
    "$build/sample/res/config.txt"
  printf '\n[voice]\nserver = http://127.0.0.1:%s\n' "$voice_port"
} > "$state/userdata/res/config.txt.new"
mv "$state/userdata/res/config.txt.new" "$state/userdata/res/config.txt"

status=0
"$build/apps/client/client" --package "$build/sample" --data "$state/userdata" "$@" 9>&- || status=$?
exit "$status"

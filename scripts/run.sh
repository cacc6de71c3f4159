#!/usr/bin/env bash
# Installs what is missing, builds, makes the sample package and starts the client on it.
# Extra arguments go to the client (see: build/apps/client/client --help).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh" build
"$root/scripts/sample.sh" build
mkdir -p "$root/build/userdata"
# The local services of the sample package, on 127.0.0.1 only, stopped when the client ends:
# updates (version file, patches, package, server list, notice) on 8080, the account service
# (account replies) on 8081, and the game server of the sample world on 7000, where the server
# list points (its accounts in build/game_server/accounts.json, its log in
# build/game_server.log).
"$root/build/tools/update_service" --root "$root/build/sample_update" --port 8080 &
update_service=$!
"$root/build/tools/account_service" --port 8081 --files "$root/tools/account_service/sample" \
  > "$root/build/account_service.log" 2>&1 &
account_service=$!
"$root/build/tools/game_server" --port 7000 --data "$root/build/game_server" \
  --world "$root/data/sample" > "$root/build/game_server.log" 2>&1 &
game_server=$!
trap 'kill "$update_service" "$account_service" "$game_server" 2>/dev/null || true' EXIT
"$root/build/apps/client/client" --package "$root/build/sample" --data "$root/build/userdata" "$@"

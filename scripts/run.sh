#!/usr/bin/env bash
# Installs what is missing, builds, makes the sample package and starts the client on it.
# Extra arguments go to the client (see: build/apps/client/client --help).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh" build
"$root/scripts/sample.sh" build
mkdir -p "$root/build/userdata"
# The local account service of the sample package (server list, notice, account replies) on
# 127.0.0.1:8081; stopped when the client ends.
"$root/build/tools/account_service" --port 8081 --files "$root/tools/account_service/sample" \
  > "$root/build/account_service.log" 2>&1 &
account_pid=$!
trap 'kill "$account_pid" 2>/dev/null || true' EXIT
"$root/build/apps/client/client" --package "$root/build/sample" --data "$root/build/userdata" "$@"

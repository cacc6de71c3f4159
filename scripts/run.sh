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
# updates (version file, patches, package) on 8080, the account service (server list, notice,
# account replies) on 8081.
"$root/build/tools/update_service" --root "$root/build/sample_update" --port 8080 &
update_service=$!
"$root/build/tools/account_service" --port 8081 --files "$root/tools/account_service/sample" \
  > "$root/build/account_service.log" 2>&1 &
account_service=$!
trap 'kill "$update_service" "$account_service" 2>/dev/null || true' EXIT
"$root/build/apps/client/client" --package "$root/build/sample" --data "$root/build/userdata" "$@"

#!/usr/bin/env bash
# Installs what is missing, builds, makes the sample package and starts the client on it.
# Extra arguments go to the client (see: build/apps/client/client --help).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh" build
"$root/scripts/sample.sh" build
mkdir -p "$root/build/userdata"
# The local update service of the sample package (127.0.0.1 only), stopped with the client.
"$root/build/tools/update_service" --root "$root/build/sample_update" --port 8080 &
update_service=$!
trap 'kill "$update_service" 2>/dev/null || true' EXIT
"$root/build/apps/client/client" --package "$root/build/sample" --data "$root/build/userdata" "$@"

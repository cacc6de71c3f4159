#!/usr/bin/env bash
# Installs what is missing, builds, makes the sample package and starts the client on it.
# Extra arguments go to the client (see: build/apps/client/client --help).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh" build
"$root/scripts/sample.sh" build
mkdir -p "$root/build/userdata"
exec "$root/build/apps/client/client" --package "$root/build/sample" --data "$root/build/userdata" "$@"

#!/usr/bin/env bash
# Installs what is missing, builds, makes the sample package and starts the client on it with
# the local services (scripts/play.sh: ports the system picks, the state of the runs under
# build/). Extra arguments go to the client (see: build/apps/client/client --help).
#
# The build says one line; its whole output goes to build/run-build.log, and a failed build
# prints its errors in full.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
mkdir -p "$root/build"
# One run at a time per checkout: the sample package is made again below.
exec 9>>"$root/build/play.lock"
if ! flock -n 9; then
  echo "run: another run of this checkout is playing; end it first" >&2
  exit 1
fi
log="$root/build/run-build.log"
printf 'Building the client and the sample package (log: build/run-build.log)... '
if ! { "$root/scripts/build.sh" build && "$root/scripts/sample.sh" build; } > "$log" 2>&1; then
  echo "failed:"
  # The build tool's own progress lines are left out, and any terminal codes; every error
  # line stays.
  if grep -q '^FAILED: ' "$log"; then
    sed -n '/^FAILED: /,$p' "$log" | grep -v -E '^\[[0-9]+/[0-9]+\] ' || true
  else
    cat "$log"
  fi | sed -e 's/\x1b\[[0-9;?]*[A-Za-z]//g'
  echo "run: the build failed (its whole output: build/run-build.log)"
  exit 1
fi
echo "done."
PLAY_LOCK_HELD=1 exec "$root/scripts/play.sh" "$@"

#!/usr/bin/env bash
# The client's version file "res/version.txt" in the package, and the folder the local update
# service serves for it (beside the package, its name with "_update": <build>/sample_update for
# the default package): the version file, the package table
# "install.txt", the patch 1.0.1 over 1.0.0 and the client package 1.1.0. The served version is
# the package's own, so a check finds nothing to do; `update_service --announce 1.0.1` offers
# the patch and `--announce 1.1.0` the new client.
set -euo pipefail
root="$1"; build="$2"; out="$3"
tool="$build/tools/bundle"
src="$root/data/sample"
mkdir -p "$out/res"
cp "$src/res/version.txt" "$out/res/version.txt"
# Beside the package, never a fixed folder: a second package (the audit test's) must not replace
# the served folder that running scenarios copy from.
served="$(dirname "$out")/$(basename "$out")_update"
rm -rf "$served"
mkdir -p "$served/1.0.1"
cp "$src/update/version.txt" "$served/version.txt"
cp "$src/update/install.txt" "$served/install.txt"
cp "$src/update/package.txt" "$served/oskaro_1.1.0.apk"
# The server list and the login notice lie at the same address when the sample provides them.
for file in serverlist.xml notice.txt; do
  if [ -f "$src/update/$file" ]; then cp "$src/update/$file" "$served/$file"; fi
done
for suffix in _android _ios ""; do
  "$tool" "$served/1.0.1/1.0.0$suffix.zip" "$src/update/patch/res/patch_note.txt=res/patch_note.txt"
done
# Without its own, the sample serves the local account service's server list and notice, whose
# servers are the local game server (tools/game_server, port 7000).
for file in serverlist.xml notice.txt; do
  if [ ! -f "$served/$file" ]; then cp "$root/tools/account_service/sample/$file" "$served/$file"; fi
done

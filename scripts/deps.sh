#!/usr/bin/env bash
# Installs the Debian packages the client needs to build, test and run, when any is missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang mold lld
  libasio-dev libcurl4-openssl-dev libzip-dev zlib1g-dev libssl-dev
  nlohmann-json3-dev libpugixml-dev libopenal-dev libsndfile1-dev
  libespeak-ng-dev espeak-ng-data sox
  libspeechd-dev speech-dispatcher speech-dispatcher-espeak-ng speech-dispatcher-audio-plugins
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  time
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

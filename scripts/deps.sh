#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when some are missing. Sourced by ./play and ./check.
# Runs `apt-get update` once before the first install, since a fresh machine has no package lists.
set -euo pipefail

orvalen_packages=(
  build-essential cmake ninja-build pkg-config
  libbox2d-dev libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  nlohmann-json3-dev libssl-dev libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
  fonts-dejavu-core openssl xvfb xauth xdotool python3
)

orvalen_missing_packages() {
  local missing=()
  for p in "${orvalen_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  echo "${missing[@]:-}"
}

orvalen_install_deps() {
  local missing
  missing=$(orvalen_missing_packages)
  [ -z "$missing" ] && return 0
  echo "Missing packages: $missing"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then sudo="sudo -n"; else
      echo "Cannot install them without root. Install them with:" >&2
      echo "  sudo apt-get update && sudo apt-get install -y $missing" >&2
      return 1
    fi
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}

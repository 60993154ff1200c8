#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing ironpaw need.
# Idempotent: only missing packages are installed, and the script says which.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsqlite3-dev nlohmann-json3-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libglfw3-dev libgles-dev libegl-dev libgl1-mesa-dri libopenal-dev
  clang libclang-rt-dev
  vorbis-tools
  fonts-dejavu-core xvfb xauth
  python3 python3-matplotlib
)

# Extras by name: `web`, what the browser build needs as well (Emscripten, the JavaScript parser
# its optimiser loads through Node); `browser`, the browser the browser tests drive (Node.js and npm
# come with the machine).
for extra in "$@"; do
  case "$extra" in
    web) packages+=(emscripten node-acorn) ;;
    browser) packages+=(chromium) ;;
    *) echo "deps: unknown extra \"$extra\" (known: web, browser)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "deps: all ${#packages[@]} packages present"
  exit 0
fi

echo "deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

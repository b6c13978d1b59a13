#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only those that are missing.
# Safe to run again and again: with everything present it touches nothing.
set -euo pipefail

PACKAGES=(
  cmake g++ make pkg-config
  libsdl2-dev libglew-dev libbullet-dev librecast-dev libglm-dev
  nlohmann-json3-dev libspdlog-dev libfmt-dev libimgui-dev libopenal-dev
  libgtest-dev libgmock-dev libbenchmark-dev libtinygltf-dev
  xvfb xauth libgl1-mesa-dri fonts-dejavu-core
)

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
  echo "deps: this machine has no apt/dpkg; install these packages by your system's means:" >&2
  echo "  ${PACKAGES[*]}" >&2
  exit 1
fi

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

SUDO=()
if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null 2>&1; then SUDO=(sudo); else
    echo "deps: missing packages (${missing[*]}) and not root and no sudo" >&2; exit 1
  fi
fi

echo "deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

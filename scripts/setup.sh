#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages the project needs, only when some are missing.
set -euo pipefail

PACKAGES=(
    cmake g++ make pkg-config git
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
    libtinyxml-dev libjsoncpp-dev libssl-dev libsqlite3-dev
    libgtest-dev libbenchmark-dev
    fonts-dejavu-core
    python3-pil libstb-dev
    help2man man-db dpkg-dev desktop-file-utils appstream lintian
    xvfb xdotool python3-xlib
    # Kill-at-a-sync tests (strace's fault injection) and the fuzz targets (clang, libFuzzer).
    strace clang
)

missing=()
for pkg in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$pkg")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
# Another package manager at work (an unattended upgrade) holds the lock for a while: wait
# for it rather than fail.
$SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}"

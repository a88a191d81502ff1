#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what the browser build needs, only when it is missing: Debian's emscripten (which
# works offline), and with --tests Debian's chromium and playwright-core from npm, the latter
# into build-web-tools/ (never into the build or the repository).
set -euo pipefail
cd "$(dirname "$0")/../.."
packages=()
command -v emcc >/dev/null || packages+=(emscripten)
command -v node >/dev/null || packages+=(nodejs)
# apt-get source, for the libraries' Debian sources.
command -v dpkg-source >/dev/null || packages+=(dpkg-dev)
if [ "${1:-}" = "--tests" ]; then
    command -v chromium >/dev/null || packages+=(chromium)
    command -v npm >/dev/null || packages+=(npm)
fi
if [ ${#packages[@]} -gt 0 ]; then
    echo "Installing: ${packages[*]}"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
        "${packages[@]}"
fi
if [ "${1:-}" = "--tests" ] && [ ! -d build-web-tools/node_modules/playwright-core ]; then
    mkdir -p build-web-tools
    npm install --silent --no-audit --no-fund --prefix build-web-tools playwright-core@1 \
        >/dev/null
fi

#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds every fuzz target with clang and libFuzzer into its own build directory
# (default: build-fuzz at the top of the repository; pass another as the first argument).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build-fuzz"}
CXX=${CXX:-clang++}
cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER="$CXX" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"${JOBS:-8}"

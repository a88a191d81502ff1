#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the Debian package from the build, as scripts/package does from a release build:
# its name carries the version and architecture, its Depends name runtime libraries only
# (never a -dev package), and lintian reports no error. Usage: package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
done

cpack --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$scratch/cpack.log")"
deb="$scratch/tabbix_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$scratch")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 \
    libsqlite3-0 libtinyxml2.6.2v5 libjsoncpp25 libssl3; do
    grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library"
done
if grep -q -- "-dev\b" <<<"$depends"; then
    fail "Depends names a development package"
fi

# lintian exits non-zero on errors only; warnings are printed for the reader.
lintian --tag-display-limit 0 "$deb"
echo "package: $(basename "$deb"), lintian reports no error"

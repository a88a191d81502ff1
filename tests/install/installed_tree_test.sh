#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a scratch prefix and starts the installed program from another
# folder, with no asset folder named anywhere and no data folder yet: it must find its own
# assets (its first frame matches the build tree's), start a fresh record under the
# player's home and end a scripted session with status 0. Moved to another prefix, it
# must still find them. Usage: installed_tree_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
for file in games/tabbix share/tabbix/layouts/CenterLayer.xml share/tabbix/fonts/fonts.xml \
    share/applications/org.tabbix.Tabbix.desktop \
    share/icons/hicolor/{48x48,64x64,128x128,256x256,512x512}/apps/org.tabbix.Tabbix.png \
    share/icons/hicolor/scalable/apps/org.tabbix.Tabbix.svg \
    share/metainfo/org.tabbix.Tabbix.metainfo.xml share/man/man6/tabbix.6.gz \
    share/doc/tabbix/copyright share/doc/tabbix/changelog.gz; do
    [ -e "$scratch/prefix/$file" ] || fail "not installed: $file"
done

[ "$("$scratch/prefix/games/tabbix" --version)" = "tabbix $version" ] ||
    fail "--version does not say tabbix $version"

mkdir -p "$scratch/elsewhere"
printf 'frames 40\nshot menu.png\nquit\n' >"$scratch/elsewhere/session.txt"
# Runs PROGRAM headless from the other folder with a home of its own; extra words follow.
play() {
    local program=$1 home=$2
    shift 2
    mkdir -p "$home"
    (cd "$scratch/elsewhere" && env -u TABBIX_ASSETS -u XDG_DATA_HOME HOME="$home" \
        "$program" --headless --script session.txt --epoch 1767225600 "$@") \
        2>"$scratch/stderr" || fail "$program exited with $?: $(cat "$scratch/stderr")"
    if grep -q "cannot read the asset" "$scratch/stderr"; then
        fail "$program did not find its assets: $(cat "$scratch/stderr")"
    fi
}

play "$build/tabbix" "$scratch/home-build" --assets "$source_dir/Resources"
mv "$scratch/elsewhere/menu.png" "$scratch/build-menu.png"

play "$scratch/prefix/games/tabbix" "$scratch/home"
[ -s "$scratch/home/.local/share/tabbix/settings.db" ] ||
    fail "no record under ~/.local/share/tabbix"
cmp -s "$scratch/build-menu.png" "$scratch/elsewhere/menu.png" ||
    fail "the installed program's first frame differs from the build tree's"

mv "$scratch/prefix" "$scratch/moved"
rm "$scratch/elsewhere/menu.png"
play "$scratch/moved/games/tabbix" "$scratch/home-moved"
cmp -s "$scratch/build-menu.png" "$scratch/elsewhere/menu.png" ||
    fail "the moved tree's first frame differs from the build tree's"
echo "installed tree: assets found from games/../share/tabbix, also after a move"

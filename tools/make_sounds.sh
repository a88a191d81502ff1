#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Regenerates every sound under Resources/sounds/ from the scripts in tools/sound/.
# Needs python3, sox (with OGG Vorbis support) and lame; the results are committed, so
# building the game needs none of them. Arguments go to tools/sound/make_sounds.py
# (a name to build only matching sounds, --keep DIR to keep the intermediate files).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

missing=()
for tool in python3 sox soxi lame; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "make_sounds: missing ${missing[*]} (Debian: apt-get install python3 sox libsox-fmt-all lame)" >&2
    exit 1
fi

# -B: no bytecode caches left in the source tree.
exec python3 -B "$here/sound/make_sounds.py" "$@"

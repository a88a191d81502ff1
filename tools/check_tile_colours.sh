#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails (status 1) when the tile pictures' fur colours are too close in lightness or under
# simulated colour blindness (two models of each kind); prints the figures either way.
# Needs Pillow (python3-pil).
#   check_tile_colours.sh [STARS_DIR]     (default: Resources/stars)
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"

# Debian's Pillow lives with Debian's Python; another python3 first on PATH may lack it.
PYTHON="${PYTHON:-python3}"
if ! "$PYTHON" -c "import PIL" 2>/dev/null; then
    PYTHON=/usr/bin/python3
fi
PYTHONDONTWRITEBYTECODE=1 exec "$PYTHON" "$HERE/art/tile_colours.py" --check "$@"

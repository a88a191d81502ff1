#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Regenerates every exported art file under Resources/ from the sources in tools/art.
# Needs rsvg-convert (librsvg2-bin), Pillow (python3-pil) and the fonts packages
# fonts-dejavu-core and fonts-quicksand. The exported files are committed, so building
# the game never runs this.
set -euo pipefail
cd "$(dirname "$0")/art"

# Debian's Pillow lives with Debian's Python; another python3 first on PATH may lack it.
PYTHON="${PYTHON:-python3}"
if ! "$PYTHON" -c "import PIL" 2>/dev/null; then
    PYTHON=/usr/bin/python3
fi
command -v rsvg-convert >/dev/null || { echo "rsvg-convert missing (librsvg2-bin)" >&2; exit 1; }

PYTHONDONTWRITEBYTECODE=1 "$PYTHON" build_all.py

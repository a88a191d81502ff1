# SPDX-License-Identifier: MIT
"""Where exported assets go, and rendering of SVG straight into PIL images."""

import os
import tempfile

from PIL import Image

import svgkit

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.normpath(os.path.join(HERE, "..", "..", "Resources"))


def out(asset):
    """Absolute path of an asset path (relative to Resources)."""
    p = os.path.join(RES, asset)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    return p


def export(asset, svg, w, h):
    """Renders an SVG document to Resources/<asset> at w x h pixels."""
    svgkit.render(svg, out(asset), w, h)
    optimise(out(asset))


def image(svg, w, h):
    """Renders an SVG document to a PIL RGBA image."""
    fd, name = tempfile.mkstemp(suffix=".png")
    os.close(fd)
    try:
        svgkit.render(svg, name, w, h)
        return Image.open(name).convert("RGBA").copy()
    finally:
        os.unlink(name)


def optimise(png):
    """Re-saves a PNG with full compression (keeps the asset set small)."""
    im = Image.open(png)
    im.load()
    im.save(png, optimize=True)

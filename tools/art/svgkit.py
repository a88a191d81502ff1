# SPDX-License-Identifier: MIT
"""Small functions that write SVG documents and render them with rsvg-convert."""

import os
import subprocess
import tempfile

_counter = [0]


def uid(prefix="id"):
    """A document-unique id for gradients and filters."""
    _counter[0] += 1
    return "%s%d" % (prefix, _counter[0])


def doc(width, height, body, view=None):
    """An SVG document of `width` x `height` (the viewBox defaults to the same)."""
    vb = view or (0, 0, width, height)
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" '
        'viewBox="%g %g %g %g">\n%s\n</svg>\n' % (width, height, vb[0], vb[1], vb[2], vb[3], body)
    )


def linear(stops, x1=0, y1=0, x2=0, y2=1, gid=None):
    """(id, defs) of a linear gradient; stops are (offset, colour[, opacity])."""
    gid = gid or uid("lg")
    s = "".join(_stop(st) for st in stops)
    return gid, (
        '<linearGradient id="%s" x1="%g" y1="%g" x2="%g" y2="%g">%s</linearGradient>'
        % (gid, x1, y1, x2, y2, s)
    )


def radial(stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, gid=None):
    gid = gid or uid("rg")
    fx = cx if fx is None else fx
    fy = cy if fy is None else fy
    s = "".join(_stop(st) for st in stops)
    return gid, (
        '<radialGradient id="%s" cx="%g" cy="%g" r="%g" fx="%g" fy="%g">%s</radialGradient>'
        % (gid, cx, cy, r, fx, fy, s)
    )


def _stop(st):
    if len(st) == 3:
        return '<stop offset="%g" stop-color="%s" stop-opacity="%g"/>' % st
    return '<stop offset="%g" stop-color="%s"/>' % st


def blur(std, fid=None):
    fid = fid or uid("bl")
    return fid, (
        '<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
        '<feGaussianBlur stdDeviation="%g"/></filter>' % (fid, std)
    )


def defs(*items):
    return "<defs>%s</defs>" % "".join(items)


def rrect(x, y, w, h, r, fill, stroke=None, sw=0, extra=""):
    st = ' stroke="%s" stroke-width="%g" stroke-linejoin="round"' % (stroke, sw) if stroke else ""
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" ry="%g" fill="%s"%s %s/>' % (
        x, y, w, h, r, r, fill, st, extra)


def circle(cx, cy, r, fill, stroke=None, sw=0, extra=""):
    st = ' stroke="%s" stroke-width="%g"' % (stroke, sw) if stroke else ""
    return '<circle cx="%g" cy="%g" r="%g" fill="%s"%s %s/>' % (cx, cy, r, fill, st, extra)


def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=0, extra=""):
    st = ' stroke="%s" stroke-width="%g"' % (stroke, sw) if stroke else ""
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"%s %s/>' % (
        cx, cy, rx, ry, fill, st, extra)


def path(d, fill="none", stroke=None, sw=0, extra=""):
    st = (' stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"'
          % (stroke, sw) if stroke else "")
    return '<path d="%s" fill="%s"%s %s/>' % (d, fill, st, extra)


def group(body, transform=None, extra=""):
    t = ' transform="%s"' % transform if transform else ""
    return "<g%s %s>%s</g>" % (t, extra, body)


def text(x, y, s, size, fill, stroke=None, sw=0, anchor="middle", family="Quicksand",
         weight="bold", extra=""):
    """Text in the game's display face; a stroke is painted under the fill."""
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    common = ('x="%g" y="%g" font-family="%s" font-weight="%s" font-size="%g" '
              'text-anchor="%s" %s' % (x, y, family, weight, size, anchor, extra))
    out = ""
    if stroke:
        out += ('<text %s fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round">'
                '%s</text>' % (common, stroke, stroke, sw, s))
    out += '<text %s fill="%s">%s</text>' % (common, fill, s)
    return out


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    import math
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append("%.2f,%.2f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return " ".join(pts)


def rounded_star_path(cx, cy, r_out, r_in, n=5, rot=-90):
    """A star with softened points (quadratic corners)."""
    import math
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    d = ""
    m = len(pts)
    for i in range(m):
        p0 = pts[i - 1]
        p1 = pts[i]
        p2 = pts[(i + 1) % m]
        k = 0.18 if i % 2 == 0 else 0.1
        a = (p1[0] + (p0[0] - p1[0]) * k, p1[1] + (p0[1] - p1[1]) * k)
        b = (p1[0] + (p2[0] - p1[0]) * k, p1[1] + (p2[1] - p1[1]) * k)
        d += ("M" if i == 0 else "L") + "%.2f,%.2f Q%.2f,%.2f %.2f,%.2f " % (
            a[0], a[1], p1[0], p1[1], b[0], b[1])
    return d + "Z"


def render(svg, out_png, width, height):
    """Renders `svg` text to `out_png` at width x height pixels."""
    os.makedirs(os.path.dirname(out_png) or ".", exist_ok=True)
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg)
        name = f.name
    try:
        subprocess.run(["rsvg-convert", "-w", str(int(width)), "-h", str(int(height)), name,
                        "-o", out_png], check=True)
    finally:
        os.unlink(name)

#!/usr/bin/env python3
"""Writes the Mars exploration's UI sprites into content/Textures/MarsExplorer/ (white shapes on
clear, tinted by the images that use them): the direction marker's arrow, the joystick's ring and the shade under the information line.
Standard library only; run again after changing a shape."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_orbit_sprites import edge, write_png  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "Textures", "MarsExplorer")


def arrow(size):
    # A chevron pointing down (towards the image's bottom edge); the marker turns it.
    c = size / 2.0

    def alpha(x, y):
        # Distance inside a triangle with its tip at the bottom.
        px, py = x - c, y - c
        tip, top, half = size * 0.42, -size * 0.30, size * 0.40
        if py < top or py > tip:
            return edge(min(py - top, tip - py))
        w = half * (tip - py) / (tip - top)
        inside = min(w - abs(px), py - top, tip - py)
        notch = (py - top) - (half * 0.9 - abs(px)) * 0.9  # the chevron's cut-out
        return edge(min(inside, notch + 6.0)) if notch < -6.0 else edge(inside)

    return alpha


def ring(size, width):
    c = size / 2.0

    def alpha(x, y):
        r = math.hypot(x - c, y - c)
        return min(edge(c - 1.0 - r), edge(r - (c - 1.0 - width))) * 0.9

    return alpha


def shade(size):
    # Full at the top, fading smoothly to nothing at the bottom: the view darkens towards the
    # information line without an edge across the scene.
    def alpha(x, y):
        t = y / size
        return (1.0 - t) ** 2 * (1.0 + 2.0 * t)  # 1 - smoothstep

    return alpha


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "Arrow.png"), 128, arrow(128))
    write_png(os.path.join(OUT, "Ring.png"), 256, ring(256, 14.0))
    write_png(os.path.join(OUT, "Shade.png"), 64, shade(64))


if __name__ == "__main__":
    main()

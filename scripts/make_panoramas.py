#!/usr/bin/env python3
"""Paints the face filters' panoramas and the effect buttons' thumbnails into
content/Textures/FaceFilters/: a Mars landscape (butterscotch sky, dunes and far ridges, a rover
on the plain) and the Moon's ground (black sky with stars, grey hills, the Earth over the
horizon), each 1024 x 512 wrapping round the viewer (the left and right edges meet), and a
128 x 128 picture per effect button. Seeded, so every run writes the same files.

Standard library only, with the painter of make_images.py:

    scripts/make_panoramas.py [--content DIR]
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_images import Canvas, Rng, fractal, mix, png  # noqa: E402

W, H = 1024, 512
MARS_SKY = [(0.0, (0.36, 0.24, 0.2)), (0.38, (0.74, 0.55, 0.4)), (0.5, (0.88, 0.72, 0.55)), (1.0, (0.88, 0.72, 0.55))]
MOON_SKY = [(0.0, (0.0, 0.0, 0.01)), (1.0, (0.02, 0.02, 0.04))]


def wrapped(profile, x):
    """The profile read round the panorama, so its ends meet without a seam."""
    n = len(profile)
    t = x / W
    a = profile[int(t * (n // 2)) % n]
    b = profile[(int(t * (n // 2)) + n // 2) % n]
    # Blend two halves of a longer profile so that x = 0 and x = W read the same.
    return a + (b - a) * (0.5 - 0.5 * math.cos(2 * math.pi * t))


def ground(c, rng, horizon, near, far, amplitude, layers):
    """Layers of hills from the far ridges (light) to the near ground (dark), below the horizon."""
    for k in range(layers):
        profile = fractal(rng, W * 2, amplitude * (1.0 - 0.15 * k))
        base = horizon + k * (H - horizon) / (layers * 2.2)
        colour = mix(far, near, k / max(1, layers - 1))
        for x in range(W):
            top = int(base - wrapped(profile, x))
            for y in range(max(0, top), H):
                shade = 1.0 - 0.25 * (y - top) / max(1, H - top)
                c.px[y][x] = tuple(v * shade for v in colour)


def speckle(c, rng, top, count, colour, size):
    for _ in range(count):
        x, y = int(rng() * W), int(top + (H - top) * rng())
        r = max(1, int(size * (0.3 + (y - top) / max(1, H - top))))
        for dy in range(-r, r + 1):
            for dx in range(-r, r + 1):
                if dx * dx + dy * dy <= r * r:
                    c.blend((x + dx) % W, y + dy, colour, 0.7)


def disc(c, cx, cy, r, colour, light=(-0.6, -0.5)):
    for y in range(int(cy - r), int(cy + r) + 1):
        for x in range(int(cx - r), int(cx + r) + 1):
            dx, dy = (x - cx) / r, (y - cy) / r
            d = dx * dx + dy * dy
            if d <= 1.0:
                lit = max(0.15, 1.0 - ((dx - light[0]) ** 2 + (dy - light[1]) ** 2) * 0.35)
                c.blend(x % W, y, tuple(v * lit for v in colour), 1.0 if d < 0.92 else (1.0 - d) / 0.08)


def mars():
    rng = Rng(4242)
    c = Canvas(W, H)
    c.sky(MARS_SKY)
    ground(c, rng, 250, (0.5, 0.24, 0.12), (0.74, 0.48, 0.34), 40, 4)
    speckle(c, rng, 300, 260, (0.3, 0.14, 0.08), 3)
    disc(c, 760, 120, 9, (1.0, 0.96, 0.85))  # the small far Sun
    # A rover on the plain: body, mast and six wheels.
    for x in range(300, 352):
        for y in range(350, 372):
            c.blend(x, y, (0.88, 0.86, 0.82), 1.0)
    for y in range(322, 350):
        c.blend(336, y, (0.88, 0.86, 0.82), 1.0)
        c.blend(337, y, (0.88, 0.86, 0.82), 1.0)
    for x in range(330, 344):
        for y in range(316, 324):
            c.blend(x, y, (0.3, 0.3, 0.32), 1.0)
    for i in range(3):
        disc(c, 306 + 20 * i, 378, 7, (0.15, 0.15, 0.16))
    return c


def moon():
    rng = Rng(1969)
    c = Canvas(W, H)
    c.sky(MOON_SKY)
    c.stars(rng, 900, 0.0, 0.5)
    disc(c, 300, 110, 34, (0.25, 0.45, 0.9))  # the Earth
    for _ in range(40):  # its clouds
        a, r = rng() * 6.283, rng() * 28
        c.blend(int(300 + r * math.cos(a)), int(110 + r * math.sin(a)), (1.0, 1.0, 1.0), 0.6)
    ground(c, rng, 280, (0.38, 0.38, 0.37), (0.62, 0.62, 0.6), 30, 4)
    speckle(c, rng, 320, 200, (0.22, 0.22, 0.22), 4)
    return c


def thumb(source, x0, y0, size):
    """A square crop of a panorama, shrunk to 128 x 128."""
    t = Canvas(128, 128)
    for y in range(128):
        for x in range(128):
            t.px[y][x] = source.px[min(H - 1, y0 + y * size // 128)][(x0 + x * size // 128) % W]
    return t


def graded(t, look):
    out = Canvas(128, 128)
    for y in range(128):
        for x in range(128):
            r, g, b = t.px[y][x]
            l = 0.299 * r + 0.587 * g + 0.114 * b
            if look == "sepia":
                out.px[y][x] = (min(1, l * 1.07 + 0.06), l * 0.86 + 0.03, l * 0.62)
            elif look == "thermal":
                out.px[y][x] = mix((0.1, 0.0, 0.5), (1.0, 0.75, 0.1), l)
            elif look == "night":
                out.px[y][x] = (0.1 * l, min(1, l * 1.6 + 0.08), 0.25 * l)
            else:
                out.px[y][x] = (r, g, b)
    return out


def no_effect(c):
    """The "no effect" sign: a light ring crossed by a slash, on the button's plain picture."""
    for y in range(128):
        for x in range(128):
            dx, dy = x - 63.5, y - 63.5
            d = math.hypot(dx, dy)
            ring = abs(d - 38.0) < 5.0
            slash = d < 38.0 and abs(dx + dy) / math.sqrt(2.0) < 4.5
            if ring or slash:
                c.px[y][x] = (0.82, 0.86, 0.92)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--content", default=os.path.join(os.path.dirname(__file__), "..", "content"))
    args = parser.parse_args()
    out = os.path.join(args.content, "Textures", "FaceFilters")
    os.makedirs(out, exist_ok=True)
    pictures = {"Mars": mars(), "Moon": moon()}
    for name, c in pictures.items():
        with open(os.path.join(out, "Panorama" + name + ".png"), "wb") as f:
            f.write(png(W, H, c.rows()))
    crop = {"Mars": thumb(pictures["Mars"], 250, 200, 220), "Moon": thumb(pictures["Moon"], 220, 60, 260)}
    none = Canvas(128, 128)
    none.sky([(0.0, (0.14, 0.19, 0.32)), (1.0, (0.08, 0.11, 0.22))])
    no_effect(none)
    thumbs = {
        "None": none,
        "Mars": crop["Mars"],
        "Moon": crop["Moon"],
        "OldFilm": graded(crop["Mars"], "sepia"),
        "Thermal": graded(crop["Moon"], "thermal"),
        "NightVision": graded(crop["Moon"], "night"),
        "MarsStorm": graded(thumb(pictures["Mars"], 600, 180, 240), "sepia"),
    }
    for name, c in thumbs.items():
        with open(os.path.join(out, "Thumb" + name + ".png"), "wb") as f:
            f.write(png(128, 128, c.rows()))


if __name__ == "__main__":
    main()

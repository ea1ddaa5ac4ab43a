#!/usr/bin/env python3
"""Writes the orbit game's UI sprites into content/Textures/Skyreach/ (white shapes on clear,
tinted by the images that use them). Standard library only; run again after changing a shape."""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "Textures", "Skyreach")


def write_png(path, size, alpha_at):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            a = max(0.0, min(1.0, alpha_at(x + 0.5, y + 0.5)))
            rows += bytes((255, 255, 255, int(round(a * 255))))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def edge(d):
    """Coverage of a pixel whose centre lies d pixels inside an edge."""
    return max(0.0, min(1.0, d + 0.5))


def ring(size, inner):
    # The victory ring's band: from `inner` of the half size out to the edge, brighter at both rims
    # and never opaque, so what flies under it still shows.
    c = size / 2.0

    def alpha(x, y):
        r = math.hypot(x - c, y - c)
        outer_px, inner_px = c - 1.0, inner * c
        cover = min(edge(outer_px - r), edge(r - inner_px))
        if cover <= 0.0:
            return 0.0
        t = (r - inner_px) / max(outer_px - inner_px, 1.0)
        rim = max(math.exp(-((t / 0.08) ** 2)), math.exp(-(((1.0 - t) / 0.08) ** 2)))
        return cover * (0.38 + 0.4 * rim)

    return alpha


def disc(size, border_px):
    # A filled disc with a brighter rim: the engine button.
    c = size / 2.0

    def alpha(x, y):
        r = math.hypot(x - c, y - c)
        cover = edge(c - 1.0 - r)
        rim = 1.0 if r > c - 1.0 - border_px else 0.9
        return cover * rim

    return alpha


def rounded(size, radius):
    # A rounded square for nine-slicing: corners of `radius` pixels.
    def alpha(x, y):
        dx = max(radius - x, x - (size - radius), 0.0)
        dy = max(radius - y, y - (size - radius), 0.0)
        return edge(radius - math.hypot(dx, dy))

    return alpha


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "RingIndicator.png"), 256, ring(256, 0.6))
    write_png(os.path.join(OUT, "Disc.png"), 256, disc(256, 10.0))
    write_png(os.path.join(OUT, "Rounded.png"), 64, rounded(64, 24.0))


if __name__ == "__main__":
    main()

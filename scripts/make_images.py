#!/usr/bin/env python3
"""Paints every picture that content/Content/content.json names: page headers and timeline
thumbnails, gallery photos, video stills and tutorial pictures, and the menus' starfield
(content/UI/Starfield.png). Each mission gets an illustration drawn here by code (launch vehicles
against the sky, capsules over the Earth, the Moon's and Mars's ground, mission patches,
starfields), lit from one side and seeded from its name, so every run writes the same files.
No picture carries text: titles come from the language files.

Where a window render of an experience exists (scripts/make_scene_shots.sh writes them from the
app's own scenes into build/scene_shots/), its page takes a crop of that render instead.

Standard library only:

    scripts/make_images.py [--content DIR] [--shots DIR]
"""
import argparse
import json
import math
import os
import struct
import zlib

WIDTH, HEIGHT = 640, 400


# ---------------------------------------------------------------- PNG in and out

def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def read_png(path):
    """8-bit RGB or RGBA, not interlaced: (width, height, rows of RGB bytes)."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB(A) without interlacing")
            bpp = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        rows.append(bytes(line) if bpp == 3 else bytes(v for k, v in enumerate(line) if k % 4 != 3))
    return width, height, rows


# ---------------------------------------------------------------- a small painter

class Rng:
    def __init__(self, seed):
        self.state = seed & 0x7FFFFFFF or 1

    def __call__(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x7FFFFFFF

    def between(self, a, b):
        return a + (b - a) * self()


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0.0, 0.0, 0.0)] * w for _ in range(h)]

    def blend(self, x, y, colour, alpha):
        if 0 <= x < self.w and 0 <= y < self.h and alpha > 0.0:
            row = self.px[y]
            row[x] = mix(row[x], colour, min(1.0, alpha))

    def sky(self, stops):
        """Vertical gradient through (t, colour) stops, t from 0 at the top to 1 at the bottom."""
        for y in range(self.h):
            t = y / (self.h - 1)
            for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
                if t0 <= t <= t1:
                    c = mix(c0, c1, (t - t0) / max(1e-6, t1 - t0))
                    break
            else:
                c = stops[-1][1]
            self.px[y] = [c] * self.w

    def stars(self, rng, count, top=0.0, bottom=1.0, bright=1.0):
        for _ in range(count):
            x = int(rng() * self.w)
            y = int(self.h * (top + (bottom - top) * rng()))
            light = (0.25 + 0.75 * rng() ** 3) * bright
            tint = mix((1.0, 0.92, 0.8), (0.8, 0.88, 1.0), rng())
            self.blend(x, y, tint, light)
            if light > 0.7:
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    self.blend(x + dx, y + dy, tint, light * 0.35)

    def glow(self, cx, cy, radius, colour, strength):
        r2 = radius * radius
        for y in range(max(0, int(cy - radius)), min(self.h, int(cy + radius) + 1)):
            for x in range(max(0, int(cx - radius)), min(self.w, int(cx + radius) + 1)):
                d2 = (x - cx) ** 2 + (y - cy) ** 2
                if d2 < r2:
                    f = 1.0 - math.sqrt(d2) / radius
                    self.blend(x, y, colour, strength * f * f)

    def sphere(self, cx, cy, r, base, light=(-0.6, -0.5), shade=0.12, texture=None, rim=None):
        """A lit ball: Lambert shading from `light` (screen x, y), anti-aliased edge."""
        lx, ly = light
        lz = math.sqrt(max(0.0, 1.0 - lx * lx - ly * ly))
        for y in range(max(0, int(cy - r - 1)), min(self.h, int(cy + r + 2))):
            for x in range(max(0, int(cx - r - 1)), min(self.w, int(cx + r + 2))):
                dx, dy = (x - cx) / r, (y - cy) / r
                d = math.sqrt(dx * dx + dy * dy)
                if d > 1.0 + 1.5 / r:
                    continue
                cover = max(0.0, min(1.0, (1.0 - d) * r + 0.5))
                nz = math.sqrt(max(0.0, 1.0 - min(1.0, d * d)))
                lit = max(0.0, dx * lx + dy * ly + nz * lz)
                colour = texture(dx, dy, nz) if texture else base
                c = tuple(v * (shade + (1.0 - shade) * lit) for v in colour)
                if rim and d > 0.9:
                    c = mix(c, rim, (d - 0.9) * 6.0 * lit)
                self.blend(x, y, c, cover)

    def ellipse(self, cx, cy, rx, ry, colour, alpha=1.0):
        for y in range(max(0, int(cy - ry - 1)), min(self.h, int(cy + ry + 2))):
            for x in range(max(0, int(cx - rx - 1)), min(self.w, int(cx + rx + 2))):
                d = math.sqrt(((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2)
                cover = max(0.0, min(1.0, (1.0 - d) * min(rx, ry) + 0.5))
                self.blend(x, y, colour, cover * alpha)

    def polygon(self, points, colour, alpha=1.0):
        """Even-odd fill with 4 sub-rows a pixel and fractional coverage at the ends of each span."""
        if len(points) < 3:
            return
        ys = [p[1] for p in points]
        y0, y1 = max(0, int(min(ys))), min(self.h - 1, int(max(ys)) + 1)
        edges = list(zip(points, points[1:] + points[:1]))
        for y in range(y0, y1 + 1):
            cover = [0.0] * self.w
            touched_lo, touched_hi = self.w, -1
            for sub in range(4):
                sy = y + (sub + 0.5) / 4
                xs = []
                for (ax, ay), (bx, by) in edges:
                    if (ay <= sy < by) or (by <= sy < ay):
                        xs.append(ax + (sy - ay) * (bx - ax) / (by - ay))
                xs.sort()
                for a, b in zip(xs[0::2], xs[1::2]):
                    ia, ib = max(0, int(a)), min(self.w - 1, int(b))
                    for x in range(ia, ib + 1):
                        left, right = max(a, x), min(b, x + 1)
                        if right > left:
                            cover[x] += (right - left) / 4
                    touched_lo, touched_hi = min(touched_lo, ia), max(touched_hi, ib)
            for x in range(max(0, touched_lo), min(self.w, touched_hi + 1)):
                if cover[x] > 0:
                    self.blend(x, y, colour, alpha * min(1.0, cover[x]))

    def rect(self, x0, y0, x1, y1, colour, alpha=1.0):
        self.polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], colour, alpha)

    def ground(self, rng, horizon, roughness, near, far, craters=0, light=(-0.6, -0.5)):
        """Ground from a fractal horizon line down, lighter far away; optional craters."""
        heights = fractal(rng, self.w, roughness)
        top = [horizon - heights[x] for x in range(self.w)]
        for x in range(self.w):
            for y in range(max(0, int(top[x])), self.h):
                t = (y - top[x]) / max(1.0, self.h - top[x])
                c = mix(far, near, min(1.0, t * 1.4))
                grain = 0.92 + 0.08 * ((x * 7919 + y * 104729) % 97) / 97
                self.blend(x, y, tuple(v * grain for v in c), 1.0 if y > top[x] else top[x] + 1 - y)
        for _ in range(craters):
            cx = rng() * self.w
            depth = rng()
            cy = horizon + 20 + depth * (self.h - horizon - 20)
            rx = 8 + depth * depth * 60 * rng() + 6
            ry = rx * (0.18 + 0.25 * depth)
            self.ellipse(cx, cy, rx, ry, tuple(v * 0.55 for v in near), 0.75)
            self.ellipse(cx + rx * 0.12, cy + ry * 0.2, rx * 0.8, ry * 0.65, tuple(min(1.0, v * 1.15) for v in near), 0.6)
        return top

    def rows(self):
        return [bytes(max(0, min(255, int(v * 255 + 0.5))) for p in row for v in p) for row in self.px]


def fractal(rng, n, amplitude):
    """A horizon profile: octaves of smooth noise."""
    out = [0.0] * n
    amp, step = amplitude, n / 3
    while step >= 2:
        knots = [rng() * 2 - 1 for _ in range(int(n / step) + 3)]
        for x in range(n):
            f = x / step
            i = int(f)
            t = f - i
            t = t * t * (3 - 2 * t)
            out[x] += amp * (knots[i] + (knots[i + 1] - knots[i]) * t)
        amp *= 0.5
        step /= 2
    return out


# ---------------------------------------------------------------- colours

SPACE_TOP, SPACE_BOTTOM = (0.012, 0.02, 0.06), (0.04, 0.07, 0.16)
DAWN = [(0.0, (0.07, 0.13, 0.32)), (0.45, (0.36, 0.42, 0.66)), (0.75, (0.95, 0.62, 0.42)), (1.0, (0.99, 0.82, 0.56))]
DAY = [(0.0, (0.16, 0.36, 0.72)), (0.7, (0.52, 0.72, 0.93)), (1.0, (0.82, 0.9, 0.98))]
DUSK = [(0.0, (0.04, 0.05, 0.16)), (0.5, (0.22, 0.16, 0.38)), (0.85, (0.78, 0.38, 0.3)), (1.0, (0.96, 0.6, 0.35))]
MARS_SKY = [(0.0, (0.42, 0.3, 0.24)), (0.6, (0.78, 0.58, 0.42)), (1.0, (0.9, 0.74, 0.56))]
WHITE = (0.95, 0.95, 0.93)
METAL = (0.78, 0.8, 0.84)
DARK = (0.1, 0.1, 0.12)


def earth_texture(seed):
    rng = Rng(seed)
    blobs = [(rng.between(-1, 1), rng.between(-1, 1), rng.between(0.15, 0.45)) for _ in range(9)]
    clouds = [(rng.between(-1, 1), rng.between(-1, 1), rng.between(0.05, 0.2)) for _ in range(16)]

    def texture(dx, dy, nz):
        land = any((dx - bx) ** 2 + (dy - by) ** 2 < r * r for bx, by, r in blobs)
        c = (0.25, 0.45, 0.22) if land else (0.1, 0.3, 0.66)
        if any((dx - bx) ** 2 * 0.4 + (dy - by) ** 2 * 3 < r * r for bx, by, r in clouds):
            c = (0.92, 0.94, 0.96)
        return c
    return texture


def moon_texture(seed):
    rng = Rng(seed)
    maria = [(rng.between(-0.8, 0.8), rng.between(-0.8, 0.8), rng.between(0.12, 0.35)) for _ in range(7)]

    def texture(dx, dy, nz):
        dark = sum(1 for bx, by, r in maria if (dx - bx) ** 2 + (dy - by) ** 2 < r * r)
        v = 0.78 - 0.12 * min(2, dark)
        return (v, v * 0.98, v * 0.95)
    return texture


# ---------------------------------------------------------------- vehicles

def rocket(c, x, base, height, kind, plume=0.0):
    """A launch vehicle standing on `base` (its bottom), centred at x."""
    w = height * (0.085 if kind != "redstone" else 0.07)
    if plume > 0:
        c.glow(x, base + height * 0.05, height * 0.55 * plume, (1.0, 0.7, 0.35), 0.9)
        c.polygon([(x - w * 0.5, base), (x + w * 0.5, base), (x + w * 1.3, base + height * 0.5 * plume),
                   (x, base + height * 0.7 * plume), (x - w * 1.3, base + height * 0.5 * plume)], (1.0, 0.93, 0.7), 0.95)
        c.polygon([(x - w * 0.25, base), (x + w * 0.25, base), (x, base + height * 0.35 * plume)], (1.0, 1.0, 0.95))
        for k in range(7):  # smoke billowing at the pad
            side = -1 if k % 2 else 1
            c.ellipse(x + side * (w * 1.5 + k * w * 0.9), base + height * 0.08 + k * 2, w * (1.2 + k * 0.35),
                      w * (0.8 + k * 0.2), (0.86, 0.84, 0.82), 0.85)
    body_top = base - height
    shade = lambda col, k: tuple(v * k for v in col)
    # Stages, bottom up: the body with black bands like the painted vehicles of the era.
    c.rect(x - w / 2, body_top + height * 0.22, x + w / 2, base, WHITE)
    c.rect(x + w * 0.12, body_top + height * 0.22, x + w / 2, base, shade(WHITE, 0.72))
    for band in (0.35, 0.62, 0.9):
        y = body_top + height * band
        c.rect(x - w / 2, y, x + w / 2, y + height * 0.035, DARK)
    if kind == "saturn":
        for fx in (-1, 1):  # fins
            c.polygon([(x + fx * w / 2, base - height * 0.1), (x + fx * w * 0.95, base), (x + fx * w / 2, base)], DARK)
    # The capsule and its escape tower.
    cap_bottom = body_top + height * 0.22
    c.polygon([(x - w / 2, cap_bottom), (x + w / 2, cap_bottom), (x + w * 0.18, cap_bottom - height * 0.09),
               (x - w * 0.18, cap_bottom - height * 0.09)], METAL)
    c.polygon([(x + w * 0.1, cap_bottom), (x + w / 2, cap_bottom), (x + w * 0.18, cap_bottom - height * 0.09)],
              shade(METAL, 0.7))
    tower = cap_bottom - height * 0.09
    c.rect(x - 1.2, tower - height * 0.1, x + 1.2, tower, (0.75, 0.2, 0.15))


def launch_tower(c, x, base, height):
    t = (0.55, 0.22, 0.15)
    c.rect(x - 14, base - height, x - 10, base, t)
    c.rect(x + 10, base - height, x + 14, base, t)
    for k in range(int(height // 16)):
        y = base - k * 16
        c.polygon([(x - 12, y), (x - 10, y), (x + 12, y - 16), (x + 10, y - 16)], t)
        c.rect(x - 14, y - 2, x + 14, y, t)
    c.rect(x + 14, base - height * 0.78, x + 34, base - height * 0.75, t)  # the swing arm


def capsule(c, cx, cy, size, angle, kind="gemini"):
    """A capsule seen from the side, nose pointing along `angle` (radians)."""
    ca, sa = math.cos(angle), math.sin(angle)
    def p(u, v):
        return (cx + u * ca * size - v * sa * size, cy + u * sa * size + v * ca * size)
    if kind == "apollo":
        cone = [p(0.0, -0.5), p(0.0, 0.5), p(0.55, 0.12), p(0.55, -0.12)]
        c.polygon(cone, (0.85, 0.86, 0.88))
        c.polygon([p(0.0, 0.0), p(0.0, 0.5), p(0.55, 0.12), p(0.55, 0.0)], (0.6, 0.62, 0.66))
        module = [p(-0.9, -0.5), p(0.0, -0.5), p(0.0, 0.5), p(-0.9, 0.5)]
        c.polygon(module, (0.72, 0.74, 0.78))
        c.polygon([p(-0.9, 0.1), p(0.0, 0.1), p(0.0, 0.5), p(-0.9, 0.5)], (0.5, 0.52, 0.56))
        c.polygon([p(-0.9, -0.25), p(-1.2, -0.35), p(-1.2, 0.35), p(-0.9, 0.25)], (0.35, 0.33, 0.3))
        for k in range(3):
            u = -0.75 + k * 0.25
            c.polygon([p(u, -0.5), p(u + 0.05, -0.5), p(u + 0.05, 0.5), p(u, 0.5)], (0.9, 0.9, 0.92), 0.5)
    else:
        body = [p(-0.6, -0.42), p(0.2, -0.22), p(0.55, -0.14), p(0.55, 0.14), p(0.2, 0.22), p(-0.6, 0.42)]
        c.polygon(body, (0.18, 0.19, 0.22))
        c.polygon([p(-0.6, 0.05), p(0.55, 0.02), p(0.55, 0.14), p(0.2, 0.22), p(-0.6, 0.42)], (0.1, 0.1, 0.12))
        c.polygon([p(-0.95, -0.5), p(-0.6, -0.42), p(-0.6, 0.42), p(-0.95, 0.5)], (0.85, 0.86, 0.88))
        c.polygon([p(0.05, -0.2), p(0.18, -0.18), p(0.18, -0.08), p(0.05, -0.1)], (0.5, 0.7, 0.9))


def astronaut(c, x, y, size, lean=0.0):
    """A suited figure, its visor catching the light."""
    suit = (0.93, 0.93, 0.9)
    shadow = (0.66, 0.66, 0.64)
    c.ellipse(x + lean * size, y - size * 0.82, size * 0.17, size * 0.17, suit)
    c.ellipse(x + lean * size + size * 0.03, y - size * 0.82, size * 0.11, size * 0.09, (0.85, 0.62, 0.25))
    c.ellipse(x + lean * size + size * 0.05, y - size * 0.85, size * 0.04, size * 0.025, (1.0, 0.95, 0.8))
    c.polygon([(x - size * 0.18, y - size * 0.66), (x + size * 0.18, y - size * 0.66), (x + size * 0.2, y - size * 0.3),
               (x - size * 0.2, y - size * 0.3)], suit)
    c.rect(x - size * 0.3, y - size * 0.66, x - size * 0.18, y - size * 0.4, shadow)  # backpack
    c.polygon([(x - size * 0.18, y - size * 0.32), (x - size * 0.02, y - size * 0.32), (x - size * 0.06, y),
               (x - size * 0.2, y)], suit)
    c.polygon([(x + size * 0.02, y - size * 0.32), (x + size * 0.18, y - size * 0.32), (x + size * 0.22, y),
               (x + size * 0.06, y)], shadow)
    c.polygon([(x + size * 0.18, y - size * 0.62), (x + size * 0.26, y - size * 0.6), (x + size * 0.3, y - size * 0.38),
               (x + size * 0.22, y - size * 0.38)], shadow)


def lunar_lander(c, x, base, size):
    gold = (0.86, 0.66, 0.24)
    c.polygon([(x - size * 0.5, base - size * 0.3), (x + size * 0.5, base - size * 0.3), (x + size * 0.42, base - size * 0.62),
               (x - size * 0.42, base - size * 0.62)], gold)
    c.polygon([(x + size * 0.1, base - size * 0.3), (x + size * 0.5, base - size * 0.3), (x + size * 0.42, base - size * 0.62),
               (x + size * 0.1, base - size * 0.62)], (0.62, 0.45, 0.14))
    c.polygon([(x - size * 0.34, base - size * 0.62), (x + size * 0.3, base - size * 0.62), (x + size * 0.22, base - size * 0.98),
               (x - size * 0.3, base - size * 0.95)], (0.74, 0.74, 0.72))
    c.polygon([(x - size * 0.2, base - size * 0.8), (x - size * 0.05, base - size * 0.8), (x - size * 0.08, base - size * 0.7),
               (x - size * 0.2, base - size * 0.7)], (0.12, 0.14, 0.2))
    for fx in (-1, 1):
        c.polygon([(x + fx * size * 0.4, base - size * 0.34), (x + fx * size * 0.44, base - size * 0.34),
                   (x + fx * size * 0.74, base - size * 0.02), (x + fx * size * 0.7, base)], (0.55, 0.55, 0.55))
        c.ellipse(x + fx * size * 0.72, base - size * 0.01, size * 0.1, size * 0.03, (0.7, 0.7, 0.7))
    c.rect(x - size * 0.02, base - size * 1.05, x + size * 0.02, base - size * 0.96, (0.6, 0.6, 0.6))


def rover(c, x, base, size, colour=(0.85, 0.85, 0.82)):
    c.rect(x - size * 0.6, base - size * 0.45, x + size * 0.6, base - size * 0.3, colour)
    c.rect(x - size * 0.45, base - size * 0.62, x + size * 0.2, base - size * 0.45, tuple(v * 0.8 for v in colour))
    c.rect(x + size * 0.3, base - size * 0.95, x + size * 0.34, base - size * 0.45, (0.4, 0.4, 0.42))
    c.ellipse(x + size * 0.32, base - size * 0.98, size * 0.09, size * 0.06, (0.3, 0.3, 0.32))
    for wx in (-0.5, -0.15, 0.2, 0.5):
        c.ellipse(x + wx * size, base - size * 0.14, size * 0.14, size * 0.14, (0.18, 0.16, 0.15))
        c.ellipse(x + wx * size, base - size * 0.14, size * 0.05, size * 0.05, (0.5, 0.5, 0.5))


def parachutes(c, x, y, size, count=3, colour=((0.95, 0.4, 0.25), (0.96, 0.94, 0.9))):
    for k in range(count):
        px = x + (k - (count - 1) / 2) * size * 0.9
        py = y - size * 0.9 - abs(k - (count - 1) / 2) * size * 0.15
        for band in range(6):
            r = size * (0.5 - band * 0.07)
            c.ellipse(px, py, r, r * 0.55, colour[band % 2])
        c.rect(px - size * 0.5, py, px + size * 0.5, py + size * 0.3, (0, 0, 0), 0.0)
        for sx in (-0.45, 0.0, 0.45):
            c.polygon([(px + sx * size, py + 1), (px + sx * size + 1.2, py + 1), (x + 0.6, y), (x - 0.6, y)], (0.9, 0.9, 0.88), 0.7)


def patch(c, cx, cy, r, rng):
    """A mission patch: a rimmed disc with a scene inside it and no words."""
    c.ellipse(cx, cy, r * 1.08, r * 1.08, (0.85, 0.7, 0.3))
    c.ellipse(cx, cy, r, r, (0.05, 0.09, 0.22))
    sub = Canvas(int(2 * r), int(2 * r))
    sub.sky([(0, (0.03, 0.06, 0.2)), (1, (0.1, 0.2, 0.45))])
    sub.stars(rng, int(r * 1.5))
    sub.sphere(r * 1.35, r * 0.6, r * 0.35, (0.3, 0.5, 0.8), texture=earth_texture(int(rng() * 1e6)))
    sub.ground(rng, r * 1.45, r * 0.05, (0.62, 0.62, 0.6), (0.48, 0.48, 0.47), craters=4)
    # An eagle-like bird or a streak of the mission's path, chosen by the seed.
    if rng() < 0.5:
        sub.polygon([(r * 0.4, r * 1.0), (r * 0.9, r * 0.8), (r * 1.3, r * 0.95), (r * 0.95, r * 1.05)], (0.9, 0.85, 0.7))
        sub.polygon([(r * 0.7, r * 0.85), (r * 0.5, r * 0.55), (r * 0.95, r * 0.82)], (0.8, 0.75, 0.6))
    else:
        for k in range(30):
            t = k / 29
            sub.ellipse(r * (0.3 + 1.2 * t), r * (1.3 - 0.9 * math.sin(t * math.pi) * 0.8), 2.5, 2.5, (1, 0.85, 0.4), 0.9)
    for y in range(sub.h):
        for x in range(sub.w):
            if (x - r) ** 2 + (y - r) ** 2 < (r - 2) ** 2:
                c.blend(int(cx - r + x), int(cy - r + y), sub.px[y][x], 1.0)
    for k in range(12):  # stitched rim
        a = k / 12 * 2 * math.pi
        c.ellipse(cx + math.cos(a) * r * 1.04, cy + math.sin(a) * r * 1.04, 3, 3, (0.98, 0.9, 0.6))


# ---------------------------------------------------------------- scenes

def scene_launch(rng, variant):
    c = Canvas(WIDTH, HEIGHT)
    c.sky(DAWN if variant % 3 == 0 else DAY if variant % 3 == 1 else DUSK)
    if variant % 3 != 1:
        c.stars(rng, 90, 0.0, 0.35, 0.6)
    c.glow(WIDTH * 0.8, HEIGHT * 0.85, 260, (1.0, 0.85, 0.6), 0.45)
    for k in range(5):  # far clouds
        c.ellipse(rng() * WIDTH, HEIGHT * rng.between(0.45, 0.7), rng.between(60, 140), rng.between(8, 16), (1, 0.95, 0.9), 0.25)
    c.ground(rng, HEIGHT * 0.86, 4, (0.12, 0.15, 0.12), (0.25, 0.3, 0.26))
    base = HEIGHT * 0.86
    x = WIDTH * (0.38 + 0.2 * rng())
    kind = "saturn" if variant >= 2 else "redstone"
    height = HEIGHT * (0.62 if kind == "saturn" else 0.45)
    lift = (variant % 2) * HEIGHT * 0.06
    if variant % 2 == 0:
        launch_tower(c, x - height * 0.14, base, height * 1.05)
    rocket(c, x, base - lift, height, kind, plume=0.9 if variant % 2 else 0.35)
    return c


def scene_orbit(rng, variant, subject):
    c = Canvas(WIDTH, HEIGHT)
    c.sky([(0, SPACE_TOP), (1, SPACE_BOTTOM)])
    c.stars(rng, 260)
    r = WIDTH * 0.9
    c.glow(WIDTH * 0.5, HEIGHT + r * 0.62, r * 1.02, (0.35, 0.6, 1.0), 0.5)  # the atmosphere's glow
    c.sphere(WIDTH * (0.3 + 0.4 * rng()), HEIGHT + r * 0.62, r, (0.2, 0.4, 0.8), light=(0.5, -0.7),
             texture=earth_texture(int(rng() * 1e6)), rim=(0.55, 0.75, 1.0))
    cx, cy = WIDTH * rng.between(0.35, 0.65), HEIGHT * rng.between(0.3, 0.42)
    if subject == "sputnik":
        c.sphere(cx, cy, 26, METAL, light=(-0.5, -0.6), shade=0.2)
        for a in (0.3, 0.55, 2.6, 2.85):
            c.polygon([(cx, cy), (cx + 1.5, cy), (cx + math.cos(a) * 130, cy + math.sin(a) * 130 + 1.5),
                       (cx + math.cos(a) * 130, cy + math.sin(a) * 130)], (0.8, 0.8, 0.8))
    elif subject == "vostok":
        c.sphere(cx, cy, 34, (0.7, 0.7, 0.65), light=(-0.5, -0.6))
        c.polygon([(cx + 20, cy - 18), (cx + 110, cy - 30), (cx + 110, cy + 30), (cx + 20, cy + 18)], (0.55, 0.56, 0.6))
    elif subject == "apollo":
        capsule(c, cx, cy, 150, rng.between(-0.4, 0.3), "apollo")
    else:
        capsule(c, cx, cy, 130, rng.between(-0.5, 0.2), "gemini")
        if subject == "eva":
            astronaut(c, cx + 120, cy + 30, 70, 0.1)
            c.polygon([(cx + 20, cy), (cx + 22, cy), (cx + 105, cy + 10), (cx + 103, cy + 11)], (0.9, 0.85, 0.5))
    return c


def scene_moon(rng, variant, subject):
    c = Canvas(WIDTH, HEIGHT)
    c.sky([(0, (0.0, 0.0, 0.0)), (1, (0.02, 0.02, 0.04))])
    c.stars(rng, 120, 0.0, 0.55, 0.5)
    c.sphere(WIDTH * rng.between(0.6, 0.85), HEIGHT * rng.between(0.14, 0.26), 34, (0.2, 0.4, 0.8), light=(-0.8, 0.1),
             texture=earth_texture(int(rng() * 1e6)), shade=0.02)
    horizon = HEIGHT * rng.between(0.56, 0.66)
    c.ground(rng, horizon, 10, (0.62, 0.61, 0.58), (0.42, 0.42, 0.41), craters=14)
    x = WIDTH * rng.between(0.3, 0.55)
    base = horizon + (HEIGHT - horizon) * 0.55
    c.ellipse(x + 70, base, 90, 10, (0.0, 0.0, 0.0), 0.35)  # long shadows from a low Sun
    if subject in ("landing", "lander"):
        lunar_lander(c, x, base, 140)
    if subject in ("moonwalk", "landing"):
        astronaut(c, x + 150, base + 20, 80, 0.05)
        c.rect(x - 110, base - 120, x - 107, base + 8, (0.75, 0.75, 0.75))
        c.rect(x - 107, base - 120, x - 52, base - 86, (0.85, 0.2, 0.2))  # a flag: stripes, no words
        for k in range(3):
            c.rect(x - 107, base - 114 + k * 10, x - 52, base - 110 + k * 10, (0.95, 0.95, 0.95))
        c.rect(x - 107, base - 120, x - 84, base - 101, (0.15, 0.2, 0.5))
    if subject == "rover":
        rover(c, x, base, 150)
        astronaut(c, x + 170, base + 12, 70)
    for k in range(40):  # footprints and pebbles
        c.ellipse(rng() * WIDTH, horizon + (HEIGHT - horizon) * rng(), rng.between(1, 3), 1, (0.3, 0.3, 0.3), 0.6)
    return c


def scene_earthrise(rng):
    c = Canvas(WIDTH, HEIGHT)
    c.sky([(0, (0.0, 0.0, 0.0)), (1, (0.01, 0.01, 0.03))])
    c.stars(rng, 60, 0.0, 0.5, 0.3)
    c.sphere(WIDTH * 0.5, HEIGHT * 0.36, 70, (0.2, 0.4, 0.8), light=(0.9, 0.1), texture=earth_texture(int(rng() * 1e6)),
             shade=0.0)
    r = WIDTH * 1.6
    c.sphere(WIDTH * 0.45, HEIGHT * 0.72 + r, r, (0.6, 0.6, 0.58), light=(0.2, -0.95), texture=moon_texture(int(rng() * 1e6)))
    return c


def scene_splashdown(rng):
    c = Canvas(WIDTH, HEIGHT)
    c.sky(DAY)
    for k in range(6):
        c.ellipse(rng() * WIDTH, HEIGHT * rng.between(0.1, 0.45), rng.between(50, 120), rng.between(12, 26), (1, 1, 1), 0.6)
    horizon = HEIGHT * 0.62
    for y in range(int(horizon), HEIGHT):
        t = (y - horizon) / (HEIGHT - horizon)
        for x in range(WIDTH):
            wave = 0.5 + 0.5 * math.sin(x * 0.09 + y * 0.7 + math.sin(y * 0.15) * 3)
            c.px[y][x] = mix((0.12, 0.35, 0.55), (0.03, 0.15, 0.3), t) if wave < 0.8 else (0.55, 0.7, 0.8)
    x, y = WIDTH * 0.55, HEIGHT * 0.58
    parachutes(c, x, y - 30, 110)
    capsule(c, x, y - 10, 60, -math.pi / 2, "apollo")
    c.ellipse(x, horizon + 18, 70, 8, (1, 1, 1), 0.7)
    return c


def scene_mars(rng, variant, subject):
    c = Canvas(WIDTH, HEIGHT)
    c.sky(MARS_SKY)
    c.glow(WIDTH * 0.2, HEIGHT * 0.25, 120, (1.0, 0.95, 0.85), 0.35)
    horizon = HEIGHT * rng.between(0.52, 0.62)
    c.ground(rng, horizon - 40, 30, (0.62, 0.36, 0.2), (0.75, 0.5, 0.34))  # far mesas
    c.ground(rng, horizon, 8, (0.58, 0.3, 0.16), (0.72, 0.44, 0.28), craters=5)
    for k in range(30):  # rocks with a lit side
        rx, ry = rng() * WIDTH, horizon + (HEIGHT - horizon) * rng() ** 0.7
        s = 3 + 14 * ((ry - horizon) / (HEIGHT - horizon)) * rng()
        c.ellipse(rx, ry, s * 1.3, s * 0.7, (0.35, 0.18, 0.1))
        c.ellipse(rx - s * 0.3, ry - s * 0.2, s * 0.7, s * 0.35, (0.72, 0.45, 0.3))
    x, base = WIDTH * rng.between(0.38, 0.6), horizon + (HEIGHT - horizon) * 0.6
    if subject == "helicopter":
        c.ellipse(x, base, 40, 8, (0.2, 0.1, 0.05), 0.4)
        y = base - 120
        c.rect(x - 16, y, x + 16, y + 26, (0.6, 0.6, 0.62))
        c.rect(x - 2, y - 40, x + 2, y, (0.3, 0.3, 0.3))
        for k in (0, 1):
            c.polygon([(x - 90, y - 40 + k * 12), (x + 90, y - 44 + k * 12), (x + 90, y - 41 + k * 12), (x - 90, y - 37 + k * 12)], (0.2, 0.2, 0.22))
        for fx in (-1, 1):
            c.polygon([(x + fx * 12, y + 26), (x + fx * 14, y + 26), (x + fx * 36, y + 70), (x + fx * 34, y + 70)], (0.4, 0.4, 0.4))
    elif subject == "landing":
        parachutes(c, x, HEIGHT * 0.3, 90, 1, ((0.95, 0.95, 0.92), (0.9, 0.35, 0.2)))
        c.sphere(x, HEIGHT * 0.3 + 16, 20, (0.85, 0.85, 0.85), shade=0.3)
    elif subject == "portal":
        for k in range(10):
            c.ellipse(x, base - 120, 110 - k * 3, 150 - k * 3, (0.4 + k * 0.05, 0.8, 1.0), 0.25)
        c.ellipse(x, base - 120, 80, 118, (0.55, 0.85, 1.0), 0.5)
    else:
        rover(c, x, base, 170 if subject != "small" else 90, (0.86, 0.84, 0.8))
    c.glow(WIDTH * 0.5, HEIGHT * 0.5, WIDTH, (0.9, 0.6, 0.4), 0.12)  # dust in the air
    return c


def scene_helmet(rng):
    c = Canvas(WIDTH, HEIGHT)
    c.sky([(0, SPACE_TOP), (1, SPACE_BOTTOM)])
    c.stars(rng, 200)
    cx, cy = WIDTH * 0.5, HEIGHT * 0.55
    c.sphere(cx, cy, 150, (0.92, 0.92, 0.9), light=(-0.5, -0.6))
    c.ellipse(cx, cy + 8, 108, 86, (0.06, 0.07, 0.12))
    c.ellipse(cx - 36, cy - 20, 38, 20, (0.9, 0.75, 0.4), 0.55)  # the Sun in the visor
    c.sphere(cx + 40, cy + 30, 26, (0.2, 0.4, 0.8), texture=earth_texture(int(rng() * 1e6)), shade=0.05)
    return c


def scene_table(rng, variant):
    """The phone over a table finding its surface: the AR tutorials' pictures."""
    c = Canvas(WIDTH, HEIGHT)
    c.sky([(0, (0.16, 0.18, 0.22)), (0.55, (0.3, 0.32, 0.35)), (0.56, (0.38, 0.3, 0.24)), (1, (0.3, 0.23, 0.18))])
    c.polygon([(80, 300), (560, 300), (500, 220), (140, 220)], (0.6, 0.46, 0.34))
    c.polygon([(140, 220), (500, 220), (520, 246), (120, 246)], (0.66, 0.52, 0.4), 0.6)
    if variant >= 1:
        c.polygon([(160, 290), (480, 290), (440, 228), (200, 228)], (0.5, 0.8, 1.0), 0.35)
    if variant >= 2:
        c.ellipse(320, 258, 60, 16, (0.3, 0.95, 0.45), 0.45)
        c.ellipse(320, 258, 44, 11, (0.3, 0.95, 0.45), 0.0)
    for k in range(30 if variant == 0 else 12):
        c.ellipse(160 + rng() * 320, 226 + rng() * 60, 2, 2, (1.0, 0.9, 0.2), 0.9)
    c.rect(250, 60, 390, 330, (0.08, 0.08, 0.1))
    c.rect(258, 72, 382, 316, (0.2, 0.3, 0.45), 0.5)
    return c


def scene_for(key, page_name, rng, variant):
    """Chooses the illustration by what the picture shows."""
    k = (key + " " + page_name).lower()
    if "face" in k:
        return scene_helmet(rng)
    if "tut_onboarding" in k or "tut_ar" in k:
        return scene_table(rng, variant)
    if "earthrise" in k or "apollo 8" in k or "g24" in k:
        return scene_earthrise(rng)
    if "splashdown" in k:
        return scene_splashdown(rng)
    if "ingenuity" in k:
        return scene_mars(rng, variant, "helicopter")
    if "portal" in k:
        return scene_mars(rng, variant, "portal")
    if "perseverance_landing" in k or "mars landing" in k:
        return scene_mars(rng, variant, "landing")
    if "pathfinder" in k:
        return scene_mars(rng, variant, "small")
    if any(w in k for w in ("mars", "curiosity", "perseverance", "spirit", "rover", "g23")):
        return scene_mars(rng, variant, "rover")
    if "apollo 15" in k or "g22" in k:
        return scene_moon(rng, variant, "rover")
    if "moonwalk" in k or "apollo 12" in k or "apollo 14" in k or "apollo 16" in k or "apollo 17" in k:
        return scene_moon(rng, variant, "moonwalk")
    if "landing" in k or "lander" in k or "g20" in k:
        return scene_moon(rng, variant, ("landing", "landing", "moonwalk", "lander")[variant % 4])
    if "sputnik" in k:
        return scene_orbit(rng, variant, "sputnik")
    if "vostok" in k:
        return scene_orbit(rng, variant, "vostok")
    if "gemini" in k or "eva" in k:
        return scene_orbit(rng, variant, "eva")
    if "apollo 1 " in k + " " or "apollo 13" in k:
        c = Canvas(WIDTH, HEIGHT)
        c.sky([(0, SPACE_TOP), (1, SPACE_BOTTOM)])
        c.stars(rng, 220)
        patch(c, WIDTH * 0.5, HEIGHT * 0.5, HEIGHT * 0.36, rng)
        return c
    if any(w in k for w in ("command module", "apollo 9", "apollo 10", "orbit", "suit")):
        return scene_orbit(rng, variant, "apollo")
    return scene_launch(rng, variant)


# ---------------------------------------------------------------- renders of the app's scenes

def crop_shot(path, centre):
    """A full-width crop of a window render at the pictures' aspect, centred `centre` of the way down."""
    w, h, rows = read_png(path)
    ch = int(w * HEIGHT / WIDTH)
    top = max(0, min(h - ch, int(h * centre - ch / 2)))
    c = Canvas(WIDTH, HEIGHT)
    for y in range(HEIGHT):
        sy = top + y * ch / HEIGHT
        row = rows[min(h - 1, int(sy))]
        out = []
        for x in range(WIDTH):
            sx = min(w - 1, int(x * w / WIDTH))
            out.append((row[3 * sx] / 255, row[3 * sx + 1] / 255, row[3 * sx + 2] / 255))
        c.px[y] = out
    return c


# Page id -> the scene shot (scripts/make_scene_shots.sh) its picture is cut from, and where.
SCENE_SHOTS = {137: ("lander", 0.45), 138: ("orbit", 0.55)}


# Pages whose tips have videos of their own ("<video>_TIP").
TIP_VIDEO_PAGES = {137, 138}


def wanted_images(data):
    """Relative path -> (what the picture shows, variant, page id of a page header or None)."""
    out = {}
    galleries = {g["id"]: g for g in data.get("galleries", [])}
    placed = set()
    for page in data.get("pages", []):
        pid = page["id"]
        name = page.get("name", str(pid))
        if page.get("backgroundImage"):
            out[f"{pid}/{page['backgroundImage']}"] = (name, pid % 4, pid)
        if page.get("video"):
            out[f"{pid}/{page['video']}"] = (name + " " + page["video"], 1, None)
        for key in ("galleryID", "secondGalleryID"):
            gallery = galleries.get(page.get(key, -1))
            if not gallery:
                continue
            placed.add(gallery["id"])
            for n, img in enumerate(gallery.get("images", []), 1):
                out[f"{pid}/{img['name']}"] = (gallery.get("name", "") + " " + img["name"], n, None)
    for gid, gallery in galleries.items():
        if gid not in placed:
            for n, img in enumerate(gallery.get("images", []), 1):
                out[img["name"]] = (gallery.get("name", "") + " " + img["name"], n, None)
    for tutorial in data.get("tutorials", []):
        for n, img in enumerate(tutorial.get("images", []), 0):
            if img:
                out[img] = (img, n, None)
        # The games' tips play their own cut of a tutorial video; its picture marks that it exists.
        if tutorial["id"] in TIP_VIDEO_PAGES:
            for n, video in enumerate(tutorial.get("videos", []), 0):
                if video:
                    out[f"{tutorial['id']}/{video}_TIP"] = (video, n, None)
    return out


def starfield(width=540, height=960, seed=20690720):
    c = Canvas(width, height)
    c.sky([(0, (0.02, 0.035, 0.1)), (1, (0.055, 0.1, 0.23))])
    rng = Rng(seed)
    # The Milky Way: a soft band of light across the sky, thick with faint stars, under a nebula's glow.
    for k in range(90):
        t = k / 89
        x, y = width * (1.1 - 1.2 * t), height * (0.05 + 0.9 * t) + 60 * math.sin(t * 7)
        c.glow(x, y, 70 + 50 * rng(), (0.55, 0.6, 0.9), 0.05 + 0.05 * rng())
    for _ in range(900):
        t = rng()
        x = width * (1.1 - 1.2 * t) + rng.between(-90, 90)
        y = height * (0.05 + 0.9 * t) + 60 * math.sin(t * 7) + rng.between(-90, 90)
        c.blend(int(x), int(y), (0.85, 0.88, 1.0), 0.2 + 0.4 * rng())
    c.glow(width * 0.8, height * 0.2, 420, (0.3, 0.35, 0.8), 0.12)
    c.glow(width * 0.15, height * 0.7, 260, (0.6, 0.25, 0.55), 0.14)
    c.stars(rng, 520)
    return png(width, height, c.rows())


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", default=os.path.join(here, "..", "content"))
    parser.add_argument("--shots", default=os.path.join(here, "..", "build", "scene_shots"))
    parser.add_argument("--only", help="paint only the pictures whose path contains this")
    parser.add_argument("--starfield-only", action="store_true", help="paint only the menus' starfield")
    args = parser.parse_args()
    with open(os.path.join(args.content, "Content", "content.json"), encoding="utf-8") as f:
        data = json.load(f)
    root = os.path.join(args.content, "Content", "Galleries")
    total = 0
    for rel, (title, variant, pid) in sorted(wanted_images(data).items()):
        if args.starfield_only or (args.only and args.only not in rel):
            continue
        path = os.path.join(root, rel + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        shot = os.path.join(args.shots, f"{SCENE_SHOTS[pid][0]}.png") if pid in SCENE_SHOTS else None
        if shot and os.path.isfile(shot):
            canvas = crop_shot(shot, SCENE_SHOTS[pid][1])
        else:
            canvas = scene_for(rel, title, Rng(zlib.crc32(rel.encode())), variant)
        blob = png(WIDTH, HEIGHT, canvas.rows())
        with open(path, "wb") as f:
            f.write(blob)
        total += len(blob)
        print(f"{os.path.relpath(path, args.content)} ({len(blob)} bytes)", flush=True)
    if not args.only:
        backdrop = os.path.join(args.content, "UI", "Starfield.png")
        os.makedirs(os.path.dirname(backdrop), exist_ok=True)
        blob = starfield()
        with open(backdrop, "wb") as f:
            f.write(blob)
        total += len(blob)
        print(f"{os.path.relpath(backdrop, args.content)} ({len(blob)} bytes)")
    print(f"{total} bytes in all")


if __name__ == "__main__":
    main()

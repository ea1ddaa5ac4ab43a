#!/usr/bin/env python3
"""Writes the Mars overview's planet maps into content/Textures/MarsOverview/: equirectangular
pictures (longitude -180..180 left to right, latitude 90..-90 top to bottom) of Mars and of the
Earth, Mars with one region picked out for each highlight hotspot (the poles, Ares Vallis, Olympus
Mons, Valles Marineris, the ancient northern ocean), and the cut face of the cross-section. Every
named feature lies at its true latitude and longitude. Seeded noise, standard library only; run
again after changing a map."""
import math
import os
import random
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "Textures", "MarsOverview")
W, H = 1024, 512


def write_png(path, width, height, pixel_rows, alpha=False):
    raw = bytearray()
    channels = 4 if alpha else 3
    for row in pixel_rows:
        raw.append(1)  # "sub" filter: smooth maps compress far better
        prev = [0] * channels
        for px in row:
            vals = [max(0, min(255, int(round(c * 255)))) for c in px[:channels]]
            raw += bytes((v - p) & 0xFF for v, p in zip(vals, prev))
            prev = vals

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


class Noise:
    """Value noise on a wrapping lattice, a few octaves, smooth between lattice points."""

    def __init__(self, seed, cells=16, octaves=4):
        rnd = random.Random(seed)
        self.layers = []
        for o in range(octaves):
            n = cells * (2 ** o)
            self.layers.append((n, [[rnd.random() for _ in range(n)] for _ in range(n // 2 + 1)]))

    def __call__(self, u, v):
        total, amp, norm = 0.0, 1.0, 0.0
        for n, grid in self.layers:
            x, y = u * n, v * (n // 2)
            x0, y0 = int(math.floor(x)), int(math.floor(y))
            fx, fy = x - x0, y - y0
            fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
            rows = len(grid)
            a = grid[min(y0, rows - 1)][x0 % n]
            b = grid[min(y0, rows - 1)][(x0 + 1) % n]
            c = grid[min(y0 + 1, rows - 1)][x0 % n]
            d = grid[min(y0 + 1, rows - 1)][(x0 + 1) % n]
            total += amp * ((a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy)
            norm += amp
            amp *= 0.5
        return total / norm


def lat_lon(x, y, width=W, height=H):
    return 90.0 - (y + 0.5) * 180.0 / height, (x + 0.5) * 360.0 / width - 180.0


def arc_deg(lat1, lon1, lat2, lon2):
    """Great-circle distance in degrees."""
    p1, p2 = math.radians(lat1), math.radians(lat2)
    dl = math.radians(lon2 - lon1)
    c = math.sin(p1) * math.sin(p2) + math.cos(p1) * math.cos(p2) * math.cos(dl)
    return math.degrees(math.acos(max(-1.0, min(1.0, c))))


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def smooth(e0, e1, v):
    t = max(0.0, min(1.0, (v - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


def seg_dist(lat, lon, a, b):
    """Degrees from a point to the segment a-b, in a flat local frame (short segments)."""
    k = math.cos(math.radians((a[0] + b[0]) / 2))
    ax, ay, bx, by, px, py = a[1] * k, a[0], b[1] * k, b[0], lon * k, lat
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / max(dx * dx + dy * dy, 1e-9)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def path_dist(lat, lon, points):
    return min(seg_dist(lat, lon, points[i], points[i + 1]) for i in range(len(points) - 1))


# Mars features (latitude, longitude east, degrees).
OLYMPUS = (18.65, -133.8)
THARSIS = [(-8.26, -120.1), (1.48, -112.96), (11.92, -104.08)]  # Arsia, Pavonis, Ascraeus Mons
ELYSIUM = (25.0, 147.2)
HELLAS = (-42.4, 70.5)
ARGYRE = (-49.7, -43.0)
VALLES = [(-6.5, -94.0), (-8.0, -80.0), (-10.5, -70.0), (-13.9, -59.2), (-12.5, -50.0), (-9.0, -42.0)]
ARES = [(-2.5, -17.5), (2.0, -20.0), (6.0, -23.0), (10.3, -25.4), (14.0, -29.0)]
DARK = [  # low-albedo regions: centre, radius, strength
    ((8.4, 69.5), 14, 0.9),    # Syrtis Major
    ((46.7, -22.0), 16, 0.6),  # Acidalia Planitia
    ((-25.0, -40.0), 20, 0.6),  # Mare Erythraeum
    ((-2.0, 0.0), 10, 0.7),    # Sinus Meridiani
    ((-20.0, 145.0), 20, 0.6),  # Mare Cimmerium
    ((-23.0, 110.0), 16, 0.5),  # Mare Tyrrhenum
    ((-28.0, 10.0), 14, 0.45),  # Sinus Sabaeus / Pandorae Fretum
]


class Craters:
    """Impact craters, most in the southern highlands, kept in 10-degree cells for lookup."""

    def __init__(self, seed, count=240):
        rnd = random.Random(seed)
        self.cells = {}
        for _ in range(count):
            lat = math.degrees(math.asin(rnd.uniform(-0.97, 0.85)))
            if lat > 5.0 and rnd.random() < 0.85:
                lat = -lat * 0.8  # the north has far fewer
            lon = rnd.uniform(-180.0, 180.0)
            # The young volcanic plains of Tharsis have hardly any.
            if arc_deg(lat, lon, 5.0, -115.0) < 30.0 or arc_deg(lat, lon, *OLYMPUS) < 14.0:
                continue
            r = 0.6 + 5.5 * rnd.random() ** 3  # degrees: many small ones, a few large
            key = (int(math.floor(lat / 10.0)), int(math.floor(lon / 10.0)))
            self.cells.setdefault(key, []).append((lat, lon, r))

    def shade(self, lat, lon, c, dark):
        ci, cj = int(math.floor(lat / 10.0)), int(math.floor(lon / 10.0))
        # Near the poles a cell spans less ground: look further along the longitude.
        reach = 1 + int(1.0 / max(math.cos(math.radians(lat)), 0.2))
        for di in (-1, 0, 1):
            for dj in range(-reach, reach + 1):
                for clat, clon, r in self.cells.get((ci + di, (cj + dj + 18) % 36 - 18), ()):
                    dd = arc_deg(lat, lon, clat, clon) / r
                    if dd > 1.4:
                        continue
                    c = mix(c, (0.8, 0.52, 0.34), 0.25 * (1.0 - smooth(0.0, 0.85, dd)))  # dusty floor
                    c = mix(c, dark, 0.3 * math.exp(-((dd - 0.9) / 0.16) ** 2))  # the rim's shadow
        return c


def mars_surface(noise, detail):
    rust, ochre, dark, ice = (0.74, 0.38, 0.2), (0.85, 0.55, 0.33), (0.36, 0.2, 0.13), (0.95, 0.94, 0.92)

    craters = Craters(2021)

    def colour(lat, lon):
        n = noise(lon / 360.0 + 0.5, (90.0 - lat) / 180.0)
        d = detail(lon / 360.0 + 0.5, (90.0 - lat) / 180.0)
        # The old cratered south is darker and rougher than the smooth northern plains.
        south = 1.0 - smooth(-5.0, 25.0, lat + 12.0 * math.sin(math.radians(lon * 1.0 + 30.0)))
        c = mix(rust, ochre, 0.5 + 1.5 * (n - 0.5) + (0.9 + 0.8 * south) * (d - 0.5))
        c = mix(c, (0.55, 0.3, 0.18), 0.25 * south)
        c = craters.shade(lat, lon, c, dark)
        for (clat, clon), r, s in DARK:
            dd = arc_deg(lat, lon, clat, clon) / (r * (0.8 + 0.5 * n))
            c = mix(c, dark, s * (1.0 - smooth(0.5, 1.1, dd)))
        # Basins: bright dusty floors with a darker rim.
        for (clat, clon), r in ((HELLAS, 18.0), (ARGYRE, 11.0)):
            dd = arc_deg(lat, lon, clat, clon) / r
            c = mix(c, (0.9, 0.68, 0.48), 0.55 * (1.0 - smooth(0.6, 1.0, dd)))
            c = mix(c, dark, 0.3 * math.exp(-((dd - 1.05) / 0.12) ** 2))
        # Volcanoes: shields with a summit caldera.
        for (clat, clon), r in [(OLYMPUS, 8.5)] + [(t, 3.2) for t in THARSIS] + [(ELYSIUM, 3.5)]:
            dd = arc_deg(lat, lon, clat, clon) / r
            if dd < 1.4:
                c = mix(c, (0.8, 0.5, 0.33), 0.6 * (1.0 - smooth(0.7, 1.0, dd)))
                c = mix(c, (0.3, 0.16, 0.1), 0.7 * math.exp(-((dd - 1.0) / 0.08) ** 2))  # the scarp
                c = mix(c, (0.42, 0.24, 0.16), 0.8 * (1.0 - smooth(0.1, 0.16, dd)))  # the caldera
        # Valles Marineris: a long dark canyon with bright walls.
        v = path_dist(lat, lon, VALLES)
        c = mix(c, (0.9, 0.62, 0.42), 0.5 * math.exp(-((v - 2.2) / 0.8) ** 2))
        c = mix(c, (0.28, 0.14, 0.1), 0.85 * (1.0 - smooth(0.6, 1.8, v)))
        # Ares Vallis: an outflow channel to Chryse Planitia.
        a = path_dist(lat, lon, ARES)
        c = mix(c, (0.42, 0.24, 0.16), 0.7 * (1.0 - smooth(0.4, 1.3, a)))
        # Polar caps, ragged at the edge.
        edge_n = 78.0 + 6.0 * (n - 0.5) + 3.0 * math.sin(math.radians(lon * 3))
        edge_s = -80.0 - 5.0 * (n - 0.5) + 2.0 * math.cos(math.radians(lon * 2))
        c = mix(c, ice, smooth(edge_n - 1.5, edge_n + 1.5, lat) * (0.85 + 0.15 * d))
        c = mix(c, ice, smooth(-edge_s - 1.5, -edge_s + 1.5, -lat) * (0.85 + 0.15 * d))
        return c

    return colour


def region_masks(noise):
    def poles(lat, lon):
        return smooth(70.0, 76.0, abs(lat))

    def ares(lat, lon):
        return 1.0 - smooth(2.5, 5.0, path_dist(lat, lon, ARES))

    def olympus(lat, lon):
        return 1.0 - smooth(9.0, 12.0, arc_deg(lat, lon, *OLYMPUS))

    def valles(lat, lon):
        return 1.0 - smooth(3.0, 5.5, path_dist(lat, lon, VALLES))

    def ocean(lat, lon):
        # The northern lowlands below the ancient shoreline, clear of Tharsis and Elysium.
        n = noise(lon / 360.0 + 0.5, (90.0 - lat) / 180.0)
        shore = 32.0 + 14.0 * math.sin(math.radians(lon + 40.0)) + 10.0 * (n - 0.5)
        m = smooth(shore - 2.0, shore + 2.0, lat) * (1.0 - smooth(70.0, 76.0, lat))
        for (clat, clon), r in ((OLYMPUS, 16.0), (ELYSIUM, 12.0), ((5.0, -110.0), 22.0)):
            m *= smooth(r * 0.8, r, arc_deg(lat, lon, clat, clon))
        return m

    # region: (mask, tint, how much of the tint the region takes)
    return {"Poles": (poles, (1.0, 1.0, 1.0), 0.35), "AresVallis": (ares, (1.0, 0.82, 0.3), 0.35),
            "OlympusMons": (olympus, (1.0, 0.82, 0.3), 0.35), "VallesMarineris": (valles, (1.0, 0.82, 0.3), 0.35),
            "Water": (ocean, (0.12, 0.35, 0.75), 0.8)}


# Earth: coarse outlines of the land masses (latitude, longitude), perturbed by noise.
CONTINENTS = {
    "africa": [(37, -10), (35, 10), (32, 32), (12, 44), (11, 51), (-2, 41), (-15, 40), (-26, 33), (-34, 26),
               (-34, 18), (-17, 12), (-5, 12), (4, 8), (5, -5), (5, -10), (12, -17), (21, -17), (28, -13)],
    "eurasia": [(36, -9), (43, -9), (48, -5), (51, 2), (54, 8), (57, 8), (58, 5), (63, 5), (70, 20), (71, 28),
                (69, 40), (69, 60), (73, 80), (76, 105), (73, 128), (71, 150), (69, 170), (66, 179), (60, 163),
                (52, 157), (59, 143), (53, 141), (45, 136), (40, 129), (35, 127), (39, 118), (30, 122),
                (22, 114), (21, 108), (10, 106), (8, 105), (13, 100), (1, 104), (7, 98), (16, 95), (22, 91),
                (15, 81), (8, 77), (20, 72), (25, 67), (25, 57), (26, 56), (22, 59), (13, 45), (30, 33),
                (36, 36), (36, 28), (41, 28), (38, 22), (40, 18), (44, 12), (38, 16), (45, 8), (40, 3)],
    "north_america": [(70, -165), (66, -168), (60, -165), (58, -157), (55, -160), (60, -147), (58, -137),
                      (49, -125), (40, -124), (32, -117), (23, -110), (18, -103), (15, -93), (10, -84),
                      (8, -79), (15, -84), (21, -87), (21, -90), (19, -96), (26, -97), (29, -94), (29, -89),
                      (30, -84), (25, -81), (31, -81), (35, -76), (41, -70), (44, -66), (47, -60), (52, -56),
                      (60, -64), (59, -78), (55, -82), (62, -94), (69, -82), (73, -88), (71, -120),
                      (69, -140)],
    "south_america": [(12, -72), (11, -63), (6, -57), (0, -50), (-5, -35), (-13, -38), (-23, -42),
                      (-33, -53), (-39, -62), (-47, -66), (-55, -68), (-52, -75), (-40, -73), (-30, -71),
                      (-18, -70), (-5, -81), (2, -79), (8, -77)],
    "australia": [(-11, 142), (-17, 146), (-25, 153), (-33, 152), (-38, 146), (-39, 143), (-35, 137),
                  (-32, 133), (-34, 123), (-34, 115), (-22, 114), (-18, 122), (-14, 127), (-12, 131),
                  (-12, 137), (-17, 141)],
    "greenland": [(60, -44), (65, -52), (70, -54), (77, -70), (82, -60), (83, -35), (80, -18), (72, -22),
                  (68, -30), (64, -40)],
}


def inside(lat, lon, poly):
    hit = False
    j = len(poly) - 1
    for i in range(len(poly)):
        yi, xi = poly[i]
        yj, xj = poly[j]
        if (yi > lat) != (yj > lat) and lon < (xj - xi) * (lat - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def earth_surface(noise, clouds):
    ocean_deep, ocean, forest, desert, ice = (0.03, 0.1, 0.3), (0.07, 0.25, 0.5), (0.18, 0.38, 0.16), \
        (0.76, 0.64, 0.43), (0.95, 0.96, 0.98)

    def colour(lat, lon):
        u, v = lon / 360.0 + 0.5, (90.0 - lat) / 180.0
        n = noise(u, v)
        # The coast wobbles by sampling the outline a little off the true point.
        wl, wo = lat + 4.0 * (n - 0.5), lon + 4.0 * (noise(u + 0.37, v) - 0.5)
        land = any(inside(wl, wo, p) for p in CONTINENTS.values()) or lat < -70.0 + 4.0 * (n - 0.5)
        if land:
            dry = 1.0 - abs(abs(lat) - 23.0) / 18.0  # the desert belts
            c = mix(forest, desert, max(0.0, dry) * 0.9 + 0.3 * (n - 0.5))
            if abs(lat) > 62.0:
                c = mix(c, ice, smooth(62.0, 72.0, abs(lat)))
        else:
            c = mix(ocean_deep, ocean, 0.5 + 0.8 * (n - 0.5))
        if lat < -70.0 or lat > 80.0:
            c = mix(c, ice, 0.9)
        cl = clouds(u, v)
        return mix(c, (1.0, 1.0, 1.0), smooth(0.55, 0.75, cl) * 0.8)

    return colour


def equirect(colour):
    rows = []
    for y in range(H):
        row = []
        for x in range(W):
            row.append(colour(*lat_lon(x, y)))
        rows.append(row)
    return rows


def highlight(base, mask, tint, strength):
    """The map dimmed outside the region, the region in full colour with a bright rim."""
    rows = []
    for y in range(H):
        row = []
        for x in range(W):
            lat, lon = lat_lon(x, y)
            m = mask(lat, lon)
            c = base[y][x]
            dim = tuple(ch * 0.45 for ch in c)
            lit = mix(c, tint, strength)
            rim = 4.0 * m * (1.0 - m)
            row.append(mix(mix(dim, lit, m), tint, rim * 0.8))
        rows.append(row)
    return rows


def cross_section(size):
    """The cut face: core, mantle and crust as rings, clear outside the disc (radii from Mars's
    interior: core about 0.54 of the radius, the crust drawn thicker than its true 2 %)."""
    c = size / 2.0
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            r = math.hypot(x + 0.5 - c, y + 0.5 - c) / (c - 1.0)
            if r > 1.0:
                row.append((0.0, 0.0, 0.0, 0.0))
                continue
            if r < 0.3:
                col = mix((1.0, 0.9, 0.5), (0.98, 0.7, 0.25), r / 0.3)
            elif r < 0.54:
                col = mix((0.98, 0.7, 0.25), (0.9, 0.45, 0.15), (r - 0.3) / 0.24)
            elif r < 0.95:
                col = mix((0.82, 0.3, 0.12), (0.55, 0.18, 0.1), (r - 0.54) / 0.41)
            else:
                col = (0.45, 0.28, 0.2)
            for edge in (0.54, 0.95):  # thin dark lines between the layers
                col = mix(col, (0.2, 0.08, 0.05), 0.6 * math.exp(-((r - edge) / 0.006) ** 2))
            row.append(col + (1.0,))
        rows.append(row)
    return rows


def main():
    os.makedirs(OUT, exist_ok=True)
    noise = Noise(7, 8, 5)
    detail = Noise(11, 32, 3)
    base = equirect(mars_surface(noise, detail))
    write_png(os.path.join(OUT, "Mars.png"), W, H, base)
    for name, (mask, tint, strength) in region_masks(noise).items():
        write_png(os.path.join(OUT, "Mars" + name + ".png"), W, H, highlight(base, mask, tint, strength))
    write_png(os.path.join(OUT, "Earth.png"), W, H, equirect(earth_surface(Noise(3, 8, 4), Noise(5, 12, 4))))
    write_png(os.path.join(OUT, "CrossSection.png"), 512, 512, cross_section(512), alpha=True)


if __name__ == "__main__":
    main()

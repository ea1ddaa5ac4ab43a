#!/usr/bin/env python3
"""Writes every image that content/Content/content.json names: page backgrounds, gallery images,
video thumbnails and tutorial pictures. Each is a small gradient with its title drawn in blocky
letters. Also writes the menus' starfield backdrop (content/UI/Starfield.png). Standard library
only; the output is the same on every run, so the files are committed.

    scripts/make_images.py [--content DIR]
"""
import argparse
import colorsys
import json
import os
import struct
import zlib

WIDTH, HEIGHT = 320, 180

# 5x7 glyphs, one string of five bits a row.
FONT = {
    "A": "01110 10001 10001 11111 10001 10001 10001",
    "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01110 10001 10000 10000 10000 10001 01110",
    "D": "11110 10001 10001 10001 10001 10001 11110",
    "E": "11111 10000 10000 11110 10000 10000 11111",
    "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01110 10001 10000 10111 10001 10001 01111",
    "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "01110 00100 00100 00100 00100 00100 01110",
    "J": "00111 00010 00010 00010 00010 10010 01100",
    "K": "10001 10010 10100 11000 10100 10010 10001",
    "L": "10000 10000 10000 10000 10000 10000 11111",
    "M": "10001 11011 10101 10101 10001 10001 10001",
    "N": "10001 11001 10101 10011 10001 10001 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110",
    "P": "11110 10001 10001 11110 10000 10000 10000",
    "Q": "01110 10001 10001 10001 10101 10010 01101",
    "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110",
    "T": "11111 00100 00100 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 10001 10001 01110",
    "V": "10001 10001 10001 10001 10001 01010 00100",
    "W": "10001 10001 10001 10101 10101 10101 01010",
    "X": "10001 10001 01010 00100 01010 10001 10001",
    "Y": "10001 10001 01010 00100 00100 00100 00100",
    "Z": "11111 00001 00010 00100 01000 10000 11111",
    "0": "01110 10001 10011 10101 11001 10001 01110",
    "1": "00100 01100 00100 00100 00100 00100 01110",
    "2": "01110 10001 00001 00010 00100 01000 11111",
    "3": "11110 00001 00001 01110 00001 00001 11110",
    "4": "00010 00110 01010 10010 11111 00010 00010",
    "5": "11111 10000 11110 00001 00001 10001 01110",
    "6": "00110 01000 10000 11110 10001 10001 01110",
    "7": "11111 00001 00010 00100 01000 01000 01000",
    "8": "01110 10001 10001 01110 10001 10001 01110",
    "9": "01110 10001 10001 01111 00001 00010 01100",
    "-": "00000 00000 00000 11111 00000 00000 00000",
    "_": "00000 00000 00000 00000 00000 00000 11111",
    ".": "00000 00000 00000 00000 00000 01100 01100",
    "#": "01010 01010 11111 01010 11111 01010 01010",
    " ": "00000 00000 00000 00000 00000 00000 00000",
}
GLYPH_W, GLYPH_H = 5, 7


def png(width, height, rows):
    """rows: a list of bytes objects, each width*3 RGB bytes, top row first."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def hue_for(text):
    # A stable colour per title, so neighbouring thumbnails differ.
    return (zlib.crc32(text.encode()) % 360) / 360.0


def lines_for(title, scale):
    per_line = max(1, (WIDTH - 16) // ((GLYPH_W + 1) * scale))
    words, lines, line = title.upper().split(), [], ""
    for word in words:
        word = "".join(c if c in FONT else "#" for c in word)[:per_line]
        candidate = (line + " " + word).strip()
        if len(candidate) <= per_line:
            line = candidate
        else:
            lines.append(line)
            line = word
    if line:
        lines.append(line)
    return lines[:3]


def image(title, subtitle):
    hue = hue_for(title + subtitle)
    top = colorsys.hsv_to_rgb(hue, 0.55, 0.85)
    bottom = colorsys.hsv_to_rgb((hue + 0.12) % 1.0, 0.85, 0.25)
    pixels = []
    for y in range(HEIGHT):
        t = y / (HEIGHT - 1)
        row = bytearray()
        for x in range(WIDTH):
            s = 0.9 + 0.1 * (x / (WIDTH - 1))
            for c in range(3):
                row.append(int(255 * s * (top[c] * (1 - t) + bottom[c] * t)))
        pixels.append(row)

    def draw(text, scale, y0):
        width = len(text) * (GLYPH_W + 1) * scale - scale
        x0 = (WIDTH - width) // 2
        for i, ch in enumerate(text):
            rows = FONT[ch].split()
            for gy, bits in enumerate(rows):
                for gx, bit in enumerate(bits):
                    if bit != "1":
                        continue
                    for dy in range(scale):
                        for dx in range(scale):
                            x = x0 + i * (GLYPH_W + 1) * scale + gx * scale + dx
                            y = y0 + gy * scale + dy
                            if 0 <= x < WIDTH and 0 <= y < HEIGHT:
                                pixels[y][3 * x:3 * x + 3] = b"\xff\xff\xff"

    scale = 3 if len(title) <= 16 else 2
    lines = lines_for(title, scale)
    line_h = (GLYPH_H + 3) * scale
    block = len(lines) * line_h + (GLYPH_H + 3) * 2
    y = (HEIGHT - block) // 2
    for line in lines:
        draw(line, scale, y)
        y += line_h
    draw(lines_for(subtitle, 2)[0] if subtitle else "", 2, y + 4)
    return png(WIDTH, HEIGHT, [bytes(r) for r in pixels])


# Pages whose tips have videos of their own ("<video>_TIP").
TIP_VIDEO_PAGES = {137, 138}


def wanted_images(data):
    """(path under Content/Galleries without extension, title, subtitle) for every image named."""
    out = {}
    galleries = {g["id"]: g for g in data.get("galleries", [])}
    placed = set()
    for page in data.get("pages", []):
        pid = page["id"]
        name = page.get("name", str(pid))
        if page.get("backgroundImage"):
            out[f"{pid}/{page['backgroundImage']}"] = (name, f"page {pid}")
        if page.get("video"):
            out[f"{pid}/{page['video']}"] = (name, f"video {page['video']}")
        for key in ("galleryID", "secondGalleryID"):
            gallery = galleries.get(page.get(key, -1))
            if not gallery:
                continue
            placed.add(gallery["id"])
            for n, img in enumerate(gallery.get("images", []), 1):
                out[f"{pid}/{img['name']}"] = (gallery.get("name", ""), f"photo {n}")
    for gid, gallery in galleries.items():
        if gid not in placed:
            for n, img in enumerate(gallery.get("images", []), 1):
                out[img["name"]] = (gallery.get("name", ""), f"photo {n}")
    for tutorial in data.get("tutorials", []):
        for n, img in enumerate(tutorial.get("images", []), 1):
            if img:
                out[img] = (tutorial.get("name", ""), f"step {n}")
        # The games' tips play their own cut of a tutorial video; its picture marks that it exists.
        if tutorial["id"] in TIP_VIDEO_PAGES:
            for n, video in enumerate(tutorial.get("videos", []), 1):
                if video:
                    out[f"{tutorial['id']}/{video}_TIP"] = (tutorial.get("name", ""), f"tip {n}")
    return out


def starfield(width=540, height=960, stars=420, seed=20690720):
    """A deep space-blue ground brightening a little towards the bottom, with seeded stars."""
    top, bottom = (5, 9, 26), (14, 26, 58)
    pixels = []
    for y in range(height):
        t = y / (height - 1)
        pixels.append([tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))] * width)
    state = seed
    def rand():
        nonlocal state
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        return state / 0x7FFFFFFF
    for _ in range(stars):
        x, y = int(rand() * width), int(rand() * height)
        light = 0.35 + 0.65 * rand() ** 2
        tint = (0.85 + 0.15 * rand(), 0.9, 1.0)
        big = rand() > 0.93
        for dx, dy, k in ([(0, 0, 1.0)] + ([(1, 0, 0.5), (-1, 0, 0.5), (0, 1, 0.5), (0, -1, 0.5)] if big else [])):
            px, py = x + dx, y + dy
            if 0 <= px < width and 0 <= py < height:
                base = pixels[py][px]
                pixels[py][px] = tuple(min(255, round(c + (255 * tc - c) * light * k)) for c, tc in zip(base, tint))
    rows = [bytes(v for p in row for v in p) for row in pixels]
    return png(width, height, rows)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", default=os.path.join(here, "..", "content"))
    args = parser.parse_args()
    with open(os.path.join(args.content, "Content", "content.json"), encoding="utf-8") as f:
        data = json.load(f)
    root = os.path.join(args.content, "Content", "Galleries")
    total = 0
    for rel, (title, subtitle) in sorted(wanted_images(data).items()):
        path = os.path.join(root, rel + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        blob = image(title, subtitle)
        with open(path, "wb") as f:
            f.write(blob)
        total += len(blob)
        print(f"{os.path.relpath(path, args.content)} ({len(blob)} bytes)")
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

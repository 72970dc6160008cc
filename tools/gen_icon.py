#!/usr/bin/env python3
"""Draws the game's icon: a seal-red disc in a paper ring, crossed by a gold sword.

Writes dist/wuxia-merge.png (256 px, for the desktop menus) and data/Icon/wuxia-merge.bmp (64 px, the
window's own icon, read without an image library). Run from the repository root; --check fails when
the files are out of date.
"""
import math
import struct
import sys
import zlib
from pathlib import Path

PAPER = (0xF2, 0xE6, 0xCC)
EDGE = (0xC9, 0xB4, 0x8A)
RED = (0xB3, 0x26, 0x1E)
RED_DARK = (0x7E, 0x1A, 0x15)
GOLD = (0xD4, 0xA9, 0x3A)
GOLD_DARK = (0x9C, 0x7A, 0x22)
INK = (0x1F, 0x1A, 0x17)


def coverage(d):
    """Antialiased inside-ness of a point at signed distance d (pixels, negative inside)."""
    return max(0.0, min(1.0, 0.5 - d))


def blend(under, over, a):
    return tuple(u + (o - u) * a for u, o in zip(under, over))


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def pixel(x, y, size):
    s = size / 256.0
    cx = cy = size / 2.0
    r = math.hypot(x - cx, y - cy)
    colour, alpha = (0, 0, 0), 0.0
    # Paper ring with its edge, the red disc inside.
    a = coverage(r - 124 * s)
    colour, alpha = blend(colour, EDGE, a), a
    colour = blend(colour, PAPER, coverage(r - 118 * s))
    colour = blend(colour, RED_DARK, coverage(r - 100 * s))
    colour = blend(colour, RED, coverage(r - 94 * s))
    # The sword from the lower left to the upper right: blade, guard, grip.
    tip, hilt = (200 * s, 56 * s), (88 * s, 168 * s)
    blade = segment_distance(x, y, *tip, *hilt) - 9 * s
    colour = blend(colour, INK, coverage(blade - 3 * s))
    colour = blend(colour, GOLD, coverage(blade))
    colour = blend(colour, PAPER, coverage(segment_distance(x, y, *tip, *hilt) - 2 * s) * 0.6)
    guard = segment_distance(x, y, 70 * s, 150 * s, 106 * s, 186 * s) - 9 * s
    colour = blend(colour, INK, coverage(guard - 3 * s))
    colour = blend(colour, GOLD_DARK, coverage(guard))
    grip = segment_distance(x, y, *hilt, 56 * s, 200 * s) - 7 * s
    colour = blend(colour, INK, coverage(grip - 3 * s))
    colour = blend(colour, RED_DARK, coverage(grip))
    return tuple(int(round(c)) for c in colour), int(round(alpha * 255))


def render(size):
    samples = 4  # per axis, for smooth edges at small sizes
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    (r, g, b), a = pixel(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples, size)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            a = acc[3] / samples ** 2
            rgb = [int(round(c / acc[3])) if acc[3] else 0 for c in acc[:3]]
            row.append((*rgb, int(round(a))))
        rows.append(row)
    return rows


def png(rows):
    size = len(rows)
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def bmp(rows):
    size = len(rows)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    # BITMAPV4 header, so that the alpha channel is read as such.
    header = struct.pack("<IiiHHIIiiII", 108, size, size, 1, 32, 3, len(pixels), 2835, 2835, 0, 0)
    header += struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    header += b"BGRs" + b"\0" * 36 + b"\0" * 12
    offset = 14 + len(header)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + header + pixels


def main():
    outputs = {Path("dist/wuxia-merge.png"): png(render(256)),
               Path("data/Icon/wuxia-merge.bmp"): bmp(render(64))}
    if "--check" in sys.argv:
        stale = [str(p) for p, data in outputs.items() if not p.exists() or p.read_bytes() != data]
        if stale:
            sys.exit("out of date: " + ", ".join(stale))
        return
    for path, data in outputs.items():
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)


if __name__ == "__main__":
    main()

"""Drawing helpers of the game's ink-and-paper look: palette, fonts, brush-edged shapes, ridges and
figures. tools/gen_sprites.py combines them into the sprites; see data/Sprites/README.md."""

import math
import random
import zlib

from PIL import Image, ImageDraw, ImageFilter, ImageFont

# The palette of data/Sprites/README.md.
PAPER, PAPER_SHADE, PAPER_EDGE = "#F2E6CC", "#E3D3AE", "#C9B48A"
INK, INK_GREYS = "#1F1A17", ("#4A4440", "#7A716A", "#B3AAA0")
SEAL, SEAL_DARK = "#B3261E", "#7E1A15"
GOLD, GOLD_DARK = "#D4A93A", "#9C7A22"
GROUPS = {"A": "#C2562B", "B": "#2F6F9F", "C": "#4E8A4A"}
QUALITIES = ("#D9D4CC", "#5DAA5A", "#3F7FD1", "#8E55C8", "#E0A431")
NIGHT_TOP, NIGHT_BOTTOM = "#0F1720", "#26313D"

KAI_FONT = "/usr/share/fonts/truetype/arphic/ukai.ttc"
SANS_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"

SS = 3  # icons are drawn this much larger, then reduced: smooth edges without an anti-aliasing pass

_fonts = {}


def font(kind, size):
    key = (kind, size)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(KAI_FONT if kind == "kai" else SANS_FONT, size)
    return _fonts[key]


def rng(name):
    """One random source per sprite, seeded by its path: the same path draws the same picture."""
    return random.Random(zlib.crc32(name.encode("utf-8")))


def rgb(colour, alpha=255):
    colour = colour.lstrip("#")
    return tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4)) + (alpha,)


def mix(a, b, t):
    a, b = rgb(a), rgb(b)
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3)) + (255,)


def shade(colour, factor):
    c = rgb(colour)
    return tuple(max(0, min(255, round(v * factor))) for v in c[:3]) + (255,)


def canvas(w, h, scale=SS):
    image = Image.new("RGBA", (w * scale, h * scale), (0, 0, 0, 0))
    return image, ImageDraw.Draw(image, "RGBA")  # translucent strokes blend over what is below


def reduce(image, w, h):
    return image.resize((w, h), Image.LANCZOS)


def brush_outline(x0, y0, x1, y1, r, jitter, step):
    """The outline of a rectangle with rounded corners whose edge wavers like a brush stroke."""
    pts = []
    corners = [(x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)]
    for i, (cx, cy, a0) in enumerate(corners):
        for k in range(7):
            a = math.radians(a0 + k * 15)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        nx, ny, _ = corners[(i + 1) % 4]
        ex, ey = pts[-1]
        tx, ty = nx + r * math.cos(math.radians(a0 + 90)), ny + r * math.sin(math.radians(a0 + 90))
        n = max(1, int(math.hypot(tx - ex, ty - ey) / step))
        for k in range(1, n):
            t = k / n
            px, py = ex + (tx - ex) * t, ey + (ty - ey) * t
            # The waver is a few slow waves, so that a stretched middle stays smooth.
            w = jitter * math.sin(t * math.pi * 2 + i) * 0.6
            pts.append((px + w * (1 if i % 2 else 0), py + w * (0 if i % 2 else 1)))
    return pts


def brush_frame(draw, box, fill, edge, width, radius, random_source, jitter=1.5):
    """A paper plate with a darker brush-edged rim (all measures in drawn pixels)."""
    x0, y0, x1, y1 = box
    j = jitter * SS
    draw.polygon(brush_outline(x0, y0, x1, y1, radius, j, 12 * SS), fill=edge)
    inner = brush_outline(x0 + width, y0 + width, x1 - width, y1 - width, max(1, radius - width), j * 0.6,
                          12 * SS)
    draw.polygon(inner, fill=fill)
    # A few dry-brush specks on the rim.
    for _ in range(6):
        side = random_source.randrange(4)
        t = random_source.uniform(0.1, 0.9)
        px = x0 + (x1 - x0) * t if side < 2 else (x0 if side == 2 else x1)
        py = y0 + (y1 - y0) * t if side >= 2 else (y0 if side == 0 else y1)
        s = random_source.uniform(0.6, 1.4) * SS
        draw.ellipse((px - s, py - s, px + s, py + s), fill=edge)


def glyph(draw, centre, text, size, colour, kind="kai", stroke=0, stroke_colour=None):
    f = font(kind, size)
    draw.text(centre, text, font=f, fill=colour, anchor="mm", stroke_width=stroke,
              stroke_fill=stroke_colour or colour)


def disc(draw, centre, radius, fill, outline=None, width=0):
    x, y = centre
    draw.ellipse((x - radius, y - radius, x + radius, y + radius), fill=fill, outline=outline, width=width)


def vertical_gradient(w, h, top, bottom):
    image = Image.new("RGBA", (w, h))
    draw = ImageDraw.Draw(image)
    for y in range(h):
        draw.line([(0, y), (w, y)], fill=mix(top, bottom, y / max(1, h - 1)))
    return image


def ridge(length, roughness, random_source, periodic=True):
    """Heights (0..1) of a ridge line by midpoint displacement. A periodic one starts and ends at the
    middle height, so that any two periodic ridges of one layer join end to end."""
    n = 1
    while n < length:
        n *= 2
    heights = [0.0] * (n + 1)
    heights[0] = 0.5 if periodic else random_source.uniform(0.3, 0.7)
    heights[n] = 0.5 if periodic else random_source.uniform(0.3, 0.7)
    step, spread = n, 0.5
    while step > 1:
        half = step // 2
        for i in range(half, n, step):
            heights[i] = (heights[i - half] + heights[i + half]) / 2 + random_source.uniform(-spread, spread)
        step, spread = half, spread * roughness
    if periodic:  # kept round the middle without moving the ends
        return [min(1.0, max(0.0, h)) for h in heights[:length + 1]]
    lo, hi = min(heights), max(heights)
    return [(h - lo) / (hi - lo or 1) for h in heights[:length + 1]]


def ink_layers(image, layers, random_source, periodic=True, mist=(255, 255, 255)):
    """Ridges from the back to the front: each a filled range, soft at the back, with a mist band above
    the one in front. `layers`: (colour, top fraction, depth fraction, roughness, blur)."""
    w, h = image.size
    for colour, top, depth, roughness, blur in layers:
        heights = ridge(w, roughness, random_source, periodic)
        layer = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        d = ImageDraw.Draw(layer)
        pts = [(x, h * (top + depth * (1 - heights[x]))) for x in range(0, w + 1)]
        d.polygon(pts + [(w, h), (0, h)], fill=rgb(colour))
        if blur:
            layer = layer.filter(ImageFilter.GaussianBlur(blur))
        image.alpha_composite(layer)
        # A mist band fading upward from the foot of the range, where the next one rises.
        band = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        bd = ImageDraw.Draw(band)
        base, reach = int(h * (top + depth)), max(2, int(h * 0.09))
        below = reach // 3
        for k in range(-below, reach):
            fade = 1 - (k / reach if k >= 0 else -k / below)
            bd.line([(0, base - k), (w, base - k)], fill=mist + (round(80 * fade ** 2),))
        image.alpha_composite(band)
        yield heights, top, depth


def pine(draw, x, y, size, colour):
    draw.line([(x, y), (x, y - size)], fill=colour, width=max(1, round(size * 0.08)))
    for k in range(4):
        yy = y - size * (0.35 + 0.17 * k)
        span = size * (0.42 - 0.08 * k)
        draw.polygon([(x - span, yy), (x + span, yy), (x + span * 0.3, yy - size * 0.12),
                      (x - span * 0.3, yy - size * 0.12)], fill=colour)


def roof(draw, x, y, size, colour):
    draw.rectangle((x - size * 0.35, y - size * 0.45, x + size * 0.35, y), fill=colour)
    draw.polygon([(x - size * 0.65, y - size * 0.42), (x - size * 0.45, y - size * 0.62),
                  (x + size * 0.45, y - size * 0.62), (x + size * 0.65, y - size * 0.42),
                  (x + size * 0.4, y - size * 0.5), (x - size * 0.4, y - size * 0.5)], fill=colour)


def bamboo(draw, x, y, size, colour):
    w = max(1, round(size * 0.04))
    for k in range(5):
        y0 = y - size * k / 5
        draw.line([(x, y0 - 2), (x, y0 - size / 5 + 2)], fill=colour, width=w)
    for k in range(3):
        yy = y - size * (0.55 + 0.15 * k)
        draw.line([(x, yy), (x + size * 0.18 * (1 if k % 2 else -1), yy - size * 0.06)], fill=colour, width=w)


def standing_figure(draw, x, y, size, colour, weapon=True):
    """An ink silhouette of a swordsman seen from the side: head, robe, arms and a blade."""
    head = size * 0.07
    disc(draw, (x, y - size + head), head, colour)
    draw.polygon([(x - size * 0.05, y - size * 0.84), (x + size * 0.07, y - size * 0.84),
                  (x + size * 0.16, y - size * 0.12), (x - size * 0.2, y - size * 0.12)], fill=colour)
    lw = max(1, round(size * 0.035))
    draw.line([(x - size * 0.08, y - size * 0.14), (x - size * 0.13, y)], fill=colour, width=lw)
    draw.line([(x + size * 0.06, y - size * 0.14), (x + size * 0.1, y)], fill=colour, width=lw)
    draw.line([(x + size * 0.02, y - size * 0.78), (x + size * 0.2, y - size * 0.55)], fill=colour, width=lw)
    if weapon:
        draw.line([(x + size * 0.2, y - size * 0.55), (x + size * 0.5, y - size * 0.95)], fill=colour,
                  width=max(1, lw // 2))
    # A sash that trails behind.
    draw.line([(x - size * 0.04, y - size * 0.55), (x - size * 0.28, y - size * 0.6)], fill=colour,
              width=max(1, lw // 2))


def seal(draw, box, text, size):
    x0, y0, x1, y1 = box
    draw.rectangle(box, fill=rgb(SEAL))
    draw.rectangle((x0 + 2, y0 + 2, x1 - 2, y1 - 2), outline=rgb(PAPER), width=max(1, size // 14))
    glyph(draw, ((x0 + x1) / 2, (y0 + y1) / 2), text, size, rgb(PAPER))

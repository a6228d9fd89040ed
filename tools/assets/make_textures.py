#!/usr/bin/python3
"""Makes the game's eight texture images in textures/.

Every picture is drawn here from fixed random seeds, so running the script
again gives byte-identical files. Needs Debian's python3-pil and python3-numpy
(run with /usr/bin/python3). The logo's lettering uses DejaVu Serif Bold from
fonts-dejavu-core.

    tools/assets/make_textures.py [output folder, default: textures/]
"""

import math
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LOGO_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"

# The logo grid shows its picture 3.3583333 times wider than high.
LOGO_SIZE = (1024, 305)
JPEG_QUALITY = 90


# ---------------------------------------------------------------- helpers

def periodic_noise(size, seed, sigma_x, sigma_y):
    """Smooth noise in 0..1 that tiles seamlessly: white noise low-passed in
    the frequency domain. sigma_x/sigma_y are the feature sizes in pixels."""
    w, h = size
    rng = np.random.RandomState(seed)
    white = rng.standard_normal((h, w))
    fy = np.fft.fftfreq(h)[:, None]
    fx = np.fft.fftfreq(w)[None, :]
    gain = np.exp(-2.0 * (math.pi ** 2) * ((fx * sigma_x) ** 2 + (fy * sigma_y) ** 2))
    field = np.real(np.fft.ifft2(np.fft.fft2(white) * gain))
    field -= field.min()
    return field / max(field.max(), 1e-12)


def palette(t, stops):
    """Maps t in 0..1 through a list of (position, (r, g, b)) colour stops."""
    t = np.clip(t, 0.0, 1.0)
    pos = np.array([p for p, _ in stops])
    out = np.zeros(t.shape + (3,))
    for ch in range(3):
        out[..., ch] = np.interp(t, pos, [c[ch] for _, c in stops])
    return out


def to_image(rgb, alpha=None):
    rgb = np.clip(np.rint(rgb), 0, 255).astype(np.uint8)
    if alpha is None:
        return Image.fromarray(rgb, "RGB")
    a = np.clip(np.rint(alpha * 255.0), 0, 255).astype(np.uint8)
    return Image.fromarray(np.dstack([rgb, a]), "RGBA")


def rounded_rect_mask(size, radius, inset, scale=4):
    """Anti-aliased coverage 0..1 of a rounded rectangle (drawn large, then
    reduced)."""
    w, h = size
    big = Image.new("L", (w * scale, h * scale), 0)
    ImageDraw.Draw(big).rounded_rectangle(
        (inset * scale, inset * scale, (w - inset) * scale - 1, (h - inset) * scale - 1),
        radius=radius * scale, fill=255)
    small = big.resize((w, h), Image.LANCZOS)
    return np.asarray(small, dtype=np.float64) / 255.0


def distance_inside(mask, steps):
    """Rough distance (in pixels, up to steps) of each covered pixel from the
    edge of a mask, by repeated erosion. Used for bevels and frames."""
    img = Image.fromarray((mask > 0.5).astype(np.uint8) * 255, "L")
    dist = np.zeros(mask.shape)
    for _ in range(steps):
        dist += np.asarray(img, dtype=np.float64) / 255.0
        img = img.filter(ImageFilter.MinFilter(3))
    return dist


def save(img, folder, name):
    path = os.path.join(folder, name)
    if name.endswith(".jpg"):
        img.save(path, "JPEG", quality=JPEG_QUALITY, optimize=False, progressive=False,
                 subsampling=0)
    else:
        img.save(path, "PNG", optimize=True)
    print("%-22s %4d x %-4d %s" % (name, img.size[0], img.size[1], img.mode))


GOLD_STOPS = [(0.0, (92, 58, 16)), (0.35, (168, 118, 40)), (0.62, (214, 168, 74)),
              (0.85, (244, 210, 124)), (1.0, (255, 238, 178))]


# ---------------------------------------------------------------- textures

def make_goldgrain():
    """Warm gold with a fine grain: soft clouds, short strokes running across
    and a sparkle of bright and dark specks."""
    size = (512, 512)
    clouds = periodic_noise(size, 11, 56, 56)
    strokes = periodic_noise(size, 12, 14, 1.6)
    speck = periodic_noise(size, 13, 0.7, 0.7)
    t = 0.56 + 0.26 * (clouds - 0.5) + 0.16 * (strokes - 0.5) + 0.22 * (speck - 0.5)
    return to_image(palette(t, GOLD_STOPS))


def make_silver():
    """Brushed silver: long horizontal strokes over a soft sheen."""
    w, h = 512, 512
    strokes = periodic_noise((w, h), 21, 160, 0.7)
    fine = periodic_noise((w, h), 22, 30, 0.5)
    sheen = 0.5 + 0.5 * np.cos(np.linspace(0, 2 * math.pi, h, endpoint=False))[:, None]
    t = 0.30 + 0.32 * sheen + 0.30 * (strokes - 0.5) + 0.16 * (fine - 0.5)
    stops = [(0.0, (92, 96, 104)), (0.4, (158, 162, 170)), (0.75, (212, 215, 222)),
             (1.0, (248, 249, 252))]
    return to_image(palette(t, stops))


def make_fontgold():
    """Bright gold for lettering. The text shader samples it in window space
    and repeats it, so it tiles in both directions and keeps every part light
    enough to read on the dark options column; its grain is soft because the
    texture is shown reduced with nearest-texel minification."""
    w, h = 512, 512
    y = np.linspace(0.0, 2 * math.pi, h, endpoint=False)[:, None]
    x = np.linspace(0.0, 2 * math.pi, w, endpoint=False)[None, :]
    sheen = 0.5 + 0.25 * np.cos(y) + 0.25 * np.cos(x + y)
    clouds = periodic_noise((w, h), 31, 40, 24)
    grain = periodic_noise((w, h), 32, 10, 4)
    t = 0.66 + 0.16 * (sheen - 0.5) + 0.14 * (clouds - 0.5) + 0.10 * (grain - 0.5)
    return to_image(palette(t, GOLD_STOPS))


def make_switch():
    """Button face: a rounded glassy tile with a bevel, transparent outside."""
    w, h = 256, 256
    cover = rounded_rect_mask((w, h), radius=30, inset=3)
    dist = distance_inside(cover, 14)
    y = np.linspace(0.0, 1.0, h)[:, None] + np.zeros((1, w))
    x = np.linspace(0.0, 1.0, w)[None, :] + np.zeros((h, 1))
    # Body: warm bronze, lighter towards the top.
    body = 0.55 - 0.25 * y
    grain = periodic_noise((w, h), 41, 60, 3)
    body += 0.06 * (grain - 0.5)
    # Bevel: light on the upper-left rim, dark on the lower-right rim.
    rim = np.clip(1.0 - dist / 14.0, 0.0, 1.0) ** 1.5
    light = (1.0 - y) * 0.6 + (1.0 - x) * 0.4
    body += rim * (light - 0.5) * 0.9
    # Gloss across the upper half.
    gloss = np.clip(1.0 - np.abs(y - 0.22) / 0.16, 0.0, 1.0) ** 2 * (dist > 8)
    body += 0.18 * gloss
    stops = [(0.0, (40, 26, 10)), (0.35, (110, 78, 36)), (0.6, (176, 138, 78)),
             (0.85, (228, 204, 150)), (1.0, (255, 246, 220))]
    rgb = palette(body, stops)
    # A thin dark outline keeps the edge readable on light panels.
    outline = np.clip(1.0 - dist / 2.0, 0.0, 1.0)
    rgb = rgb * (1.0 - 0.6 * outline[..., None])
    alpha = cover * (0.88 + 0.12 * rim)
    return to_image(rgb, alpha)


def parchment(size, seed):
    w, h = size
    blotch = periodic_noise(size, seed, 70, 70)
    mottle = periodic_noise(size, seed + 1, 14, 14)
    fibre = periodic_noise(size, seed + 2, 1.2, 12)
    speck = periodic_noise(size, seed + 3, 0.7, 0.7)
    t = 0.62 + 0.28 * (blotch - 0.5) + 0.14 * (mottle - 0.5) + 0.08 * (fibre - 0.5) \
        + 0.07 * (speck - 0.5)
    yy = np.linspace(-1.0, 1.0, h)[:, None]
    xx = np.linspace(-1.0, 1.0, w)[None, :]
    edge = np.clip(np.maximum(np.abs(xx), np.abs(yy)) - 0.7, 0.0, 1.0) / 0.3
    t -= 0.22 * edge ** 2
    stops = [(0.0, (120, 84, 44)), (0.35, (190, 152, 100)), (0.6, (226, 202, 156)),
             (0.8, (241, 226, 190)), (1.0, (252, 246, 226))]
    return palette(t, stops)


def make_savebackground():
    """Parchment for the save, campaign and help panels."""
    return to_image(parchment((512, 512), 51))


def make_info():
    """The campaign information panel: parchment with rounded corners and a
    gold frame, transparent outside."""
    w, h = 512, 1024
    rgb = parchment((w, h), 61)
    cover = rounded_rect_mask((w, h), radius=36, inset=4)
    dist = distance_inside(cover, 22)
    # Gold frame: a band 6..12 pixels in from the edge, with a dark line inside.
    frame = np.clip(1.0 - np.abs(dist - 9.0) / 3.5, 0.0, 1.0)
    inner_line = np.clip(1.0 - np.abs(dist - 15.0) / 1.2, 0.0, 1.0)
    edge_line = np.clip(1.0 - dist / 2.0, 0.0, 1.0)
    gold = palette(0.55 + 0.35 * np.clip(1.0 - np.abs(dist - 8.0) / 4.0, 0, 1)
                   + 0.1 * (periodic_noise((w, h), 62, 3, 3) - 0.5), GOLD_STOPS)
    rgb = rgb * (1 - frame[..., None]) + gold * frame[..., None]
    rgb = rgb * (1.0 - 0.45 * inner_line[..., None]) * (1.0 - 0.55 * edge_line[..., None])
    alpha = cover * 0.96
    return to_image(rgb, alpha)


def gear_polygon(cx, cy, radius, teeth, depth, phase, points_per_tooth=24):
    pts = []
    n = teeth * points_per_tooth
    for i in range(n):
        a = 2 * math.pi * i / n + phase
        # Trapezoid tooth profile: smooth step up, flat top, step down.
        u = (i % points_per_tooth) / points_per_tooth
        if u < 0.18:
            k = u / 0.18
        elif u < 0.5:
            k = 1.0
        elif u < 0.68:
            k = 1.0 - (u - 0.5) / 0.18
        else:
            k = 0.0
        k = 0.5 - 0.5 * math.cos(math.pi * k)
        r = radius - depth + depth * k
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def draw_gear(size, scale, cx, cy, radius, teeth, depth, phase, hole, spokes):
    """Coverage mask of one gear with a hub hole and spoke windows."""
    big = Image.new("L", (size * scale, size * scale), 0)
    d = ImageDraw.Draw(big)
    s = scale
    d.polygon([(x * s, y * s) for x, y in gear_polygon(cx, cy, radius, teeth, depth, phase)],
              fill=255)
    rim_in = radius - depth - radius * 0.16
    hub = radius * 0.30
    for k in range(spokes):
        a0 = 2 * math.pi * k / spokes + phase + 0.25
        a1 = a0 + 2 * math.pi / spokes - 0.45
        window = []
        for j in range(17):
            a = a0 + (a1 - a0) * j / 16
            window.append((cx + rim_in * math.cos(a), cy + rim_in * math.sin(a)))
        for j in range(17):
            a = a1 - (a1 - a0) * j / 16
            window.append((cx + hub * 1.25 * math.cos(a), cy + hub * 1.25 * math.sin(a)))
        d.polygon([(x * s, y * s) for x, y in window], fill=0)
    d.ellipse(((cx - hole) * s, (cy - hole) * s, (cx + hole) * s, (cy + hole) * s), fill=0)
    small = big.resize((size, size), Image.LANCZOS)
    return np.asarray(small, dtype=np.float64) / 255.0


def make_gears():
    """Two meshing gears, metal-shaded, on transparent ground (mipmapped, so
    power-of-two)."""
    n = 256
    big = draw_gear(n, 4, 100, 150, 92, 12, 16, 0.0, 16, 5)
    small = draw_gear(n, 4, 196, 70, 54, 8, 13, math.pi / 8 + 0.12, 10, 4)
    y = np.linspace(0.0, 1.0, n)[:, None] + np.zeros((1, n))
    x = np.linspace(0.0, 1.0, n)[None, :] + np.zeros((n, 1))
    brushed = periodic_noise((n, n), 71, 24, 1.0)
    shade = 0.75 - 0.35 * (x + y) / 2 + 0.12 * (brushed - 0.5)
    # Edges of each gear a little darker so they read as separate plates.
    def edge_dark(mask):
        return np.clip(1.0 - distance_inside(mask, 5) / 5.0, 0.0, 1.0)
    t_big = shade - 0.35 * edge_dark(big)
    t_small = shade + 0.08 - 0.35 * edge_dark(small)
    stops = [(0.0, (48, 40, 30)), (0.4, (128, 112, 88)), (0.7, (196, 182, 150)),
             (1.0, (250, 244, 226))]
    rgb_big = palette(t_big, stops)
    rgb_small = palette(t_small, stops)
    alpha = np.maximum(big, small)
    rgb = rgb_big * (1 - small[..., None]) + rgb_small * small[..., None]
    return to_image(rgb, alpha)


def motif_mask(size, scale):
    """The game's mark: an octagon ring holding a diamond, as on the board."""
    w, h = size
    big = Image.new("L", (w * scale, h * scale), 0)
    d = ImageDraw.Draw(big)
    cx, cy, r = h * 0.5 * scale, h * 0.5 * scale, h * 0.40 * scale

    def octagon(radius):
        return [(cx + radius * math.cos(math.pi / 8 + k * math.pi / 4),
                 cy + radius * math.sin(math.pi / 8 + k * math.pi / 4)) for k in range(8)]
    d.polygon(octagon(r), fill=255)
    d.polygon(octagon(r * 0.84), fill=0)
    q = r * 0.62
    d.polygon([(cx, cy - q), (cx + q, cy), (cx, cy + q), (cx - q, cy)], fill=255)
    q2 = q * 0.42
    d.polygon([(cx, cy - q2), (cx + q2, cy), (cx, cy + q2), (cx - q2, cy)], fill=0)
    return big.resize((w, h), Image.LANCZOS)


def make_logo():
    """The name "Vantile" in gold beside the octagon-and-diamond mark, on a
    transparent ground."""
    w, h = LOGO_SIZE
    scale = 4
    font = ImageFont.truetype(LOGO_FONT, 160 * scale)
    text_big = Image.new("L", (w * scale, h * scale), 0)
    d = ImageDraw.Draw(text_big)
    left, top, right, bottom = d.textbbox((0, 0), "Vantile", font=font)
    mark_w = int(h * 0.92)
    gap = 30
    total = mark_w + gap + (right - left) / scale
    x0 = (w - total) / 2
    tx = (x0 + mark_w + gap) * scale - left
    ty = (h * scale - (bottom - top)) / 2 - top
    d.text((tx, ty), "Vantile", font=font, fill=255)
    text = np.asarray(text_big.resize((w, h), Image.LANCZOS), dtype=np.float64) / 255.0

    mark_img = motif_mask((mark_w, h), scale)
    mark = np.zeros((h, w))
    mx = int(round(x0))
    mark[:, mx:mx + mark_w] = np.asarray(mark_img, dtype=np.float64) / 255.0

    shape = np.maximum(text, mark)
    # Metallic fill: bright band across the upper third, deep gold below.
    y = np.linspace(0.0, 1.0, h)[:, None] + np.zeros((1, w))
    grain = periodic_noise((w, h), 81, 5, 1.0)
    t = 0.62 + 0.38 * np.exp(-((y - 0.36) / 0.12) ** 2) - 0.45 * np.clip(y - 0.5, 0, 1) \
        + 0.08 * (grain - 0.5)
    fill = palette(t, GOLD_STOPS)
    # Dark outline and soft drop shadow so the gold reads on any background.
    shape_img = Image.fromarray(np.uint8(np.rint(shape * 255)), "L")
    grown = np.asarray(shape_img.filter(ImageFilter.MaxFilter(5)), dtype=np.float64) / 255.0
    shadow_src = Image.fromarray(np.uint8(np.rint(grown * 255)), "L")
    shadow_src = shadow_src.transform(shadow_src.size, Image.AFFINE, (1, 0, -5, 0, 1, -6))
    shadow = np.asarray(shadow_src.filter(ImageFilter.GaussianBlur(6)), dtype=np.float64) / 255.0
    outline_rgb = np.array([58, 34, 8], dtype=np.float64)
    rgb = fill * shape[..., None] + outline_rgb * (1 - shape[..., None])
    outline_alpha = grown
    alpha = np.maximum(outline_alpha, shadow * 0.45)
    shadow_only = (alpha > 0) & (outline_alpha < shadow * 0.45)
    rgb[shadow_only] = (20, 12, 4)
    return to_image(rgb, alpha)


# ---------------------------------------------------------------- main

TEXTURES = [
    ("logohorizontal.png", make_logo),
    ("goldgrain.jpg", make_goldgrain),
    ("silver.jpg", make_silver),
    ("fontgold.jpg", make_fontgold),
    ("switch.png", make_switch),
    ("savebackground.jpg", make_savebackground),
    ("info.png", make_info),
    ("gears.png", make_gears),
]


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(REPO, "textures")
    os.makedirs(folder, exist_ok=True)
    for name, maker in TEXTURES:
        save(maker(), folder, name)


if __name__ == "__main__":
    main()

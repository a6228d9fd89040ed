#!/usr/bin/python3
"""Makes the game's icon in icons/: the octagon-and-diamond mark of the logo
in gold on a dark rounded square, as vantile-<size>.png for the sizes the
desktop's hicolor theme uses (16 to 512 pixels). The game shows the small
ones as its window icon; the install rules put each into
share/icons/hicolor/<size>x<size>/apps/vantile.png.

Deterministic, like the texture script it borrows its helpers from. Needs
Debian's python3-pil and python3-numpy (run with /usr/bin/python3).

    tools/assets/make_icons.py [output folder, default: icons/]
"""

import os
import sys

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_textures import GOLD_STOPS, REPO, motif_mask, palette, rounded_rect_mask, save, to_image  # noqa: E402

SIZES = [16, 24, 32, 48, 64, 128, 256, 512]
MASTER = 1024
GROUND_TOP = np.array([52, 40, 30], dtype=np.float64)
GROUND_BOTTOM = np.array([22, 16, 12], dtype=np.float64)


def make_master():
    """The icon at 1024 pixels: a dark square with rounded corners and the
    gold mark filling most of it, lit from above."""
    n = MASTER
    ground = rounded_rect_mask((n, n), radius=n * 0.18, inset=n * 0.03, scale=2)
    y = np.linspace(0.0, 1.0, n)[:, None] + np.zeros((1, n))
    rgb = GROUND_TOP * (1 - y[..., None]) + GROUND_BOTTOM * y[..., None]
    # The mark spans the square; motif_mask draws it at 0.8 of the height.
    mark = np.asarray(motif_mask((n, n), 2), dtype=np.float64) / 255.0
    mark = np.asarray(Image.fromarray(np.uint8(np.rint(mark * 255)), "L")
                      .resize((int(n * 1.12), int(n * 1.12)), Image.LANCZOS), dtype=np.float64) / 255.0
    offset = (mark.shape[0] - n) // 2
    mark = mark[offset:offset + n, offset:offset + n] * ground
    t = 0.55 + 0.4 * np.exp(-((y - 0.3) / 0.18) ** 2) - 0.3 * np.clip(y - 0.55, 0, 1)
    gold = palette(t, GOLD_STOPS)
    rgb = gold * mark[..., None] + rgb * (1 - mark[..., None])
    return to_image(rgb, ground)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(REPO, "icons")
    os.makedirs(folder, exist_ok=True)
    master = make_master()
    for size in SIZES:
        save(master.resize((size, size), Image.LANCZOS), folder, "vantile-%d.png" % size)


if __name__ == "__main__":
    main()

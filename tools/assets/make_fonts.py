#!/usr/bin/python3
"""Builds the game's seven TrueType files in fonts/ from Debian's free fonts.

Text faces are subsets of DejaVu Sans, DejaVu Serif and Liberation Sans that
keep their hinting; the control codes 0-31 and 127 map to an empty glyph of
zero advance so they never draw a box. Symbol faces put a picture at each
character code the interface draws: most are copied from DejaVu Sans Bold or
DejaVu Serif, a few (window buttons, eyes, floppy disk, folders, hourglass,
the circled question mark) are drawn here with straight-edged outlines.
Every face is renamed, as the DejaVu (Bitstream Vera) and Liberation (SIL
OFL, reserved name "Liberation") licences ask of modified fonts.

The output is deterministic: fixed timestamps, no FontForge time table.

    tools/assets/make_fonts.py [output folder, default: fonts/]
    tools/assets/make_fonts.py --table     # prints the README glyph table
"""

import math
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.subset import Options, Subsetter
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._g_l_y_f import Glyph

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEJAVU = "/usr/share/fonts/truetype/dejavu/"
LIBERATION = "/usr/share/fonts/truetype/liberation2/"

# 2020-01-01 00:00 in seconds since 1904, the TrueType epoch.
FIXED_TIME = 3660681600
UPM = 2048
VERSION = "Version 1.000"

SANS_BOLD = DEJAVU + "DejaVuSans-Bold.ttf"
SERIF = DEJAVU + "DejaVuSerif.ttf"

DEJAVU_COPYRIGHT = ("Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved. "
                    "Copyright (c) 2006 by Tavmjong Bah. All Rights Reserved. "
                    "DejaVu changes are in public domain. "
                    "Glyphs drawn for Vantile are under the same licence.")
DEJAVU_LICENCE = ("Derived from the DejaVu fonts under the Bitstream Vera and Arev "
                  "licences; see LICENSE-DejaVu.txt beside this file.")


# ---------------------------------------------------------------- text faces

# (file, source font, family name, licence file, extra codes beyond 32..126)
TEXT_FACES = [
    ("arial.ttf", LIBERATION + "LiberationSans-Regular.ttf", "Vantile Board Sans",
     "LICENSE-Liberation.txt", [169]),
    ("verdana.ttf", DEJAVU + "DejaVuSans.ttf", "Vantile Text Sans",
     "LICENSE-DejaVu.txt", [169]),
    ("georgia.ttf", DEJAVU + "DejaVuSerif.ttf", "Vantile Text Serif",
     "LICENSE-DejaVu.txt", [169]),
]

CONTROL_CODES = list(range(0, 32)) + [127]


def set_names(font, family, keep_ids, description):
    """Replaces the naming records: keeps copyright, version and licence, sets
    our own family so the result is not called by the source's name."""
    name = font["name"]
    name.names = [r for r in name.names if r.nameID in keep_ids and r.platformID == 3]
    ps_name = family.replace(" ", "")
    for name_id, text in ((1, family), (2, "Regular"), (3, ps_name + "-" + VERSION[8:]),
                          (4, family), (5, VERSION), (6, ps_name), (10, description)):
        name.setName(text, name_id, 3, 1, 0x409)


def fix_head(font):
    font.recalcTimestamp = False
    font["head"].created = FIXED_TIME
    font["head"].modified = FIXED_TIME


def build_text_face(out_path, source, family, extra_codes):
    font = TTFont(source, recalcTimestamp=False)
    options = Options()
    options.hinting = True
    options.layout_features = []
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    options.drop_tables += ["FFTM", "kern", "GPOS", "GSUB", "GDEF", "MATH", "hdmx", "LTSH",
                            "VDMX", "DSIG"]
    subsetter = Subsetter(options=options)
    subsetter.populate(unicodes=list(range(32, 127)) + extra_codes)
    subsetter.subset(font)

    # One empty, zero-width glyph for the control codes.
    order = font.getGlyphOrder() + ["ctrl"]
    font.setGlyphOrder(order)
    font["glyf"].glyphOrder = order
    empty = Glyph()
    empty.numberOfContours = 0
    font["glyf"].glyphs["ctrl"] = empty
    font["hmtx"].metrics["ctrl"] = (0, 0)
    for table in font["cmap"].tables:
        if table.isUnicode():
            for code in CONTROL_CODES:
                table.cmap[code] = "ctrl"

    keep = {0, 13, 14}
    set_names(font, family, keep,
              "Subset of %s for the Vantile game." % os.path.basename(source)[:-4])
    fix_head(font)
    font.save(out_path)


# ---------------------------------------------------------------- drawn glyphs

def signed_area(points):
    return 0.5 * sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1)
                     in zip(points, points[1:] + points[:1]))


def contour(pen, points, hole=False):
    """One closed polygon; outlines run clockwise and holes anticlockwise, as
    TrueType's non-zero fill expects."""
    pts = [(int(round(x)), int(round(y))) for x, y in points]
    clockwise = signed_area(pts) < 0
    if clockwise == hole:
        pts.reverse()
    pen.moveTo(pts[0])
    for p in pts[1:]:
        pen.lineTo(p)
    pen.closePath()


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]


def circle(cx, cy, r, n=64):
    return [(cx + r * math.cos(2 * math.pi * k / n), cy + r * math.sin(2 * math.pi * k / n))
            for k in range(n)]


def quad_arc(p0, c, p2, n=32):
    """Points along a quadratic Bezier from p0 to p2 (p2 excluded)."""
    out = []
    for k in range(n):
        t = k / n
        out.append(((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * c[0] + t * t * p2[0],
                    (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * c[1] + t * t * p2[1]))
    return out


def almond(x0, x1, cy, bulge):
    mid = (x0 + x1) / 2
    top = quad_arc((x0, cy), (mid, cy + 2 * bulge), (x1, cy))
    bottom = quad_arc((x1, cy), (mid, cy - 2 * bulge), (x0, cy))
    return top + bottom


def draw_minimise(pen, _fonts):
    contour(pen, rect(250, 0, 1450, 240))
    return 1700


def draw_maximise(pen, _fonts):
    contour(pen, rect(250, 0, 1450, 1200))
    contour(pen, rect(370, 120, 1330, 920), hole=True)
    return 1700


def draw_restore(pen, _fonts):
    # Front window, whole.
    contour(pen, rect(250, 0, 1150, 900))
    contour(pen, rect(360, 110, 1040, 680), hole=True)
    # Back window: only the parts not hidden by the front one.
    contour(pen, rect(550, 980, 1450, 1200))
    contour(pen, rect(1340, 300, 1450, 980))
    contour(pen, rect(550, 900, 660, 980))
    contour(pen, rect(1150, 300, 1340, 410))
    return 1700


def draw_help(pen, fonts):
    cx, cy = 850, 640
    contour(pen, circle(cx, cy, 720))
    contour(pen, circle(cx, cy, 590), hole=True)
    # DejaVu Sans Bold's question mark, shrunk into the ring.
    src = fonts.get(SANS_BOLD)
    name = src.getBestCmap()[ord("?")]
    glyph = src["glyf"][name]
    scale = 0.62
    gx = (glyph.xMin + glyph.xMax) / 2
    gy = (glyph.yMin + glyph.yMax) / 2
    transform = (scale, 0, 0, scale, cx - scale * gx, cy - scale * gy)
    glyph.draw(TransformPen(pen, transform), src["glyf"])
    return 1700


def eye(pen):
    contour(pen, almond(60, 1640, 640, 640))
    contour(pen, almond(250, 1450, 640, 470), hole=True)
    contour(pen, circle(850, 640, 330))
    contour(pen, circle(950, 740, 100), hole=True)


def draw_eye(pen, _fonts):
    eye(pen)
    return 1700


def draw_eye_closed(pen, _fonts):
    eye(pen)
    # A bar struck through the eye, corner to corner.
    half = 95 / math.sqrt(2)
    p0, p1 = (200, 0), (1500, 1300)
    contour(pen, [(p0[0] + half, p0[1] - half), (p1[0] + half, p1[1] - half),
                  (p1[0] - half, p1[1] + half), (p0[0] - half, p0[1] + half)])
    return 1700


def draw_floppy(pen, _fonts):
    contour(pen, [(250, 0), (1450, 0), (1450, 1100), (1250, 1300), (250, 1300)])
    contour(pen, rect(480, 860, 1170, 1190), hole=True)
    contour(pen, rect(930, 920, 1080, 1130))
    contour(pen, rect(420, 110, 1280, 700), hole=True)
    contour(pen, rect(540, 480, 1160, 540))
    contour(pen, rect(540, 300, 1160, 360))
    return 1700


def draw_folder(pen, _fonts):
    contour(pen, [(150, 0), (1550, 0), (1550, 1040), (720, 1040), (610, 1160), (150, 1160)])
    contour(pen, rect(240, 90, 1460, 900), hole=True)
    return 1700


def draw_folder_open(pen, _fonts):
    # Back of the folder with its tab; its lower edge keeps a gap to the flap.
    contour(pen, [(120, 0), (120, 1160), (540, 1160), (650, 1040), (1300, 1040), (1300, 830),
                  (462, 830), (190, 0)])
    # The open front flap.
    contour(pen, [(330, 0), (1400, 0), (1660, 700), (560, 700)])
    return 1760


def draw_hourglass(pen, _fonts):
    contour(pen, rect(300, 1180, 1400, 1300))
    contour(pen, rect(300, 0, 1400, 120))
    contour(pen, [(400, 1180), (1300, 1180), (900, 650), (1300, 120), (400, 120), (800, 650)])
    contour(pen, [(500, 1080), (1200, 1080), (850, 720)], hole=True)
    return 1700


# ---------------------------------------------------------------- symbol faces

# A picture: (description, source) where source is either
#   ("copy", font file, unicode, scale)  a glyph copied from that font, or
#   ("draw", function)                   an outline drawn above.
def copy(uni, scale=1.0, font=SANS_BOLD):
    return ("copy", font, uni, scale)


def drawn(fn):
    return ("draw", fn)


# Per face: (code, picture, source, where the game shows it).
SYMBOL_FACES = [
    ("vantile-signs.ttf", "Vantile Signs", [
        (32, "equals sign =", copy(0x3D, font=SERIF), "save panel: comparison 'equal'"),
        (100, "less-than or equal ≤", copy(0x2264, font=SERIF),
         "save panel: comparison 0 / rule 'atmost'"),
        (116, "greater-than or equal ≥", copy(0x2265, font=SERIF),
         "save panel: comparison 2 / rule 'atleast'"),
    ]),
    ("vantile-icons.ttf", "Vantile Icons", [
        (15, "black circle ●", copy(0x25CF), "board: placeholder of a hidden number"),
        (19, "minimise bar", drawn(draw_minimise), "options column: minimise"),
        (20, "window (maximise)", drawn(draw_maximise), "options column: to full screen"),
        (21, "two windows (restore)", drawn(draw_restore), "options column: to a window"),
        (39, "eye struck through", drawn(draw_eye_closed), "create row: numbers hidden"),
        (42, "gear ⚙", copy(0x2699, 1.35), "options column: advanced options"),
        (43, "open eye", drawn(draw_eye), "create row: numbers shown"),
        (70, "white square □", copy(0x25A1), "built, never drawn"),
        (84, "clockwise arrow ↻", copy(0x21BB), "restart puzzle; reset input for retry"),
        (85, "heavy cross ✖", copy(0x2716), "options column: close game"),
        (86, "circled question mark", drawn(draw_help), "options column: help"),
    ]),
    ("vantile-marks.ttf", "Vantile Marks", [
        (5, "heavy ballot X ✘", copy(0x2718), "delete red numbers"),
        (19, "floppy disk", drawn(draw_floppy), "save/load panel toggle"),
        (20, "closed folder", drawn(draw_folder), "built, never drawn"),
        (31, "open folder", drawn(draw_folder_open), "save/load panel toggle"),
        (32, "space", None, "built, never drawn"),
        (40, "left triangle ◀", copy(0x25C0), "information panel: previous level"),
        (41, "right triangle ▶", copy(0x25B6), "information panel: next level"),
        (45, "smiling face ☺", copy(0x263A, 1.15), "check result: no err"),
        (46, "neutral face", copy(0x1F610, 1.15), "check result: 1 err"),
        (47, "frowning face ☹", copy(0x2639, 1.15), "check result: errs"),
        (56, "hourglass", drawn(draw_hourglass), "built, never drawn"),
        (57, "heavy check mark ✔", copy(0x2714), "tick: solved level, option on"),
        (189, "circled minus ⊖", copy(0x2296, 1.2), "difficulty: remove a number"),
        (190, "circled plus ⊕", copy(0x2295, 1.2), "difficulty: insert a number"),
    ]),
    ("vantile-arrows.ttf", "Vantile Arrows", [
        (23, "left-right arrow ⬌", copy(0x2B0C), "difficulty row: hard ⬌ easy"),
        (49, "small left triangle ◂", copy(0x25C2), "comparison: previous"),
        (50, "small right triangle ▸", copy(0x25B8), "comparison: next"),
        (62, "heavy right arrow ➜", copy(0x279C), "format ➜ puzzle, check ➜ solve"),
        (83, "up triangle ▲", copy(0x25B2), "option bar: fit vertically (top)"),
        (84, "down triangle ▼", copy(0x25BC),
         "option bar: fit vertically (bottom); difficulty slider knob"),
        (87, "left triangle ◀", copy(0x25C0), "option bar: fit horizontally (left)"),
        (88, "right triangle ▶", copy(0x25B6), "option bar: fit horizontally (right)"),
        (91, "arrow to lower left ⬋", copy(0x2B0B), "option bar: default zoom"),
        (92, "arrow to lower right ⬊", copy(0x2B0A), "option bar: default zoom"),
        (93, "arrow to upper left ⬉", copy(0x2B09), "option bar: default zoom"),
        (94, "arrow to upper right ⬈", copy(0x2B08), "option bar: default zoom"),
        (95, "left triangle ◀", copy(0x25C0), "options column: decrease / previous"),
        (96, "right triangle ▶", copy(0x25B6), "options column: increase / next"),
    ]),
]


class FontCache:
    def __init__(self):
        self.fonts = {}

    def get(self, path):
        if path not in self.fonts:
            self.fonts[path] = TTFont(path)
        return self.fonts[path]


def copy_glyph(fonts, path, uni, scale):
    """Outline of one glyph of a source font (composites decomposed, hinting
    dropped), scaled about its centre; returns (glyph, advance)."""
    src = fonts.get(path)
    name = src.getBestCmap()[uni]
    glyf = src["glyf"]
    glyph = glyf[name]
    advance = src["hmtx"][name][0]
    pen = TTGlyphPen(None)
    if scale == 1.0:
        glyph.draw(pen, glyf)
        return pen.glyph(), advance
    cx = (glyph.xMin + glyph.xMax) / 2
    cy = (glyph.yMin + glyph.yMax) / 2
    new_advance = int(round(advance * scale))
    transform = (scale, 0, 0, scale, new_advance / 2 - scale * cx, cy - scale * cy)
    glyph.draw(TransformPen(pen, transform), glyf)
    return pen.glyph(), new_advance


def build_symbol_face(out_path, family, entries, fonts):
    glyphs = {".notdef": None, "space": None}
    advances = {".notdef": 1229, "space": 651}
    order = [".notdef", "space"]
    cmap = {}
    made = {}
    for code, _picture, source, _use in entries:
        if source is None:
            cmap[code] = "space"
            continue
        key = source[1:]
        if key not in made:
            name = "g%03d" % code
            if source[0] == "copy":
                glyph, advance = copy_glyph(fonts, source[1], source[2], source[3])
            else:
                pen = TTGlyphPen(None)
                advance = source[1](pen, fonts)
                glyph = pen.glyph()
            glyphs[name] = glyph
            advances[name] = advance
            order.append(name)
            made[key] = name
        cmap[code] = made[key]

    # .notdef: an empty box, as fonts usually have.
    pen = TTGlyphPen(None)
    contour(pen, rect(100, 0, 1129, 1400))
    contour(pen, rect(200, 100, 1029, 1300), hole=True)
    glyphs[".notdef"] = pen.glyph()
    glyphs["space"] = TTGlyphPen(None).glyph()

    fb = FontBuilder(UPM, isTTF=True)
    fb.font.recalcTimestamp = False
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    glyf = fb.font["glyf"]
    metrics = {}
    for name in order:
        g = glyf[name]
        g.recalcBounds(glyf)
        metrics[name] = (advances[name], getattr(g, "xMin", 0) if g.numberOfContours else 0)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=1901, descent=-483)
    ps_name = family.replace(" ", "")
    fb.setupNameTable({
        "copyright": DEJAVU_COPYRIGHT,
        "familyName": family,
        "styleName": "Regular",
        "uniqueFontIdentifier": ps_name + "-1.000",
        "fullName": family,
        "psName": ps_name,
        "version": VERSION,
        "description": "Symbol pictures for the Vantile game.",
        "licenseDescription": DEJAVU_LICENCE,
    })
    fb.setupOS2(sTypoAscender=1556, sTypoDescender=-492, sTypoLineGap=410,
                usWinAscent=1901, usWinDescent=483, achVendID="VNTL", fsType=0)
    fb.setupPost()
    fix_head(fb.font)
    fb.font["head"].fontRevision = 1.0
    fb.save(out_path)


# ---------------------------------------------------------------- main

def print_table():
    print("| Font file | Code | Picture | Source | Where the game shows it |")
    print("|---|---|---|---|---|")
    for file_name, _family, entries in SYMBOL_FACES:
        for code, picture, source, use in entries:
            if source is None:
                origin = "empty glyph"
            elif source[0] == "copy":
                origin = "%s U+%04X%s" % (os.path.basename(source[1])[:-4], source[2],
                                         "" if source[3] == 1.0 else " x%.2f" % source[3])
            else:
                origin = "drawn: `%s`" % source[1].__name__
            print("| %s | %d | %s | %s | %s |" % (file_name, code, picture, origin, use))


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--table":
        print_table()
        return
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(REPO, "fonts")
    os.makedirs(folder, exist_ok=True)
    for file_name, source, family, _licence, extra in TEXT_FACES:
        build_text_face(os.path.join(folder, file_name), source, family, extra)
        print("%-14s %s <- %s" % (file_name, family, os.path.basename(source)))
    fonts = FontCache()
    for file_name, family, entries in SYMBOL_FACES:
        build_symbol_face(os.path.join(folder, file_name), family, entries, fonts)
        print("%-14s %s, %d codes" % (file_name, family, len(entries)))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Redraws Movrik's artwork.

    python3 resources/glyphs/make-artwork.py

Writes the 16 x 16 toolbar glyphs (glyphs/NN.png), the application and document
icons (icons/*.png), the picture placeholders (program/none.bmp, notfound.bmp)
and the sample photographs (photos/*). Everything is drawn here with the Python
standard library; only the JPEG and GIF photographs are encoded by ImageMagick's
`convert`. The SVG icons in icons/ are written by hand and are not touched.
"""

import math
import os
import struct
import subprocess
import tempfile
import zlib
from pathlib import Path

RESOURCES = Path(__file__).resolve().parent.parent

# ---------------------------------------------------------------------------
# File writers
# ---------------------------------------------------------------------------


def write_png(path, width, height, rgba):
    """rgba: bytes, width * height * 4, rows from the top."""
    stride = width * 4
    raw = b"".join(b"\x00" + rgba[y * stride:(y + 1) * stride] for y in range(height))

    def chunk(tag, data):
        return (struct.pack(">I", len(data)) + tag + data
                + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))

    data = (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))
    Path(path).write_bytes(data)


def write_bmp(path, width, height, rgb):
    """24-bit Windows BMP (BITMAPINFOHEADER); rgb: bytes, rows from the top."""
    row_size = (width * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(height - 1, -1, -1):  # BMP rows run bottom-up
        row = rgb[y * width * 3:(y + 1) * width * 3]
        bgr = bytearray(len(row))
        bgr[0::3], bgr[1::3], bgr[2::3] = row[2::3], row[1::3], row[0::3]
        pixels += bgr + b"\x00" * (row_size - width * 3)
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    Path(path).write_bytes(header + info + bytes(pixels))


def write_ppm(path, width, height, rgb):
    Path(path).write_bytes(b"P6\n%d %d\n255\n" % (width, height) + bytes(rgb))


# ---------------------------------------------------------------------------
# Pixel art: small pictures drawn as character maps, one character a pixel
# ---------------------------------------------------------------------------

PALETTE = {
    "k": (0x26, 0x2A, 0x33),  # outline
    "w": (0xFF, 0xFF, 0xFF),
    "l": (0xDD, 0xE1, 0xE6),  # light grey
    "m": (0xA3, 0xA9, 0xB2),  # mid grey
    "d": (0x5F, 0x67, 0x71),  # dark grey
    "c": (0xBE, 0xE3, 0xFF),  # pale sky
    "b": (0x5D, 0xAD, 0xF2),  # sky blue
    "u": (0x2F, 0x76, 0xD2),  # blue
    "U": (0x1D, 0x4F, 0x9A),  # dark blue
    "n": (0x4C, 0xBB, 0x4F),  # green
    "N": (0x2A, 0x86, 0x33),  # dark green
    "r": (0xE8, 0x3B, 0x34),  # red
    "R": (0xA8, 0x1F, 0x1C),  # dark red
    "y": (0xFF, 0xD6, 0x4A),  # yellow
    "Y": (0xE9, 0xA8, 0x1C),  # amber
    "o": (0xF5, 0x8F, 0x24),  # orange
    "s": (0xF6, 0xC8, 0x9E),  # skin
    "S": (0xD9, 0x9A, 0x6C),  # skin, shaded
    "t": (0xB0, 0x74, 0x3C),  # wood
    "T": (0x6A, 0x42, 0x20),  # hair, dark wood
    "p": (0xF4, 0x8F, 0xB1),  # eraser pink
    "e": (0xFF, 0xF3, 0xD2),  # cream card
    "v": (0x8E, 0x5B, 0xD0),  # violet
}


class Pixels:
    """A grid of palette characters; None is transparent."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.grid = [[None] * width for _ in range(height)]

    def get(self, x, y):
        if 0 <= x < self.width and 0 <= y < self.height:
            return self.grid[y][x]
        return None

    def set(self, x, y, ch):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.grid[y][x] = ch

    def put(self, rows, x0=0, y0=0):
        """Copies a character map; '.' leaves the pixel as it is."""
        width = len(rows[0])
        for y, row in enumerate(rows):
            assert len(row) == width, "ragged map row %r" % row
            for x, ch in enumerate(row):
                if ch != ".":
                    self.set(x0 + x, y0 + y, ch)

    def put_outlined(self, rows, x0=0, y0=0, diagonal=True):
        """Copies a map of plain colours and rings it with a 1-px outline, so a
        badge stays readable on top of whatever lies below it."""
        cells = {(x, y) for y, row in enumerate(rows) for x, ch in enumerate(row) if ch != "."}
        steps = [(-1, 0), (1, 0), (0, -1), (0, 1)]
        if diagonal:
            steps += [(-1, -1), (1, -1), (-1, 1), (1, 1)]
        for (x, y) in cells:
            for dx, dy in steps:
                if (x + dx, y + dy) not in cells:
                    self.set(x0 + x + dx, y0 + y + dy, "k")
        self.put(rows, x0, y0)

    def rect(self, x, y, w, h, fill, edge="k"):
        """A box w x h pixels, its outermost ring in the edge colour."""
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                border = xx in (x, x + w - 1) or yy in (y, y + h - 1)
                self.set(xx, yy, edge if border and edge else fill)

    def disc(self, cx, cy, diameter, fill, edge="k"):
        """A filled circle whose bounding box starts at (cx, cy)."""
        r = diameter / 2.0
        inside = set()
        for y in range(diameter):
            for x in range(diameter):
                if (x + 0.5 - r) ** 2 + (y + 0.5 - r) ** 2 <= (r - 0.2) ** 2:
                    inside.add((x, y))
        for (x, y) in inside:
            border = any((x + dx, y + dy) not in inside for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            self.set(cx + x, cy + y, edge if border else fill)
        return inside

    def rgba(self):
        out = bytearray()
        for row in self.grid:
            for ch in row:
                out += bytes(PALETTE[ch]) + b"\xff" if ch else b"\x00\x00\x00\x00"
        return bytes(out)

    def save(self, path):
        write_png(path, self.width, self.height, self.rgba())


# --- reusable parts --------------------------------------------------------

PICTURE = [  # a photograph: white border, sky, sun, hills
    "kkkkkkkkkkkkk",
    "kwwwwwwwwwwwk",
    "kwccccccyycwk",
    "kwccccccyycwk",
    "kwcccnccccbwk",
    "kwccnnnccnbwk",
    "kwcnnnnnnnnwk",
    "kwnnNnnnnNnwk",
    "kwnnnnnnnnnwk",
    "kwwwwwwwwwwwk",
    "kkkkkkkkkkkkk",
]

SMALL_PICTURE = [
    "kkkkkkkkk",
    "kwwwwwwwk",
    "kwcccyywk",
    "kwcnccbwk",
    "kwnnnnnwk",
    "kwwwwwwwk",
    "kkkkkkkkk",
]

PERSON = [
    "....kkkk....",
    "...kTTTTk...",
    "..kTTTTTTk..",
    "..kTssssTk..",
    "..kssssssk..",
    "..kssssssk..",
    "...kssssk...",
    "....kSSk....",
    "..kkuSSukk..",
    ".kuuuuuuuuk.",
    "kuuuuuuuuuuk",
    "kuuuuuuuuuuk",
    "kuuuuuuuuuuk",
    "kkkkkkkkkkkk",
]

ENVELOPE = [
    "kkkkkkkkkkkkkk",
    "kmwwwwwwwwwwmk",
    "kwmwwwwwwwwmwk",
    "kwwmwwwwwwmwwk",
    "kwwwmwwwwmwwwk",
    "kwwmwmmmmwmwwk",
    "kwmwwwwwwwwmwk",
    "kmwwwwwwwwwwmk",
    "kkkkkkkkkkkkkk",
]

FOLDER = [
    ".kkkkk..........",
    "kYYYYYkkkkkkkkk.",
    "kYYYYYYYYYYYYYYk",
    "kkkkkkkkkkkkkkkk",
    "kyyyyyyyyyyyyyyk",
    "kyyyyyyyyyyyyyyk",
    "kyyyyyyyyyyyyyyk",
    "kyyyyyyyyyyyyyyk",
    "kyyyyyyyyyyyyyyk",
    "kYYYYYYYYYYYYYYk",
    "kkkkkkkkkkkkkkkk",
]

OPEN_FOLDER = [
    ".kkkkk..........",
    "kYYYYYkkkkkkk...",
    "kYYYYYYYYYYYYk..",
    "kYYYkkkkkkkkkkkk",
    "kYYkyyyyyyyyyyyk",
    "kYYkyyyyyyyyyyk.",
    "kYkyyyyyyyyyyyk.",
    "kYkyyyyyyyyyyk..",
    "kkyyyyyyyyyyyk..",
    "kkYYYYYYYYYYk...",
    "kkkkkkkkkkkkk...",
]

HANDSET = [
    ".kkk..........",
    "knnnk.........",
    "knnnnk........",
    "knnnnk........",
    "knnnk.........",
    ".knnk.........",
    ".knnnk........",
    "..knnnk.......",
    "...knnnk..kk..",
    "....knnnkknnk.",
    ".....knnnnnnnk",
    "......knnnnnnk",
    ".......knnnnk.",
    "........kkkk..",
]

PLUS = [
    "..nn..",
    "..nn..",
    "nnnnnn",
    "nnnnnn",
    "..nn..",
    "..nn..",
]

CROSS = [
    "rr..rr",
    "rrrrrr",
    ".rrrr.",
    ".rrrr.",
    "rrrrrr",
    "rr..rr",
]

RIGHT_ARROW = [
    "...n..",
    "...nn.",
    "nnnnnn",
    "nnnnnn",
    "...nn.",
    "...n..",
]

DOWN_ARROW = [
    "..nn..",
    "..nn..",
    "..nn..",
    "nnnnnn",
    ".nnnn.",
    "..nn..",
]


def pencil(p, x0, y0, size=9):
    """A pencil lying from the lower left (its tip) to the upper right (its eraser)."""
    cells = {}
    axis = size - 1
    for y in range(size):
        for x in range(size):
            s, d = x + y, x - y
            if abs(s - axis) > 1:
                continue
            if d <= -(axis - 1):
                ch = "k"  # graphite tip
            elif d <= -(axis - 3):
                ch = "s"  # sharpened wood
            elif d >= axis - 2:
                ch = "p"  # eraser
            elif d >= axis - 4:
                ch = "m"  # ferrule
            else:
                ch = "o" if s > axis else "y"
            cells[(x, y)] = ch
    rows = ["".join(cells.get((x, y), ".") for x in range(size)) for y in range(size)]
    p.put_outlined(rows, x0, y0, diagonal=False)


def globe(p, x0, y0):
    p.disc(x0, y0, 14, "b")
    p.put([
        "..............",
        "......nn......",
        "....nnnNn.....",
        "...nnnnnn..n..",
        "..nnnnnn..nnn.",
        ".nnnnnn...nnn.",
        ".nnnnn...nnnn.",
        "..nnnn...nnn..",
        "...nnn....n...",
        "....nn........",
        "....nnn.......",
        ".....n........",
        "..............",
        "..............",
    ], x0, y0)


# The glyphs in toolbar order; each function draws one.

def g00():
    p = Pixels(16, 16)
    p.put(PICTURE, 0, 1)
    p.put_outlined(PLUS, 9, 9)
    return p


def g01():
    p = Pixels(16, 16)
    p.put(PICTURE, 0, 1)
    p.put_outlined(CROSS, 9, 9)
    return p


def g02():
    p = Pixels(16, 16)
    p.put(PICTURE, 0, 1)
    # an arched arrow: the picture is swapped for another
    p.put_outlined([
        "..uuuu....",
        ".uuuuuu...",
        "uu....uu..",
        "uu....uu..",
        "uu..uuuuuu",
        "uu...uuuu.",
        "uu....uu..",
    ], 5, 8, diagonal=False)
    return p


def g03():
    p = Pixels(16, 16)
    p.put(OPEN_FOLDER, 0, 5)
    p.put(SMALL_PICTURE, 1, 1)
    p.put_outlined(DOWN_ARROW, 10, 1, diagonal=False)
    return p


def g04():
    p = Pixels(16, 16)
    p.put(FOLDER, 0, 2)
    p.put_outlined(CROSS, 9, 9)
    return p


TRIANGLE_RIGHT = [
    "kk......",
    "kbk.....",
    "kbuk....",
    "kbuuk...",
    "kbuuuk..",
    "kbuuuuk.",
    "kbuuuuuk",
    "kuuuuuk.",
    "kuuuuk..",
    "kuuuk...",
    "kuuk....",
    "kuk.....",
    "kk......",
]
TRIANGLE_LEFT = [row[::-1] for row in TRIANGLE_RIGHT]
BAR = ["kkk"] + ["kuk"] * 11 + ["kkk"]


def g05():
    p = Pixels(16, 16)
    p.put(BAR, 3, 1)
    p.put(TRIANGLE_LEFT, 6, 1)
    return p


def g06():
    p = Pixels(16, 16)
    p.put(TRIANGLE_LEFT, 4, 1)
    return p


def g07():
    p = Pixels(16, 16)
    p.put(TRIANGLE_RIGHT, 4, 1)
    return p


def g08():
    p = Pixels(16, 16)
    p.put(TRIANGLE_RIGHT, 2, 1)
    p.put(BAR, 10, 1)
    return p


def g09():
    p = Pixels(16, 16)
    p.put(PERSON, 0, 1)
    pencil(p, 6, 6)
    return p


def g10():
    p = Pixels(16, 16)
    p.put(PERSON, 0, 1)
    p.put_outlined(PLUS, 9, 9)
    return p


def g11():
    p = Pixels(16, 16)
    p.put(PERSON, 0, 1)
    p.put_outlined(CROSS, 9, 9)
    return p


def g12():
    p = Pixels(16, 16)
    p.put(ENVELOPE, 0, 2)
    p.put_outlined(RIGHT_ARROW, 9, 9)
    return p


def g13():
    p = Pixels(16, 16)
    globe(p, 1, 1)
    return p


def g14():
    p = Pixels(16, 16)
    p.put([
        "kkkkkkkkkkkkk.",
        "kuukllllldlkuk",
        "kuukllllldlkuk",
        "kuukllllldlkuk",
        "kuukkkkkkkkkuk",
        "kuuuuuuuuuuuuk",
        "kuukkkkkkkkkuk",
        "kuukwwwwwwwkuk",
        "kuukwmmmmmwkuk",
        "kuukwwwwwwwkuk",
        "kuukwmmmmmwkuk",
        "kuukwwwwwwwkuk",
        "kUUkwwwwwwwkUk",
        "kkkkkkkkkkkkkk",
    ], 1, 1)
    return p


def g15():
    p = Pixels(16, 16)
    p.put(OPEN_FOLDER, 0, 3)
    return p


def g16():
    p = Pixels(16, 16)
    p.put([
        "kkkkkkkkk...",
        "kwwwwwwwkk..",
        "kwwwwwwwklk.",
        "kwwwwwwwkllk",
        "kwwwwwwwkkkk",
        "kwwwwwwwwwwk",
        "kwwwwwwwwwwk",
        "kwwwwwwwwwwk",
        "kwwwwwwwwwwk",
        "kwwwwwwwwwwk",
        "kwwwwwwwwwwk",
        "kwwwwwwwwwwk",
        "kwwwwwwwwwwk",
        "kwwwwwwwwwwk",
        "kkkkkkkkkkkk",
    ], 1, 1)
    # a sparkle: freshly made
    p.put_outlined([
        "...y...",
        "...y...",
        "..yyy..",
        "yyyyyyy",
        "..yyy..",
        "...y...",
        "...y...",
    ], 8, 8, diagonal=False)
    return p


BOOK_CLOSED = [
    "..kkkkkkkkkkk",
    ".kRrrrrrrrrrk",
    "kRkrrrrrrrrrk",
    "kRkrrrrrrrrrk",
    "kRkrkkkkkkrrk",
    "kRkrkeeeekrrk",
    "kRkrkkkkkkrrk",
    "kRkrrrrrrrrrk",
    "kRkrrrrrrrrrk",
    "kRkrrrrrrrrrk",
    "kRkrrrrrrrrrk",
    "kRkkkkkkkkkkk",
    "kRkwwwwwwwwk.",
    "kRkkkkkkkkkk.",
    ".kk..........",
]


def g17():
    p = Pixels(16, 16)
    p.put(BOOK_CLOSED, 1, 1)
    return p


def g18():
    p = Pixels(16, 16)
    p.put([
        ".kkkk......kkkk.",
        "kwwwwkk..kkwwwwk",
        "kwmmmwwkkwwmmmwk",
        "kwwwwwwkkwwwwwwk",
        "kwmmmmwkkwmmmmwk",
        "kwwwwwwkkwwwwwwk",
        "kwmmmmwkkwmmmmwk",
        "kwwwwwwkkwwwwwwk",
        "kwmmmwwkkwwmmmwk",
        "kwwwwwwkkwwwwwwk",
        "kwwwwkkkkkkwwwwk",
        "kkkkkRRkkRRkkkkk",
        "kRRRRRRRRRRRRRRk",
        "kkkkkkkkkkkkkkkk",
    ], 0, 1)
    return p


CARD = [
    "kkkkkkkkkkkkkk",
    "keeeeeeeeeeeek",
    "krrrrrrrrrrrrk",
    "keeeeeeeeeeeek",
    "kebbbbbbbbbbek",
    "keeeeeeeeeeeek",
    "kebbbbbbbbbbek",
    "keeeeeeeeeeeek",
    "kebbbbbbbeeeek",
    "keeeeeeeeeeeek",
    "kkkkkkkkkkkkkk",
]


def g19():
    p = Pixels(16, 16)
    p.put(CARD, 1, 3)
    return p


def g20():
    p = Pixels(16, 16)
    p.put(ENVELOPE, 0, 1)
    pencil(p, 6, 6)
    return p


def g21():
    p = Pixels(16, 16)
    globe(p, 0, 0)
    pencil(p, 6, 6)
    return p


def g22():
    p = Pixels(16, 16)
    p.put(HANDSET, 1, 1)
    return p


def g23():
    p = Pixels(16, 16)
    p.put(HANDSET, 0, 0)
    pencil(p, 6, 6)
    return p


def g24():
    p = Pixels(16, 16)
    p.disc(0, 0, 11, "m")
    p.disc(1, 1, 9, "c", edge="m")
    p.put([
        "...ww",
        "..w..",
        "..w..",
    ], 1, 1)
    handle = {}
    for i in range(6):
        handle[(i, i)] = "t"
        handle[(i + 1, i)] = "t"
        handle[(i, i + 1)] = "T"
    rows = ["".join(handle.get((x, y), ".") for x in range(7)) for y in range(7)]
    p.put_outlined(rows, 9, 9, diagonal=False)
    return p


def g25():
    p = Pixels(16, 16)
    p.put([
        "..kkkkkkkkkkk",
        ".kUuuuuuuuuuk",
        "kUkuuuwwwuuuk",
        "kUkuuwwuwwuuk",
        "kUkuuuuuwwuuk",
        "kUkuuuuwwuuuk",
        "kUkuuuuwwuuuk",
        "kUkuuuuuuuuuk",
        "kUkuuuuwwuuuk",
        "kUkuuuuwwuuuk",
        "kUkuuuuuuuuuk",
        "kUkkkkkkkkkkk",
        "kUkwwwwwwwwk.",
        "kUkkkkkkkkkk.",
        ".kk..........",
    ], 1, 1)
    return p


def g26():
    p = Pixels(16, 16)
    p.disc(1, 1, 14, "u")
    p.put([
        "......ww......",
        "......ww......",
        "..............",
        ".....www......",
        "......ww......",
        "......ww......",
        "......ww......",
        "......ww......",
        ".....wwww.....",
    ], 1, 3)
    return p


def g27():
    p = Pixels(16, 16)
    for row in (2, 6, 10):
        p.put(["kkkkkkkk", "kmddddmk", "kkkkkkkk"], 0, row)
    p.put_outlined([
        "..u..",
        ".uuu.",
        "uuuuu",
        ".uuu.",
        ".uuu.",
    ], 10, 1)
    p.put_outlined([
        ".uuu.",
        ".uuu.",
        "uuuuu",
        ".uuu.",
        "..u..",
    ], 10, 9)
    return p


def g_clear():
    """A grey disc with a white cross: the birthday is not known."""
    p = Pixels(16, 16)
    p.disc(1, 1, 14, "d")
    p.put([
        "ww......ww",
        "www....www",
        ".www..www.",
        "..wwwwww..",
        "...wwww...",
        "...wwww...",
        "..wwwwww..",
        ".www..www.",
        "www....www",
        "ww......ww",
    ], 3, 3)
    return p


def g_sync():
    """Two arrows chasing each other round a circle: the card file and the address book
    trade their changes."""
    p = Pixels(16, 16)
    p.put_outlined([
        "....uuuuu.....",
        "..uu.....uu...",
        ".u.........u..",
        ".u........uuu.",
        "u..........u..",
        "u.............",
        "u.............",
        ".............n",
        ".............n",
        "..n..........n",
        ".nnn........n.",
        "..n.........n.",
        "...nn.....nn..",
        ".....nnnnn....",
    ], 1, 1, diagonal=False)
    return p


GLYPHS = [g00, g01, g02, g03, g04, g05, g06, g07, g08, g09, g10, g11, g12, g13,
          g14, g15, g16, g17, g18, g19, g20, g21, g22, g23, g24, g25, g26, g27]


def make_glyphs():
    out = RESOURCES / "glyphs"
    out.mkdir(exist_ok=True)
    for index, draw in enumerate(GLYPHS):
        p = draw()
        assert (p.width, p.height) == (16, 16)
        p.save(out / ("%02d.png" % index))
    # Outside the window's image list: the button that clears the birthday.
    g_clear().save(out / "clear.png")
    # The sync command's button and menu item.
    g_sync().save(out / "sync.png")


# ---------------------------------------------------------------------------
# Icons: the application and its two document types, 32 x 32 and 16 x 16.
# The hand-written SVGs beside them follow the 32 x 32 drawings.
# ---------------------------------------------------------------------------


def page(p, x0, y0, x1, y1, fold):
    """A sheet of paper from (x0, y0) to (x1, y1) with its top right corner folded."""
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            along = x - (x1 - fold) - (y - y0)  # > 0: the cut-off corner
            if along > 0:
                continue
            edge = x in (x0, x1) or y in (y0, y1) or along == 0
            p.set(x, y, "k" if edge else "w")
    for y in range(y0, y0 + fold + 1):
        for x in range(x1 - fold, x1 + 1):
            along = x - (x1 - fold) - (y - y0)
            if along <= 0:
                edge = x == x1 - fold or y == y0 + fold or along == 0
                p.set(x, y, "k" if edge else "l")


def card_box_32():
    p = Pixels(32, 32)
    # cards standing in the box, each with a coloured tab
    p.rect(6, 3, 23, 17, "e")
    p.rect(21, 1, 6, 3, "r")
    p.rect(5, 5, 23, 16, "e")
    p.rect(12, 3, 6, 3, "n")
    p.rect(4, 7, 24, 15, "w")
    p.put(PERSON, 10, 8)
    # the box with its label holder
    p.rect(2, 20, 28, 11, "o")
    p.put(["y" * 26], 3, 21)
    p.put(["t" * 26], 3, 29)
    p.rect(11, 23, 10, 5, "w")
    p.put(["mmmmmm"], 13, 25)
    return p


def card_box_16():
    p = Pixels(16, 16)
    p.put([
        "...........kkkk.",
        "..kkkkkkkkkkrrk.",
        "..keeeeeeeeeeek.",
        ".kkkkkkkkkkkkkk.",
        ".kwwwwkkkkwwwwk.",
        ".kwwwkTTTTkwwwk.",
        ".kwwwksssskwwwk.",
        ".kwwwksssskwwwk.",
        ".kwkkkkSSkkkkwk.",
        ".kwkuuuuuuuukwk.",
        "kkkkkkkkkkkkkkkk",
        "kyyyyyyyyyyyyyyk",
        "kooookkkkkkooook",
        "kooookwmmwkooook",
        "kooookkkkkkooook",
        "kkkkkkkkkkkkkkkk",
    ])
    return p


def card_file_doc_32():
    p = Pixels(32, 32)
    page(p, 4, 1, 25, 30, 7)
    # an index card with a photograph and lines of writing
    p.rect(8, 12, 22, 16, "e")
    p.put(["r" * 20], 9, 14)
    p.rect(10, 16, 8, 9, "c", edge="m")
    p.put(["..kk..", ".kTTk.", ".kssk.", "kuuuuk", "kuuuuk"], 11, 18)
    for y, length in ((17, 10), (20, 10), (23, 7)):
        p.put(["b" * length], 19, y)
    return p


def card_file_doc_16():
    p = Pixels(16, 16)
    page(p, 1, 0, 12, 15, 4)
    p.put([
        "kkkkkkkkkkkk",
        "krrrrrrrrrrk",
        "keeeeeeeeeek",
        "keTTebbbbbek",
        "kesseeeeeeek",
        "keuuebbbbbek",
        "keeeeeeeeeek",
        "kkkkkkkkkkkk",
    ], 4, 7)
    return p


LIBRARY_BOOKS = [(9, 12, 16, "u", "U"), (10, 17, 18, "n", "N"), (8, 22, 19, "r", "R")]


def library_doc_32():
    p = Pixels(32, 32)
    page(p, 4, 1, 25, 30, 7)
    # a stack of books lying on their sides, spines to the front
    for x, y, w, fill, band in LIBRARY_BOOKS:
        p.rect(x, y, w, 6, fill)
        for bx in (x + 2, x + w - 3):
            for by in range(y + 1, y + 5):
                p.set(bx, by, band)
        p.rect(x + 5, y + 2, w - 10, 2, "e", edge=None)
    return p


def library_doc_16():
    p = Pixels(16, 16)
    page(p, 1, 0, 12, 15, 4)
    p.put([
        "..kkkkkkkkk..",
        "..kuUeeeUuk..",
        "..kuUeeeUuk..",
        ".kkkkkkkkkkkk",
        ".knNeeeeeNnk.",
        ".knNeeeeeNnk.",
        "kkkkkkkkkkkk.",
        "krReeeeeeRrk.",
        "krReeeeeeRrk.",
        "kkkkkkkkkkkk.",
    ], 3, 5)
    return p


ICONS = {
    "MAINICON": (card_box_32, card_box_16),
    "KVEICON": (card_file_doc_32, card_file_doc_16),
    "KVLICON": (library_doc_32, library_doc_16),
}


def make_icons():
    out = RESOURCES / "icons"
    out.mkdir(exist_ok=True)
    for name, (big, small) in ICONS.items():
        big().save(out / (name + ".png"))
        small().save(out / (name + "_16.png"))


# ---------------------------------------------------------------------------
# Smooth pictures: the placeholders and the sample photographs
# ---------------------------------------------------------------------------


def hex_rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


class Canvas:
    """An RGB picture painted with anti-aliased shapes: it is drawn SS times
    larger in each direction and averaged down when saved."""

    SS = 4

    def __init__(self, width, height, background):
        self.width, self.height = width, height
        self.big_w, self.big_h = width * self.SS, height * self.SS
        self.rows = [bytearray(bytes(hex_rgb(background)) * self.big_w) for _ in range(self.big_h)]

    def polygon(self, contours, colour, alpha=1.0):
        """Fills one or more closed outlines (even-odd), given in picture pixels."""
        if contours and not isinstance(contours[0][0], (tuple, list)):
            contours = [contours]
        s = self.SS
        edges = []
        for pts in contours:
            big = [(x * s, y * s) for x, y in pts]
            for i, (x0, y0) in enumerate(big):
                x1, y1 = big[(i + 1) % len(big)]
                if y0 != y1:
                    edges.append((x0, y0, x1, y1))
        if not edges:
            return
        rgb = hex_rgb(colour)
        solid = bytes(rgb)
        top = max(0, int(min(min(e[1], e[3]) for e in edges)))
        bottom = min(self.big_h - 1, int(max(max(e[1], e[3]) for e in edges)) + 1)
        for sy in range(top, bottom + 1):
            yc = sy + 0.5
            xs = sorted(x0 + (yc - y0) * (x1 - x0) / (y1 - y0)
                        for x0, y0, x1, y1 in edges if (y0 <= yc < y1) or (y1 <= yc < y0))
            row = self.rows[sy]
            for i in range(0, len(xs) - 1, 2):
                a = max(0, math.ceil(xs[i] - 0.5))
                b = min(self.big_w - 1, math.floor(xs[i + 1] - 0.5))
                if b < a:
                    continue
                if alpha >= 1.0:
                    row[a * 3:(b + 1) * 3] = solid * (b - a + 1)
                else:
                    for j in range(a * 3, (b + 1) * 3, 3):
                        for c in range(3):
                            row[j + c] = round(row[j + c] * (1 - alpha) + rgb[c] * alpha)

    def ellipse(self, cx, cy, rx, ry, colour, alpha=1.0):
        self.polygon(ellipse_points(cx, cy, rx, ry), colour, alpha)

    def stroke(self, points, width, colour, alpha=1.0):
        """A polyline with round ends and joints."""
        r = width / 2.0
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            length = math.hypot(x1 - x0, y1 - y0)
            if length == 0:
                continue
            nx, ny = -(y1 - y0) / length * r, (x1 - x0) / length * r
            self.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)],
                         colour, alpha)
        for (x, y) in points:
            self.ellipse(x, y, r, r, colour, alpha)

    def rgb(self):
        s, n = self.SS, self.SS * self.SS
        out = bytearray()
        for y in range(self.height):
            rows = self.rows[y * s:(y + 1) * s]
            for x in range(self.width):
                a, b = x * s * 3, (x + 1) * s * 3
                for c in range(3):
                    out.append((sum(sum(row[a + c:b:3]) for row in rows) + n // 2) // n)
        return bytes(out)


def ellipse_points(cx, cy, rx, ry, start=0.0, end=360.0, steps=None):
    """Points on an ellipse; angles in degrees, 0 to the right, 90 downwards."""
    if steps is None:
        steps = max(16, int(abs(end - start) / 360.0 * (rx + ry) * 2))
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + ry * math.sin(math.radians(start + (end - start) * i / steps)))
            for i in range(steps + (0 if end - start == 360 else 1))]


def bezier(p0, p1, p2, p3, steps=24):
    pts = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        pts.append((u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                    u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]))
    return pts


def shoulders(cx, top, half_width, bottom, round_off):
    """The outline of a bust: rounded shoulders falling to the bottom edge."""
    left, right = cx - half_width, cx + half_width
    pts = bezier((left, bottom), (left, top + round_off * 0.3), (left + round_off * 0.4, top), (cx, top))
    pts += bezier((cx, top), (right - round_off * 0.4, top), (right, top + round_off * 0.3), (right, bottom))[1:]
    return pts


# --- placeholders for the person card's picture area ------------------------

def silhouette(canvas, colour):
    canvas.polygon(shoulders(50, 64, 38, 101, 28), colour)
    canvas.ellipse(50, 38, 17, 19, colour)


def placeholder_none():
    c = Canvas(100, 100, "#ECEFF2")
    silhouette(c, "#AAB1B9")
    return c


def placeholder_not_found():
    c = Canvas(100, 100, "#F2F3F5")
    silhouette(c, "#D9DDE2")
    # a red question mark with a white rim, so it stands out from the figure
    hook = ellipse_points(50, 36, 13, 12, 190, 410, 40)
    stem = hook + [(50, 56), (50, 60)]
    for colour, width in (("#F2F3F5", 16), ("#D7372F", 9)):
        c.stroke(stem, width, colour)
        c.ellipse(50, 75, width * 0.72, width * 0.72, colour)
    return c


# --- sample photographs -----------------------------------------------------

class Face:
    """What makes one sitter different from another."""

    def __init__(self, **kw):
        self.skin = "#F3C6A0"
        self.skin_shade = "#DFA57D"
        self.hair = "#6A4220"
        self.hair_shade = "#4E2F15"
        self.long_hair = False
        self.clothes = "#3F7FD3"
        self.clothes_shade = "#2D62AA"
        self.collar = None
        self.eyes = "#3A2A1E"
        self.lips = "#C8545A"
        self.glasses = None
        self.beard = None
        self.earrings = None
        self.blink = False
        self.wave = None  # angle of a raised, waving hand, or None
        self.__dict__.update(kw)


def portrait(width, height, background, face, scale, dx=0.0, dy=0.0):
    """Head and shoulders drawn in a 100 x 125 design box, scaled and moved."""
    c = Canvas(width, height, background)

    def P(x, y):
        return (dx + x * scale, dy + y * scale)

    def poly(points, colour, alpha=1.0):
        c.polygon([P(x, y) for x, y in points], colour, alpha)

    def ell(x, y, rx, ry, colour, alpha=1.0):
        c.ellipse(*P(x, y), rx * scale, ry * scale, colour, alpha)

    def line(points, w, colour, alpha=1.0):
        c.stroke([P(x, y) for x, y in points], w * scale, colour, alpha)

    # a soft light patch behind the head
    ell(50, 50, 44, 44, "#FFFFFF", 0.25)
    if face.long_hair:
        poly(bezier((22, 100), (14, 60), (20, 20), (50, 20)) + bezier((50, 20), (80, 20), (86, 60), (78, 100))[1:],
             face.hair_shade)
    # body, neck and collar
    poly(shoulders(50, 88, 44, 140, 30), face.clothes)
    poly(shoulders(50, 88, 44, 140, 30)[:8] + [(14, 140)], face.clothes_shade, 0.5)
    poly([(42, 66), (58, 66), (59, 92), (41, 92)], face.skin_shade)
    if face.collar == "vee":
        poly([(38, 88), (62, 88), (50, 104)], face.skin_shade)
        poly([(40, 88), (60, 88), (50, 101)], face.skin)
        line([(38, 88), (50, 104), (62, 88)], 2.2, face.clothes_shade)
    elif face.collar == "shirt":
        poly([(41, 88), (59, 88), (50, 99)], "#FFFFFF")
        poly([(40, 87), (50, 99), (44, 103), (35, 91)], "#F4F6FA")
        poly([(60, 87), (50, 99), (56, 103), (65, 91)], "#F4F6FA")
        line([(40, 87), (50, 99), (60, 87)], 1.0, "#B8C0CC")
        poly([(48.5, 99), (51.5, 99), (53, 125), (47, 125)], "#C0392B")
    else:  # round neck
        poly(ellipse_points(50, 88, 10, 6, 0, 180, 20), face.skin_shade)
    # ears, head
    ell(29.5, 55, 4, 6.5, face.skin_shade)
    ell(70.5, 55, 4, 6.5, face.skin_shade)
    ell(50, 52, 20.5, 25, face.skin)
    if face.earrings:
        ell(29.5, 64, 2.2, 2.2, face.earrings)
        ell(70.5, 64, 2.2, 2.2, face.earrings)
    # hair on top
    if face.long_hair:
        poly(bezier((28, 52), (26, 24), (42, 22), (54, 26))
             + bezier((54, 26), (46, 34), (38, 40), (30, 56))[1:], face.hair)
        poly(bezier((46, 25), (64, 20), (76, 32), (72, 56))
             + bezier((72, 56), (68, 42), (60, 36), (40, 38))[1:], face.hair)
        for side in (-1, 1):  # locks falling past the cheeks onto the shoulders
            def X(x):
                return 50 + side * x
            poly(bezier((X(21), 48), (X(27), 62), (X(25), 82), (X(28), 98))
                 + bezier((X(28), 98), (X(22), 94), (X(20), 86), (X(19), 80))[1:]
                 + bezier((X(19), 80), (X(18), 68), (X(19), 58), (X(21), 48))[1:], face.hair)
    else:
        poly(bezier((29, 52), (26, 26), (40, 22), (52, 23))
             + bezier((52, 23), (66, 23), (75, 30), (71, 52))[1:]
             + bezier((71, 52), (68, 40), (64, 36), (56, 36))[1:]
             + bezier((56, 36), (46, 40), (38, 34), (32, 42))[1:], face.hair)
    # eyebrows, eyes, nose, mouth, cheeks
    line([(37, 45), (40, 43.5), (45, 44)], 2.0, face.hair_shade)
    line([(55, 44), (60, 43.5), (63, 45)], 2.0, face.hair_shade)
    for x in (41, 59):
        if face.blink:
            line(ellipse_points(x, 50, 3.2, 1.6, 20, 160, 10), 1.6, face.eyes)
        else:
            ell(x, 51, 3.4, 3.0, "#FFFFFF")
            ell(x, 51.3, 2.3, 2.6, face.eyes)
            ell(x + 0.8, 50.2, 0.8, 0.8, "#FFFFFF")
    line([(50, 53), (48.5, 60), (51, 61)], 1.5, face.skin_shade)
    ell(36, 60, 4, 2.5, "#F08C8C", 0.35)
    ell(64, 60, 4, 2.5, "#F08C8C", 0.35)
    poly(ellipse_points(50, 64.5, 6.5, 4.2, 0, 180, 20), face.lips)
    poly(ellipse_points(50, 64.5, 6.5, 1.6, 0, 180, 20), "#FFFFFF")
    if face.beard:  # a short beard along the jaw and a moustache
        poly(bezier((29.5, 52), (30, 74), (40, 80), (50, 80))
             + bezier((50, 80), (60, 80), (70, 74), (70.5, 52))[1:]
             + bezier((70.5, 52), (68, 62), (62, 60), (57, 62))[1:]
             + bezier((57, 62), (56, 70), (44, 70), (43, 62))[1:]
             + bezier((43, 62), (38, 60), (32, 62), (29.5, 52))[1:], face.beard)
        poly(bezier((42, 64), (44, 59), (48, 59.5), (50, 61))
             + bezier((50, 61), (52, 59.5), (56, 59), (58, 64))[1:]
             + bezier((58, 64), (54, 62.5), (46, 62.5), (42, 64))[1:], face.beard)
    if face.glasses:
        for x in (41, 59):
            rim = ellipse_points(x, 51, 7, 5.6)
            line(rim + rim[:1], 1.6, face.glasses)
        line([(48, 50), (50, 49), (52, 50)], 1.6, face.glasses)
        line([(34, 50), (30, 49)], 1.6, face.glasses)
        line([(66, 50), (70, 49)], 1.6, face.glasses)
    if face.wave is not None:
        hand(c, P, scale, face, face.wave)
    return c


def hand(c, P, scale, face, angle):
    """A raised forearm and an open hand, swinging about the elbow."""
    elbow = (83, 128)
    a = math.radians(-90 + angle)

    def along(length, side=0.0):
        return (elbow[0] + math.cos(a) * length - math.sin(a) * side,
                elbow[1] + math.sin(a) * length + math.cos(a) * side)

    def line(points, w, colour):
        c.stroke([P(x, y) for x, y in points], w * scale, colour)

    line([elbow, along(40)], 14, face.clothes_shade)
    line([elbow, along(38)], 11, face.clothes)
    line([along(40), along(50)], 8, face.skin_shade)
    palm = along(55)
    c.ellipse(*P(*palm), 6.5 * scale, 6.5 * scale, face.skin)
    for side, length in ((-5.0, 68), (-1.7, 71), (1.7, 70), (5.0, 66)):
        line([along(56, side), along(length, side * 1.15)], 3.2, face.skin)
    line([along(52, 6), along(57, 11)], 3.2, face.skin)
    line([along(47, 0), along(52, 0)], 6.5, face.skin)


ANNA = dict(long_hair=True, hair="#A0462A", hair_shade="#7A321D", clothes="#3DAA6D",
            clothes_shade="#2A8552", collar="vee", eyes="#2F5D3A", earrings="#F2C94C")
JOHN = dict(hair="#3B2A20", hair_shade="#2A1D15", clothes="#35527F", clothes_shade="#263C5E",
            collar="shirt", eyes="#3A5D8A", glasses="#2B2B2B", beard="#5A4030", lips="#A9564E",
            skin="#EDBB95", skin_shade="#D49A72")


def photo_encode(canvas_frames, target, extra_args):
    with tempfile.TemporaryDirectory() as tmp:
        names = []
        for i, canvas in enumerate(canvas_frames):
            name = os.path.join(tmp, "frame%d.ppm" % i)
            write_ppm(name, canvas.width, canvas.height, canvas.rgb())
            names.append(name)
        subprocess.run(["convert"] + extra_args(names) + [str(target)], check=True)


def make_program_pictures():
    out = RESOURCES / "program"
    out.mkdir(exist_ok=True)
    for name, draw in (("none.bmp", placeholder_none), ("notfound.bmp", placeholder_not_found)):
        c = draw()
        write_bmp(out / name, c.width, c.height, c.rgb())


def make_photos():
    out = RESOURCES / "photos"
    out.mkdir(exist_ok=True)
    anna = portrait(120, 150, "#CFE6F5", Face(**ANNA), 1.2)
    photo_encode([anna], out / "anna.jpg", lambda names: names + ["-strip", "-quality", "88"])

    john = portrait(300, 360, "#DCE8D2", Face(**JOHN), 2.9, dx=5, dy=5)
    photo_encode([john], out / "john.jpg", lambda names: names + ["-strip", "-quality", "85"])

    # Anna again, waving; the fifth frame blinks
    waves = [(-10, False), (0, False), (9, False), (0, False), (-10, True), (0, False)]
    frames = [portrait(90, 110, "#FBEFC8", Face(**dict(ANNA, clothes="#D9534F", clothes_shade="#B43C39",
                                                       collar=None, wave=angle, blink=blink)), 0.88, dx=1)
              for angle, blink in waves]
    photo_encode(frames, out / "anna2.gif",
                 lambda names: ["-delay", "22", "-loop", "0"] + names
                 + ["+dither", "-colors", "64", "-layers", "Optimize"])


def main():
    make_glyphs()
    make_icons()
    make_program_pictures()
    make_photos()


if __name__ == "__main__":
    main()

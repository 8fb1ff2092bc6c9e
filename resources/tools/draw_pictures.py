#!/usr/bin/env python3
"""Draws the program's pictures as 16-colour XPM files into resources/pictures/.

Run from anywhere: python3 resources/tools/draw_pictures.py
Standard library only. Every picture is pixel art on a grid of palette letters;
'.' is transparent. Shapes are built from a few primitives plus hand-drawn sprites.
"""

import os
import sys

# The standard 16-colour palette, one letter each; '.' is transparent.
PALETTE = {
    "k": "#000000",  # black
    "r": "#800000",  # dark red
    "g": "#008000",  # dark green
    "o": "#808000",  # olive
    "n": "#000080",  # navy
    "p": "#800080",  # purple
    "t": "#008080",  # teal
    "s": "#C0C0C0",  # silver
    "d": "#808080",  # dark grey
    "R": "#FF0000",  # red
    "G": "#00FF00",  # lime
    "Y": "#FFFF00",  # yellow
    "B": "#0000FF",  # blue
    "M": "#FF00FF",  # fuchsia
    "C": "#00FFFF",  # aqua
    "w": "#FFFFFF",  # white
}


class Canvas:
    def __init__(self, w, h, bg="."):
        self.w, self.h = w, h
        self.px = [[bg] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x] if 0 <= x < self.w and 0 <= y < self.h else "."

    def hline(self, x0, x1, y, c):
        for x in range(x0, x1 + 1):
            self.set(x, y, c)

    def vline(self, x, y0, y1, c):
        for y in range(y0, y1 + 1):
            self.set(x, y, c)

    def fill(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            self.hline(x0, x1, y, c)

    def rect(self, x0, y0, x1, y1, c, inside=None):
        if inside:
            self.fill(x0 + 1, y0 + 1, x1 - 1, y1 - 1, inside)
        self.hline(x0, x1, y0, c)
        self.hline(x0, x1, y1, c)
        self.vline(x0, y0, y1, c)
        self.vline(x1, y0, y1, c)

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def blit(self, sprite, x0, y0, scale=1):
        """Copies a sprite (list of strings); '.' pixels are skipped."""
        for y, row in enumerate(sprite):
            for x, c in enumerate(row):
                if c != ".":
                    for j in range(scale):
                        for i in range(scale):
                            self.set(x0 + x * scale + i, y0 + y * scale + j, c)

    def shape(self, pixels, fill, outline):
        """Fills a set of (x, y) and draws an 8-neighbour outline around it."""
        for x, y in pixels:
            self.set(x, y, fill)
        for x, y in pixels:
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    if (x + dx, y + dy) not in pixels:
                        self.set(x + dx, y + dy, outline)

    def halo(self, colour, keep):
        """Pixels next to any pixel of the colours in keep, and transparent, get colour."""
        marks = []
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y][x] != ".":
                    continue
                if any(self.get(x + dx, y + dy) in keep for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                    marks.append((x, y))
        for x, y in marks:
            self.set(x, y, colour)

    def paste(self, other, x0, y0, scale=1):
        self.blit(["".join(r) for r in other.px], x0, y0, scale)


# --- Building blocks ------------------------------------------------------------------------


def page(cv, x0, y0, x1, y1, paper="w", ink="k", fold=4, text="d", fold_fill="s"):
    """A sheet with a folded top-right corner and optional text lines."""
    fx = x1 - fold
    for y in range(y0, y1 + 1):  # the sheet without its top-right corner
        right = x1 if y >= y0 + fold else fx + (y - y0)
        cv.hline(x0, right, y, paper)
    cv.hline(x0, fx, y0, ink)
    cv.vline(x0, y0, y1, ink)
    cv.hline(x0, x1, y1, ink)
    cv.vline(x1, y0 + fold, y1, ink)
    cv.line(fx, y0, x1, y0 + fold, ink)
    cv.vline(fx, y0, y0 + fold, ink)
    cv.hline(fx, x1, y0 + fold, ink)
    for i in range(2, fold):  # the turned-down flap
        cv.hline(fx + 1, fx + i - 1, y0 + i, fold_fill)
    if text:
        lengths = [5, 8, 7, 9, 6, 8, 4, 9, 7]
        for n, y in enumerate(range(y0 + 3, y1 - 1, 2)):
            right = x1 - 2 if y > y0 + fold else fx - 2
            end = min(right, x0 + 1 + lengths[n % len(lengths)])
            if end > x0 + 2:
                cv.hline(x0 + 2, end, y, text)


def picture(cv, x0, y0, x1, y1, grey=False):
    """A framed landscape: sky, sun, hill and sea."""
    sky, sun, sea, wave, hill, ink, rim = "C", "Y", "B", "w", "g", "k", "o"
    if grey:
        sky, sun, sea, wave, hill, ink, rim = "s", "w", "d", "s", "d", "d", "w"
    cv.rect(x0, y0, x1, y1, ink, inside=sky)
    w, h = x1 - x0, y1 - y0
    sx, sy = x0 + 3 + w // 8, y0 + 3 + h // 10
    r = max(1, min(w, h) // 6)
    for y in range(sy - r, sy + r + 1):
        for x in range(sx - r, sx + r + 1):
            if (x - sx) ** 2 + (y - sy) ** 2 <= r * r + r:
                if (x - sx) ** 2 + (y - sy) ** 2 >= (r - 1) ** 2 + 1 and r > 1:
                    cv.set(x, y, rim if not grey else sun)
                else:
                    cv.set(x, y, sun)
    horizon = y0 + (h * 3) // 5
    for x in range(x0 + w // 2 - 1, x1):  # a hill on the right, down to the sea
        top = horizon - max(0, min(x - (x0 + w // 2 - 2), x1 - x) // 1) // 2
        cv.vline(x, max(y0 + 2, top), horizon, hill)
    cv.fill(x0 + 1, horizon + 1, x1 - 1, y1 - 1, sea)
    for y in range(horizon + 2, y1 - 1, 2):
        for x in range(x0 + 2 + (y % 4), x1 - 1, 4):
            cv.hline(x, min(x + 1, x1 - 1), y, wave)


def red_cross(cv, x0, y0, x1, y1, edge=None):
    """A red X, two pixels thick; with edge, outlined in that colour."""
    pts = set()
    for i in range(x1 - x0 + 1):
        for t in (0, 1):
            pts.add((x0 + i, y0 + i + t))
            pts.add((x1 - i, y0 + i + t))
    pts = {(x, y) for x, y in pts if y0 <= y <= y1}
    if edge:
        cv.shape(pts, "R", edge)
    else:
        for x, y in pts:
            cv.set(x, y, "R")


def capsule_ring(p, q, r_in, r_out):
    """Pixels whose distance from segment pq lies between r_in and r_out: a chain link."""
    (px, py), (qx, qy) = p, q
    pts = set()
    for y in range(min(py, qy) - 4, max(py, qy) + 5):
        for x in range(min(px, qx) - 4, max(px, qx) + 5):
            vx, vy = qx - px, qy - py
            t = max(0.0, min(1.0, ((x - px) * vx + (y - py) * vy) / (vx * vx + vy * vy)))
            d = ((x - px - t * vx) ** 2 + (y - py - t * vy) ** 2) ** 0.5
            if r_in <= d <= r_out:
                pts.add((x, y))
    return pts


def arrow_out(cv, x0, y0):
    """A dark red arrow pointing right, black outline, white halo: 11 by 9."""
    pts = set()
    for x in range(0, 5):
        for y in (3, 4, 5):
            pts.add((x0 + 1 + x, y0 + y))
    for x, half in ((5, 3), (6, 2), (7, 1), (8, 0)):
        for y in range(4 - half, 5 + half):
            pts.add((x0 + 1 + x, y0 + y))
    cv.shape(pts, "r", "k")


def envelope(cv, x0, y0, x1, y1, paper="Y", ink="k"):
    cv.rect(x0, y0, x1, y1, ink, inside=paper)
    mx = (x0 + x1) // 2
    depth = (y1 - y0) * 3 // 5
    cv.line(x0 + 1, y0 + 1, mx, y0 + depth, ink)
    cv.line(x1 - 1, y0 + 1, mx + ((x1 - x0) % 2), y0 + depth, ink)
    cv.line(x0 + 1, y1 - 1, mx - 2, y0 + depth - 1, "o")
    cv.line(x1 - 1, y1 - 1, mx + 2 + ((x1 - x0) % 2), y0 + depth - 1, "o")


def magnifier(cv, x0, y0):
    """A magnifying glass, 10 by 11 from (x0, y0)."""
    cv.blit(
        [
            "..kkkk....",
            ".kwwCCk...",
            "kwCCCCCk..",
            "kwCCCCCk..",
            "kCCCCCCk..",
            "kCCCCCCk..",
            ".kCCCCkk..",
            "..kkkkokk.",
            "......kokk",
            ".......kok",
            "........kk",
        ],
        x0,
        y0,
    )


GLOBE11 = [
    "...kkkkk...",
    ".kkBBGGBkk.",
    ".kBGGGGBBk.",
    "kCBGGGBBGBk",
    "kBBBGGBBGGk",
    "kBBBBGBBBBk",
    "kBBBBGGBBBk",
    "kBGBBBGGBBk",
    ".kBBBBBGBk.",
    ".kkBBBBBkk.",
    "...kkkkk...",
]

GLOBE13 = [
    "....kkkkk....",
    "..kkBBBGGkk..",
    ".kBBBGGGGBBk.",
    ".kCBGGGGBBBk.",
    "kBCBBGGGBBGBk",
    "kBBBBBGBBGGGk",
    "kBBBBBGGBBGBk",
    "kBGBBBBGBBBBk",
    "kBGGBBBBBBBBk",
    ".kBGGGBBBBBk.",
    ".kBBBGGBBBBk.",
    "..kkBBBBBkk..",
    "....kkkkk....",
]


def pencil(cv, x0, y0):
    """A yellow pencil pointing down-left, 9 by 9 from (x0, y0)."""
    cv.blit(
        [
            "......kk.",
            ".....kRRk",
            "....kYYk.",
            "...kYYk..",
            "..kYYk...",
            ".koYk....",
            "kwok.....",
            "kkk......",
            ".........",
        ],
        x0,
        y0,
    )


# --- Link pictures, 18 by 18 ------------------------------------------------------------------


def link_pictures():
    out = {}
    cv = Canvas(18, 18)
    page(cv, 3, 1, 14, 16)
    out["L_HTM_OK"] = cv

    cv = Canvas(18, 18)
    envelope(cv, 1, 4, 16, 14)
    out["L_MAIL"] = cv

    cv = Canvas(18, 18)
    page(cv, 3, 1, 14, 16, paper="s", ink="d", text="w", fold_fill="w")
    red_cross(cv, 3, 3, 14, 14)
    out["L_HTM_NA"] = cv

    cv = Canvas(18, 18)
    page(cv, 1, 1, 10, 13, paper="C", ink="k", fold=3, text="n", fold_fill="w")
    arrow_out(cv, 6, 8)
    out["L_HTM_EX"] = cv

    cv = Canvas(18, 18)
    picture(cv, 0, 1, 11, 11)
    arrow_out(cv, 6, 8)
    out["L_JPG_EX"] = cv

    cv = Canvas(18, 18)
    picture(cv, 1, 3, 16, 14, grey=True)
    red_cross(cv, 3, 3, 14, 14)
    out["L_JPG_NA"] = cv

    cv = Canvas(18, 18)
    picture(cv, 1, 3, 16, 14)
    out["L_JPG_OK"] = cv
    return out


# --- Main toolbar, 16 by 16 -------------------------------------------------------------------


def toolbar_pictures():
    out = {}
    cv = Canvas(16, 16)  # Test project: a stack of pages under a magnifying glass
    page(cv, 4, 0, 13, 10, fold=3, text=None)
    page(cv, 1, 3, 10, 14, fold=3)
    magnifier(cv, 6, 5)
    out["SpeedButton23"] = cv

    cv = Canvas(16, 16)  # Publish project: the globe with an upward arrow
    cv.blit(GLOBE11, 0, 4)
    cv.shape({(12, 1)} | {(11 + dx, 2) for dx in range(3)} | {(10 + dx, 3) for dx in range(5)}
             | {(12, y) for y in range(4, 10)} | {(11, y) for y in range(4, 10)}
             | {(13, y) for y in range(4, 10)} - {(11, 9), (13, 9)}, "R", "k")
    out["SpeedButton24"] = cv

    cv = Canvas(16, 16)  # Editor: a spiral notepad with a pencil
    cv.rect(1, 2, 11, 15, "k", inside="w")
    for x in range(3, 11, 2):
        cv.vline(x, 0, 3, "k")
        cv.set(x, 1, "s")
    for y in range(6, 15, 2):
        cv.hline(3, 9, y, "t")
    pencil(cv, 7, 4)
    out["SpeedButton16"] = cv

    cv = Canvas(16, 16)  # HTML Editor: a page with the tag brackets and a pencil
    page(cv, 0, 0, 11, 15, fold=3, text=None)
    cv.blit(["..RR..RR..", ".RR....RR.", "RR......RR", ".RR....RR.", "..RR..RR.."], 1, 4)
    cv.hline(3, 8, 11, "d")
    cv.hline(3, 6, 13, "d")
    pencil(cv, 7, 7)
    out["EditBtn"] = cv

    cv = Canvas(16, 16)  # Check links: a chain link on a page, and a red cross for the broken
    page(cv, 0, 0, 11, 14, fold=3, text=None)
    cv.shape(capsule_ring((3, 9), (6, 6), 1.0, 2.3), "s", "k")
    red_cross(cv, 9, 9, 14, 14, edge="k")
    out["CheckLinksBtn"] = cv

    cv = Canvas(16, 16)  # Test current page: one page and the magnifying glass
    page(cv, 1, 0, 11, 14, fold=3)
    magnifier(cv, 6, 5)
    out["TestBtn"] = cv

    cv = Canvas(16, 16)  # Save current page: a floppy disk
    cv.blit(
        [
            "kkkkkkkkkkkkkkk.",
            "knkwwwwwwwwwknnk",
            "knkwwwwwwwwwknnk",
            "knkwddddddwwknnk",
            "knkwwwwwwwwwknnk",
            "knkwddddwwwwknnk",
            "knkwwwwwwwwwknnk",
            "knnkkkkkkkkknnnk",
            "knnnnnnnnnnnnnnk",
            "knnnkkkkkkkknnnk",
            "knnkssssssssknnk",
            "knnksskkssssknnk",
            "knnksskkssssknnk",
            "knnksskkssssknnk",
            ".knkssssssssknnk",
            "..kkkkkkkkkkkkkk",
        ],
        0,
        0,
    )
    out["z_page_save"] = cv

    cv = Canvas(16, 16)  # Import Page: a green arrow into a page
    page(cv, 5, 0, 15, 15, fold=3)
    pts = set()
    for x in range(0, 6):
        for y in (7, 8):
            pts.add((1 + x, y))
    for x, half in ((6, 3), (7, 2), (8, 1), (9, 0)):
        for y in range(7 - half, 9 + half):
            pts.add((1 + x, y))
    cv.shape(pts, "G", "k")
    out["SpeedButton2"] = cv

    cv = Canvas(16, 16)  # New Page: a blank page with a yellow spark
    page(cv, 2, 2, 12, 15, fold=3, text=None)
    cv.blit(
        [
            "....k....",
            ".k..Y..k.",
            "..kYYYk..",
            "..YYwYY..",
            "kYYwwwYYk",
            "..YYwYY..",
            "..kYYYk..",
            ".k..Y..k.",
            "....k....",
        ],
        7,
        0,
    )
    out["SpeedButton15"] = cv

    cv = Canvas(16, 16)  # Remove Page: a page and a red X
    page(cv, 1, 0, 11, 14, fold=3)
    red_cross(cv, 8, 8, 14, 14, edge="r")
    out["SpeedButton11"] = cv
    return out


# --- Tag toolbar, 16 by 16 -------------------------------------------------------------------

# Hand-drawn glyphs for the tag buttons; each list is one 16 by 16 picture.
TAG_SPRITES = {
    "Q_Break": [  # line break: the return arrow
        "................",
        "................",
        "............kk..",
        "............kk..",
        "............kk..",
        "....k.......kk..",
        "...kk.......kk..",
        "..knk.......kk..",
        ".knnkkkkkkkkkk..",
        "knnnnnnnnnnnnk..",
        ".knnkkkkkkkkkk..",
        "..knk...........",
        "...kk...........",
        "....k...........",
        "................",
        "................",
    ],
    "SpeedButton18": [  # paragraph mark
        "................",
        "....kkkkkkkkk...",
        "...knnnnnkkk....",
        "..knnnnnnkk.....",
        "..knnnnnnkk.....",
        "..knnnnnnkk.....",
        "...knnnnnkk.....",
        "....kkkkkkk.....",
        "........kkk.....",
        "........kkk.....",
        "........kkk.....",
        "........kkk.....",
        "........kkk.....",
        "........kkk.....",
        "........kkk.....",
        "................",
    ],
    "SpeedButton21": [  # bold
        "................",
        "................",
        "...kkkkkkkk.....",
        "....kkk..kkk....",
        "....kkk...kkk...",
        "....kkk...kkk...",
        "....kkk..kkk....",
        "....kkkkkkk.....",
        "....kkk..kkk....",
        "....kkk...kkk...",
        "....kkk...kkk...",
        "....kkk...kkk...",
        "....kkk..kkk....",
        "...kkkkkkkk.....",
        "................",
        "................",
    ],
    "SpeedButton3": [  # italics
        "................",
        "................",
        ".......kkkkk....",
        "........kk......",
        "........kk......",
        ".......kk.......",
        ".......kk.......",
        "......kk........",
        "......kk........",
        ".....kk.........",
        ".....kk.........",
        "....kk..........",
        "....kk..........",
        "..kkkkk.........",
        "................",
        "................",
    ],
    "SpeedButton4": [  # teletype: TT on a typewriter-grey key
        "................",
        "................",
        "................",
        "kkkkkkk.kkkkkkk.",
        "k..k..k.k..k..k.",
        "...k.......k....",
        "...k.......k....",
        "...k.......k....",
        "...k.......k....",
        "...k.......k....",
        "...k.......k....",
        "...k.......k....",
        "..kkk.....kkk...",
        "................",
        "................",
        "................",
    ],
    "SpeedButton31": [  # centre
        "................",
        "................",
        "..kkkkkkkkkkkk..",
        "................",
        "....kkkkkkkk....",
        "................",
        ".kkkkkkkkkkkkkk.",
        "................",
        "...kkkkkkkkkk...",
        "................",
        ".....kkkkkk.....",
        "................",
        "..kkkkkkkkkkkk..",
        "................",
        "................",
        "................",
    ],
    "SpeedButton19": [  # remark: a note bubble
        "................",
        "..kkkkkkkkkkkk..",
        ".kwwwwwwwwwwwwk.",
        ".kwddddddddddwk.",
        ".kwwwwwwwwwwwwk.",
        ".kwddddddddwwwk.",
        ".kwwwwwwwwwwwwk.",
        ".kwddddddwwwwwk.",
        ".kwwwwwwwwwwwwk.",
        "..kkkkwwkkkkkk..",
        ".....kwk........",
        "....kwk.........",
        "...kk...........",
        "................",
        "................",
        "................",
    ],
    "SpeedButton22": [  # strong: heavy S
        "................",
        "................",
        ".....kkkkkk.....",
        "....kkkkkkkk....",
        "...kkkk..kkkk...",
        "...kkkk.........",
        "....kkkkk.......",
        ".....kkkkkk.....",
        ".......kkkkk....",
        ".........kkkk...",
        "...kkkk..kkkk...",
        "....kkkkkkkk....",
        ".....kkkkkk.....",
        "................",
        "......RRRR......",
        "................",
    ],
    "SpeedButton25": [  # citation: quotation marks
        "................",
        "................",
        "...k...k........",
        "..k...k.........",
        ".kkk.kkk........",
        ".kkk.kkk........",
        ".kkk.kkk........",
        "................",
        "................",
        "........kkk.kkk.",
        "........kkk.kkk.",
        "........kkk.kkk.",
        "..........k...k.",
        ".........k...k..",
        "................",
        "................",
    ],
    "SpeedButton27": [  # emphasis: E with a red mark
        "................",
        "................",
        "................",
        "................",
        "...kkkkkkk..RR..",
        "...kk.......RR..",
        "...kk.......RR..",
        "...kkkkk....RR..",
        "...kk.......RR..",
        "...kk...........",
        "...kkkkkkk..RR..",
        "................",
        "................",
        "................",
        "................",
        "................",
    ],
    "SpeedButton30": [  # variable: an italic x
        "................",
        "................",
        "................",
        "...nn......nn...",
        "....nn....nn....",
        ".....nn..nn.....",
        "......nnnn......",
        ".......nn.......",
        "......nnnn......",
        ".....nn..nn.....",
        "....nn....nn....",
        "...nn......nn...",
        "..nn........nn..",
        "................",
        "................",
        "................",
    ],
    "SpeedButton26": [  # code: braces
        "................",
        "....kk....kk....",
        "...k........k...",
        "...k........k...",
        "...k........k...",
        "...k........k...",
        "..k..........k..",
        ".k..RR....RR..k.",
        "..k..........k..",
        "...k........k...",
        "...k........k...",
        "...k........k...",
        "...k........k...",
        "....kk....kk....",
        "................",
        "................",
    ],
    "SpeedButton28": [  # keyboard: a key cap
        "................",
        "................",
        ".kkkkkkkkkkkkkk.",
        ".kwwwwwwwwwwwsk.",
        ".kwsssssssssdsk.",
        ".kwsssskssssdsk.",
        ".kwssskskssdssk.",
        ".kwsskssskssdsk.",
        ".kwsskkkkksdssk.",
        ".kwsskssskssdsk.",
        ".kwsssssssssdsk.",
        ".kwdddddddddddk.",
        ".kssssssssssssk.",
        ".kkkkkkkkkkkkkk.",
        "................",
        "................",
    ],
    "SpeedButton29": [  # sample: output on a screen
        "................",
        ".kkkkkkkkkkkkkk.",
        ".kssssssssssssk.",
        ".kskkkkkkkkkksk.",
        ".kskGkkkkkkkksk.",
        ".kskkGkkkkkkksk.",
        ".kskGkkGGGkkksk.",
        ".kskkkkkkkkkksk.",
        ".kskGGkGGGGkksk.",
        ".kskkkkkkkkkksk.",
        ".kssssssssssssk.",
        ".kkkkkkkkkkkkkk.",
        "......kddk......",
        "....kkkkkkkk....",
        "....kddddddk....",
        "....kkkkkkkk....",
    ],
    "UnOrderedListBtn": [  # bullets
        "................",
        "................",
        ".kk.............",
        ".kk..kkkkkkkkk..",
        "................",
        "................",
        ".kk.............",
        ".kk..kkkkkkkk...",
        "................",
        "................",
        ".kk.............",
        ".kk..kkkkkkkkkk.",
        "................",
        "................",
        "................",
        "................",
    ],
    "OrderedListBtn": [  # numbered items
        "................",
        "..n.............",
        ".nn.............",
        "..n..kkkkkkkkkk.",
        ".nnn............",
        "................",
        ".nn.............",
        "...n............",
        "..n..kkkkkkkk...",
        ".nnn............",
        "................",
        ".nnn............",
        "..nn............",
        "...n.kkkkkkkkkk.",
        ".nn.............",
        "................",
    ],
    "BGround": [  # background: a tiled pattern
        "kkkkkkkkkkkkkkkk",
        "kCCCtCCCtCCCtCCk",
        "kCttCCttCCttCCtk",
        "kCCCtCCCtCCCtCCk",
        "kttttttttttttttk",
        "kCCCtCCCtCCCtCCk",
        "kCttCCttCCttCCtk",
        "kCCCtCCCtCCCtCCk",
        "kttttttttttttttk",
        "kCCCtCCCtCCCtCCk",
        "kCttCCttCCttCCtk",
        "kCCCtCCCtCCCtCCk",
        "kttttttttttttttk",
        "kCCCtCCCtCCCtCCk",
        "kCttCCttCCttCCtk",
        "kkkkkkkkkkkkkkkk",
    ],
}


def tag_pictures():
    out = {}
    for name, rows in TAG_SPRITES.items():
        assert len(rows) == 16 and all(len(r) == 16 for r in rows), name
        cv = Canvas(16, 16)
        cv.blit(rows, 0, 0)
        out[name] = cv
    # Buttons that mean the same as another share its drawing.
    for copy, original in (
        ("SpeedButton7", "SpeedButton21"),
        ("SpeedButton6", "SpeedButton3"),
        ("SpeedButton5", "SpeedButton4"),
    ):
        out[copy] = out[original]

    cv = Canvas(16, 16)  # horizontal rule: an etched line between text lines
    cv.hline(2, 11, 2, "k")
    cv.hline(2, 8, 4, "k")
    cv.hline(0, 15, 7, "d")
    cv.hline(0, 15, 8, "d")
    cv.hline(0, 15, 9, "w")
    cv.vline(15, 7, 9, "w")
    cv.hline(2, 12, 12, "k")
    cv.hline(2, 9, 14, "k")
    out["Tag_hr_Btn"] = cv

    cv = Canvas(16, 16)  # external link: the globe
    cv.blit(GLOBE13, 1, 1)
    out["Tag_extLink_Btn"] = cv

    cv = Canvas(16, 16)  # internal link: two chain links
    first = capsule_ring((3, 12), (6, 9), 1.0, 2.3)
    second = capsule_ring((9, 6), (12, 3), 1.0, 2.3)
    cv.shape(first, "s", "k")
    cv.shape(second, "s", "k")
    cv.shape({(x, y) for x, y in first if x + y <= 15 and x <= 8}, "s", "k")
    out["Tag_intLink_Btn"] = cv

    cv = Canvas(16, 16)  # image
    picture(cv, 0, 2, 15, 13)
    out["Tag_img_BtnClick"] = cv

    cv = Canvas(16, 16)  # mail link
    envelope(cv, 0, 3, 15, 12)
    out["Tag_mail_BtnClick"] = cv

    cv = Canvas(16, 16)  # file name: a folder with a page in it
    cv.rect(0, 2, 6, 5, "k", inside="o")
    cv.rect(0, 4, 14, 14, "k", inside="o")
    page(cv, 3, 0, 12, 10, fold=2, text="d")
    cv.rect(0, 7, 15, 14, "k", inside="Y")
    cv.hline(1, 14, 8, "w")
    out["Tag_file_BtnClick"] = cv
    return out


# --- Program icon ------------------------------------------------------------------------------


def house(cv, x0, y0, w):
    """A house with a red roof, w pixels wide, roof apex at (x0 + w // 2, y0)."""
    half = w // 2
    roof_h = half
    pts = set()
    for i in range(roof_h + 1):
        for x in range(x0 + half - i, x0 + half + i + (w % 2) + 1):
            pts.add((x, y0 + i))
    wall_top = y0 + roof_h + 1
    wall_bottom = wall_top + (w * 2) // 3
    cv.fill(x0 + 1, wall_top - 1, x0 + w - 1 + (w % 2), wall_bottom, "Y")
    cv.rect(x0 + 1, wall_top - 1, x0 + w - 1 + (w % 2), wall_bottom, "k")
    cv.shape(pts, "R", "k")
    door_w = max(2, w // 5)
    dx = x0 + half - door_w // 2 + 1
    cv.rect(dx - 1, wall_bottom - (w // 3), dx + door_w, wall_bottom, "k", inside="r")
    win = max(2, w // 6)
    wx = x0 + 3
    wy = wall_top + 1
    if wx + win < dx - 2:
        cv.rect(wx, wy, wx + win + 1, wy + win + 1, "k", inside="C")
        ex = x0 + w - 2 + (w % 2) - win
        cv.rect(ex, wy, ex + win + 1, wy + win + 1, "k", inside="C")


def icon(size):
    cv = Canvas(size, size)
    if size == 32:
        page(cv, 3, 0, 28, 31, fold=6, text=None)
        for y in range(3, 10, 2):
            cv.hline(6, 19 if y < 7 else 24, y, "d")
        house(cv, 6, 11, 19)
        cv.fill(4, 28, 27, 30, "g")
        cv.hline(4, 27, 27, "G")
    else:
        page(cv, 1, 0, 14, 15, fold=3, text=None)
        cv.blit(
            [
                "......k.....",
                ".....kRk....",
                "....kRRRk...",
                "...kRRRRRk..",
                "..kRRRRRRRk.",
                ".kkkkkkkkkkk",
                "..kYYYYYYYk.",
                "..kCkYkkYYk.",
                "..kYYYkrkYk.",
                "..kYYYkrkYk.",
                "gggggggggggg",
            ],
            2,
            3,
        )
        cv.hline(2, 13, 14, "g")
    return cv


# --- Splash screen, 398 by 248 ------------------------------------------------------------------

# A 5-pixel-wide bitmap font: 7 rows above the baseline, 2 below for descenders.
FONT = {
    " ": ["....."] * 9,
    ".": [".....", ".....", ".....", ".....", ".....", "..kk.", "..kk.", ".....", "....."],
    "0": [".kkk.", "k...k", "k..kk", "k.k.k", "kk..k", "k...k", ".kkk.", ".....", "....."],
    "1": ["..k..", ".kk..", "..k..", "..k..", "..k..", "..k..", ".kkk.", ".....", "....."],
    "3": ["kkkk.", "....k", "....k", ".kkk.", "....k", "....k", "kkkk.", ".....", "....."],
    "V": ["k...k", "k...k", "k...k", "k...k", ".k.k.", ".k.k.", "..k..", ".....", "....."],
    "Y": ["k...k", "k...k", ".k.k.", "..k..", "..k..", "..k..", "..k..", ".....", "....."],
    "Z": ["kkkkk", "....k", "...k.", "..k..", ".k...", "k....", "kkkkk", ".....", "....."],
    "b": ["k....", "k....", "kkkk.", "k...k", "k...k", "k...k", "kkkk.", ".....", "....."],
    "d": ["....k", "....k", ".kkkk", "k...k", "k...k", "k...k", ".kkkk", ".....", "....."],
    "e": [".....", ".....", ".kkk.", "k...k", "kkkkk", "k....", ".kkk.", ".....", "....."],
    "i": ["..k..", ".....", ".kk..", "..k..", "..k..", "..k..", ".kkk.", ".....", "....."],
    "k": ["k....", "k....", "k..k.", "k.k..", "kk...", "k.k..", "k..k.", ".....", "....."],
    "l": [".kk..", "..k..", "..k..", "..k..", "..k..", "..k..", ".kkk.", ".....", "....."],
    "n": [".....", ".....", "kkkk.", "k...k", "k...k", "k...k", "k...k", ".....", "....."],
    "o": [".....", ".....", ".kkk.", "k...k", "k...k", "k...k", ".kkk.", ".....", "....."],
    "r": [".....", ".....", "k.kk.", "kk..k", "k....", "k....", "k....", ".....", "....."],
    "s": [".....", ".....", ".kkkk", "k....", ".kkk.", "....k", "kkkk.", ".....", "....."],
    "t": [".k...", ".k...", "kkkk.", ".k...", ".k...", ".k..k", "..kk.", ".....", "....."],
    "u": [".....", ".....", "k...k", "k...k", "k...k", "k..kk", ".kk.k", ".....", "....."],
    "w": [".....", ".....", "k...k", "k...k", "k.k.k", "k.k.k", ".k.k.", ".....", "....."],
    "y": [".....", ".....", "k...k", "k...k", "k...k", ".kkkk", "....k", "k...k", ".kkk."],
}


def bold(glyph):
    """The glyph with every stroke one pixel wider to the right."""
    rows = []
    for row in glyph:
        row = row + "."
        rows.append("".join("k" if "k" in (row[i], row[i - 1] if i else ".") else "."
                            for i in range(len(row))))
    return rows


def text_width(text, scale, heavy=False):
    advance = 7 if heavy else 6
    return len(text) * advance * scale - scale


def draw_text(cv, text, x0, y0, scale, colour, shadow=None, heavy=False):
    advance = 7 if heavy else 6
    for n, ch in enumerate(text):
        glyph = bold(FONT[ch]) if heavy else FONT[ch]
        x = x0 + n * advance * scale
        if shadow:
            cv.blit([row.replace("k", shadow) for row in glyph], x + 3, y0 + 3, scale)
        cv.blit([row.replace("k", colour) for row in glyph], x, y0, scale)


def splash():
    w, h = 398, 248
    cv = Canvas(w, h, "s")
    band = 112
    cv.fill(0, 0, w - 1, band, "n")
    for y in range(0, band, 4):  # a fine teal scan pattern at the band's foot
        if y > band - 28:
            for x in range((y // 4) % 2 * 2, w, 4):
                cv.set(x, y, "t")
    cv.hline(0, w - 1, band + 1, "Y")
    cv.hline(0, w - 1, band + 2, "o")
    title = "Zendrel"
    scale = 6
    tw = text_width(title, scale, heavy=True)
    big_icon = icon(32)
    iw = 64
    x = (w - (iw + 14 + tw)) // 2
    cv.paste(big_icon, x, 22, 2)
    draw_text(cv, title, x + iw + 14, 30, scale, "w", shadow="k", heavy=True)
    sub = "Your web site on your own disk"
    draw_text(cv, sub, (w - text_width(sub, 2)) // 2, 134, 2, "k")
    ver = "Version 1.03"
    draw_text(cv, ver, (w - text_width(ver, 2)) // 2, 166, 2, "n")
    row = list(link_pictures().values())
    gap = 10
    total = len(row) * 18 + (len(row) - 1) * gap
    for n, pic in enumerate(row):
        cv.paste(pic, (w - total) // 2 + n * (18 + gap), 204)
    # A raised frame: white top and left, dark grey and black bottom and right.
    cv.hline(0, w - 1, 0, "w")
    cv.vline(0, 0, h - 1, "w")
    cv.hline(0, w - 1, h - 1, "k")
    cv.vline(w - 1, 0, h - 1, "k")
    cv.hline(1, w - 2, h - 2, "d")
    cv.vline(w - 2, 1, h - 2, "d")
    return cv


# --- Output ---------------------------------------------------------------------------------------


def write_xpm(path, name, cv):
    used = sorted({c for row in cv.px for c in row})
    lines = ["/* XPM */", f"static const char *{name}[] = {{"]
    lines.append(f'"{cv.w} {cv.h} {len(used)} 1",')
    for c in used:
        colour = "None" if c == "." else PALETTE[c]
        lines.append(f'"{c} c {colour}",')
    rows = ['"' + "".join(r) + '"' for r in cv.px]
    lines.append(",\n".join(rows))
    lines.append("};")
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def write_qrc(path, names):
    """The resource list: each picture under /bitmaps by its resource name."""
    lines = ["<!-- Written by tools/draw_pictures.py. -->", "<RCC>", '  <qresource prefix="/bitmaps">']
    lines += [f'    <file alias="{n}">pictures/{n}.xpm</file>' for n in names]
    lines += ["  </qresource>", "</RCC>"]
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    outdir = os.path.join(os.path.dirname(here), "pictures")
    os.makedirs(outdir, exist_ok=True)
    pictures = {}
    pictures.update(link_pictures())
    pictures.update(toolbar_pictures())
    pictures.update(tag_pictures())
    pictures["ICON32"] = icon(32)
    pictures["ICON16"] = icon(16)
    pictures["SPLASH"] = splash()
    for name, cv in sorted(pictures.items()):
        for row in cv.px:
            assert len(row) == cv.w, name
        write_xpm(os.path.join(outdir, name + ".xpm"), name, cv)
    write_qrc(os.path.join(os.path.dirname(here), "zendrel_pictures.qrc"), sorted(pictures))
    return 0


if __name__ == "__main__":
    sys.exit(main())

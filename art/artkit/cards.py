"""The 52 card faces (from one template), the card back and the card's shadow."""

import string
from pathlib import Path

from .svg import (BURGUNDY, GOLD, GOLD_DARK, GOLD_LIGHT, NAVY, NAVY_LIGHT, SUIT_BLACK, SUIT_RED,
                  Svg, circle, ellipse, gold_fill, group, path, rect, text)

CARD_W, CARD_H = 100, 140
RANKS = ["2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"]
SUITS = ["C", "D", "H", "S"]

# Suit outlines drawn in a 100 x 100 box.
SUIT_PATHS = {
    "H": "M50,93 C38,80 3,58 3,31 C3,15 15,5 28.5,5 C39,5 46,11.5 50,21 C54,11.5 61,5 71.5,5 "
         "C85,5 97,15 97,31 C97,58 62,80 50,93 Z",
    "D": "M50,2 Q68,28 90,50 Q68,72 50,98 Q32,72 10,50 Q32,28 50,2 Z",
    "S": "M50,3 C63,24 97,40 97,62 C97,77 86,86 73.5,86 C64.5,86 57.5,82 53.5,76 "
         "C54.5,86 58.5,93 67,98 L33,98 C41.5,93 45.5,86 46.5,76 C42.5,82 35.5,86 26.5,86 "
         "C14,86 3,77 3,62 C3,40 37,24 50,3 Z",
    "C": "M50,6 A21,21 0 0 1 66.5,40 A21.5,21.5 0 1 1 55,71 C55.5,82 60,91 68,98 L32,98 "
         "C40,91 44.5,82 45,71 A21.5,21.5 0 1 1 33.5,40 A21,21 0 0 1 50,6 Z",
}

L, C, R = 31, 50, 69
ROWS4 = [31, 56.3, 83.7, 109]
PIPS = {
    "2": [(C, 31), (C, 109)],
    "3": [(C, 31), (C, 70), (C, 109)],
    "4": [(L, 31), (R, 31), (L, 109), (R, 109)],
    "5": [(L, 31), (R, 31), (C, 70), (L, 109), (R, 109)],
    "6": [(L, 31), (R, 31), (L, 70), (R, 70), (L, 109), (R, 109)],
    "7": [(L, 31), (R, 31), (C, 50.5), (L, 70), (R, 70), (L, 109), (R, 109)],
    "8": [(L, 31), (R, 31), (C, 50.5), (L, 70), (R, 70), (C, 89.5), (L, 109), (R, 109)],
    "9": [(x, y) for y in ROWS4 for x in (L, R)] + [(C, 70)],
    "10": [(x, y) for y in ROWS4 for x in (L, R)] + [(C, 43.7), (C, 96.3)],
}
PIP_SIZE = 19

TEMPLATE = Path(__file__).resolve().parent.parent / "templates" / "card_face.svg"


def ink(suit):
    return SUIT_RED if suit in "HD" else SUIT_BLACK


def _pip(x, y, size, flip):
    rot = f' transform="rotate(180 {x} {y})"' if flip else ""
    return (f'<use href="#suit" x="{x - size / 2}" y="{y - size / 2}" width="{size}" '
            f'height="{size}"{rot}/>\n')


def _court(rank, suit):
    """Court cards: a gold double frame, a tinted panel, a crowned letter and suit marks."""
    colour = ink(suit)
    panel = "#fbe7e6" if suit in "HD" else "#e6ebf7"
    accent = BURGUNDY if suit in "HD" else NAVY
    parts = [
        f'<defs><linearGradient id="cp" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff"/>'
        f'<stop offset="1" stop-color="{panel}"/></linearGradient></defs>\n',
        rect(21, 17, 58, 106, 4, fill="url(#cp)", stroke=GOLD_DARK, stroke_width=1.6),
        rect(24, 20, 52, 100, 2.5, fill="none", stroke=GOLD, stroke_width=1),
        path("M21,70 L79,70", stroke=GOLD, stroke_width=0.8, stroke_dasharray="2 2"),
    ]
    for cx, cy in ((28.5, 26), (71.5, 114)):
        parts.append(_pip(cx, cy, 9, cy > 70))
    # Headdress over the letter: a crown for the king, a tiara for the queen, a cap for the jack.
    if rank == "K":
        parts.append(path("M36,44 L36,30 L43,37 L50,26 L57,37 L64,30 L64,44 Z", fill=GOLD,
                          stroke=GOLD_DARK, stroke_width=1))
        parts += [circle(x, y, 1.8, fill=accent) for x, y in ((36, 30), (50, 26), (64, 30))]
    elif rank == "Q":
        parts.append(path("M37,44 Q50,24 63,44 Z", fill=GOLD, stroke=GOLD_DARK, stroke_width=1))
        parts += [circle(50, 33, 2.4, fill=accent), circle(43, 38, 1.5, fill=accent),
                  circle(57, 38, 1.5, fill=accent)]
    else:
        parts.append(path("M38,44 Q40,30 52,29 Q62,29 64,36 L58,37 Q60,44 62,44 Z", fill=accent,
                          stroke=GOLD_DARK, stroke_width=1))
        parts.append(path("M56,31 Q66,20 70,24 Q64,27 59,33 Z", fill=GOLD, stroke=GOLD_DARK,
                          stroke_width=0.8))
    parts.append(text(50.8, 85.5, rank, 44, fill=GOLD_DARK, weight=900))
    parts.append(text(50, 84.5, rank, 44, fill=colour, weight=900, stroke=GOLD_LIGHT,
                      stroke_width=0.6))
    parts.append(_pip(50, 104, 14, False))
    return "".join(parts)


def _ace(suit):
    parts = [circle(50, 70, 30, fill="none", stroke=GOLD, stroke_width=1.2, stroke_opacity=0.9),
             circle(50, 70, 27, fill="none", stroke=GOLD_DARK, stroke_width=0.6,
                    stroke_dasharray="1.5 2")]
    parts.append(_pip(50, 70, 40, False))
    return "".join(parts)


def card_face(rank, suit):
    if rank in PIPS:
        centre = "".join(_pip(x, y, PIP_SIZE, y > 70) for x, y in PIPS[rank])
    elif rank == "A":
        centre = _ace(suit)
    else:
        centre = _court(rank, suit)
    ten = rank == "10"
    return string.Template(TEMPLATE.read_text()).substitute(
        width=CARD_W, height=CARD_H, ink=ink(suit), suit_path=SUIT_PATHS[suit], rank=rank,
        rank_size=17 if ten else 20, rank_spacing=-1.8 if ten else 0,
        rank_baseline=22 if ten else 23, centre=centre)


def card_back():
    svg = Svg(CARD_W, CARD_H)
    svg.define(
        '<pattern id="lattice" width="10" height="10" patternUnits="userSpaceOnUse">'
        f'<rect width="10" height="10" fill="{NAVY}"/>'
        f'<path d="M0,5 L5,0 L10,5 L5,10 Z" fill="none" stroke="{GOLD}" stroke-width="0.7" '
        'stroke-opacity="0.75"/>'
        f'<circle cx="5" cy="5" r="1" fill="{GOLD_LIGHT}" fill-opacity="0.6"/></pattern>\n')
    svg.add(rect(0.75, 0.75, 98.5, 138.5, 8, fill="#fdf9ee", stroke="#9a917c", stroke_width=1.5))
    svg.add(rect(6, 6, 88, 128, 5, fill="url(#lattice)", stroke=GOLD, stroke_width=1.5))
    shine = svg.vgrad([(0, "#ffffff", 0.25), (0.5, "#ffffff", 0)], x2=1)
    svg.add(rect(6, 6, 88, 128, 5, fill=shine))
    svg.add(ellipse(50, 70, 23, 30, fill=BURGUNDY, stroke=gold_fill(svg), stroke_width=3))
    svg.add(ellipse(50, 70, 18, 25, fill="none", stroke=GOLD_LIGHT, stroke_width=0.8))
    svg.add(text(50, 81, "Q", 30, fill=gold_fill(svg), weight=900))
    svg.add(path("M50,35 L53,40 L50,45 L47,40 Z M50,95 L53,100 L50,105 L47,100 Z", fill=GOLD_LIGHT))
    return svg.text()


def card_shadow():
    """A soft dark card silhouette, a little larger than the card so its blur has room."""
    pad = 6
    svg = Svg(CARD_W + 2 * pad, CARD_H + 2 * pad)
    svg.add(rect(pad, pad, CARD_W, CARD_H, 8, fill="#000", fill_opacity=0.75,
                 filter=svg.blur(3)))
    return svg.text()


def peel_shadow():
    """The shadow a peeled card's curl casts on the revealed face: darkest at the left (the
    fold), gone at the right. Stretched to length by the game."""
    svg = Svg(32, 8)
    fade = svg.vgrad([(0, "#000", 0.55), (0.4, "#000", 0.25), (1, "#000", 0)], x2=1, y2=0)
    svg.add(rect(0, 0, 32, 8, fill=fade))
    return svg.text()


def peel_curl():
    """Shading laid over the rolled-up band of a peeled card, across it from the fold (left)
    to its outer edge (right): shade, a lit crest, shade again, like a rolled sheet."""
    svg = Svg(32, 8)
    roll = svg.vgrad([(0, "#000", 0.45), (0.45, "#ffffff", 0.35), (0.62, "#ffffff", 0.5),
                      (1, "#000", 0.3)], x2=1, y2=0)
    svg.add(rect(0, 0, 32, 8, fill=roll))
    return svg.text()


def pictures():
    out = {}
    for s in SUITS:
        for r in RANKS:
            out[f"ui/Cards/{r}{s}.png"] = card_face(r, s)
    out["ui/Cards/card.png"] = card_back()
    out["ui/Cards/card_shadow.png"] = card_shadow()
    out["ui/Baccarat/peel_shadow.png"] = peel_shadow()
    out["ui/Baccarat/peel_curl.png"] = peel_curl()
    return out


def suit_symbol(svg, suit, cx, cy, size, colour=None):
    """A suit drawn into another picture (logos, the table)."""
    s = size / 100
    return path(SUIT_PATHS[suit], fill=colour or ink(suit),
                transform=f"translate({cx - size / 2} {cy - size / 2}) scale({s})")


__all__ = ["pictures", "suit_symbol", "CARD_W", "CARD_H", "RANKS", "SUITS", "NAVY_LIGHT", "group"]

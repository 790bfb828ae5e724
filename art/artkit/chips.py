"""The four chip skins. The face centre sits at 44 % from the top because the chip node anchors
its picture at (0.5, 0.56): the black number then lands in the middle of the light inlay."""

import math

from .svg import GOLD, GOLD_DARK, GOLD_LIGHT, Svg, circle, ellipse, group, path, shade

SIZE = 80
SKINS = [
    ("#c41e3a", "#ffffff"),  # crimson, white inserts
    ("#1f4fb4", "#ffffff"),  # royal blue
    ("#128a48", "#ffffff"),  # emerald
    ("#4a1c78", GOLD_LIGHT),  # purple with gold inserts
]


def chip(colour, insert):
    svg = Svg(SIZE, SIZE)
    cx, cy, r = 40, 35.2, 34
    side = 4  # visible edge thickness below the face
    edge = svg.vgrad([(0, shade(colour, 0.75)), (1, shade(colour, 0.4))])
    face = svg.rgrad([(0, shade(colour, 1.45)), (0.55, colour), (1, shade(colour, 0.6))],
                     cx=0.35, cy=0.3, r=0.85)
    parts = [ellipse(cx, cy + side, r, r, fill=edge)]
    # The inserts run over the edge too, where the side band shows below the face.
    for deg in (30, 90, 150):
        a = math.radians(deg)
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        w = 10 * abs(math.sin(a))
        parts.append(path(f"M{x - w / 2},{y - 2} L{x + w / 2},{y - 2} L{x + w / 2},{y + side} "
                          f"L{x - w / 2},{y + side} Z", fill=insert))
    parts.append(circle(cx, cy, r, fill=face))
    # Six rectangular inserts around the rim, the classic casino chip mark.
    for i in range(6):
        a = i * 60 + 30
        parts.append(path(f"M{cx - 5.5},{cy - r + 0.6} L{cx + 5.5},{cy - r + 0.6} "
                          f"L{cx + 4.8},{cy - r + 7.5} L{cx - 4.8},{cy - r + 7.5} Z",
                          fill=insert, transform=f"rotate({a} {cx} {cy})"))
    # The inlay is as wide as the 52-point number box, so every value sits on light ground.
    parts.append(circle(cx, cy, r - 7.2, fill="none", stroke=shade(colour, 0.55), stroke_width=1.2))
    inlay = svg.rgrad([(0, "#ffffff"), (0.8, "#f3ecd8"), (1, "#d9cba6")], cx=0.4, cy=0.35, r=0.8)
    parts.append(circle(cx, cy, r - 8, fill=inlay, stroke=GOLD, stroke_width=1.6))
    parts.append(circle(cx, cy, r - 10.5, fill="none", stroke=GOLD, stroke_width=0.8,
                        stroke_dasharray="2.5 2", stroke_opacity=0.8))
    gloss = svg.vgrad([(0, "#ffffff", 0.45), (1, "#ffffff", 0)])
    parts.append(ellipse(cx - 6, cy - 20, 18, 7, fill=gloss, transform=f"rotate(-20 {cx} {cy})"))
    svg.add(group(parts, filter=svg.shadow(blur=1.8, dx=1.5, dy=2.2, opacity=0.6)))
    return svg.text()


def selection_ring():
    """The ring drawn round a selected tray chip: 100 x 100, centred on the chip's face, just
    outside its rim, with a soft glow beyond."""
    svg = Svg(100, 100)
    glow = svg.rgrad([(0.72, GOLD_LIGHT, 0), (0.84, GOLD_LIGHT, 0.7), (1, GOLD_LIGHT, 0)], cx=0.5,
                     cy=0.5, r=0.5)
    svg.add(circle(50, 50, 50, fill=glow))
    svg.add(circle(50, 50, 39, fill="none", stroke=GOLD_DARK, stroke_width=6))
    svg.add(circle(50, 50, 39, fill="none", stroke=GOLD, stroke_width=4))
    svg.add(circle(50, 50, 39, fill="none", stroke="#fffbe0", stroke_width=1.5))
    return svg.text()


def pictures():
    out = {f"ui/Roulette/coin_blank{i}.png": chip(c, s) for i, (c, s) in enumerate(SKINS)}
    out["ui/Roulette/coin_ring.png"] = selection_ring()
    return out

"""Reusable picture pieces: glossy buttons with a pressed twin, framed dialogs, coins."""

from .svg import (BURGUNDY, BURGUNDY_DARK, GOLD, GOLD_DARK, GOLD_LIGHT, NAVY, NAVY_DARK,
                  Svg, circle, ellipse, gold_fill, group, label, path, rect, shade, text)

PAD = 6  # room around a button for its drop shadow


def button(w, h, words, colour, pressed=False, size=None, rx=None):
    """A pill button of w x h pixels; the pressed twin sits 3 px lower, darker, lit from below."""
    svg = Svg(w, h)
    bw, bh = w - 2 * PAD, h - 2 * PAD
    rx = bh / 2 if rx is None else rx
    x, y = PAD, PAD - 2 + (3 if pressed else 0)
    size = size or round(bh * 0.46)
    if pressed:
        body = svg.vgrad([(0, shade(colour, 0.45)), (0.5, shade(colour, 0.7)), (1, shade(colour, 0.85))])
        rim = svg.vgrad([(0, GOLD_DARK), (1, GOLD)])
        flt = svg.inner_shadow(blur=3, dy=4, opacity=0.7)
    else:
        body = svg.vgrad([(0, shade(colour, 1.35)), (0.5, colour), (1, shade(colour, 0.6))])
        rim = gold_fill(svg)
        flt = svg.shadow(blur=2.5, dx=2, dy=3, opacity=0.6)
    parts = [
        rect(x, y, bw, bh, rx, fill=rim),
        rect(x + 3, y + 3, bw - 6, bh - 6, rx - 3 if rx > 3 else 0, fill=body),
    ]
    if not pressed:
        gloss = svg.vgrad([(0, "#ffffff", 0.55), (1, "#ffffff", 0.0)])
        parts.append(rect(x + 8, y + 5, bw - 16, (bh - 10) * 0.45, (bh - 10) * 0.22, fill=gloss))
    svg.add(group(parts, filter=flt))
    if words:
        ty = y + bh / 2 + size * 0.36
        svg.add(label(svg, w / 2, ty, words, size, fill="#ffffff" if not pressed else "#e6e0cc",
                      outline=shade(colour, 0.35)))
    return svg


def round_button(d, colour, icon, pressed=False):
    """A round gold-rimmed button of d x d pixels carrying an icon drawn by icon(svg, cx, cy, r)."""
    svg = Svg(d, d)
    r = d / 2 - PAD
    cx, cy = d / 2 - 1, d / 2 - 2 + (2 if pressed else 0)
    body = svg.rgrad([(0, shade(colour, 1.5)), (0.6, colour), (1, shade(colour, 0.55))])
    flt = svg.shadow(blur=2.5, dx=2, dy=3, opacity=0.6)
    parts = [circle(cx, cy, r, fill=gold_fill(svg)), circle(cx, cy, r - 4, fill=body)]
    gloss = svg.vgrad([(0, "#ffffff", 0.5), (1, "#ffffff", 0)])
    parts.append(ellipse(cx - r * 0.1, cy - r * 0.45, r * 0.62, r * 0.36, fill=gloss))
    svg.add(group(parts, filter=flt))
    icon(svg, cx, cy, r - 4)
    return svg


def frame(svg, x, y, w, h, rx=22, colour=NAVY, title=None, title_size=40, title_colour=BURGUNDY):
    """A dialog plate: dark lacquer body, double gold rim, optional title ribbon at the top."""
    flt = svg.shadow(blur=6, dx=4, dy=6, opacity=0.6)
    body = svg.vgrad([(0, shade(colour, 1.25)), (0.35, colour), (1, shade(colour, 0.45))])
    parts = [
        rect(x, y, w, h, rx, fill=gold_fill(svg)),
        rect(x + 5, y + 5, w - 10, h - 10, rx - 4, fill=GOLD_DARK),
        rect(x + 7, y + 7, w - 14, h - 14, rx - 6, fill=body),
        rect(x + 15, y + 15, w - 30, h - 30, rx - 12, fill="none", stroke=GOLD, stroke_width=1.5,
             stroke_opacity=0.55),
    ]
    svg.add(group(parts, filter=flt))
    sheen = svg.vgrad([(0, "#ffffff", 0.16), (1, "#ffffff", 0)])
    svg.add(rect(x + 10, y + 10, w - 20, min(90, h / 3), rx - 8, fill=sheen))
    if title:
        ribbon(svg, x + w / 2, y + 6, min(w * 0.62, 70 + len(title) * title_size * 0.62),
               title_size * 1.55, title, title_size, title_colour)


def ribbon(svg, cx, top, w, h, words, size, colour=BURGUNDY):
    """Title ribbon with folded ends, hanging from y = top."""
    x0, x1 = cx - w / 2, cx + w / 2
    body = svg.vgrad([(0, shade(colour, 1.4)), (0.5, colour), (1, shade(colour, 0.55))])
    tail = shade(colour, 0.45)
    d_left = f"M{x0 + 18},{top + 10} L{x0 - 22},{top + 10} L{x0 - 8},{top + h / 2 + 5} L{x0 - 22},{top + h} L{x0 + 18},{top + h} Z"
    d_right = f"M{x1 - 18},{top + 10} L{x1 + 22},{top + 10} L{x1 + 8},{top + h / 2 + 5} L{x1 + 22},{top + h} L{x1 - 18},{top + h} Z"
    flt = svg.shadow(blur=3, dx=2, dy=3, opacity=0.5)
    svg.add(group([
        path(d_left, fill=tail, stroke=GOLD_DARK, stroke_width=1.5),
        path(d_right, fill=tail, stroke=GOLD_DARK, stroke_width=1.5),
        rect(x0, top, w, h - 6, 8, fill=gold_fill(svg)),
        rect(x0 + 3, top + 3, w - 6, h - 12, 6, fill=body),
    ], filter=flt))
    svg.add(label(svg, cx, top + (h - 6) / 2 + size * 0.36, words, size, fill=GOLD_LIGHT,
                  outline=BURGUNDY_DARK))


def coin(svg, cx, cy, r, with_shadow=True):
    """A gold coin with a raised rim and a crown-less "Q" stamp, lit from the top-left."""
    face = svg.rgrad([(0, "#fff6c2"), (0.45, GOLD_LIGHT), (0.8, GOLD), (1, GOLD_DARK)])
    rim = svg.vgrad([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DARK)], x2=1)
    parts = [circle(cx, cy, r, fill=GOLD_DARK), circle(cx, cy, r * 0.94, fill=rim),
             circle(cx, cy, r * 0.8, fill=face),
             circle(cx, cy, r * 0.68, fill="none", stroke=GOLD_DARK, stroke_width=max(1, r * 0.05),
                    stroke_opacity=0.7)]
    parts.append(text(cx, cy + r * 0.33, "$", r * 0.95, fill=GOLD_DARK, weight=900))
    parts.append(text(cx - r * 0.03, cy + r * 0.3, "$", r * 0.95, fill="#fff3b0", weight=900,
                      fill_opacity=0.55))
    flt = svg.shadow(blur=max(1, r * 0.08), dx=r * 0.06, dy=r * 0.09, opacity=0.5) if with_shadow else None
    svg.add(group(parts, filter=flt))


def star(cx, cy, r_out, r_in, points=5, rotate=-90):
    import math

    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rotate + i * 180 / points)
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return "M" + " L".join(pts) + " Z"


def strip_plate(svg, x, y, w, h, colour, rx=14):
    """A flat row plate (shop rows, bars): gradient body and a thin gold edge."""
    body = svg.vgrad([(0, shade(colour, 1.3)), (0.5, colour), (1, shade(colour, 0.55))])
    flt = svg.shadow(blur=2, dx=1.5, dy=2.5, opacity=0.5)
    svg.add(group([rect(x, y, w, h, rx, fill=GOLD),
                   rect(x + 2.5, y + 2.5, w - 5, h - 5, rx - 2, fill=body)], filter=flt))
    sheen = svg.vgrad([(0, "#ffffff", 0.25), (1, "#ffffff", 0)])
    svg.add(rect(x + 6, y + 4, w - 12, h * 0.4, rx - 4, fill=sheen))


__all__ = ["button", "round_button", "frame", "ribbon", "coin", "star", "strip_plate", "PAD",
           "NAVY_DARK", "BURGUNDY_DARK", "GOLD_LIGHT"]

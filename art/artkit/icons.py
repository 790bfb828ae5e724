"""Flat white icons drawn into a circle of radius r around (cx, cy)."""

import math

from .svg import circle, group, path, rect, text
from .widgets import star

INK = "#ffffff"


def _g(svg, parts):
    return svg.add(group(parts, filter=svg.shadow(blur=1, dx=1, dy=1.5, opacity=0.5)))


def gear(svg, cx, cy, r):
    teeth = []
    for i in range(8):
        a = i * 45
        teeth.append(rect(cx - r * 0.14, cy - r * 0.72, r * 0.28, r * 0.3, r * 0.05, fill=INK,
                          transform=f"rotate({a} {cx} {cy})"))
    _g(svg, teeth + [circle(cx, cy, r * 0.5, fill=INK), circle(cx, cy, r * 0.2, fill="#5a4a20")])


def back_arrow(svg, cx, cy, r):
    d = (f"M{cx - r * 0.55},{cy} L{cx - r * 0.05},{cy - r * 0.45} L{cx - r * 0.05},{cy - r * 0.18} "
         f"L{cx + r * 0.5},{cy - r * 0.18} L{cx + r * 0.5},{cy + r * 0.18} L{cx - r * 0.05},{cy + r * 0.18} "
         f"L{cx - r * 0.05},{cy + r * 0.45} Z")
    _g(svg, [path(d, fill=INK, stroke=INK, stroke_width=r * 0.06, stroke_linejoin="round")])


def cross(svg, cx, cy, r):
    k = r * 0.42
    _g(svg, [path(f"M{cx - k},{cy - k} L{cx + k},{cy + k} M{cx + k},{cy - k} L{cx - k},{cy + k}",
                  stroke=INK, stroke_width=r * 0.24, stroke_linecap="round")])


def info(svg, cx, cy, r):
    _g(svg, [circle(cx, cy - r * 0.42, r * 0.14, fill=INK),
             rect(cx - r * 0.11, cy - r * 0.18, r * 0.22, r * 0.65, r * 0.08, fill=INK)])


def trophy(svg, cx, cy, r):
    d = (f"M{cx - r * 0.45},{cy - r * 0.55} L{cx + r * 0.45},{cy - r * 0.55} "
         f"Q{cx + r * 0.45},{cy + r * 0.1} {cx},{cy + r * 0.15} Q{cx - r * 0.45},{cy + r * 0.1} "
         f"{cx - r * 0.45},{cy - r * 0.55} Z")
    handles = (f"M{cx - r * 0.45},{cy - r * 0.42} Q{cx - r * 0.8},{cy - r * 0.42} {cx - r * 0.4},{cy - r * 0.05} "
               f"M{cx + r * 0.45},{cy - r * 0.42} Q{cx + r * 0.8},{cy - r * 0.42} {cx + r * 0.4},{cy - r * 0.05}")
    _g(svg, [path(d, fill=INK), path(handles, fill="none", stroke=INK, stroke_width=r * 0.1),
             rect(cx - r * 0.08, cy + r * 0.12, r * 0.16, r * 0.3, 0, fill=INK),
             rect(cx - r * 0.32, cy + r * 0.4, r * 0.64, r * 0.16, r * 0.04, fill=INK)])


def star_icon(svg, cx, cy, r):
    _g(svg, [path(star(cx, cy + r * 0.04, r * 0.7, r * 0.3), fill=INK, stroke=INK,
                  stroke_width=r * 0.06, stroke_linejoin="round")])


def person(svg, cx, cy, r):
    _g(svg, [circle(cx, cy - r * 0.28, r * 0.26, fill=INK),
             path(f"M{cx - r * 0.55},{cy + r * 0.55} Q{cx - r * 0.55},{cy + r * 0.02} {cx},{cy + r * 0.02} "
                  f"Q{cx + r * 0.55},{cy + r * 0.02} {cx + r * 0.55},{cy + r * 0.55} Z", fill=INK)])


def video(svg, cx, cy, r):
    _g(svg, [rect(cx - r * 0.6, cy - r * 0.32, r * 0.8, r * 0.64, r * 0.12, fill=INK),
             path(f"M{cx + r * 0.25},{cy - r * 0.05} L{cx + r * 0.62},{cy - r * 0.3} "
                  f"L{cx + r * 0.62},{cy + r * 0.3} L{cx + r * 0.25},{cy + r * 0.05} Z", fill=INK)])


def envelope(svg, cx, cy, r):
    x0, y0, w, h = cx - r * 0.6, cy - r * 0.4, r * 1.2, r * 0.8
    _g(svg, [rect(x0, y0, w, h, r * 0.08, fill=INK),
             path(f"M{x0 + 2},{y0 + 2} L{cx},{cy + r * 0.08} L{x0 + w - 2},{y0 + 2}", fill="none",
                  stroke="#555", stroke_width=r * 0.08)])


def chat(svg, cx, cy, r):
    _g(svg, [path(f"M{cx - r * 0.6},{cy - r * 0.4} Q{cx - r * 0.6},{cy - r * 0.55} {cx - r * 0.45},{cy - r * 0.55} "
                  f"L{cx + r * 0.45},{cy - r * 0.55} Q{cx + r * 0.6},{cy - r * 0.55} {cx + r * 0.6},{cy - r * 0.4} "
                  f"L{cx + r * 0.6},{cy + r * 0.15} Q{cx + r * 0.6},{cy + r * 0.3} {cx + r * 0.45},{cy + r * 0.3} "
                  f"L{cx - r * 0.1},{cy + r * 0.3} L{cx - r * 0.4},{cy + r * 0.6} L{cx - r * 0.35},{cy + r * 0.3} "
                  f"L{cx - r * 0.45},{cy + r * 0.3} Q{cx - r * 0.6},{cy + r * 0.3} {cx - r * 0.6},{cy + r * 0.15} Z",
                  fill=INK)] + [circle(cx + dx * r, cy - r * 0.12, r * 0.08, fill="#555")
                                for dx in (-0.3, 0, 0.3)])


def phone(svg, cx, cy, r):
    _g(svg, [circle(cx, cy, r * 0.62, fill="none", stroke=INK, stroke_width=r * 0.12),
             path(f"M{cx - r * 0.45},{cy + r * 0.45} L{cx - r * 0.6},{cy + r * 0.7} L{cx - r * 0.25},{cy + r * 0.58} Z",
                  fill=INK),
             path(f"M{cx - r * 0.25},{cy - r * 0.3} Q{cx - r * 0.3},{cy + r * 0.05} {cx},{cy + r * 0.22} "
                  f"Q{cx + r * 0.2},{cy + r * 0.32} {cx + r * 0.3},{cy + r * 0.2} L{cx + r * 0.15},{cy + r * 0.05} "
                  f"L{cx + r * 0.02},{cy + r * 0.12} Q{cx - r * 0.12},{cy - r * 0.02} {cx - r * 0.1},{cy - r * 0.16} "
                  f"L{cx - r * 0.02},{cy - r * 0.25} Z", fill=INK)])


def letter(ch, size=1.1):
    def draw(svg, cx, cy, r):
        _g(svg, [text(cx, cy + r * 0.38 * size, ch, r * size, fill=INK, weight=900)])
    return draw


def dots(svg, cx, cy, r):
    _g(svg, [circle(cx + dx * r, cy, r * 0.14, fill=INK) for dx in (-0.4, 0, 0.4)])


def heart(svg, cx, cy, r):
    k = r * 0.6
    d = (f"M{cx},{cy + k * 0.8} C{cx - k * 0.4},{cy + k * 0.4} {cx - k},{cy} {cx - k},{cy - k * 0.35} "
         f"C{cx - k},{cy - k * 0.8} {cx - k * 0.2},{cy - k * 0.95} {cx},{cy - k * 0.45} "
         f"C{cx + k * 0.2},{cy - k * 0.95} {cx + k},{cy - k * 0.8} {cx + k},{cy - k * 0.35} "
         f"C{cx + k},{cy} {cx + k * 0.4},{cy + k * 0.4} {cx},{cy + k * 0.8} Z")
    _g(svg, [path(d, fill=INK)])


def burst(cx, cy, r_out, r_in, rays, colour, opacity=1.0):
    pts = []
    for i in range(rays * 2):
        rr = r_out if i % 2 == 0 else r_in
        a = math.radians(i * 180 / rays)
        pts.append(f"{cx + rr * math.cos(a):.2f},{cy + rr * math.sin(a):.2f}")
    return path("M" + " L".join(pts) + " Z", fill=colour, fill_opacity=opacity)


def shield(svg, cx, cy, r):
    """A shield with a tick: the table's fairness panel."""
    k = r * 0.62
    d = (f"M{cx},{cy - k} L{cx + k * 0.85},{cy - k * 0.7} L{cx + k * 0.8},{cy} "
         f"Q{cx + k * 0.6},{cy + k * 0.7} {cx},{cy + k} Q{cx - k * 0.6},{cy + k * 0.7} "
         f"{cx - k * 0.8},{cy} L{cx - k * 0.85},{cy - k * 0.7} Z")
    tick = (f"M{cx - k * 0.4},{cy + k * 0.02} L{cx - k * 0.08},{cy + k * 0.34} "
            f"L{cx + k * 0.45},{cy - k * 0.3}")
    _g(svg, [path(d, fill=INK), path(tick, fill="none", stroke="#1f6e3a", stroke_width=r * 0.16,
                                     stroke_linecap="round", stroke_linejoin="round")])

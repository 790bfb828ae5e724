"""The eight city tables: a lobby button and a table logo each, with the city's own colours and
skyline, plus the lock badge and its bubble for cities not yet reached."""

from .svg import (GOLD, GOLD_DARK, GOLD_LIGHT, NAVY_DARK, Svg, circle, ellipse, gold_fill, group,
                  label, path, rect, shade, text)
from .widgets import ribbon

# id, shown name, sky top, sky bottom, silhouette colour, accent
CITIES = [
    ("city1", "Atlantic", "#0d3b66", "#f49d37", "#0a1f33", "#2ec4b6"),
    ("city2", "Caribbean", "#0a8f9c", "#ffd166", "#064e3b", "#ff7f50"),
    ("city3", "Moscow", "#3d0c1a", "#c8553d", "#1f0a0e", "#e9c46a"),
    ("city4", "Macau", "#5c1a0b", "#f6ae2d", "#2b0d05", "#ffdd00"),
    ("city5", "London", "#1b263b", "#8d99ae", "#0d1321", "#e0e1dd"),
    ("city6", "Paris", "#3c1e5a", "#f2a7c3", "#1e0f2e", "#ffe1a8"),
    ("city7", "Dubai", "#7a3e10", "#ffcf7a", "#3b1d07", "#fff3c4"),
    ("city8", "Vegas", "#2a0845", "#ff3cac", "#12001f", "#00f0ff"),
]

BTN_W, BTN_H = 280, 376


def _rects(col, items, ground):
    """Buildings as (x, width, height) standing on the ground line."""
    return "".join(rect(x, ground - h, w, h, 0, fill=col) for x, w, h in items)


def skyline(cid, col, accent, ground, w):
    """The city's silhouette across a w-wide box whose ground line is at y = ground."""
    g = ground
    s = []
    if cid == "city1":  # boardwalk towers, a pier and the ocean
        s.append(_rects(col, [(10, 34, 120), (48, 26, 90), (80, 40, 150), (126, 30, 110),
                              (200, 36, 135), (240, 28, 95)], g))
        s.append(circle(172, g - 80, 34, fill="none", stroke=col, stroke_width=5))
        s += [path(f"M172,{g - 80} L{172 + dx},{g - 80 + dy}", stroke=col, stroke_width=2)
              for dx, dy in ((34, 0), (-34, 0), (0, 34), (0, -34), (24, 24), (-24, 24), (24, -24), (-24, -24))]
        s.append(path(f"M150,{g} L172,{g - 80} L194,{g}", fill="none", stroke=col, stroke_width=5))
        s += [rect(x + 6, g - h + 10, 5, 5, 0, fill=accent, fill_opacity=0.8)
              for x, h in ((10, 120), (80, 150), (80, 120), (200, 135), (200, 100))]
    elif cid == "city2":  # palms on a beach under a big sun
        s.append(circle(w * 0.62, g - 70, 44, fill=accent, fill_opacity=0.85))
        s.append(path(f"M0,{g - 6} Q{w / 2},{g - 26} {w},{g - 8} L{w},{g} L0,{g} Z", fill=col))
        for x, h, lean in ((60, 150, 14), (120, 115, -10), (230, 135, -18)):
            s.append(path(f"M{x},{g - 10} Q{x + lean},{g - h / 2} {x + lean * 1.6},{g - h}",
                          fill="none", stroke=col, stroke_width=7, stroke_linecap="round"))
            tx, ty = x + lean * 1.6, g - h
            for dx, dy in ((-44, 16), (44, 14), (-30, -14), (32, -16), (0, -26)):
                s.append(path(f"M{tx},{ty} Q{tx + dx * 0.5},{ty + dy - 12} {tx + dx},{ty + dy}",
                              fill="none", stroke=col, stroke_width=9, stroke_linecap="round"))
    elif cid == "city3":  # onion domes and a Kremlin tower with its star
        for x, bw, h, r in ((30, 30, 90, 22), (92, 40, 120, 30), (160, 30, 80, 21)):
            s.append(rect(x, g - h, bw, h, 0, fill=col))
            top = g - h
            cx = x + bw / 2
            s.append(path(f"M{cx - r},{top} Q{cx - r},{top - r * 1.3} {cx},{top - r * 1.9} "
                          f"Q{cx + r},{top - r * 1.3} {cx + r},{top} Z", fill=col))
            s.append(rect(cx - 1.5, top - r * 1.9 - 14, 3, 14, 0, fill=col))
        s.append(_rects(col, [(208, 46, 150), (0, w, 34)], g))
        s.append(path(f"M208,{g - 150} L231,{g - 205} L254,{g - 150} Z", fill=col))
        s.append(path(f"M231,{g - 228} l5,12 l13,0 l-10,8 l4,13 l-12,-8 l-12,8 l4,-13 l-10,-8 l13,0 Z",
                      fill=accent))
    elif cid == "city4":  # a lotus tower and a needle tower with its pod
        s.append(_rects(col, [(0, w, 30), (20, 40, 80), (200, 44, 95), (250, 30, 60)], g))
        s.append(path(f"M90,{g} L98,{g - 120} Q70,{g - 150} 78,{g - 200} Q100,{g - 170} 112,{g - 215} "
                      f"Q124,{g - 170} 146,{g - 200} Q154,{g - 150} 126,{g - 120} L134,{g} Z", fill=col))
        s.append(rect(176, g - 230, 8, 230, 0, fill=col))
        s.append(ellipse(180, g - 180, 20, 12, fill=col))
        s.append(path(f"M180,{g - 230} L180,{g - 262}", stroke=col, stroke_width=3))
        s += [rect(x, g - y, 4, 4, 0, fill=accent, fill_opacity=0.85)
              for x, y in ((28, 60), (42, 40), (210, 70), (224, 50), (104, 90), (120, 70))]
    elif cid == "city5":  # the clock tower, the bridge and the wheel
        s.append(circle(235, g - 78, 48, fill="none", stroke=col, stroke_width=4))
        s += [path(f"M235,{g - 78} L{235 + dx},{g - 78 + dy}", stroke=col, stroke_width=1.6)
              for dx, dy in ((48, 0), (-48, 0), (0, 48), (0, -48), (34, 34), (-34, 34), (34, -34), (-34, -34))]
        s.append(path(f"M215,{g} L235,{g - 78} L255,{g}", fill="none", stroke=col, stroke_width=4))
        s.append(rect(40, g - 170, 34, 170, 0, fill=col))
        s.append(path(f"M36,{g - 170} L57,{g - 225} L78,{g - 170} Z", fill=col))
        s.append(circle(57, g - 148, 11, fill=accent, fill_opacity=0.9))
        s.append(_rects(col, [(100, 22, 110), (160, 22, 110), (0, w, 26)], g))
        s.append(path(f"M122,{g - 60} Q141,{g - 40} 160,{g - 60} L160,{g - 52} L122,{g - 52} Z", fill=col))
        s.append(path(f"M96,{g - 110} L111,{g - 132} L126,{g - 110} Z M156,{g - 110} L171,{g - 132} L186,{g - 110} Z",
                      fill=col))
    elif cid == "city6":  # the iron tower over the roofs
        s.append(_rects(col, [(0, 70, 50), (200, 88, 56), (0, w, 20)], g))
        cx = 140
        s.append(path(f"M{cx - 55},{g} Q{cx - 20},{g - 90} {cx - 8},{g - 200} L{cx - 3},{g - 250} "
                      f"L{cx + 3},{g - 250} L{cx + 8},{g - 200} Q{cx + 20},{g - 90} {cx + 55},{g} "
                      f"L{cx + 30},{g} Q{cx},{g - 50} {cx - 30},{g} Z", fill=col))
        s.append(rect(cx - 30, g - 100, 60, 7, 0, fill=col))
        s.append(rect(cx - 17, g - 170, 34, 5, 0, fill=col))
        s += [rect(x, g - 38, 6, 8, 0, fill=accent, fill_opacity=0.85) for x in (14, 36, 216, 240, 262)]
    elif cid == "city7":  # the tallest spire, the sail and the dunes
        s.append(path(f"M0,{g - 20} Q80,{g - 44} 160,{g - 22} Q230,{g - 4} {w},{g - 26} L{w},{g} L0,{g} Z",
                      fill=col))
        cx = 110
        s.append(path(f"M{cx - 26},{g} L{cx - 20},{g - 120} L{cx - 10},{g - 125} L{cx - 8},{g - 190} "
                      f"L{cx - 2},{g - 195} L{cx},{g - 280} L{cx + 2},{g - 195} L{cx + 8},{g - 170} "
                      f"L{cx + 14},{g - 110} L{cx + 24},{g - 100} L{cx + 28},{g} Z", fill=col))
        s.append(path(f"M210,{g} L210,{g - 160} Q262,{g - 110} 256,{g} Z", fill=col))
        s.append(_rects(col, [(20, 30, 80), (150, 26, 70), (260, 26, 50)], g))
    else:  # city8: the strip at night, a pyramid, a tall tower and neon
        s.append(path(f"M20,{g} L80,{g - 90} L140,{g} Z", fill=col))
        s.append(path(f"M80,{g - 90} L80,{g - 250}", stroke=accent, stroke_width=2, stroke_opacity=0.5))
        s.append(rect(206, g - 210, 10, 210, 0, fill=col))
        s.append(ellipse(211, g - 200, 22, 10, fill=col))
        s.append(path(f"M211,{g - 210} L211,{g - 250}", stroke=col, stroke_width=3))
        s.append(_rects(col, [(140, 40, 130), (236, 40, 110), (0, 24, 60), (0, w, 20)], g))
        s += [rect(x, g - y, 30, 3, 0, fill=accent, fill_opacity=0.9)
              for x, y in ((145, 110), (145, 90), (145, 70), (241, 90), (241, 70))]
    return "".join(s)


def city_button(cid, name, sky_top, sky_bottom, col, accent):
    svg = Svg(BTN_W, BTN_H)
    x, y, w, h = 6, 4, BTN_W - 14, BTN_H - 14
    sky = svg.vgrad([(0, sky_top), (0.75, sky_bottom), (1, shade(sky_bottom, 1.2))])
    clip = svg.uid("c")
    svg.define(f'<clipPath id="{clip}"><rect x="{x + 8}" y="{y + 8}" width="{w - 16}" '
               f'height="{h - 16}" rx="14"/></clipPath>\n')
    svg.add(group([rect(x, y, w, h, 22, fill=gold_fill(svg)),
                   rect(x + 4, y + 4, w - 8, h - 8, 19, fill=GOLD_DARK)],
                  filter=svg.shadow(blur=5, dx=4, dy=5, opacity=0.6)))
    stars = "".join(circle(px, py, 1.2, fill="#fff", fill_opacity=0.7)
                    for px, py in ((40, 40), (90, 70), (150, 30), (210, 60), (250, 35), (70, 120),
                                   (230, 110), (180, 90)))
    # The name sits at the top; the plain ground band at the bottom is where the lock and its
    # bubble go on a locked city.
    ground = y + h - 104
    scene = [rect(x + 8, y + 8, w - 16, h - 16, 0, fill=sky), stars,
             group([skyline(cid, col, accent, ground, 300)],
                   transform=f"translate({x + 8} {ground}) scale({(w - 16) / 300:.4f} 0.72) "
                             f"translate(0 {-ground})"),
             rect(x + 8, ground, w - 16, h, 0, fill=col)]
    glow = svg.vgrad([(0, "#ffffff", 0.28), (0.45, "#ffffff", 0)])
    scene.append(rect(x + 8, y + 8, w - 16, h - 16, 0, fill=glow))
    svg.add(group(scene, clip_path=f"url(#{clip})"))
    svg.add(rect(x + 8, y + 8, w - 16, h - 16, 14, fill="none", stroke=GOLD_LIGHT, stroke_width=1.5,
                 stroke_opacity=0.7))
    # The lobby lays the city's name and "BACCARAT TABLE" over the ribbon and under it.
    ribbon(svg, BTN_W / 2 - 1, y + 18, 210, 60, "", 30, shade(sky_top, 1.25))
    return svg.text()


def city_logo(cid, name, sky_top, sky_bottom, col, accent):
    """The table's logo: a round emblem with the skyline, then the city's name in gold."""
    svg = Svg(320, 76)
    clip = svg.uid("c")
    svg.define(f'<clipPath id="{clip}"><circle cx="38" cy="37" r="30"/></clipPath>\n')
    sky = svg.vgrad([(0, sky_top), (1, sky_bottom)])
    svg.add(group([circle(38, 37, 35, fill=gold_fill(svg))],
                  filter=svg.shadow(blur=2.5, dx=2, dy=3, opacity=0.6)))
    svg.add(group([circle(38, 37, 31, fill=sky),
                   group([skyline(cid, col, accent, 300, 300)],
                         transform="translate(8 -2) scale(0.2) translate(0 -20)")],
                  clip_path=f"url(#{clip})"))
    svg.add(label(svg, 82, 50, name.upper(), 36, fill=gold_fill(svg), outline=NAVY_DARK,
                  anchor="start", letter_spacing=2))
    svg.add(rect(84, 58, 22 * len(name) + 10, 3, 1.5, fill=accent, fill_opacity=0.85))
    return svg.text()


def lock():
    svg = Svg(70, 86)
    body = svg.vgrad([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DARK)])
    parts = [path("M17,40 L17,26 A18,18 0 0 1 53,26 L53,40", fill="none", stroke="#8f9399",
                  stroke_width=8, stroke_linecap="round"),
             path("M17,40 L17,26 A18,18 0 0 1 53,26 L53,40", fill="none", stroke="#e8eaed",
                  stroke_width=3, stroke_linecap="round"),
             rect(6, 38, 58, 42, 9, fill=body, stroke=GOLD_DARK, stroke_width=2),
             circle(35, 55, 6, fill="#3a2a08"), rect(32.5, 56, 5, 13, 2, fill="#3a2a08")]
    svg.add(group(parts, filter=svg.shadow(blur=2, dx=2, dy=2.5, opacity=0.6)))
    return svg.text()


def lock_bubble():
    svg = Svg(196, 58)
    body = svg.vgrad([(0, "#3a1020"), (1, "#1c0710")])
    d = "M18,6 L184,6 Q190,6 190,12 L190,46 Q190,52 184,52 L18,52 Q12,52 12,46 L12,36 L2,29 L12,22 L12,12 Q12,6 18,6 Z"
    svg.add(group([path(d, fill=body, stroke=GOLD, stroke_width=2.5)],
                  filter=svg.shadow(blur=2, dx=1.5, dy=2.5, opacity=0.6)))
    return svg.text()


def pictures():
    out = {}
    for c in CITIES:
        out[f"ui/Cities/{c[0]}/button.png"] = city_button(*c)
        out[f"ui/Cities/{c[0]}/logo.png"] = city_logo(*c)
    out["ui/Cities/lock.png"] = lock()
    out["ui/Cities/lock_pop.png"] = lock_bubble()
    return out

"""The daily bonus: its dialog, title, the chest opening over eight frames (coins inside) or
four frames (empty), and the reward plate the amount is written on."""

import math

from .icons import burst
from .menus import dialog
from .svg import (BURGUNDY, BURGUNDY_DARK, GOLD, GOLD_DARK, GOLD_LIGHT, Svg, circle, ellipse,
                  gold_fill, group, label, path, rect, text)
from .widgets import coin, ribbon, star

CW, CH = 230, 220
WOOD = "#7a4420"


def chest(t, full):
    """One frame of the chest with its lid open by t (0 closed .. 1 wide open)."""
    svg = Svg(CW, CH)
    wood = svg.vgrad([(0, "#a5612e"), (0.5, WOOD), (1, "#3f210d")])
    lid_wood = svg.vgrad([(0, "#b8733a"), (1, "#6a3a1a")])
    band = gold_fill(svg)
    ang = t * math.radians(105)
    lift = math.sin(min(ang, math.pi / 2))
    shadow = svg.shadow(blur=4, dx=3, dy=5, opacity=0.55)
    svg.add(ellipse(CW / 2 + 4, 204, 100, 12, fill="#000", fill_opacity=0.35, filter=svg.blur(4)))

    # Glow rising out of an opening chest full of coins.
    if full and t > 0.15:
        glow = svg.rgrad([(0, "#fff7c0", 0.95 * t), (1, "#ffd34d", 0)], cx=0.5, cy=0.75, r=0.6)
        svg.add(ellipse(CW / 2, 92, 110, 90 * t + 20, fill=glow))
        rays = [path(f"M0,0 L-8,-{70 + 50 * t} L8,-{70 + 50 * t} Z", fill="#fff3b0",
                     fill_opacity=0.55 * t, transform=f"translate({CW / 2} 104) rotate({a})")
                for a in range(-60, 61, 20)]
        svg.add(group(rays, filter=svg.blur(2)))

    # Lid underside (the red velvet lining) once the lid has swung up.
    lid_top = 58 - 36 * lift
    lid_bottom = 112 - 72 * lift
    if t > 0:
        svg.add(path(f"M30,{lid_bottom} L200,{lid_bottom} L192,104 L38,104 Z", fill=BURGUNDY_DARK,
                     stroke=GOLD_DARK, stroke_width=1.5))
        inside = "#2a1408" if not full else "#3a2208"
        svg.add(path("M34,104 L196,104 L204,116 L26,116 Z", fill=inside))
        if full:
            pile = [ellipse(x, y, 14, 6, fill=GOLD, stroke=GOLD_DARK, stroke_width=1)
                    for x, y in ((60, 108), (84, 104), (108, 102), (132, 103), (156, 105),
                                 (176, 109), (72, 112), (120, 108), (150, 112))]
            svg.add(group(pile))
            for x, y, r in ((70, 80 - 30 * t, 8), (150, 70 - 30 * t, 10), (112, 56 - 34 * t, 12)):
                svg.add(path(star(x, y, r * t + 2, (r * t + 2) * 0.35, 4), fill="#fffbe0"))
        else:
            svg.add(path("M48,110 Q70,104 92,112 M140,108 Q160,102 182,110", fill="none",
                         stroke="#5a4330", stroke_width=1.5))

    # The box itself: wood, gold straps and rim, the lock plate.
    box = [rect(25, 112, 180, 88, 8, fill=wood, stroke="#2b1607", stroke_width=2),
           rect(25, 112, 180, 10, 3, fill=band),
           rect(25, 190, 180, 10, 3, fill=band),
           rect(52, 112, 16, 88, 2, fill=band), rect(162, 112, 16, 88, 2, fill=band)]
    box += [path(f"M30,{y} L200,{y}", stroke="#3f210d", stroke_width=1, stroke_opacity=0.6)
            for y in (140, 165)]
    svg.add(group(box, filter=shadow))
    plate_y = 120 if t == 0 else 118
    svg.add(rect(100, plate_y, 30, 36, 5, fill=band, stroke=GOLD_DARK, stroke_width=1.5))
    svg.add(circle(115, plate_y + 14, 4, fill="#2b1607"))
    svg.add(rect(113, plate_y + 15, 4, 11, 1.5, fill="#2b1607"))

    # The lid's front face, foreshortened as it swings back.
    h = lid_bottom - lid_top
    if h > 4:
        lid = [path(f"M25,{lid_bottom} L25,{lid_top + h * 0.35} Q25,{lid_top} 60,{lid_top} L170,{lid_top} "
                    f"Q205,{lid_top} 205,{lid_top + h * 0.35} L205,{lid_bottom} Z",
                    fill=lid_wood, stroke="#2b1607", stroke_width=2),
               rect(52, lid_top + 2, 16, h - 2, 2, fill=band),
               rect(162, lid_top + 2, 16, h - 2, 2, fill=band),
               rect(25, lid_bottom - 8, 180, 8, 3, fill=band)]
        svg.add(group(lid, filter=shadow))
        if t == 0:
            svg.add(rect(104, lid_bottom - 10, 22, 12, 3, fill=band, stroke=GOLD_DARK))
    else:
        svg.add(rect(25, lid_top, 180, 6, 3, fill=band))
    return svg.text()


def bonus_back():
    svg = dialog(1000, 600, None, colour="#1a2a5c")
    svg.add(group([burst(500, 320, 520, 420, 24, GOLD, 0.06)]))
    for i in range(3):
        cx = (0.272 + 0.239 * i) * 1000
        svg.add(ellipse(cx, 600 - 0.51 * 600 + 96, 110, 16, fill="#000", fill_opacity=0.3))
    return svg.text()


def title():
    svg = Svg(480, 84)
    ribbon(svg, 240, 6, 380, 70, "", 40, BURGUNDY)  # the chests lay "DAILY BONUS" over it
    coin(svg, 40, 42, 24)
    coin(svg, 440, 42, 24)
    return svg.text()


def reward_plate():
    svg = Svg(320, 150)
    svg.add(group([burst(160, 75, 150, 110, 18, GOLD_LIGHT, 0.35)], filter=svg.blur(2)))
    svg.add(group([rect(20, 30, 280, 96, 26, fill=gold_fill(svg)),
                   rect(26, 36, 268, 84, 21, fill=BURGUNDY)],
                  filter=svg.shadow(blur=3, dx=2, dy=4, opacity=0.6)))
    coin(svg, 26, 40, 20)
    coin(svg, 296, 114, 20)
    # "YOU WON" is laid over the top by the chests.
    return svg.text()


def pictures():
    c = "ui/Chests/"
    out = {c + f"bonus_chests_in_{k}.png": chest((k - 1) / 7, True) for k in range(1, 9)}
    out.update({c + f"bonus_chests_empty_{k}.png": chest((k - 1) / 3, False) for k in range(1, 5)})
    out[c + "bonus_chests_back.png"] = bonus_back()
    out[c + "character_dailybonus.png"] = title()
    out[c + "getcoins.png"] = reward_plate()
    return out


__all__ = ["pictures", "label", "BURGUNDY_DARK"]

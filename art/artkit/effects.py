"""The celebration overlay: a light burst, the rising arrow and one title picture per kind."""

from .icons import burst
from .svg import GOLD, GOLD_LIGHT, Svg, group, path
from .widgets import star


def light():
    svg = Svg(600, 600)
    core = svg.rgrad([(0, "#fffbe0", 0.95), (0.35, GOLD_LIGHT, 0.5), (1, GOLD, 0)], cx=0.5, cy=0.5,
                     r=0.5)
    svg.add(group([burst(300, 300, 300, 120, 20, GOLD_LIGHT, 0.45)], filter=svg.blur(4)))
    svg.add(f'<circle cx="300" cy="300" r="300" fill="{core}"/>\n')
    for x, y, r in ((120, 140, 14), (470, 120, 11), (520, 420, 15), (90, 450, 10), (300, 60, 9)):
        svg.add(path(star(x, y, r, r * 0.35, 4), fill="#ffffff", fill_opacity=0.9))
    return svg.text()


def arrow():
    svg = Svg(110, 150)
    body = svg.vgrad([(0, "#b8f07a"), (0.5, "#3fae3c"), (1, "#1d6b22")])
    d = "M55,6 L104,62 L74,62 L74,142 L36,142 L36,62 L6,62 Z"
    svg.add(group([path(d, fill=body, stroke=GOLD, stroke_width=4, stroke_linejoin="round")],
                  filter=svg.shadow(blur=3, dx=2, dy=3, opacity=0.6)))
    svg.add(path("M55,18 L86,54 L66,54 L66,130", fill="none", stroke="#ffffff", stroke_opacity=0.4,
                 stroke_width=4, stroke_linejoin="round"))
    return svg.text()


def title():
    """560 x 170: the stars around a title; the game writes the title's words between them."""
    svg = Svg(560, 170)
    for x, y, r in ((34, 40, 16), (528, 48, 13), (470, 150, 10)):
        svg.add(path(star(x, y, r, r * 0.35, 4), fill="#ffffff"))
    return svg.text()


def pictures():
    e = "effects/"
    return {
        e + "bigwin_light.png": light(),
        e + "levelup_arrow.png": arrow(),
        e + "levelup_character.png": title(),
        e + "bigwin_character.png": title(),
        e + "bonus_character.png": title(),
    }

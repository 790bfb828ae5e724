"""Small SVG vocabulary shared by every picture: one palette, light from the top-left,
soft shadows falling to the bottom-right. Coordinates are SVG's (y runs down)."""

from xml.sax.saxutils import escape

# One palette for the whole game.
FELT_DARK = "#073020"
FELT = "#0f5a37"
FELT_LIGHT = "#1d7c4c"
GOLD = "#d4af37"
GOLD_LIGHT = "#f7e38a"
GOLD_DARK = "#8a6a18"
BURGUNDY = "#7c1426"
BURGUNDY_LIGHT = "#b0283f"
BURGUNDY_DARK = "#430814"
NAVY = "#15285a"
NAVY_LIGHT = "#2c4b94"
NAVY_DARK = "#0a1430"
IVORY = "#fdf9ee"
SUIT_RED = "#c8102e"
SUIT_BLACK = "#161616"
WHITE = "#ffffff"

DISPLAY_FONT = "Lato"  # the same family ships as fonts/Berlin.ttf, so pictures match labels
BODY_FONT = "Open Sans"


class Svg:
    """Collects defs and body of one picture; ids are unique per picture."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self._ids = 0

    def uid(self, stem):
        self._ids += 1
        return f"{stem}{self._ids}"

    def add(self, *parts):
        self.body.extend(parts)
        return self

    def define(self, text):
        self.defs.append(text)

    def text(self):
        return (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" '
            f'height="{self.height}" viewBox="0 0 {self.width} {self.height}">\n'
            f"<defs>\n{''.join(self.defs)}</defs>\n{''.join(self.body)}</svg>\n"
        )

    def window(self, x, width):
        """The picture's columns x .. x + width as a picture of their own (same drawing, so
        pieces cut from one wide drawing meet without a seam)."""
        return (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" '
            f'height="{self.height}" viewBox="{x} 0 {width} {self.height}">\n'
            f"<defs>\n{''.join(self.defs)}</defs>\n{''.join(self.body)}</svg>\n"
        )

    # --- paint servers and filters -------------------------------------------------------

    def vgrad(self, stops, x1=0, y1=0, x2=0, y2=1):
        """Linear gradient, top to bottom by default; stops are (offset, colour[, opacity])."""
        gid = self.uid("g")
        self.define(
            f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">'
            + "".join(_stop(s) for s in stops)
            + "</linearGradient>\n"
        )
        return f"url(#{gid})"

    def rgrad(self, stops, cx=0.35, cy=0.3, r=0.8, fx=None, fy=None):
        """Radial gradient whose bright centre sits towards the top-left light."""
        gid = self.uid("r")
        fx = cx if fx is None else fx
        fy = cy if fy is None else fy
        self.define(
            f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}" fx="{fx}" fy="{fy}">'
            + "".join(_stop(s) for s in stops)
            + "</radialGradient>\n"
        )
        return f"url(#{gid})"

    def shadow(self, blur=3.0, dx=2.0, dy=3.0, opacity=0.55):
        fid = self.uid("s")
        self.define(
            f'<filter id="{fid}" x="-30%" y="-30%" width="160%" height="160%">'
            f'<feGaussianBlur in="SourceAlpha" stdDeviation="{blur}"/>'
            f'<feOffset dx="{dx}" dy="{dy}" result="b"/>'
            f'<feFlood flood-color="#000" flood-opacity="{opacity}"/>'
            f'<feComposite in2="b" operator="in"/>'
            f'<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>\n'
        )
        return f"url(#{fid})"

    def blur(self, amount):
        fid = self.uid("b")
        self.define(
            f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
            f'<feGaussianBlur stdDeviation="{amount}"/></filter>\n'
        )
        return f"url(#{fid})"

    def inner_shadow(self, blur=4.0, dy=4.0, opacity=0.6):
        """Shadow inside the shape, under its top edge: how a pressed button looks."""
        fid = self.uid("i")
        self.define(
            f'<filter id="{fid}" x="-10%" y="-10%" width="120%" height="120%">'
            f'<feOffset in="SourceAlpha" dx="1" dy="{dy}"/>'
            f'<feGaussianBlur stdDeviation="{blur}" result="o"/>'
            f'<feComposite in="SourceAlpha" in2="o" operator="out" result="rim"/>'
            f'<feFlood flood-color="#000" flood-opacity="{opacity}"/>'
            f'<feComposite in2="rim" operator="in" result="sh"/>'
            f'<feMerge><feMergeNode in="SourceGraphic"/><feMergeNode in="sh"/></feMerge>'
            f"</filter>\n"
        )
        return f"url(#{fid})"

    def felt_texture(self, base_freq=0.9, opacity=0.10):
        """Fine fibre noise; the seed is fixed so the picture is the same every build."""
        fid = self.uid("t")
        self.define(
            f'<filter id="{fid}" x="0" y="0" width="100%" height="100%">'
            f'<feTurbulence type="fractalNoise" baseFrequency="{base_freq}" numOctaves="2" '
            f'seed="7" stitchTiles="stitch"/>'
            f'<feColorMatrix type="matrix" values="0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  '
            f'0 0 0 {opacity * 4:.3f} -{opacity:.3f}"/>'
            f'<feComposite in2="SourceGraphic" operator="in"/></filter>\n'
        )
        return f"url(#{fid})"


def _stop(s):
    off, col = s[0], s[1]
    op = f' stop-opacity="{s[2]}"' if len(s) > 2 else ""
    return f'<stop offset="{off}" stop-color="{col}"{op}/>'


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        out.append(f'{k.rstrip("_").replace("_", "-")}="{v}"')
    return " ".join(out)


def rect(x, y, w, h, rx=0, **kw):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" {attrs(**kw)}/>\n'


def circle(cx, cy, r, **kw):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" {attrs(**kw)}/>\n'


def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" {attrs(**kw)}/>\n'


def path(d, **kw):
    return f'<path d="{d}" {attrs(**kw)}/>\n'


def group(content, **kw):
    return f"<g {attrs(**kw)}>\n{''.join(content)}</g>\n"


def text(x, y, words, size, fill=WHITE, weight=900, family=DISPLAY_FONT, anchor="middle", **kw):
    return (
        f'<text x="{x}" y="{y}" font-family="{family}" font-weight="{weight}" '
        f'font-size="{size}" text-anchor="{anchor}" {attrs(fill=fill, **kw)}>'
        f"{escape(words)}</text>\n"
    )


def label(svg, x, y, words, size, fill=WHITE, outline=None, weight=900, family=DISPLAY_FONT,
          anchor="middle", shadow=True, letter_spacing=None):
    """Display text with an optional outline and a soft drop shadow, baseline at y; nothing for
    no words (a picture whose words the game lays over it as a translated label)."""
    if not words:
        return ""
    parts = []
    flt = svg.shadow(blur=1.5, dx=1.5, dy=2, opacity=0.6) if shadow else None
    if outline:
        parts.append(text(x, y, words, size, fill=outline, weight=weight, family=family,
                          anchor=anchor, stroke=outline, stroke_width=max(2, size * 0.12),
                          stroke_linejoin="round", letter_spacing=letter_spacing))
    parts.append(text(x, y, words, size, fill=fill, weight=weight, family=family, anchor=anchor,
                      letter_spacing=letter_spacing))
    return group(parts, filter=flt)


def gold_fill(svg):
    return svg.vgrad([(0, GOLD_LIGHT), (0.45, GOLD), (0.55, "#b8901f"), (1, GOLD_LIGHT)])


def shade(hex_colour, factor):
    """Lighter (factor > 1) or darker (factor < 1) version of a #rrggbb colour."""
    r, g, b = (int(hex_colour[i : i + 2], 16) for i in (1, 3, 5))
    if factor >= 1:
        f = factor - 1
        r, g, b = (round(c + (255 - c) * f) for c in (r, g, b))
    else:
        r, g, b = (round(c * factor) for c in (r, g, b))
    return f"#{min(r, 255):02x}{min(g, 255):02x}{min(b, 255):02x}"

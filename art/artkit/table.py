"""The baccarat table: felt with the five bet areas, the round's banners and buttons, the
rules toggle, the table's logo, the points plate, the results tab, the chip magnifier and the
notice plate. The felt carries no words about betting: the game draws the areas' names, their
pays and the rule line over it, so they follow the table's rules."""

from .cards import suit_symbol
from .svg import (BURGUNDY, BURGUNDY_DARK, FELT, FELT_DARK, FELT_LIGHT, GOLD, GOLD_DARK,
                  GOLD_LIGHT, NAVY, NAVY_DARK, Svg, circle, ellipse, gold_fill, group, label, path,
                  rect, shade, text)
from .widgets import button, frame, ribbon, star

W, H = 1366, 768
# Screens wider than 16:9 show more felt beside the 1366-point table: a side piece on each side
# covers up to 2560 x 1080 (1820 points wide at the table's height).
SIDE = 237

# Bet areas in the game's coordinates (origin bottom-left, y up): x, y, w, h. The pairs lie
# outside Player and Banker, 15 units inside the gold line.
BET_AREAS = [
    ("PLAYER", (419, 165, 176, 141), NAVY),
    ("TIE", (595, 165, 176, 141), "#0d6b3c"),
    ("BANKER", (771, 165, 176, 141), BURGUNDY),
    ("P PAIR", (310, 175, 105, 131), "#3b4f8a"),
    ("B PAIR", (951, 175, 105, 131), "#8a3b4f"),
]
HANDS_Y = 423
HAND_X = (483, 883)


def flip(y, h=0):
    """Game y (up, bottom edge) to SVG y (down, top edge)."""
    return H - y - h


def background():
    """The felt drawn SIDE points wider on both sides than the table; pictures() cuts the
    table and the two side pieces out of it."""
    svg = Svg(W + 2 * SIDE, H)
    felt = svg.rgrad([(0, FELT_LIGHT), (0.55, FELT), (1, FELT_DARK)], cx=0.44, cy=0.4, r=0.75)
    svg.add(rect(-SIDE, 0, W + 2 * SIDE, H, fill=felt))
    svg.add(rect(-SIDE, 0, W + 2 * SIDE, H, fill="#000", filter=svg.felt_texture(0.85, 0.09)))
    vignette = svg.rgrad([(0.6, "#000", 0), (1, "#000", 0.45)], cx=0.5, cy=0.5, r=0.75)
    svg.add(rect(-SIDE, 0, W + 2 * SIDE, H, fill=vignette))

    # The table's inner gold line around the hands and the bet areas.
    cy = flip(HANDS_Y - 78)
    svg.add(ellipse(683, cy, 566, 256, fill="none", stroke=GOLD_DARK, stroke_width=6,
                    stroke_opacity=0.55, filter=svg.blur(2)))
    svg.add(ellipse(683, cy, 560, 250, fill="none", stroke=gold_fill(svg), stroke_width=3))
    svg.add(ellipse(683, cy, 548, 238, fill="none", stroke=GOLD, stroke_width=1,
                    stroke_opacity=0.45, stroke_dasharray="6 5"))

    # The rule line above the hands is drawn by the game.
    svg.add(text(683, flip(548), "BACCARAT", 16, fill=GOLD, fill_opacity=0.55, letter_spacing=8))

    # Card places of the two hands.
    # The game writes each hand's name above its place.
    for x in HAND_X:
        top = flip(HANDS_Y + 80)
        svg.add(rect(x - 104, top, 208, 160, 14, fill="#000", fill_opacity=0.12, stroke=GOLD,
                     stroke_width=2, stroke_opacity=0.6, stroke_dasharray="10 6"))
    # A medallion between the hands.
    mx, my = 683, flip(HANDS_Y)
    svg.add(circle(mx, my, 44, fill=FELT_DARK, fill_opacity=0.6, stroke=GOLD, stroke_width=2,
                   stroke_opacity=0.7))
    for i, s in enumerate("SHCD"):
        dx, dy = [(-16, -14), (16, -14), (-16, 16), (16, 16)][i]
        svg.add(suit_symbol(svg, s, mx + dx, my + dy, 22, colour=GOLD_LIGHT if s in "SC" else "#e8b0b0"))

    # The bet areas at their exact rectangles, plain: the game writes their words.
    for _name, (x, y, w, h), colour in BET_AREAS:
        top = flip(y, h)
        fill = svg.vgrad([(0, shade(colour, 1.25), 0.85), (1, shade(colour, 0.6), 0.85)])
        svg.add(rect(x, top, w, h, 0, fill=fill))
        svg.add(rect(x + 1.5, top + 1.5, w - 3, h - 3, 0, fill="none", stroke=gold_fill(svg),
                     stroke_width=3))
        svg.add(rect(x + 7, top + 7, w - 14, h - 14, 8, fill="none", stroke=GOLD_LIGHT,
                     stroke_width=1, stroke_opacity=0.5))
        # A faint ring where the chips will sit.
        svg.add(circle(x + w / 2, top + h / 2 + 2, min(40, w / 2 - 12), fill="#000",
                       fill_opacity=0.18, stroke=GOLD, stroke_width=1.5, stroke_opacity=0.5))

    # Padded leather rail along the bottom, where the buttons sit.
    rail = svg.vgrad([(0, BURGUNDY_DARK), (0.15, BURGUNDY), (0.5, shade(BURGUNDY, 0.8)),
                      (1, BURGUNDY_DARK)])
    svg.add(rect(-SIDE, flip(88), W + 2 * SIDE, 88, fill=rail))
    svg.add(rect(-SIDE, flip(88) - 4, W + 2 * SIDE, 5, fill=gold_fill(svg)))
    svg.add(rect(-SIDE, flip(88) + 1, W + 2 * SIDE, 2, fill=GOLD_DARK, fill_opacity=0.8))
    for x in range(40 - 80 * 3, W + SIDE, 80):
        svg.add(circle(x, flip(78), 2.2, fill=GOLD_LIGHT, fill_opacity=0.55))
    # Everything above in the table's own coordinates, the table's left edge at SIDE.
    svg.body = [group(svg.body, transform=f"translate({SIDE} 0)")]
    return svg


def chip_tray():
    """112 x 352, drawn from the screen's left edge up from the bottom: the wooden tray with
    four wells under the chips at (48, (i + 0.6) * 80) of the tray's corner."""
    w, h = 112, 352
    svg = Svg(w, h)
    wood = svg.vgrad([(0, "#5a3418"), (0.5, "#3d220f"), (1, "#24130a")], x2=1, y2=0)
    svg.add(group([rect(-16, h - 344, 116, 360, 16, fill=wood, stroke=gold_fill(svg),
                        stroke_width=3)], filter=svg.shadow(blur=5, dx=4, dy=2, opacity=0.6)))
    for i in range(4):
        svg.add(circle(48, h - ((i + 0.6) * 80 - 4), 38, fill="#140a04", fill_opacity=0.85,
                       stroke=GOLD_DARK, stroke_width=1.5))
    return svg.text()


def banner(words, colour, width=560):
    svg = Svg(width, 170)
    # Rays behind the ribbon so the announcement reads as a celebration.
    rays = []
    for i in range(14):
        a = i * 360 / 14
        rays.append(path("M0,0 L-9,-86 L9,-86 Z", fill=GOLD_LIGHT, fill_opacity=0.35,
                         transform=f"translate({width / 2} 88) rotate({a})"))
    svg.add(group(rays, filter=svg.blur(1.5)))
    ribbon(svg, width / 2, 40, width - 90, 96, words, 54, colour)
    for sx, sy, r in ((70, 36, 12), (width - 64, 40, 10), (width / 2 - 150, 150, 8),
                      (width / 2 + 170, 148, 9)):
        svg.add(path(star(sx, sy, r, r * 0.4, 4, -90), fill="#fffbe0"))
    return svg.text()


def table_logo():
    svg = Svg(480, 90)
    svg.add(label(svg, 240, 64, "BACCARAT", 62, fill=gold_fill(svg), outline=BURGUNDY_DARK,
                  letter_spacing=6))
    for x, s in ((22, "S"), (458, "H")):
        svg.add(suit_symbol(svg, s, x, 44, 30, colour=GOLD_LIGHT if s == "S" else "#e03040"))
    svg.add(rect(70, 76, 340, 3, 1.5, fill=GOLD, fill_opacity=0.8))
    return svg.text()


def points_plate():
    svg = Svg(48, 48)
    body = svg.vgrad([(0, shade(NAVY, 1.4)), (1, NAVY_DARK)])
    svg.add(rect(2, 2, 44, 44, 12, fill=GOLD))
    svg.add(rect(4.5, 4.5, 39, 39, 10, fill=body))
    return svg.text()


def history_tab():
    """130 x 524: a 35-point handle on the left, then the 65 x 490 column at (47, 17)."""
    w, h = 130, 524
    svg = Svg(w, h)
    handle = svg.vgrad([(0, BURGUNDY_DARK), (0.4, BURGUNDY), (1, BURGUNDY_DARK)], x2=1, y2=0)
    svg.add(group([path(f"M35,{h / 2 - 90} L12,{h / 2 - 80} Q2,{h / 2} 12,{h / 2 + 80} L35,{h / 2 + 90} Z",
                        fill=handle, stroke=GOLD, stroke_width=2)],
                  filter=svg.shadow(blur=3, dx=-1, dy=3, opacity=0.5)))
    svg.add(path(f"M27,{h / 2 - 14} L15,{h / 2} L27,{h / 2 + 14}", fill="none", stroke=GOLD_LIGHT,
                 stroke_width=4, stroke_linecap="round", stroke_linejoin="round"))
    body = svg.vgrad([(0, shade(NAVY, 1.3)), (1, NAVY_DARK)], x2=1, y2=0)
    svg.add(group([rect(33, 0, w - 31, h, 14, fill=gold_fill(svg)),
                   rect(37, 4, w - 39, h - 8, 11, fill=body)],
                  filter=svg.shadow(blur=4, dx=-2, dy=3, opacity=0.5)))
    # The column's well: 65 x 490 at (47, 17) from the bottom-left corner.
    col_top = h - 17 - 490
    svg.add(rect(45, col_top - 2, 69, 494, 6, fill="#000", fill_opacity=0.35, stroke=GOLD_DARK,
                 stroke_width=1))
    return svg.text()


def magnifier():
    """The ring sits 100 points up-right of the picture's centre (the finger), over the lens;
    the finger spot itself stays clear for the dragged chip."""
    size = 440
    svg = Svg(size, size)
    cx, cy = size / 2 + 100, size / 2 - 100
    svg.add(group([
        circle(cx, cy, 106, fill="none", stroke=GOLD_DARK, stroke_width=14),
        circle(cx, cy, 106, fill="none", stroke=gold_fill(svg), stroke_width=9),
        circle(cx, cy, 100, fill="none", stroke=GOLD_LIGHT, stroke_width=1.5),
    ], filter=svg.shadow(blur=4, dx=3, dy=4, opacity=0.55)))
    glare = svg.vgrad([(0, "#ffffff", 0.35), (1, "#ffffff", 0)])
    svg.add(path(f"M{cx - 80},{cy - 30} A86,86 0 0 1 {cx - 20},{cy - 84} A96,96 0 0 0 {cx - 80},{cy - 30} Z",
                 fill=glare, stroke="#ffffff", stroke_opacity=0.35, stroke_width=5,
                 stroke_linecap="round"))
    return svg.text()


def notice_plate():
    svg = Svg(540, 170)
    frame(svg, 8, 8, 524, 150, rx=24, colour=NAVY)
    return svg.text()


def pictures():
    out = {
        "ui/Baccarat/chip_tray.png": chip_tray(),
        # The table lays the outcome's words over each banner's ribbon.
        "ui/Baccarat/player_win.png": banner("", "#2346a0"),
        "ui/Baccarat/banker_win.png": banner("", "#a01c34"),
        "ui/Baccarat/tie.png": banner("", "#0f7a44", width=420),
        "ui/Baccarat/logo.png": table_logo(),
        "ui/BlackJack/points.png": points_plate(),
        "ui/Roulette/history_tab.png": history_tab(),
        "ui/Roulette/magnifier.png": magnifier(),
        "ui/Roulette/result_back.png": notice_plate(),
    }
    felt = background()
    out["ui/Baccarat/background.png"] = felt.window(SIDE, W)
    # The side pieces reach one point under the table's edges, so no gap opens between pixels.
    out["ui/Baccarat/background_left.png"] = felt.window(0, SIDE + 1)
    out["ui/Baccarat/background_right.png"] = felt.window(SIDE + W - 1, SIDE + 1)
    # The rail's buttons; the game lays their words over them.
    for name, colour in (("clear", "#a01c34"), ("deal", "#c98a12"), ("rebet", "#2c4b94")):
        out[f"ui/Baccarat/{name}_button.png"] = button(180, 76, "", colour).text()
        out[f"ui/Baccarat/{name}_button_pressed.png"] = button(180, 76, "", colour,
                                                               pressed=True).text()
    # The NO COMMISSION toggle on the rail, dark when off and lit when on; the game writes
    # its words. Narrow, to fit between the chip tray and CLEAR on 4:3 and 5:4 screens.
    out["ui/Baccarat/rules_toggle.png"] = button(88, 64, "", "#3a2a1e", rx=14).text()
    out["ui/Baccarat/rules_toggle_on.png"] = button(88, 64, "", "#c98a12", rx=14).text()
    # Turns every face-down card over at once.
    out["ui/Baccarat/open_button.png"] = button(150, 56, "", "#c98a12").text()
    out["ui/Baccarat/open_button_pressed.png"] = button(150, 56, "", "#c98a12",
                                                        pressed=True).text()
    return out


__all__ = ["pictures", "BET_AREAS", "NAVY", "GOLD_DARK", "group"]

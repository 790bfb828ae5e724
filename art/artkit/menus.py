"""Lobby and bars: the maker's logo, the lobby backdrop, the top and bottom bars with their
buttons and panels, the alerts, the popup menu and the settings dialog."""

import math

from . import icons
from .svg import (BURGUNDY, BURGUNDY_DARK, GOLD, GOLD_DARK, GOLD_LIGHT, NAVY, NAVY_DARK, NAVY_LIGHT,
                  Svg, circle, ellipse, gold_fill, group, label, path, rect, shade, text)
from .widgets import button, coin, frame, round_button, star

W, H = 1366, 768
GREEN = "#1f8f4e"
RED = "#b3202f"


def maker_logo():
    svg = Svg(640, 360)
    glow = svg.rgrad([(0, GOLD, 0.35), (1, GOLD, 0)], cx=0.5, cy=0.45, r=0.5)
    svg.add(ellipse(320, 160, 300, 150, fill=glow))
    svg.add(group([circle(320, 118, 70, fill=gold_fill(svg)), circle(320, 118, 62, fill=BURGUNDY)],
                  filter=svg.shadow(blur=4, dx=3, dy=4, opacity=0.6)))
    svg.add(circle(320, 118, 54, fill="none", stroke=GOLD_LIGHT, stroke_width=2))
    svg.add(label(svg, 320, 148, "Q", 92, fill=gold_fill(svg), outline=BURGUNDY_DARK))
    svg.add(label(svg, 320, 262, "QUORVEL", 86, fill=gold_fill(svg), outline=BURGUNDY_DARK,
                  letter_spacing=6))
    svg.add(rect(150, 284, 340, 3, 1.5, fill=GOLD))
    svg.add(text(320, 322, "CASINO GAMES", 28, fill=GOLD_LIGHT, weight=700, letter_spacing=9))
    return svg.text()


# The lobby's backdrop and the bottom bar reach the edges of screens up to 2560 x 1080 (1820
# points wide at the design's height): SIDE more points on each side of the 1366.
SIDE = 237


def lobby_background():
    svg = Svg(W + 2 * SIDE, H)
    base = svg.rgrad([(0, "#5a1024"), (0.55, BURGUNDY_DARK), (1, "#12040a")], cx=0.45, cy=0.35, r=0.8)
    svg.add(rect(-SIDE, 0, W + 2 * SIDE, H, fill=base))
    rays = []
    for i in range(24):
        rays.append(path("M0,0 L-60,-1200 L60,-1200 Z", fill=GOLD, fill_opacity=0.05 if i % 2 else 0.09,
                         transform=f"translate(683 300) rotate({i * 15})"))
    svg.add(group(rays))
    svg.add(rect(-SIDE, 0, W + 2 * SIDE, H, fill="#000", filter=svg.felt_texture(0.7, 0.06)))
    # Art-deco arches behind the city row.
    for k, r in enumerate((560, 600, 640)):
        svg.add(path(f"M{683 - r},{H} A{r},{r * 0.9} 0 0 1 {683 + r},{H}", fill="none", stroke=GOLD,
                     stroke_width=2 if k != 1 else 4, stroke_opacity=0.35))
    spot = svg.rgrad([(0, "#fff3c0", 0.22), (1, "#fff3c0", 0)], cx=0.5, cy=0.5, r=0.5)
    svg.add(ellipse(683, 380, 700, 260, fill=spot))
    vignette = svg.rgrad([(0.55, "#000", 0), (1, "#000", 0.6)], cx=0.5, cy=0.5, r=0.75)
    svg.add(rect(-SIDE, 0, W + 2 * SIDE, H, fill=vignette))
    svg.body = [group(svg.body, transform=f"translate({SIDE} 0)")]
    return svg.text()


def topbar_strip():
    """Nine-slice strip; the middle third is uniform so it stretches to any width."""
    svg = Svg(240, 90)
    body = svg.vgrad([(0, shade(NAVY, 1.35)), (0.6, NAVY), (1, NAVY_DARK)])
    svg.add(rect(0, 0, 240, 84, fill=body))
    svg.add(rect(0, 78, 240, 5, fill=gold_fill(svg)))
    svg.add(rect(0, 83, 240, 7, fill="#000", fill_opacity=0.35, filter=svg.blur(1.5)))
    svg.add(rect(0, 4, 240, 1.5, fill=GOLD_LIGHT, fill_opacity=0.35))
    return svg.text()


def shop_button():
    svg = Svg(236, 92)
    d = "M8,0 L228,0 L214,72 Q211,84 198,84 L38,84 Q25,84 22,72 Z"
    body = svg.vgrad([(0, "#e9b53a"), (0.5, "#c98a12"), (1, "#7a4f06")])
    svg.add(group([path(d, fill=gold_fill(svg)),
                   path("M15,0 L221,0 L208,69 Q206,78 196,78 L40,78 Q30,78 28,69 Z", fill=body)],
                  filter=svg.shadow(blur=3, dx=2, dy=3, opacity=0.6)))
    coin(svg, 52, 40, 20)
    # "SHOP" is laid over it by the top bar, in the player's language.
    return svg.text()


def coin_balance():
    svg = Svg(300, 60)
    body = svg.vgrad([(0, "#000", 0.55), (1, "#000", 0.35)])
    svg.add(rect(20, 8, 274, 46, 23, fill=body, stroke=GOLD, stroke_width=2))
    coin(svg, 30, 30, 26)
    return svg.text()


def level_bar():
    svg = Svg(260, 50)
    svg.add(rect(14, 7, 242, 36, 18, fill="#000", fill_opacity=0.5, stroke=GOLD, stroke_width=2))
    return svg.text()


def level_fill():
    """Same frame as the bar; the first 28 points hide under the star, the last 9 never fill."""
    svg = Svg(260, 50)
    fill = svg.vgrad([(0, "#b8f07a"), (0.5, "#3fae3c"), (1, "#1d6b22")])
    svg.add(rect(16, 9, 235, 32, 16, fill=fill))
    svg.add(rect(24, 11, 220, 10, 5, fill="#ffffff", fill_opacity=0.35))
    return svg.text()


def bar_star():
    svg = Svg(56, 50)
    body = svg.rgrad([(0, "#fff6c2"), (0.6, GOLD), (1, GOLD_DARK)])
    svg.add(group([path(star(27, 26, 25, 13), fill=body, stroke=GOLD_DARK, stroke_width=1.5,
                        stroke_linejoin="round")], filter=svg.shadow(blur=1.5, dx=1, dy=1.5)))
    return svg.text()


def icon_button(w, h, caption, colour, icon):
    """Square bottom-bar button: icon on top, caption below."""
    svg = Svg(w, h)
    body = svg.vgrad([(0, shade(colour, 1.35)), (0.5, colour), (1, shade(colour, 0.55))])
    svg.add(group([rect(6, 6, w - 14, h - 10, 18, fill=gold_fill(svg)),
                   rect(9, 9, w - 20, h - 16, 15, fill=body)],
                  filter=svg.shadow(blur=3, dx=2, dy=3, opacity=0.6)))
    gloss = svg.vgrad([(0, "#ffffff", 0.4), (1, "#ffffff", 0)])
    svg.add(rect(14, 12, w - 30, (h - 16) * 0.4, 12, fill=gloss))
    icon(svg, w / 2 - 1, h * 0.4, h * 0.27)
    svg.add(label(svg, w / 2 - 1, h - 20, caption, 19, fill="#ffffff", outline=shade(colour, 0.35)))
    return svg.text()


def bottom_bar():
    svg = Svg(W, 130)
    body = svg.vgrad([(0, shade(NAVY, 1.35)), (0.4, NAVY), (1, NAVY_DARK)])
    svg.add(rect(0, 40, W, 90, fill=body))
    # The centre plinth that carries the bonus coin.
    d = f"M{683 - 300},{40} Q{683 - 270},{4} {683 - 230},{4} L{683 + 230},{4} Q{683 + 270},{4} {683 + 300},{40} Z"
    svg.add(path(d, fill=body))
    svg.add(path(f"M0,40 L{683 - 300},40 Q{683 - 270},4 {683 - 230},4 L{683 + 230},4 "
                 f"Q{683 + 270},4 {683 + 300},40 L{W},40", fill="none", stroke=gold_fill(svg),
                 stroke_width=4))
    svg.add(rect(0, 44, W, 1.5, fill=GOLD_LIGHT, fill_opacity=0.3))
    return svg.text()


def bottom_bar_side():
    """The bar's body without the plinth, stretched beside the bar on screens wider than it."""
    svg = Svg(16, 130)
    body = svg.vgrad([(0, shade(NAVY, 1.35)), (0.4, NAVY), (1, NAVY_DARK)])
    svg.add(rect(0, 40, 16, 90, fill=body))
    svg.add(rect(0, 38, 16, 4, fill=gold_fill(svg)))
    svg.add(rect(0, 44, 16, 1.5, fill=GOLD_LIGHT, fill_opacity=0.3))
    return svg.text()


def coin_slot():
    svg = Svg(220, 40)
    svg.add(rect(4, 6, 212, 28, 14, fill=gold_fill(svg)))
    svg.add(rect(10, 11, 200, 18, 9, fill="#120608"))
    svg.add(rect(14, 13, 192, 5, 3, fill="#000", fill_opacity=0.6))
    return svg.text()


def big_coin():
    svg = Svg(124, 124)
    coin(svg, 60, 60, 56)
    return svg.text()


def shine():
    """Soft gold rays; drawn additively behind the bonus coin, so black stays invisible."""
    svg = Svg(420, 420)
    rays = []
    for i in range(16):
        rays.append(path("M0,0 L-22,-205 Q0,-211 22,-205 Z", fill="url(#ray)",
                         transform=f"translate(210 210) rotate({i * 22.5})"))
    svg.define('<radialGradient id="ray" gradientUnits="userSpaceOnUse" cx="0" cy="0" r="210">'
               '<stop offset="0" stop-color="#fff2a8" stop-opacity="0.9"/>'
               '<stop offset="1" stop-color="#d4af37" stop-opacity="0"/></radialGradient>\n')
    svg.add(group(rays, filter=svg.blur(3)))
    return svg.text()


def collect_label():
    svg = Svg(280, 46)
    body = svg.vgrad([(0, "#3fae3c"), (1, "#1d6b22")])
    svg.add(group([rect(4, 4, 270, 36, 18, fill=gold_fill(svg)), rect(7, 7, 264, 30, 15, fill=body)],
                  filter=svg.shadow(blur=2, dx=1.5, dy=2)))
    # "COLLECT BONUS" is laid over it by the bottom bar.
    return svg.text()


def dialog(w, h, title=None, colour=NAVY, painted=True):
    """A framed dialog; with a title its ribbon, sized for the English title, and unless
    painted is False the title's words on it (else the game lays them over it)."""
    svg = Svg(w, h)
    top = 34 if title else 6
    frame(svg, 6, top, w - 14, h - top - 8, colour=colour)
    if title:
        from .widgets import ribbon
        ribbon(svg, w / 2, 4, min(w * 0.5, 120 + len(title) * 26), 62, title if painted else "", 34)
    return svg


def not_enough_gold():
    svg = dialog(560, 170)
    coin(svg, 78, 85, 44)
    # The table writes the notice's two lines right of the coin in the player's language.
    return svg.text()


def switch_back(on):
    """One picture per state, so the OFF switch never shows a sliver of ON beside its knob."""
    svg = Svg(124, 52)
    if on:
        fill = svg.vgrad([(0, "#2f9e46"), (1, "#145a22")])
    else:
        fill = svg.vgrad([(0, "#555a66"), (1, "#2a2d33")])
    clip = svg.uid("c")
    svg.define(f'<clipPath id="{clip}"><rect x="3" y="3" width="118" height="46" rx="23"/></clipPath>\n')
    svg.add(group([rect(0, 0, 124, 52, fill=fill)],
                  clip_path=f"url(#{clip})", filter=svg.inner_shadow(blur=2, dy=3, opacity=0.6)))
    svg.add(rect(3, 3, 118, 46, 23, fill="none", stroke=GOLD, stroke_width=2.5))
    # The settings lay "ON" and "OFF" over the two halves, in the player's language.
    return svg.text()


def switch_knob():
    svg = Svg(52, 52)
    body = svg.rgrad([(0, "#ffffff"), (0.5, "#e6e6e6"), (1, "#a0a0a0")])
    svg.add(group([circle(25, 25, 22, fill=gold_fill(svg)), circle(25, 25, 19, fill=body)],
                  filter=svg.shadow(blur=2, dx=1.5, dy=2)))
    return svg.text()


def scrollbar_area():
    svg = Svg(16, 120)
    svg.add(rect(2, 2, 12, 116, 6, fill="#000", fill_opacity=0.45, stroke=GOLD_DARK, stroke_width=1))
    return svg.text()


def scrollbar_knob():
    svg = Svg(16, 80)
    svg.add(rect(2, 1, 12, 78, 6, fill=gold_fill(svg), stroke=GOLD_DARK, stroke_width=1))
    return svg.text()


def delimiter():
    svg = Svg(840, 8)
    line = svg.vgrad([(0, GOLD, 0), (0.5, GOLD_LIGHT, 1), (1, GOLD, 0)], x2=1, y2=0)
    svg.add(rect(0, 2, 840, 3, 1.5, fill=line))
    return svg.text()


def popup_menu_back():
    svg = Svg(280, 400)
    frame(svg, 6, 6, 266, 386, rx=18, colour=NAVY)
    return svg.text()


def menu_entry(words, colour, icon):
    svg = button(240, 70, "", colour)
    icon(svg, 36, 33, 18)
    svg.add(label(svg, 146, 42, words, 23, fill="#ffffff", outline=shade(colour, 0.35)))
    return svg.text()


def small_button(w, h, words, colour, icon=None, size=24):
    svg = button(w, h, "", colour)
    tx = w / 2
    if icon:
        icon(svg, 36, h / 2 - 2, h * 0.32)
        tx = w / 2 + 16
    svg.add(label(svg, tx, h / 2 - 2 + size * 0.36, words, size, fill="#ffffff",
                  outline=shade(colour, 0.35)))
    return svg.text()


def choice_button(w, h, colour, arrow):
    """A plain pill for a label drawn over it; `arrow` adds the chooser's down-pointing mark."""
    svg = button(w, h, "", colour)
    if arrow:
        x, y = w - 34, h / 2 - 2
        svg.add(path(f"M{x - 9},{y - 5} L{x + 9},{y - 5} L{x},{y + 7} Z", fill=GOLD_LIGHT,
                     stroke=GOLD_DARK, stroke_width=1, stroke_linejoin="round"))
    return svg.text()


def pictures():
    m = "ui/MainMenu/"
    out = {
        "ui/quorvel_logo.png": maker_logo(),
        m + "main_background.png": lobby_background(),
        m + "topbar_back.png": topbar_strip(),
        m + "buybutton.png": shop_button(),
        m + "settings.png": round_button(78, "#6b5a2a", icons.gear).text(),
        m + "backbutton.png": round_button(78, BURGUNDY, icons.back_arrow).text(),
        m + "coinbalance.png": coin_balance(),
        m + "level_bar.png": level_bar(),
        m + "level_bar_fill.png": level_fill(),
        m + "bar_star_icon.png": bar_star(),
        m + "bottombar.png": bottom_bar(),
        # The bottom bar lays each button's caption over it.
        m + "bottombar_side.png": bottom_bar_side(),
        m + "stats_button.png": icon_button(150, 110, "", "#2c8f3e", icons.video),
        m + "gifts_button.png": icon_button(150, 110, "", "#c98a12", icons.star_icon),
        m + "leaderboard_button.png": icon_button(150, 110, "", NAVY_LIGHT, icons.trophy),
        m + "profile_button.png": icon_button(150, 110, "", BURGUNDY, icons.person),
        m + "coin_slot.png": coin_slot(),
        m + "big_coin.png": big_coin(),
        m + "shine.png": shine(),
        m + "collect_label.png": collect_label(),
        m + "alert_box.png": dialog(720, 360).text(),
        m + "popup_back.png": dialog(800, 480, "RATE US", BURGUNDY, painted=False).text(),
        m + "btnRateme.png": button(280, 74, "", GREEN).text(),
        m + "btnLeave.png": button(240, 74, "", RED).text(),
        m + "btnStay.png": button(240, 74, "", GREEN).text(),
        m + "close_button.png": round_button(72, RED, icons.cross).text(),
        m + "NotEnoughGold.png": not_enough_gold(),
        m + "setting_back.png": dialog(960, 580, "SETTINGS", painted=False).text(),
        m + "switcher_back.png": switch_back(True),
        m + "switcher_back_off.png": switch_back(False),
        m + "choice_button.png": choice_button(300, 66, NAVY_LIGHT, True),
        m + "choice_entry.png": choice_button(300, 66, NAVY_LIGHT, False),
        m + "choice_entry_on.png": choice_button(300, 66, GREEN, False),
        m + "switcher_knob.png": switch_knob(),
        m + "scrollbar_area.png": scrollbar_area(),
        m + "scrollbar_knob.png": scrollbar_knob(),
        m + "delimiter_line.png": delimiter(),
        m + "info_button.png": round_button(64, NAVY_LIGHT, icons.info).text(),
        m + "email_button.png": small_button(196, 66, "", "#c98a12", icons.envelope),
        m + "sms_button.png": small_button(196, 66, "", NAVY_LIGHT, icons.chat),
        m + "whatsapp_button.png": small_button(196, 66, "", "#1f9e52", icons.phone, 21),
        m + "fb_connect.png": small_button(260, 66, "", "#3b5998", icons.letter("f", 1.3)),
        m + "popup_menu/popup_menu.png": popup_menu_back(),
        m + "popup_menu/menu_rateus.png": menu_entry("", "#c98a12", icons.star_icon),
        m + "popup_menu/menu_moregames.png": menu_entry("", GREEN, icons.dots),
        m + "popup_menu/menu_settings.png": menu_entry("", NAVY_LIGHT, icons.gear),
        m + "popup_menu/menu_about.png": menu_entry("", BURGUNDY, icons.info),
        m + "popup_menu/menu_rules.png": menu_entry("", "#2c8f3e", icons.info),
        m + "rules_back.png": dialog(1000, 660, "HOW TO PLAY", painted=False).text(),
        m + "rules_button.png": round_button(64, NAVY_LIGHT, icons.info).text(),
    }
    return out


__all__ = ["pictures", "dialog", "math", "GOLD"]

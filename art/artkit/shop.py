"""The coin shop: its dialog (a 900 x 380 list at (57, 110) and buttons at y = 55), the row
strips, the two badges, the selector and the small coin."""

from . import icons
from .menus import dialog
from .svg import BURGUNDY, BURGUNDY_DARK, GOLD, GOLD_DARK, GOLD_LIGHT, Svg, group, label, path, rect
from .widgets import button, coin, star, strip_plate

STRIP_W, STRIP_H = 780, 88


def shop_back():
    svg = dialog(1014, 566, "COIN SHOP", colour="#1a2a5c", painted=False)
    # The list's well, so the rows read as sitting in the dialog.
    svg.add(rect(52, 566 - 110 - 384, 910, 388, 14, fill="#000", fill_opacity=0.3, stroke=GOLD_DARK,
                 stroke_width=1.5))
    return svg.text()


def strip(colour):
    svg = Svg(STRIP_W, STRIP_H)
    strip_plate(svg, 3, 4, STRIP_W - 8, STRIP_H - 9, colour, rx=16)
    return svg.text()


def badge(line1, line2, colour):
    svg = Svg(112, 80)
    svg.add(group([path(star(56, 40, 54, 44, 16, 0), fill=GOLD),
                   path(star(56, 40, 49, 40, 16, 0), fill=colour)],
                  filter=svg.shadow(blur=2, dx=1.5, dy=2)))
    svg.add(label(svg, 56, 37, line1, 17, fill="#ffffff", outline=BURGUNDY_DARK))
    svg.add(label(svg, 56, 56, line2, 17, fill=GOLD_LIGHT, outline=BURGUNDY_DARK))
    return svg.text()


def selector():
    svg = Svg(40, 52)
    svg.add(group([path("M6,6 L34,26 L6,46 L12,26 Z", fill=GOLD_LIGHT, stroke=GOLD_DARK,
                        stroke_width=2, stroke_linejoin="round")],
                  filter=svg.shadow(blur=1.5, dx=1, dy=1.5)))
    return svg.text()


def small_coin():
    svg = Svg(40, 40)
    coin(svg, 19, 19, 17)
    return svg.text()


def free_coins():
    svg = button(250, 74, "", "#2c4b94")
    icons.video(svg, 40, 35, 20)
    # "FREE COINS" is laid over it by the shop.
    return svg.text()


def pictures():
    s = "ui/Shop/"
    return {
        s + "shop_back.png": shop_back(),
        s + "shop_purple_strip.png": strip("#5b2a86"),
        s + "shop_blue_strip.png": strip("#1f4a8f"),
        # The shop lays the badges' words and the buy button's over them.
        s + "shop_best_value.png": badge("", "", BURGUNDY),
        s + "shop_most_popular.png": badge("", "", "#b8561d"),
        s + "shop_selector.png": selector(),
        s + "coin.png": small_coin(),
        s + "buycoins_normal.png": button(250, 74, "", "#1f8f4e").text(),
        s + "getfreecoins_normal.png": free_coins(),
    }


__all__ = ["pictures", "GOLD"]

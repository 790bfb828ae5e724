"""The verifiable shoe's pictures: the table's fairness button, the panel and its button."""

from . import icons
from .menus import dialog
from .svg import BURGUNDY, NAVY_DARK, NAVY_LIGHT, label, shade
from .widgets import button, round_button

GREEN = "#1f7a44"


def icon_pill(w, h, words, colour, icon, pressed=False, size=24):
    """A pill button with an icon at its left and its words beside it."""
    svg = button(w, h, "", colour, pressed=pressed)
    dy = 3 if pressed else 0
    icon(svg, 38, h / 2 - 2 + dy, h * 0.34)
    svg.add(label(svg, w / 2 + 18, h / 2 - 2 + dy + size * 0.36, words, size,
                  fill="#ffffff" if not pressed else "#e6e0cc", outline=shade(colour, 0.35)))
    return svg.text()


def pictures():
    b = "ui/Baccarat/"
    return {
        # The table writes the button's words beside the icon.
        b + "fairness_button.png": icon_pill(210, 66, "", GREEN, icons.shield),
        b + "fairness_button_pressed.png": icon_pill(210, 66, "", GREEN, icons.shield,
                                                     pressed=True),
        # The same button as a round icon, for a rail too narrow for its words.
        b + "fairness_icon.png": round_button(76, GREEN, icons.shield).text(),
        b + "fairness_icon_pressed.png": round_button(76, GREEN, icons.shield, pressed=True).text(),
        b + "fairness_back.png": dialog(1000, 660, "FAIR SHOE", painted=False).text(),
        # The player page shares the panel's frame.
        "ui/MainMenu/player_back.png": dialog(1000, 660, "YOUR GAME", painted=False).text(),
        # The panel writes these buttons' words over them.
        b + "new_seed_button.png": button(260, 58, "", NAVY_LIGHT).text(),
        b + "new_seed_button_pressed.png": button(260, 58, "", NAVY_LIGHT, pressed=True).text(),
        # The field the player types a client seed into (its text is drawn by the game).
        b + "seed_field.png": button(430, 52, "", NAVY_DARK, rx=10).text(),
        b + "seed_field_pressed.png": button(430, 52, "", NAVY_DARK, pressed=True, rx=10).text(),
        # A row's CHECK and COPY: 48 high, a thumb's 7 mm on a 160 dpi desktop at their own size.
        b + "check_button.png": button(120, 48, "", GREEN).text(),
        b + "check_button_pressed.png": button(120, 48, "", GREEN, pressed=True).text(),
        b + "copy_button.png": button(120, 48, "", NAVY_LIGHT).text(),
        b + "copy_button_pressed.png": button(120, 48, "", NAVY_LIGHT, pressed=True).text(),
        b + "round_back.png": dialog(760, 460, "ROUND", painted=False).text(),
        b + "rounds_back.png": dialog(940, 600, "ROUNDS", painted=False).text(),
        # The round view writes CLOSE over its button.
        b + "close_round_button.png": button(140, 48, "", BURGUNDY).text(),
        b + "close_round_button_pressed.png": button(140, 48, "", BURGUNDY, pressed=True).text(),
    }


__all__ = ["pictures"]

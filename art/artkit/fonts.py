"""Fonts the game names, taken from Debian's free font packages and copied under the names
the game asks for, each with its licence beside it."""

# name in the game -> (font file, licence file). Lato Black stands in for the bold display
# face, Open Sans Semibold for the clean panel face, and Liberation Sans matches Arial's metrics.
CHOICES = {
    "fonts/Berlin.ttf": ("/usr/share/fonts/truetype/lato/Lato-Black.ttf",
                         "/usr/share/doc/fonts-lato/copyright"),
    "fonts/gadugi.ttf": ("/usr/share/fonts/truetype/open-sans/OpenSans-Semibold.ttf",
                         "/usr/share/doc/fonts-open-sans/copyright"),
    "fonts/arial.ttf": ("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
                        "/usr/share/doc/fonts-liberation2/copyright"),
}

# The chip numbers are baked from the display face.
COIN_FONT_SOURCE = CHOICES["fonts/Berlin.ttf"][0]


def copies():
    out = {}
    for name, (font, licence) in CHOICES.items():
        out[name] = font
        out[name[: -len(".ttf")] + ".LICENSE.txt"] = licence
    return out

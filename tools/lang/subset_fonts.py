#!/usr/bin/env python3
"""Cuts the faces of the languages the shipped fonts do not cover down to the characters the
game shows in them, so each adds only tens of kilobytes:

    subset_fonts.py OUT_DIR CODE_DIR CATALOGUE.po...

For each of zh_Hans, zh_Hant, ja and ko: its regional face of Noto Sans CJK Bold (SC, TC,
JP, KR, so each language shows its own glyph forms). For th: Noto Sans Thai Bold merged with
Noto Sans Bold for the Latin letters and digits Thai texts carry (and Noto Sans Devanagari
Bold for the few signs Noto Sans lacks, such as the minus). Each keeps the characters
of its catalogue, printable ASCII (numbers, placeholders' values, the player's own text) and
every language's own name (the language list shows them all), and every character beyond
ASCII the game's code writes itself (CODE_DIR's sources: the minus of a lost round...), since
a label of a screen not yet translated is drawn in the language's face too. latin.ttf is the display face
cut to the Latin-script names in that list (English, Tiếng Việt), drawn whatever language the labels use.
Fonts are opened by file path only: nothing is looked up through fontconfig."""

import pathlib
import re
import sys

from fontTools import merge, subset
from fontTools.ttLib import TTCollection, TTFont

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from make_catalogue import parse_po  # noqa: E402

CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
CJK_INDEX = {"ja": "Noto Sans CJK JP Bold", "ko": "Noto Sans CJK KR Bold",
             "zh_Hans": "Noto Sans CJK SC Bold", "zh_Hant": "Noto Sans CJK TC Bold"}
THAI = "/usr/share/fonts/truetype/noto/NotoSansThai-Bold.ttf"
THAI_LATIN = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"
# Signs Noto Sans lacks (U+2212 MINUS SIGN): from a Noto face of the same design and units.
THAI_SIGNS = "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf"
LATIN = "/usr/share/fonts/truetype/lato/Lato-Black.ttf"
ASCII = "".join(chr(c) for c in range(0x20, 0x7F))


def options():
    o = subset.Options()
    # The features horizontal text is shaped with (fontTools' default list: ccmp, locl, mark,
    # mkmk, kern, liga, the Indic and Thai ones...); vertical forms and the like go.
    o.name_IDs = ["*"]
    o.name_languages = ["*"]
    o.notdef_outline = True
    o.hinting = False
    o.glyph_names = False
    return o


def cut(font, text):
    s = subset.Subsetter(options())
    s.populate(text=text)
    s.subset(font)
    font.recalcTimestamp = False  # the same catalogues give the same bytes
    return font


def catalogue_text(po):
    header, entries = parse_po(pathlib.Path(po))
    chars = set(header.get("X-Language-Name", ""))
    for e in entries:
        for form in e["forms"].values():
            chars.update(form)
    chars.discard("\n")
    return header, "".join(sorted(chars))


def code_text(folder):
    """The characters beyond ASCII in the sources under `folder`, written or escaped."""
    chars = set()
    for source in sorted(pathlib.Path(folder).rglob("*")):
        if source.suffix not in (".cpp", ".h"):
            continue
        text = source.read_text(encoding="utf-8")
        chars.update(c for c in text if ord(c) > 0x7E)
        for escape in re.findall(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})", text):
            chars.add(chr(int(escape[0] or escape[1], 16)))
    return "".join(sorted(chars))


def main():
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    written_by_code = code_text(sys.argv[2])
    texts, names = {}, ""
    for po in sys.argv[3:]:
        lang = pathlib.Path(po).stem
        header, text = catalogue_text(po)
        texts[lang] = text
        names += header.get("X-Language-Name", "")
    common = ASCII + names + written_by_code + "\u2026\u00a0"
    written = []
    for lang, face in CJK_INDEX.items():
        collection = TTCollection(CJK)
        font = next(f for f in collection.fonts if f["name"].getDebugName(4) == face)
        cut(font, texts[lang] + common)
        target = out / f"{lang.replace('_', '-')}.otf"
        font.save(target)
        written.append(target)
    # Thai: the Thai face for Thai, Noto Sans (same design, same units) for the rest.
    # The whole Thai block (a few dozen letters): HarfBuzz's Thai shaper decomposes sara am
    # into nikhahit and sara aa through the character map, so letters the texts never spell
    # out are needed as well.
    thai_block = "".join(chr(c) for c in range(0x0E01, 0x0E5C))
    thai = cut(TTFont(THAI), texts["th"] + thai_block + "\u200b")
    rest = common + "".join(c for c in texts["th"] if not 0x0E00 <= ord(c) < 0x0E80)
    latin_font = TTFont(THAI_LATIN)
    signs = "".join(sorted(set(c for c in rest if ord(c) not in latin_font.getBestCmap())))
    latin = cut(latin_font, rest)
    work = out / "work"
    work.mkdir(exist_ok=True)
    parts = [work / "thai.ttf", work / "thai-latin.ttf"]
    thai.save(parts[0])
    latin.save(parts[1])
    if signs:
        cut(TTFont(THAI_SIGNS), signs).save(work / "thai-signs.ttf")
        parts.append(work / "thai-signs.ttf")
    merged = merge.Merger().merge([str(p) for p in parts])
    merged.save(out / "th.otf")
    written.append(out / "th.otf")
    latin_names = "".join(c for c in names if ord(c) < 0x2E80 and not 0x0E00 <= ord(c) < 0x0E80)
    font = cut(TTFont(LATIN), latin_names)
    font.save(out / "latin.ttf")
    written.append(out / "latin.ttf")
    with open(out / "sizes.txt", "w") as f:
        for target in written:
            f.write(f"{target.name} {target.stat().st_size}\n")


if __name__ == "__main__":
    main()

"""Contact sheets: every picture on a checkerboard (so transparency shows), with its name and
size, a few sheets per folder, for looking at the whole pack at once."""

import base64
from pathlib import Path
from xml.sax.saxutils import escape

from .build import png_size, run

TILE = 190
COLS = 8


def _sheet(files, out_dir, target):
    rows = (len(files) + COLS - 1) // COLS
    w, h = COLS * TILE, rows * (TILE + 30)
    parts = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}">',
        '<defs><pattern id="ck" width="16" height="16" patternUnits="userSpaceOnUse">'
        '<rect width="16" height="16" fill="#8a8a8a"/><rect width="8" height="8" fill="#b0b0b0"/>'
        '<rect x="8" y="8" width="8" height="8" fill="#b0b0b0"/></pattern></defs>',
        f'<rect width="{w}" height="{h}" fill="#303030"/>',
    ]
    for i, f in enumerate(files):
        x, y = (i % COLS) * TILE, (i // COLS) * (TILE + 30)
        pw, ph = png_size(f)
        s = min(1.0, (TILE - 10) / pw, (TILE - 10) / ph)
        dw, dh = pw * s, ph * s
        ix, iy = x + (TILE - dw) / 2, y + (TILE - dh) / 2
        data = base64.b64encode(f.read_bytes()).decode()
        parts.append(f'<rect x="{ix}" y="{iy}" width="{dw}" height="{dh}" fill="url(#ck)"/>')
        parts.append(f'<image x="{ix}" y="{iy}" width="{dw}" height="{dh}" '
                     f'href="data:image/png;base64,{data}"/>')
        name = escape(str(f.relative_to(out_dir)).split("/", 1)[-1])
        parts.append(f'<text x="{x + TILE / 2}" y="{y + TILE + 12}" font-family="DejaVu Sans" '
                     f'font-size="10" fill="#fff" text-anchor="middle">{name}</text>')
        parts.append(f'<text x="{x + TILE / 2}" y="{y + TILE + 24}" font-family="DejaVu Sans" '
                     f'font-size="10" fill="#9c9" text-anchor="middle">{pw}x{ph}</text>')
    parts.append("</svg>")
    svg = target.with_suffix(".svg")
    svg.write_text("\n".join(parts))
    run(["rsvg-convert", "--format=png", "--output", str(target), str(svg)])


def contact_sheet(out_dir: Path, work: Path):
    work.mkdir(parents=True, exist_ok=True)
    pngs = sorted(p for p in out_dir.rglob("*.png"))
    groups = {}
    for p in pngs:
        key = "_".join(p.relative_to(out_dir).parts[:-1][:2]) or "top"
        groups.setdefault(key, []).append(p)
    made = []
    for key, files in sorted(groups.items()):
        for n in range(0, len(files), COLS * 4):
            target = work / f"sheet_{key}_{n // (COLS * 4)}.png"
            _sheet(files[n : n + COLS * 4], out_dir, target)
            made.append(target)
    if (out_dir / "fonts/CoinNumbers.fnt").exists():
        made.append(chip_preview(out_dir, work / "chips_with_numbers.png"))
    made.append(table_mock(out_dir, work / "mock_table.png"))
    made.append(lobby_mock(out_dir, work / "mock_lobby.png"))
    print("\n".join(str(m) for m in made))


def _read_fnt(fnt: Path):
    common, chars = {}, {}
    for line in fnt.read_text().splitlines():
        tag, *pairs = line.split()
        kv = dict(p.split("=", 1) for p in pairs if "=" in p)
        if tag == "common":
            common = {k: int(v) for k, v in kv.items() if v.lstrip("-").isdigit()}
        elif tag == "char":
            chars[int(kv["id"])] = {k: int(v) for k, v in kv.items()}
    return common, chars


def chip_preview(out_dir: Path, target: Path):
    """The four chips with numbers set in the baked font, tinted black and shrunk into the
    52 x 35 box the way the chip label does, at 3x so the glyphs can be judged."""
    common, chars = _read_fnt(out_dir / "fonts/CoinNumbers.fnt")
    atlas = base64.b64encode((out_dir / "fonts/CoinNumbers.png").read_bytes()).decode()
    words = ["500", "1K", "20K", "100K", "500K", "1M", "2500"]
    zoom = 3
    w, h = len(words) * 90 * zoom, 4 * 90 * zoom
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}">',
             '<defs><filter id="ink"><feColorMatrix type="matrix" values="0 0 0 0 0  0 0 0 0 0  '
             '0 0 0 0 0  0 0 0 1 0"/></filter></defs>', f'<rect width="{w}" height="{h}" fill="#0f5a37"/>',
             f'<g transform="scale({zoom})">']
    for skin in range(4):
        chip = base64.b64encode((out_dir / f"ui/Roulette/coin_blank{skin}.png").read_bytes()).decode()
        for i, word in enumerate(words):
            x0, y0 = i * 90 + 5, skin * 90 + 5
            parts.append(f'<image x="{x0}" y="{y0}" width="80" height="80" href="data:image/png;base64,{chip}"/>')
            width = sum(chars[ord(c)]["xadvance"] for c in word)
            s = min(1.0, 52 / width, 35 / common["lineHeight"])
            cx, cy = x0 + 40, y0 + 35.2
            pen = cx - width * s / 2
            top = cy - common["lineHeight"] * s / 2
            parts.append('<g filter="url(#ink)">')
            for c in word:
                g = chars[ord(c)]
                gx, gy = pen + g["xoffset"] * s, top + g["yoffset"] * s
                parts.append(f'<svg x="{gx}" y="{gy}" width="{g["width"] * s}" height="{g["height"] * s}" '
                             f'viewBox="{g["x"]} {g["y"]} {g["width"]} {g["height"]}" preserveAspectRatio="none">'
                             f'<image width="{common["scaleW"]}" height="{common["scaleH"]}" '
                             f'href="data:image/png;base64,{atlas}"/></svg>')
                pen += g["xadvance"] * s
            parts.append("</g>")
    parts.append("</g></svg>")
    svg = target.with_suffix(".svg")
    svg.write_text("\n".join(parts))
    run(["rsvg-convert", "--format=png", "--output", str(target), str(svg)])
    return target


class _Scene:
    """Places pictures the way the game does: position in design units (y up) and anchor."""

    def __init__(self, out_dir, w=1366, h=768):
        self.out_dir, self.w, self.h = out_dir, w, h
        self.parts = []

    def put(self, name, x, y, ax=0.5, ay=0.5, sw=None, sh=None, opacity=1.0):
        pw, ph = png_size(self.out_dir / name)
        sw, sh = sw or pw, sh or ph
        data = base64.b64encode((self.out_dir / name).read_bytes()).decode()
        left, top = x - ax * sw, self.h - (y - ay * sh + sh)
        self.parts.append(f'<image x="{left}" y="{top}" width="{sw}" height="{sh}" opacity="{opacity}" '
                          f'preserveAspectRatio="none" href="data:image/png;base64,{data}"/>')
        return left, self.h - top - sh, pw, ph  # bottom-left in design units

    def words(self, x, y, s, size, fill="#fff"):
        self.parts.append(f'<text x="{x}" y="{self.h - y + size * 0.35}" font-family="Lato" font-weight="900" '
                          f'font-size="{size}" fill="{fill}" text-anchor="middle">{escape(s)}</text>')

    def save(self, target: Path):
        svg = target.with_suffix(".svg")
        svg.write_text(f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}">'
                       + "\n".join(self.parts) + "</svg>")
        run(["rsvg-convert", "--format=png", "--output", str(target), str(svg)])
        return target


def _top_bar(s):
    s.put("ui/MainMenu/topbar_back.png", 0, 768, 0, 1, sw=1366, sh=90)
    s.put("ui/MainMenu/buybutton.png", 683, 768, 0.5, 1)
    s.put("ui/MainMenu/settings.png", 1366 - 15, 768, 1, 1)
    s.put("ui/MainMenu/backbutton.png", 15, 723, 0, 0.5)
    s.put("ui/MainMenu/coinbalance.png", (683 - 118 + 93) / 2, 723)
    s.words((683 - 118 + 93) / 2 + 40, 723, "1,000,000", 30)
    lx = ((683 + 118) + (1351 - 78)) / 2
    s.put("ui/MainMenu/level_bar_fill.png", lx, 723)
    s.put("ui/MainMenu/level_bar.png", lx, 723)
    s.put("ui/MainMenu/bar_star_icon.png", lx - 130, 723, 0, 0.5)
    s.words(lx - 130 + 27, 723, "12", 20, "#000")


def table_mock(out_dir: Path, target: Path):
    s = _Scene(out_dir)
    s.put("ui/Baccarat/background.png", 0, 0, 0, 0)
    s.put("ui/Baccarat/chip_tray.png", 0, 0, 0, 0)
    s.put("ui/Cities/city3/logo.png", 15, 768 - 120, 0, 0.5)
    for hx, codes in ((483, ["7H", "KS", "2D"]), (883, ["AC", "10D"])):
        n = len(codes)
        for i, code in enumerate(codes):
            x = hx - 100 * (0.4 * (n - 1) + 1) / 2 + 100 * (0.4 * i + 0.5)
            s.put("ui/Cards/card_shadow.png", x + 6, 423 - 8 + i)
            s.put(f"ui/Cards/{code}.png", x, 423 + i)
        s.put("ui/BlackJack/points.png", hx - 100 * (0.4 * (n - 1) + 1) / 2, 493)
        s.words(hx - 100 * (0.4 * (n - 1) + 1) / 2, 493, "9", 20)
    for i in range(4):
        s.put(f"ui/Roulette/coin_blank{i}.png", 48, (i + 0.6) * 80, 0.5, 0.56)
    for cx, skin in ((507, 0), (859, 3)):
        s.put(f"ui/Roulette/coin_blank{skin}.png", cx, 235.5, 0.5, 0.56)
    widths = [png_size(out_dir / f"ui/Baccarat/{b}_button.png")[0] for b in ("clear", "deal", "rebet")]
    x = 1366 * 0.497 - (sum(widths) + 20) / 2
    for b, bw in zip(("clear", "deal", "rebet"), widths):
        s.put(f"ui/Baccarat/{b}_button.png", x + bw / 2, 40)
        x += bw + 10
    tw, th = png_size(out_dir / "ui/Roulette/history_tab.png")
    s.put("ui/Roulette/history_tab.png", 1366, 400, 35 / tw, 0.5)
    s.put("ui/Baccarat/player_win.png", 683, 384, opacity=0.9)
    _top_bar(s)
    return s.save(target)


def lobby_mock(out_dir: Path, target: Path):
    s = _Scene(out_dir)
    s.put("ui/MainMenu/main_background.png", 683, 384)
    s.put("ui/Baccarat/logo.png", 683, 768 - 135)
    x = 15
    for i in range(1, 9):
        _, _, bw, bh = s.put(f"ui/Cities/city{i}/button.png", x, 140 + 228, 0, 0.5)
        if i > 1:
            left, bottom = x, 140 + 228 - bh / 2
            _, _, lw, lh = s.put("ui/Cities/lock.png", left + 10, bottom + 10, 0, 0)
            s.put("ui/Cities/lock_pop.png", left + 10 + lw - 10, bottom + 10 + lh / 2, 0, 0.5)
            pw, ph = png_size(out_dir / "ui/Cities/lock_pop.png")
            s.words(left + lw + pw / 2, bottom + 10 + lh / 2, f"Needs level {(i - 1) * 10 + 1}", 22)
        x += bw + 15
    s.put("ui/MainMenu/bottombar.png", 683, 0, 0.5, 0)
    for name, px, ax in (("stats", 683 - 255, 1), ("gifts", 683 + 255, 0), ("leaderboard", 683 - 601, 0),
                         ("profile", 683 + 601, 1)):
        s.put(f"ui/MainMenu/{name}_button.png", px, 0, ax, 0)
    s.put("ui/MainMenu/shine.png", 683, 63, opacity=0.6)
    s.put("ui/MainMenu/coin_slot.png", 683, 63)
    s.put("ui/MainMenu/big_coin.png", 683, 63, 0.5, 0)
    s.put("ui/MainMenu/collect_label.png", 683, 27)
    _top_bar(s)
    return s.save(target)

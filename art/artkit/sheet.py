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

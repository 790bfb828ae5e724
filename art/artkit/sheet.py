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
        key = "_".join(p.relative_to(out_dir).parts[:2]).replace(".png", "")
        groups.setdefault(key, []).append(p)
    made = []
    for key, files in sorted(groups.items()):
        for n in range(0, len(files), COLS * 4):
            target = work / f"sheet_{key}_{n // (COLS * 4)}.png"
            _sheet(files[n : n + COLS * 4], out_dir, target)
            made.append(target)
    print("\n".join(str(m) for m in made))

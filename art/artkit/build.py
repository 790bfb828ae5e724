"""Incremental renderer: writes each SVG or sound recipe only when its text changed and
renders only outputs whose source is newer, so a rebuild touches what was edited."""

import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path


def write_if_changed(target: Path, content: str) -> bool:
    target.parent.mkdir(parents=True, exist_ok=True)
    if target.exists() and target.read_text() == content:
        return False
    target.write_text(content)
    return True


def stale(output: Path, source: Path) -> bool:
    return not output.exists() or output.stat().st_mtime_ns < source.stat().st_mtime_ns


def run(argv):
    """Runs one tool without a shell; a failure stops the build with the tool's own words."""
    done = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"{argv[0]} failed ({done.returncode}): {done.stderr.strip()}")


def render_svg(svg: Path, png: Path):
    png.parent.mkdir(parents=True, exist_ok=True)
    tmp = png.with_suffix(".png.part")
    run(["rsvg-convert", "--format=png", "--output", str(tmp), str(svg)])
    os.replace(tmp, png)


def render_sound(recipe_file: Path, mp3: Path):
    """A recipe is a list of sox argument lists; "{tmp}" stands for a scratch folder and the
    last command writes "{tmp}/out.wav", which lame encodes with fixed settings and no tag dates."""
    recipe = json.loads(recipe_file.read_text())
    mp3.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="baccarat-snd-") as tmp:
        for argv in recipe["sox"]:
            run(["sox"] + [a.replace("{tmp}", tmp) for a in argv])
        part = mp3.with_suffix(".mp3.part")
        run(["lame", "--quiet", "--noreplaygain", "-b", str(recipe.get("kbps", 128)),
             "-m", recipe.get("mode", "j"), "-q", "2", os.path.join(tmp, "out.wav"), str(part)])
        os.replace(part, mp3)


def copy_if_changed(source: Path, target: Path):
    target.parent.mkdir(parents=True, exist_ok=True)
    if target.exists() and target.read_bytes() == source.read_bytes():
        return
    shutil.copyfile(source, target)


# The families the pictures' text is written in, and the font files fontconfig must give
# rsvg-convert for them: a missing family would be replaced by another without a word.
PINNED_FAMILIES = {
    ("Lato", 700): "/usr/share/fonts/truetype/lato/Lato-Bold.ttf",
    ("Lato", 900): "/usr/share/fonts/truetype/lato/Lato-Black.ttf",
}
# CSS weights as fontconfig counts them.
FC_WEIGHT = {400: 80, 600: 180, 700: 200, 800: 205, 900: 210}


def check_pinned_families(pictures: dict):
    """Every family and weight the pictures ask for resolves to its pinned file."""
    used = set()
    for svg_text in pictures.values():
        for family, weight in re.findall(r'font-family="([^"]*)" font-weight="(\d+)"', svg_text):
            used.add((family, int(weight)))
    for family, weight in sorted(used):
        pinned = PINNED_FAMILIES.get((family, weight))
        if pinned is None:
            sys.exit(f"art: {family} at weight {weight} is not a pinned family (artkit/build.py)")
        found = subprocess.run(["fc-match", "-f", "%{file}", f"{family}:weight={FC_WEIGHT[weight]}"],
                               capture_output=True, text=True, check=True).stdout.strip()
        if found != pinned:
            sys.exit(f"art: fontconfig gives {found} for {family} {weight}, not {pinned}")


def build(pictures: dict, sounds: dict, fonts: dict, out: Path, work: Path, jobs: int):
    """pictures: name -> SVG text; sounds: name -> recipe; fonts: name -> source path."""
    check_pinned_families(pictures)
    tasks = []
    for name, svg_text in sorted(pictures.items()):
        svg = work / "svg" / (name[: -len(".png")] + ".svg")
        write_if_changed(svg, svg_text)
        if stale(out / name, svg):
            tasks.append((render_svg, svg, out / name))
    for name, recipe in sorted(sounds.items()):
        src = work / "sound" / (name[: -len(".mp3")] + ".json")
        write_if_changed(src, json.dumps(recipe, indent=1, sort_keys=True) + "\n")
        if stale(out / name, src):
            tasks.append((render_sound, src, out / name))
    for name, source in sorted(fonts.items()):
        copy_if_changed(Path(source), out / name)
    with ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        for f in [pool.submit(fn, a, b) for fn, a, b in tasks]:
            f.result()
    return len(tasks)


def png_size(file: Path):
    with open(file, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise RuntimeError(f"{file} is not a PNG")
    return struct.unpack(">II", head[16:24])


def write_manifest(out: Path, expected: list):
    """One line per file: its name, then WIDTHxHEIGHT for pictures or the byte count."""
    lines = []
    missing = []
    for name in sorted(expected):
        f = out / name
        if not f.exists():
            missing.append(name)
            continue
        if name.endswith(".png"):
            w, h = png_size(f)
            lines.append(f"{name} {w}x{h}")
        else:
            lines.append(f"{name} {f.stat().st_size}")
    if missing:
        raise RuntimeError("assets missing: " + ", ".join(missing))
    # Always rewritten, so the build sees it as newer than everything it lists.
    (out / "manifest.txt").write_text("\n".join(lines) + "\n")

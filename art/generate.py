#!/usr/bin/env python3
"""Renders the game's pictures, sounds and fonts into <Resources>/HD.

  generate.py build    --out DIR --work DIR [--jobs N]   pictures, sounds, fonts (incremental)
  generate.py manifest --out DIR                          checks every file and writes manifest.txt
  generate.py sheet    --out DIR --work DIR               contact sheet of every picture
"""

import argparse
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, str(Path(__file__).resolve().parent))

from artkit import (build, cards, chests, chips, cities, effects, fairness, fonts, menus, shop,  # noqa: E402
                    sounds, table)

# Made by the bitmap-font tool, not by this script; listed so the manifest covers them.
BAKED = ["fonts/CoinNumbers.fnt", "fonts/CoinNumbers.png", "fonts/RoadLetters.fnt",
         "fonts/RoadLetters.png"]


def all_pictures():
    pictures = {}
    for module in (cards, table, chips, cities, menus, shop, chests, effects, fairness):
        for name, svg in module.pictures().items():
            if name in pictures:
                raise RuntimeError(f"{name} drawn twice")
            pictures[name] = svg
    return pictures


def expected_names():
    return sorted(list(all_pictures()) + list(sounds.recipes()) + list(fonts.copies()) + BAKED)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("command", choices=["build", "manifest", "sheet", "list"])
    ap.add_argument("--out", type=Path)
    ap.add_argument("--work", type=Path)
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--stamp", type=Path)
    args = ap.parse_args(argv)
    if args.command == "list":
        print("\n".join(expected_names()))
        return 0
    if args.out is None:
        ap.error("--out is required")
    try:
        if args.command == "build":
            if args.work is None:
                ap.error("--work is required")
            n = build.build(all_pictures(), sounds.recipes(), fonts.copies(), args.out, args.work,
                            args.jobs)
            print(f"assets: {n} file(s) rendered")
        elif args.command == "manifest":
            build.write_manifest(args.out, expected_names())
        else:
            from artkit import sheet

            sheet.contact_sheet(args.out, args.work)
        if args.stamp:
            args.stamp.parent.mkdir(parents=True, exist_ok=True)
            args.stamp.write_text("done\n")
    except RuntimeError as e:
        print(f"generate.py: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/env python3
"""Compiles the game's message catalogues (gettext .po files keyed by msgctxt) and the
glossaries into one C++ source of constant tables, so the game needs no libintl.

    make_catalogue.py OUT.cpp GLOSSARY_DIR en.po zh_Hans.po ...

The first catalogue is the source language. A missing translation (an empty msgstr) is
written empty: the game falls back to English and the catalogue test names it."""

import pathlib
import re
import sys

RULES = {
    "nplurals=1; plural=0;": "PluralRule::Single",
    "nplurals=2; plural=(n != 1);": "PluralRule::OneOther",
}


def unquote(s):
    s = s.strip()
    if not (s.startswith('"') and s.endswith('"')):
        raise ValueError(f"not a quoted string: {s}")
    out, i, body = [], 0, s[1:-1]
    while i < len(body):
        c = body[i]
        if c == "\\":
            i += 1
            out.append({"n": "\n", "t": "\t", '"': '"', "\\": "\\"}[body[i]])
        else:
            out.append(c)
        i += 1
    return "".join(out)


def parse_po(path):
    """Entries as dicts with ctxt, id, plural id and the msgstr forms; the header as a dict."""
    entries, cur, key = [], {}, None

    def flush():
        if cur:
            entries.append(dict(cur))
            cur.clear()

    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            if not line:
                flush()
            continue
        m = re.match(r'^(msgctxt|msgid_plural|msgid|msgstr(?:\[(\d)\])?)\s+(".*")$', line)
        try:
            if m:
                word = m.group(1)
                if word == "msgctxt" and ("id" in cur or "ctxt" in cur):
                    flush()
                if word == "msgid" and "id" in cur:
                    flush()
                key = {"msgctxt": "ctxt", "msgid": "id", "msgid_plural": "plural"}.get(word)
                if key is None:
                    key = ("str", int(m.group(2) or 0))
                cur.setdefault("forms", {})
                if isinstance(key, tuple):
                    cur["forms"][key[1]] = unquote(m.group(3))
                else:
                    cur[key] = unquote(m.group(3))
            elif line.startswith('"') and key is not None:
                if isinstance(key, tuple):
                    cur["forms"][key[1]] += unquote(line)
                else:
                    cur[key] += unquote(line)
            else:
                raise ValueError("unexpected line")
        except (ValueError, KeyError) as error:
            sys.exit(f"{path}:{number}: {error}")
    flush()
    header = {}
    body = []
    for e in entries:
        if e.get("id") == "" and "ctxt" not in e:
            for field in e["forms"].get(0, "").split("\n"):
                if ":" in field:
                    k, v = field.split(":", 1)
                    header[k.strip()] = v.strip()
        else:
            if "ctxt" not in e:
                sys.exit(f"{path}: the text {e.get('id')!r} has no id (msgctxt)")
            body.append(e)
    return header, body


def cstr(s):
    out = []
    for ch in s:
        if ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif ch == "\n":
            out.append("\\n")
        else:
            out.append(ch)
    # Split after each escape so a following hex-looking character never joins it.
    return 'std::string_view("' + "".join(out) + '")'


def main():
    out, glossary_dir, *pos = sys.argv[1:]
    glossary_dir = pathlib.Path(glossary_dir)
    lines = ["// Written by tools/lang/make_catalogue.py from lang/*.po; do not edit.",
             '#include "Logic/Support/TextCatalogue.h"', "", "namespace Text {", "namespace {", ""]
    tables = []
    for po in map(pathlib.Path, pos):
        header, entries = parse_po(po)
        lang = po.stem
        rule = RULES.get(header.get("Plural-Forms", ""))
        if rule is None:
            sys.exit(f"{po}: Plural-Forms {header.get('Plural-Forms')!r} is not one the game knows")
        nplurals = 1 if rule == "PluralRule::Single" else 2
        seen = set()
        rows = []
        for e in sorted(entries, key=lambda e: e["ctxt"]):
            if e["ctxt"] in seen:
                sys.exit(f"{po}: the id {e['ctxt']} twice")
            seen.add(e["ctxt"])
            forms = [e["forms"].get(i, "") for i in range(max(e["forms"]) + 1)] if e["forms"] else [""]
            plural = "plural" in e
            src = [e["id"], e.get("plural", e["id"])]
            rows.append(f"    {{{cstr(e['ctxt'])}, {{{cstr(src[0])}, {cstr(src[1])}}}, "
                        f"{{{', '.join(cstr(f) for f in forms[:2])}}}, {len(forms)}, "
                        f"{'true' if plural else 'false'}}},")
        name = re.sub(r"\W", "_", lang).upper()
        lines.append(f"constexpr Message {name}[] = {{")
        lines += rows
        lines.append("};")
        glossary = glossary_dir / f"{lang}.txt"
        terms = []
        if glossary.exists():
            for raw in glossary.read_text(encoding="utf-8").splitlines():
                if raw.strip() and not raw.startswith("#"):
                    english, translation = raw.split("\t")
                    terms.append(f"    {{{cstr(english)}, {cstr(translation)}}},")
        # English has no glossary of its own: no table to leave unused.
        if terms:
            lines.append(f"constexpr GlossaryTerm {name}_TERMS[] = {{")
            lines += terms
            lines.append("};")
            lines.append("")
        tag = lang.replace("_", "-")
        group = header.get("X-Digit-Group", ",")
        terms_span = f"{name}_TERMS" if terms else f"std::span<const GlossaryTerm>()"
        tables.append(f"    {{{cstr(tag)}, {cstr(header.get('X-Language-Name', tag))}, {rule}, "
                      f"{nplurals}, '{group}', {name}, {terms_span}}},")
    lines += ["}  // namespace", "", "const Catalogue CATALOGUES[] = {"] + tables + ["};", "",
              "std::span<const Catalogue> catalogues() {", "    return CATALOGUES;", "}", "",
              "}  // namespace Text", ""]
    target = pathlib.Path(out)
    text = "\n".join(lines)
    if not target.exists() or target.read_text(encoding="utf-8") != text:
        target.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()

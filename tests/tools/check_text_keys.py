#!/usr/bin/env python3
"""Fails when the code and the string tables disagree on the keys.

  every key the code looks up (a string literal inside Tr(...) in game/ or app/) has a text in
  assets/strings/en.json, the reference table that start-up checks the other languages against;
  every key of en.json is named somewhere in the code (in a Tr(...) or as a key constant; a stale
  text is translated for nothing);
  no code of game/ hands a literal word to MakeText, a button label or SetText (a text the
  tables would never translate): numbers and symbols such as "X" are fine.

Usage: check_text_keys.py ROOT
"""
import json
import pathlib
import re
import sys

LOOKUP = re.compile(r'\bTr\(([^;]*?)\)')
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
# MakeText(world, "Name", parent, "text", ...) and MakeButton*(..., def, "label", size).
MAKE_TEXT = re.compile(r'MakeText\(\s*world,\s*[^,]+,\s*[^,]+,\s*"([^"]*)"')
BUTTON_LABEL = re.compile(r'MakeButton(?:Of<[^>]*>)?\([^;]*?\},\s*"([^"]*)",\s*[0-9.]+f\)', re.S)
SET_TEXT = re.compile(r'SetText\(\s*"([^"]*)"')
WORD = re.compile(r'[A-Za-z]{2,}')


def main(root: pathlib.Path) -> int:
    table = json.loads((root / "assets" / "strings" / "en.json").read_text(encoding="utf-8"))
    used = {}
    faults = []
    for path in sorted(list((root / "game").rglob("*.cpp")) + list((root / "game").rglob("*.h")) +
                       list((root / "app").rglob("*.cpp"))):
        rel = path.relative_to(root).as_posix()
        text = path.read_text(encoding="utf-8")
        for key in LITERAL.findall(text):
            if key in table:
                used.setdefault(key, rel)
        for m in LOOKUP.finditer(text):
            line = text.count("\n", 0, m.start()) + 1
            for key in LITERAL.findall(m.group(1)):
                used.setdefault(key, f"{rel}:{line}")
                if key not in table:
                    faults.append(f"{rel}:{line}: the key \"{key}\" has no text in assets/strings/en.json")
        if rel.startswith("game/"):
            for pattern in (MAKE_TEXT, BUTTON_LABEL, SET_TEXT):
                for m in pattern.finditer(text):
                    if WORD.search(m.group(1)):
                        line = text.count("\n", 0, m.start(1)) + 1
                        faults.append(f"{rel}:{line}: the literal text \"{m.group(1)}\" belongs in the string tables")
    for key in table:
        if key not in used:
            faults.append(f"assets/strings/en.json: the key \"{key}\" is never named in the code")
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    sys.exit(main(pathlib.Path(sys.argv[1])))

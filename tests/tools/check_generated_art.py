#!/usr/bin/env python3
"""Regenerates the art into a temporary folder and compares it with the committed assets/: every
generated file must be committed byte for byte, and every committed file in a folder the generator
owns must still be generated. Exits non-zero with the paths that differ.

    python3 tests/tools/check_generated_art.py [REPO_ROOT]
"""

import filecmp
import os
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.dont_write_bytecode = True

from lumetta_art.output import OWNED  # noqa: E402


def files_below(top):
    out = set()
    for d, _, names in os.walk(top):
        for n in names:
            out.add(os.path.relpath(os.path.join(d, n), top))
    return out


def main():
    assets = os.path.join(ROOT, "assets")
    with tempfile.TemporaryDirectory(prefix="lumetta_art_") as tmp:
        subprocess.run([sys.executable, "-B", os.path.join(ROOT, "tools", "gen_art.py"), "--out", tmp],
                       check=True, stdout=subprocess.DEVNULL)
        generated = files_below(tmp)
        committed = set()
        for sub in OWNED:
            committed |= {os.path.join(sub, f) for f in files_below(os.path.join(assets, sub))}
        problems = []
        for rel in sorted(generated):
            mine = os.path.join(assets, rel)
            if not os.path.exists(mine):
                problems.append("not committed:  " + rel)
            elif not filecmp.cmp(os.path.join(tmp, rel), mine, shallow=False):
                problems.append("differs:        " + rel)
        for rel in sorted(committed - generated):
            problems.append("not generated:  " + rel)
    if problems:
        print("%d file(s) in assets/ do not match their generator (run python3 tools/gen_art.py and commit):"
              % len(problems))
        for p in problems[:40]:
            print("  " + p)
        if len(problems) > 40:
            print("  ... and %d more" % (len(problems) - 40))
        return 1
    print("%d generated files match assets/" % len(generated))
    return 0


if __name__ == "__main__":
    sys.exit(main())

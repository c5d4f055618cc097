"""Where the generated files go. Everything is written below one assets folder (the checkout's
`assets/` unless `--out` names another) and every written path is recorded, so a run can report
what it wrote and a check can compare it with the committed files."""

import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEFAULT_ASSETS = os.path.join(ROOT, "assets")

# The folders below assets/ that the generator owns outright: they are emptied before a run and
# hold nothing but generated files. Tables it writes elsewhere are listed in TABLES.
OWNED = ["art/doll", "art/items", "art/icons", "art/backgrounds", "art/skincare", "art/ui", "art/steps", "art/fx"]
TABLES = ["data/catalogue.json", "rigs/doll.json", "rigs/stand.json"]

_assets = [DEFAULT_ASSETS]
WRITTEN = []      # paths relative to the assets folder, in the order written


def set_assets(path):
    _assets[0] = os.path.abspath(path)


def assets():
    return _assets[0]


def write_asset(rel, text):
    """Writes a text file at rel below the assets folder."""
    path = os.path.join(_assets[0], rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
    WRITTEN.append(rel)


def write(rel, text):
    """Writes a file at rel below the art folder."""
    write_asset("art/" + rel, text)

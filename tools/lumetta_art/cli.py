"""The generator's command line: draws everything, in a fixed order, below one assets folder.

    python3 tools/gen_art.py [--out DIR]

DIR defaults to the checkout's assets/. The folders the generator owns (output.OWNED) are emptied
first, so a piece that is no longer drawn does not linger. The order matters for the bytes: the
canvases number their paint servers in creation order."""

import argparse
import os
import shutil

from . import fx, output, ui
from .backgrounds import emit_backgrounds
from .doll import body_pieces
from .icons import emit_icons
from .items import emit_items
from .rig import emit_rig, write_manifests
from .skincare import emit_skincare
from .steps import emit_steps
from .wardrobe import check_catalogue, define_items, emit_catalogue


def generate(out):
    """Writes every generated file below the assets folder out; returns their relative paths. Once
    per process: the modules keep the records of the run (items, pieces, paint server numbers)."""
    output.set_assets(out)
    del output.WRITTEN[:]
    for sub in output.OWNED:
        shutil.rmtree(os.path.join(out, sub), ignore_errors=True)
    define_items()
    check_catalogue()
    body = body_pieces()
    items = emit_items()
    write_manifests(body, items)
    emit_icons()
    emit_backgrounds()
    emit_skincare()
    emit_catalogue()
    emit_rig(body, items)
    ui.emit()
    emit_steps()
    fx.emit_fx()
    return list(output.WRITTEN)


def main(argv=None):
    ap = argparse.ArgumentParser(prog="gen_art.py", description="Draws Lumetta's art and the tables built with it.")
    ap.add_argument("--out", default=output.DEFAULT_ASSETS, help="the assets folder to write into (default: %(default)s)")
    args = ap.parse_args(argv)
    written = generate(args.out)
    print("wrote %d files below %s" % (len(written), args.out))

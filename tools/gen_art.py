#!/usr/bin/env python3
"""Draws Lumetta's authored art (SVG) and the tables built with it: assets/art/**,
assets/data/catalogue.json and assets/rigs/doll.json.

    python3 tools/gen_art.py              # rewrites them in the checkout
    python3 tools/gen_art.py --out DIR    # writes the same files below DIR instead

The drawing lives in the lumetta_art package next to this script, one module per kind of art.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lumetta_art.cli import main  # noqa: E402

if __name__ == "__main__":
    main()

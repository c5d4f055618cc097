"""Lumetta's art generator: every authored picture (SVG) and the tables drawn from the same
records, written below an assets folder.

Everything is drawn in code so the whole game keeps one palette, one outline colour and one set of
proportions. The doll and every worn item are drawn in one shared "doll frame" (720 x 1520 px,
y down, feet on y = 1500); each piece is then cut out by its own bounding box, so its place on the
rig is simply where it sits in that frame. Python 3 standard library only.

Modules, one per kind of art:
  palette, svg    the shared colours and SVG text helpers
  canvas          the doll frame's drawing surface (paths, matrices, a box-tracking canvas)
  output          where files go (--out) and what was written
  doll            bones, slots, the piece cutter and the bare doll       -> art/doll/
  items/<part>    the looks of one part; items/ writes their pieces      -> art/items/<PartName>/
  wardrobe        every item's look, unlock and price; the catalogue     -> data/catalogue.json
  icons           the item icons                                         -> art/icons/
  backgrounds     the backgrounds and their thumbnails                   -> art/backgrounds/
  skincare        tools, overlays, hands, soap, brushes and tools.json   -> art/skincare/
  rig             the piece manifests and the skeletal rig               -> rigs/doll.json
  ui/             the interface art                                      -> art/ui/
The run itself is cli.main (tools/gen_art.py calls it).
"""

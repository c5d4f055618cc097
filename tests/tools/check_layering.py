#!/usr/bin/env python3
"""Fails when an include crosses the project's layers.

  engine/ never includes game/ or app/;  game/ never includes app/;
  SDL headers only in the engine's backend files (and the engine tests and benchmarks that drive
  those backends directly);
  game/scenes/ (the scene builders) only from game/scenes/ itself, app/ and tests/.

Usage: check_layering.py ROOT
"""
import pathlib
import re
import sys

SDL_BACKENDS = {
    "engine/audio/MixerBackend.cpp",
    "engine/device/DeviceSdl.cpp",
    "engine/platform/Window.cpp",
    "engine/render/SdlRenderBackend.cpp",
    "engine/ui/TtfFont.cpp",
}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def problems(root: pathlib.Path):
    for path in sorted(root.glob("**/*")):
        rel = path.relative_to(root).as_posix()
        if path.suffix not in {".h", ".hpp", ".cpp", ".cc"} or not path.is_file():
            continue
        top = rel.split("/")[0]
        if top not in {"engine", "game", "app", "tests", "bench", "fuzz"}:
            continue
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            header = m.group(2)
            where = f"{rel}:{number}: includes {header}"
            if top == "engine" and header.startswith(("game/", "app/")):
                yield f"{where} (the engine stands below the game)"
            if top == "game" and header.startswith("app/"):
                yield f"{where} (the game stands below the program)"
            if re.match(r"SDL2?[/_.]|SDL\.h$", header) or header.startswith("SDL"):
                allowed = rel in SDL_BACKENDS or rel.startswith(("tests/engine/", "bench/"))
                if not allowed:
                    yield f"{where} (SDL belongs to the engine's backends)"
            if header.startswith("game/scenes/"):
                allowed = rel.startswith(("game/scenes/", "app/", "tests/", "bench/", "fuzz/"))
                if not allowed:
                    yield f"{where} (scene builders are used only by the program and tests)"


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    found = list(problems(root))
    for p in found:
        print(p)
    if found:
        print(f"{len(found)} include(s) cross a layer")
        return 1
    print("layers respected")
    return 0


if __name__ == "__main__":
    sys.exit(main())

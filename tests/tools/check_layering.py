#!/usr/bin/env python3
"""Fails when an include crosses the project's layers.

  engine/ never includes game/ or app/;  game/ never includes app/;
  SDL headers only in the engine's backend files (and the engine tests and benchmarks that drive
  those backends directly);
  game/scenes/ (the scene builders) only from game/scenes/ itself, app/ and tests/;
  inside game/, a folder includes only the folders below it in the order that game/CMakeLists.txt
  gives (LUMETTA_GAME_LAYERS); a cycle among game/'s folders is printed as such.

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


def game_layers(root: pathlib.Path):
    """game/'s folders from the ground up, as game/CMakeLists.txt declares them."""
    text = (root / "game" / "CMakeLists.txt").read_text()
    m = re.search(r"set\(LUMETTA_GAME_LAYERS([^)]*?)CACHE", text, re.S)
    if not m:
        raise SystemExit("game/CMakeLists.txt: no LUMETTA_GAME_LAYERS order")
    return m.group(1).split()


def find_cycle(edges):
    """One cycle of the folder graph {a: {b, ...}} as a list of folders, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def problems(root: pathlib.Path):
    layers = game_layers(root)
    rank = {name: i for i, name in enumerate(layers)}
    folder_edges = {}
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
            if top == "game" and header.startswith("game/"):
                src, dst = rel.split("/")[1], header.split("/")[1]
                if src != dst and "/" in rel[len("game/"):]:
                    folder_edges.setdefault(src, set()).add(dst)
                    if src not in rank or dst not in rank:
                        unknown = src if src not in rank else dst
                        yield f"{where} (game/{unknown}/ is not in game/CMakeLists.txt's order)"
                    elif rank[dst] > rank[src]:
                        yield f"{where} (game/{src}/ stands below game/{dst}/)"
            if header.startswith("game/scenes/"):
                allowed = rel.startswith(("game/scenes/", "app/", "tests/", "bench/", "fuzz/"))
                if not allowed:
                    yield f"{where} (scene builders are used only by the program and tests)"
    cycle = find_cycle(folder_edges)
    if cycle:
        yield "game/ folders include each other in a cycle: " + " -> ".join(cycle)


def self_test() -> int:
    """The checker itself: a small tree with one upward include and a cycle must report both."""
    import tempfile

    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        files = {
            "game/CMakeLists.txt": "set(LUMETTA_GAME_LAYERS core data screens CACHE INTERNAL \"\")\n",
            "game/core/Loading.cpp": '#include "game/screens/UiManager.h"\n',
            "game/screens/UiManager.h": '#include "game/core/Loading.h"\n',
            "game/core/Loading.h": "",
            "game/data/GameData.h": '#include "game/core/Loading.h"\n',
        }
        for rel, text in files.items():
            (root / rel).parent.mkdir(parents=True, exist_ok=True)
            (root / rel).write_text(text)
        found = list(problems(root))
    want = [
        "game/core/Loading.cpp:1: includes game/screens/UiManager.h (game/core/ stands below game/screens/)",
        "game/ folders include each other in a cycle: core -> screens -> core",
    ]
    if found != want:
        print("self-test: expected", want, "found", found)
        return 1
    print("self-test: the upward include and the cycle are reported")
    return 0


def main() -> int:
    if len(sys.argv) > 1 and sys.argv[1] == "--self-test":
        return self_test()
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

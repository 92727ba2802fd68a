#!/usr/bin/env python3
"""Writes the game's scenes, templates and their small assets under content/:

  scenes/loading.json, scenes/game.json     scene 0 (loading screen) and scene 1 (the game)
  templates/*.json                          spots, level pieces, pickups, the characters
  templates/materials/*.json                flat-colour materials of markers, pickups, puddles
  templates/animators/*.json                the characters' and the interface's animations

  make_levels.py [CONTENT_DIR]       write (default: the content/ folder of this checkout)
  make_levels.py --check [CONTENT]   exit 1, naming the files, when the committed files differ
                                     (or a file under scenes/ or templates/ is not the generator's)

The output is the same bytes on every run."""

import json
import pathlib
import sys

sys.dont_write_bytecode = True  # leave no caches in the source tree
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from assets import ANIMATOR_DIR, MATERIAL_DIR, animators, materials  # noqa: E402
from scene import game_scene, loading_scene  # noqa: E402
from templates import templates  # noqa: E402


def dump(value, indent=0):
    """JSON with two-space indents, arrays of plain values (vectors, colours) on one line."""
    pad, inner = "  " * indent, "  " * (indent + 1)
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = [f"{inner}{json.dumps(k)}: {dump(v, indent + 1)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) for v in value):
            return "[" + ", ".join(json.dumps(v, ensure_ascii=False) for v in value) + "]"
        return "[\n" + ",\n".join(inner + dump(v, indent + 1) for v in value) + "\n" + pad + "]"
    return json.dumps(value, ensure_ascii=False)


def outputs():
    files = {"scenes/loading.json": loading_scene(), "scenes/game.json": game_scene()}
    files.update({f"templates/{name}.json": t for name, t in templates().items()})
    files.update({f"{MATERIAL_DIR}/{name}.json": m for name, m in materials().items()})
    files.update({f"{ANIMATOR_DIR}/{name}.json": a for name, a in animators().items()})
    return {path: dump(data) + "\n" for path, data in sorted(files.items())}


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    root = pathlib.Path(args[0]) if args else pathlib.Path(__file__).resolve().parents[2] / "content"
    files = outputs()
    stale = []
    # The generator owns these folders whole: a file it no longer writes is removed.
    for folder in ("scenes", "templates"):
        for old in sorted((root / folder).rglob("*.json")):
            path = old.relative_to(root).as_posix()
            if path not in files:
                if check:
                    stale.append(path)
                else:
                    old.unlink()
    for path, text in files.items():
        target = root / path
        if check:
            if not target.exists() or target.read_text(encoding="utf-8") != text:
                stale.append(path)
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        if not target.exists() or target.read_text(encoding="utf-8") != text:
            target.write_text(text, encoding="utf-8")
    if stale:
        print("make_levels.py: these files differ from the generator; run tools/levels/make_levels.py:",
              *stale, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/env python3
"""Renders the SVG sources into PNG files: pictures.py ASSETS_DIR OUTPUT_DIR.

art/A/B.svg       -> Sprites/A/B.png
figures/A/B.svg   -> Figures/A/B/<skin>/<part>.png, one for each part that B.json lists, and
                     the "stills" (whole-figure pictures) that B.json asks for

A stylesheet B.css beside a source splits it into variants: the rules after a line
"/* variant NAME */" give Sprites/A/B_NAME.png, or the skin NAME of a figure. Rules above the
first such line hold for all of them.
"""

import json
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass
from pathlib import Path
from typing import Optional


@dataclass
class Picture:
    source: Path
    output: Path
    css: str
    view: Optional[list] = None  # x, y, width, height of the source to show
    size: Optional[int] = None  # output width for that view


def variants(source):
    """Maps each variant's name to its rules; a source without variants has the one name ""."""
    sheet = source.with_suffix(".css")
    text = sheet.read_text() if sheet.exists() else ""
    common, *rest = re.split(r"/\* variant (\w+) \*/", text)
    return {name: common + rules for name, rules in zip(rest[::2], rest[1::2])} or {"": common}


def with_variant(name, variant):
    return f"{name}_{variant}.png" if variant else f"{name}.png"


def sprites(root, out):
    for source in sorted(root.rglob("*.svg")):
        name = source.relative_to(root).with_suffix("")
        for variant, css in variants(source).items():
            yield Picture(source, out / "Sprites" / with_variant(name, variant), css)


def figures(root, out):
    for rig_file in sorted(root.rglob("*.json")):
        rig = json.loads(rig_file.read_text())
        source = rig_file.with_suffix(".svg")
        folder = out / "Figures" / rig_file.relative_to(root).with_suffix("")
        parts = [part["id"] for part in rig["parts"]]
        for skin, css in variants(source).items():
            for part in parts:
                hide = "".join(f"#{other}{{display:none !important}}" for other in parts if other != part)
                yield Picture(source, folder / (skin or "default") / f"{part}.png", css + hide)
            for still in rig.get("stills", []):
                yield Picture(source, out / with_variant(still["sprite"], skin), css, still["view"], still["size"])


def is_current(picture):
    inputs = [picture.source.with_suffix(suffix) for suffix in (".svg", ".css", ".json")]
    newest = max(path.stat().st_mtime for path in inputs if path.exists())
    return picture.output.exists() and picture.output.stat().st_mtime >= newest


def render(picture):
    """Returns an error message, or None."""
    picture.output.parent.mkdir(parents=True, exist_ok=True)
    command = ["rsvg-convert", str(picture.source)]
    if picture.view:
        x, y, width, height = picture.view
        zoom = picture.size / width
        command += [f"--zoom={zoom}", f"--left={-x * zoom}", f"--top={-y * zoom}",
                    f"--page-width={picture.size}", f"--page-height={round(height * zoom)}"]
    with tempfile.NamedTemporaryFile("w", suffix=".css") as sheet:
        sheet.write(picture.css)
        sheet.flush()
        result = subprocess.run(command + ["--stylesheet", sheet.name], capture_output=True)
    if result.returncode != 0:
        return f"{picture.source}: {result.stderr.decode().strip()}"
    picture.output.write_bytes(result.stdout)
    return None


def main():
    assets, out = map(Path, sys.argv[1:3])
    pictures = [*sprites(assets / "art", out), *figures(assets / "figures", out)]
    wanted = {picture.output for picture in pictures}
    for stale in set(out.rglob("*.png")) - wanted:
        stale.unlink()
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        errors = set(filter(None, pool.map(render, [p for p in pictures if not is_current(p)])))
    if errors:
        sys.exit("\n".join(sorted(errors)))


if __name__ == "__main__":
    main()

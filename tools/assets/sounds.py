#!/usr/bin/env python3
"""Renders the music and the effects into WAV files: sounds.py ASSETS_DIR OUTPUT_DIR.

sounds/KEY.abc              -> Sounds/KEY.wav, a seamless loop
sounds/effects.toml, [KEY]  -> Sounds/KEY.wav

A score is in 4/4 with its tempo as "Q:1/4=N", and writes its first voice out without repeat signs:
the length of the loop is counted from that voice's bar lines.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import tomllib
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass
from pathlib import Path
from typing import Callable

RATE = 32000  # the mixer's own rate, see src/engine/audio/Mixer.cpp
SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"
MUSIC_PEAK_DB = -8  # leaves room for every effect at once


class RenderError(Exception):
    pass


@dataclass
class Sound:
    source: Path
    output: Path
    peak_db: float
    make_layers: Callable  # given a scratch folder, returns the WAV files to mix


def run(*command):
    result = subprocess.run([str(word) for word in command], capture_output=True, text=True)
    messages = result.stdout + result.stderr
    # abc2midi exits with 0 whatever it thinks of the score.
    if result.returncode != 0 or re.search(r"^(Error|Warning) in line", messages, re.MULTILINE):
        raise RenderError(messages.strip())


def sox(*arguments):
    run("sox", "-R", *arguments)  # -R: the same noise in every build


def loop_samples(score):
    tempo = re.search(r"^Q:1/4=(\d+)", score, re.MULTILINE)
    voices = re.split(r"^V:.*", score, flags=re.MULTILINE)
    if not tempo or len(voices) < 2:
        raise RenderError("a score needs a Q:1/4= line and a V: line")
    beats = 4 * re.sub(r"%.*", "", voices[1]).count("|")
    return round(beats * 60 / int(tempo[1]) * RATE)


def music_layers(source, scratch):
    """The piece, and what rings on after its last bar: mixed over the start, that hides the seam."""
    midi, whole, body, tail = (scratch / name for name in ("score.mid", "whole.wav", "body.wav", "tail.wav"))
    length = f"{loop_samples(source.read_text())}s"
    run("abc2midi", source, "-o", midi)
    run("fluidsynth", "-niq", "-r", RATE, "-g", 0.4, "-O", "float", "-F", whole, SOUNDFONT, midi)
    sox(whole, body, "trim", 0, length)
    sox(whole, tail, "trim", length, "fade", 0, "-0", 0.5)
    return [body, tail]


def effect_layers(chains, scratch):
    layers = [scratch / f"{number}.wav" for number in range(len(chains))]
    for layer, chain in zip(layers, chains):
        sox("-r", RATE, "-n", layer, *chain.split())
    return layers


def music(root, out):
    for source in sorted(root.glob("*.abc")):
        yield Sound(source, out / f"{source.stem}.wav", MUSIC_PEAK_DB,
                    lambda scratch, source=source: music_layers(source, scratch))


def effects(source, out):
    for key, recipe in tomllib.loads(source.read_text()).items():
        yield Sound(source, out / f"{key}.wav", recipe["peak_db"],
                    lambda scratch, recipe=recipe: effect_layers(recipe["layers"], scratch))


def is_current(sound):
    newest = max(path.stat().st_mtime for path in (sound.source, Path(__file__)))
    return sound.output.exists() and sound.output.stat().st_mtime >= newest


def render(sound):
    """Returns an error message, or None."""
    with tempfile.TemporaryDirectory() as scratch:
        mixed = Path(scratch) / "mixed.wav"
        try:
            layers = sound.make_layers(Path(scratch))
            combine = ["-m"] if len(layers) > 1 else []
            sox("-D", *combine, *layers, "-e", "signed", "-b", 16, "-c", 2, mixed, "gain", "-n", sound.peak_db)
        except RenderError as error:
            return f"{sound.source} ({sound.output.stem}): {error}"
        shutil.move(mixed, sound.output)
    return None


def main():
    assets, out = map(Path, sys.argv[1:3])
    root, out = assets / "sounds", out / "Sounds"
    out.mkdir(parents=True, exist_ok=True)
    sounds = [*music(root, out), *effects(root / "effects.toml", out)]
    for stale in set(out.glob("*.wav")) - {sound.output for sound in sounds}:
        stale.unlink()
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        errors = list(filter(None, pool.map(render, [s for s in sounds if not is_current(s)])))
    if errors:
        sys.exit("\n".join(errors))


if __name__ == "__main__":
    main()

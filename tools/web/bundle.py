#!/usr/bin/env python3
"""Packs the web bundle: the compiled game, its assets made small for a phone, the page and
the offline files. Conversions are cached by content, so a second build is quick.

Only the web copy changes: music and effects are encoded to Ogg Vorbis, the font keeps only
the glyphs the game's texts use, and the large pictures are reduced to a palette."""
import argparse
import hashlib
import json
import os
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

# Pictures at least this large get a palette; small ones are left exactly as made.
PALETTE_FROM = 64 * 1024
MUSIC_DIR = "Sound/BGM"
# Vorbis quality: music is long and soft; effects are short, with sharp edges to keep.
MUSIC_QUALITY, EFFECT_QUALITY = "1", "3"
FONT_DIR = "Font"


def digest(*parts):
    h = hashlib.sha1()
    for p in parts:
        h.update(p if isinstance(p, bytes) else str(p).encode())
    return h.hexdigest()


def cached(cache, key, suffix, make):
    """The converted file for `key`, made by `make(out_path)` the first time."""
    out = cache / (key + suffix)
    if not out.exists():
        tmp = out.with_suffix(out.suffix + ".tmp")
        make(tmp)
        tmp.replace(out)
    return out


def encode_sound(cache, src, dst, quality):
    data = src.read_bytes()
    out = cached(cache, digest("ogg", quality, data), ".ogg",
                 lambda t: subprocess.run(["oggenc", "-Q", "-q", quality, "-o", str(t),
                                           str(src)], check=True))
    shutil.copyfile(out, dst.with_suffix(".ogg"))


def reduce_picture(cache, src, dst):
    data = src.read_bytes()
    if len(data) < PALETTE_FROM:
        shutil.copyfile(src, dst)
        return

    def make(t):
        # pngquant declines a picture it cannot keep within the quality asked: keep it as is.
        r = subprocess.run(["pngquant", "--quality=70-95", "--speed", "4", "--strip",
                            "--output", str(t), "--", str(src)])
        if r.returncode != 0 or not t.exists():
            shutil.copyfile(src, t)
    out = cached(cache, digest("pngquant-70-95", data), ".png", make)
    smaller = out if out.stat().st_size < len(data) else src
    shutil.copyfile(smaller, dst)


def game_text(texts_root, assets):
    """Every character the game can show: its data files and its own sources."""
    chars = set(chr(c) for c in range(0x20, 0x7f))
    files = list(assets.rglob("*.json"))
    for folder in ("game", "engine"):
        files += list((texts_root / folder).rglob("*.cpp"))
        files += list((texts_root / folder).rglob("*.h"))
    for f in files:
        chars.update(f.read_text(encoding="utf-8", errors="ignore"))
    chars.discard("\n")
    return "".join(sorted(c for c in chars if c.isprintable() or c == " "))


def subset_font(cache, src, dst, text):
    data = src.read_bytes()
    key = digest("subset", data, text.encode())

    def make(t):
        textfile = t.with_suffix(".txt")
        textfile.write_text(text, encoding="utf-8")
        subprocess.run(["pyftsubset", str(src), f"--text-file={textfile}",
                        f"--output-file={t}", "--layout-features=*", "--notdef-outline"],
                       check=True)
        textfile.unlink()
    shutil.copyfile(cached(cache, key, src.suffix, make), dst)


def stage_assets(args, stage):
    cache = Path(args.cache)
    cache.mkdir(parents=True, exist_ok=True)
    assets = Path(args.assets)
    text = game_text(Path(args.texts), assets)
    if stage.exists():
        shutil.rmtree(stage)
    jobs = []
    with ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
        for src in sorted(assets.rglob("*")):
            if src.is_dir():
                continue
            rel = src.relative_to(assets)
            dst = stage / rel
            dst.parent.mkdir(parents=True, exist_ok=True)
            top = rel.parent.as_posix()
            if src.suffix == ".wav":
                quality = MUSIC_QUALITY if top == MUSIC_DIR else EFFECT_QUALITY
                jobs.append(pool.submit(encode_sound, cache, src, dst, quality))
            elif top == FONT_DIR:
                jobs.append(pool.submit(subset_font, cache, src, dst, text))
            elif src.suffix == ".png":
                jobs.append(pool.submit(reduce_picture, cache, src, dst))
            else:
                shutil.copyfile(src, dst)
        for j in jobs:
            j.result()


def pack(args, stage, site):
    packager = Path(args.emscripten) / "tools" / "file_packager.py"
    subprocess.run([sys.executable, str(packager), str(site / "assets.data"),
                    "--preload", f"{stage}@/assets", f"--js-output={site / 'assets.js'}",
                    "--no-node"],
                   check=True, stdout=subprocess.DEVNULL)


def kind_sizes(stage, site):
    kinds = {}
    for f in stage.rglob("*"):
        if f.is_file():
            kind = f.suffix.lstrip(".") or "other"
            kinds[kind] = kinds.get(kind, 0) + f.stat().st_size
    rows = [("assets: " + k, v) for k, v in sorted(kinds.items(), key=lambda kv: -kv[1])]
    for f in sorted(site.iterdir()):
        if f.is_file() and f.name != "sizes.txt":
            rows.append((f.name, f.stat().st_size))
    first = sum(f.stat().st_size for f in site.iterdir()
                if f.is_file() and f.name != "sizes.txt")
    lines = [f"{name:<28}{size / 1e6:8.2f} MB" for name, size in rows]
    lines.append(f"{'first load (every file)':<28}{first / 1e6:8.2f} MB")
    return "\n".join(lines) + "\n"


def main():
    ap = argparse.ArgumentParser()
    for a in ("assets", "page", "program", "texts", "emscripten", "cache", "out"):
        ap.add_argument("--" + a, required=True)
    args = ap.parse_args()
    site = Path(args.out)
    site.mkdir(parents=True, exist_ok=True)
    for old in site.iterdir():
        if old.is_file():
            old.unlink()
    stage = Path(args.cache) / "stage"
    stage_assets(args, stage)
    pack(args, stage, site)

    program = Path(args.program)
    shutil.copyfile(program, site / program.name)
    shutil.copyfile(program.with_suffix(".wasm"), site / program.with_suffix(".wasm").name)
    page = Path(args.page)
    for f in page.iterdir():
        if f.name != "sw.js":
            shutil.copyfile(f, site / f.name)
    shutil.copyfile(Path(args.assets) / "PlanetsSprite" / "planet-0-1.png", site / "icon.png")

    # The service worker keeps every file of this build; its name changes with their contents,
    # so a new build replaces the old copy in one step.
    files = sorted(f.name for f in site.iterdir() if f.is_file())
    version = digest(*[(site / f).read_bytes() for f in files])[:12]
    sw = (page / "sw.js").read_text()
    sw = sw.replace("@VERSION@", version).replace("@FILES@", json.dumps(["./"] + files))
    (site / "sw.js").write_text(sw)

    sizes = kind_sizes(stage, site)
    (site / "sizes.txt").write_text(sizes)
    sys.stdout.write(sizes)


if __name__ == "__main__":
    main()

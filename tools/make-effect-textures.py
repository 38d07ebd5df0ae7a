#!/usr/bin/env python3
"""Paints the textures of the material and image effects into content/. The results are committed."""

import math
import random
import struct
import zlib
from pathlib import Path

RESOURCES = Path(__file__).resolve().parent.parent / "content/Assets/Resources"


def save(name, size, paint):
    """`paint(u, v)` answers red, green, blue and alpha from 0 to 1; v counts from the bottom."""
    rows = [[[round(255 * min(max(channel, 0), 1)) for channel in paint((x + 0.5) / size, (y + 0.5) / size)]
             for x in range(size)] for y in range(size)]
    path = RESOURCES / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(encode_png(rows) if path.suffix == ".png" else encode_tga(rows))


def encode_tga(rows):
    header = struct.pack("<2xB9xHHBB", 2, len(rows), len(rows), 32, 8)
    return header + bytes(value for row in rows for r, g, b, a in row for value in (b, g, r, a))


def encode_png(rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    lines = b"".join(b"\0" + bytes(value for pixel in row for value in pixel) for row in reversed(rows))
    header = struct.pack(">IIBBBBB", len(rows), len(rows), 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(lines, 9)) + chunk(b"IEND", b"")


def noise(seed, *cell_counts):
    """Smooth noise from 0 to 1 that tiles, with one octave for each cell count."""
    source = random.Random(seed)
    grids = [[[source.random() for _ in range(cells)] for _ in range(cells)] for cells in cell_counts]

    def octave(grid, u, v):
        cells = len(grid)
        (x, s), (y, t) = divmod(u * cells, 1), divmod(v * cells, 1)
        s, t = s * s * (3 - 2 * s), t * t * (3 - 2 * t)
        return sum(grid[int(y + j) % cells][int(x + i) % cells] * (s if i else 1 - s) * (t if j else 1 - t)
                   for i in (0, 1) for j in (0, 1))

    weights = [1 / cells for cells in cell_counts]
    return lambda u, v: sum(octave(grid, u, v) * weight for grid, weight in zip(grids, weights)) / sum(weights)


def from_center(u, v):
    return math.hypot(u * 2 - 1, v * 2 - 1)


def flash(color):
    """Looked up by the way a surface faces the camera: brighter towards the outline."""
    return lambda u, v: [channel * (0.5 + 0.5 * min(from_center(u, v), 1) ** 2) for channel in color] + [1]


def sheen(u, v):
    gleam = math.exp(-((u - 0.35) ** 2 + (v - 0.7) ** 2) * 30)
    return [0.15 + 0.35 * v + 0.4 * min(from_center(u, v), 1) ** 4 + 0.7 * gleam] * 3 + [1]


def uniform_pattern(size):
    """Noise in which every value is equally common, so that a dissolve eats at an even pace."""
    field = noise(1, 8, 16, 32)
    places = sorted((((x + 0.5) / size, (y + 0.5) / size) for x in range(size) for y in range(size)),
                    key=lambda place: field(*place))
    ranks = {place: index / (len(places) - 1) for index, place in enumerate(places)}
    return lambda u, v: [ranks[u, v]] * 3 + [1]


def main():
    flashes = {"Bing": (0.3, 0.7, 1), "Dian": (0.7, 0.4, 1), "Du": (0.3, 1, 0.1), "Huo": (1, 0.35, 0.05),
               "NONE": (1, 1, 1)}
    for name, color in flashes.items():
        save(f"Texture/Flash/{name}.tga", 32, flash(color))
    save("Model/TexForReflect/armorreflect.tga", 64, sheen)
    save("Model/TexForReflect/dissolvePatternUniform.png", 128, uniform_pattern(128))

    blots = noise(2, 8, 16, 32)
    save("Texture/TexForShader/badHurt.tga", 128,
         lambda u, v: [0.45 + 0.3 * blots(v, u), 0, 0, min((from_center(u, v) - 1 + 0.6 * blots(u, v)) * 1.6, 0.9)])
    across, upward = noise(3, 8, 16), noise(4, 8, 16)
    save("Texture/TexForShader/HeatDistortion.png", 64, lambda u, v: [across(u, v), upward(u, v), 0.5, 1])


if __name__ == "__main__":
    main()

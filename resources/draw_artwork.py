#!/usr/bin/env python3
"""Draws the about box's banner and the preview's cursor into the given folder."""
import math
import struct
import sys
from pathlib import Path

BANNER_WIDTH, BANNER_HEIGHT = 342, 195
BAND_HEIGHT = 116  # Below it the banner is white, for the text.
PALETTE_SIZE = 127
PIXELS_PER_METRE = 2834

NIGHT, WHITE = (22, 32, 58), (255, 255, 255)
FILTER_COLOURS = [(235, 87, 87), (242, 143, 66), (246, 201, 78), (150, 204, 88), (64, 190, 150),
                  (66, 177, 220), (88, 128, 232), (148, 110, 226), (220, 104, 186)]
SHADES = 12  # Of each ink, from the band's own colour up.

CURSOR_SIZES = [32, 48, 64]


def arc(x, y, rx, ry, start, end):
    angles = (math.radians(start + (end - start) * i / 20) for i in range(21))
    return [(x + rx * math.cos(a), y - ry * math.sin(a)) for a in angles]


# Pen strokes in a cell one unit high, with y running down, and the cell's width.
LETTERS = {
    "Q": (1.0, [arc(.5, .5, .5, .5, 0, 360), [(.62, .68), (1, 1.06)]]),
    "U": (.76, [[(0, 0)] + arc(.38, .62, .38, .38, 180, 360) + [(.76, 0)]]),
    "E": (.6, [[(.6, 0), (0, 0), (0, 1), (.6, 1)], [(0, .5), (.5, .5)]]),
    "N": (.76, [[(0, 1), (0, 0), (.76, 1), (.76, 0)]]),
    "M": (.96, [[(0, 1), (0, 0), (.48, .72), (.96, 0), (.96, 1)]]),
    "A": (.86, [[(0, 1), (.43, 0), (.86, 1)], [(.15, .68), (.71, .68)]]),
    "R": (.68, [[(0, 1), (0, 0)] + arc(.36, .27, .3, .27, 90, -90) + [(0, .54)], [(.32, .54), (.68, 1)]]),
    "K": (.7, [[(0, 0), (0, 1)], [(.66, 0), (0, .6)], [(.22, .42), (.7, 1)]]),
}


def distance_to_segment(x, y, start, end):
    dx, dy = end[0] - start[0], end[1] - start[1]
    along = ((x - start[0]) * dx + (y - start[1]) * dy) / (dx * dx + dy * dy or 1)
    along = min(max(along, 0), 1)
    return math.hypot(x - start[0] - along * dx, y - start[1] - along * dy)


def coverage(strokes, radius):
    """How much of each pixel a round pen covers, for the pixels that it touches."""
    covered = {}
    for stroke in strokes:
        for start, end in zip(stroke, stroke[1:]):
            xs, ys = (range(int(min(pair) - radius - 1), int(max(pair) + radius + 2)) for pair in zip(start, end))
            for x in xs:
                for y in ys:
                    amount = min(radius + .5 - distance_to_segment(x + .5, y + .5, start, end), 1)
                    if amount > covered.get((x, y), 0):
                        covered[x, y] = amount
    return covered


def lettering(word, top, height, gap):
    left = (BANNER_WIDTH - sum(LETTERS[letter][0] * height + gap for letter in word) + gap) / 2
    for letter in word:
        width, strokes = LETTERS[letter]
        yield from ([(left + x * height, top + y * height) for x, y in stroke] for stroke in strokes)
        left += width * height + gap


def info_header(width, height, bits, resolution=0, colours=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, 0, resolution, resolution, colours, 0)


def bottom_up(rows):
    return b"".join(bytes(row) + bytes(-len(row) % 4) for row in reversed(rows))


def colour_table(colours):
    return b"".join(bytes([blue, green, red, 0]) for red, green, blue in colours)


def banner():
    """The maker's name over one dot for each filter."""
    inks = [WHITE] + FILTER_COLOURS
    palette = [tuple(round(low + (high - low) * shade / (SHADES - 1)) for low, high in zip(NIGHT, ink))
               for ink in inks for shade in range(SHADES)]
    palette += [WHITE] * (PALETTE_SIZE - len(palette))
    rows = [[0 if y < BAND_HEIGHT else SHADES - 1] * BANNER_WIDTH for y in range(BANNER_HEIGHT)]

    def paint(ink, strokes, radius):
        for (x, y), amount in coverage(strokes, radius).items():
            rows[y][x] = ink * SHADES + round(amount * (SHADES - 1))

    paint(0, lettering("QUENMARK", top=30, height=28, gap=12), radius=1.9)
    for i in range(len(FILTER_COLOURS)):
        centre = (BANNER_WIDTH / 2 + (i - 4) * 24, 86)
        paint(1 + i, [[centre, centre]], radius=6.5)

    header = info_header(BANNER_WIDTH, BANNER_HEIGHT, 8, PIXELS_PER_METRE, PALETTE_SIZE) + colour_table(palette)
    pixels, offset = bottom_up(rows), 14 + len(header)
    return b"BM" + struct.pack("<III", offset + len(pixels), 0, offset) + header + pixels


def cursor_image(size):
    """An open hand: white, with a black outline."""
    fingers = [[(11.5, 17), (10.5, 8)], [(15.5, 16), (15.5, 5.5)], [(19.5, 16), (20.5, 7)], [(22.5, 19), (25, 11.5)],
               [(11, 23), (6, 16.5)]]
    palm = [[(15, 19.5), (18.5, 19.5), (18, 22.5), (15, 22.5), (15, 19.5)]]
    scale = size / 32

    def shape(outline):
        inside = set()
        for strokes, radius in ((fingers, 1.45), (palm, 4.6)):
            scaled = [[(x * scale, y * scale) for x, y in stroke] for stroke in strokes]
            inside |= {at for at, amount in coverage(scaled, radius * scale + outline).items() if amount >= .5}
        return inside

    def plane(is_set):
        return bottom_up([[sum(is_set((x + bit, y)) << (7 - bit) for bit in range(8)) for x in range(0, size, 8)]
                          for y in range(size)])

    hand, outlined = shape(0), shape(1.1 * scale)
    header = info_header(size, 2 * size, 1) + colour_table([(0, 0, 0), WHITE])
    return header + plane(lambda at: at in hand) + plane(lambda at: at not in outlined)


def cursor():
    images = [cursor_image(size) for size in CURSOR_SIZES]
    directory = struct.pack("<HHH", 0, 2, len(images))
    offset = len(directory) + 16 * len(images)
    for size, image in zip(CURSOR_SIZES, images):
        directory += struct.pack("<BBBBHHII", size, size, 0, 0, size // 2, size // 2, len(image), offset)
        offset += len(image)
    return directory + b"".join(images)


if __name__ == "__main__":
    folder = Path(sys.argv[1])
    (folder / "banner.bmp").write_bytes(banner())
    (folder / "preview.cur").write_bytes(cursor())

#!/usr/bin/python3
"""Draws the module's screens as PNG pictures.

Each key script NAME.keys beside this file is run through taxplan-replay
--attrs, and the screen it ends on is drawn as NAME.png, cell by cell, in the
classic VGA palette with the glyphs of DejaVu Sans Mono; blinking cells are
drawn steady. A script whose screen lacks the text of its "# shows: " line
draws nothing, so a picture never shows the wrong screen.

usage: render.py TAXPLAN_REPLAY [NAME.keys ...]
"""

import pathlib
import subprocess
import sys

from PIL import Image, ImageDraw, ImageFont

ROWS, COLUMNS = 25, 80
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
FONT_SIZE = 16
SUPERSAMPLE = 8

# The VGA text-mode palette, by PC colour number.
PALETTE = [
    (0x00, 0x00, 0x00),  # 0 black
    (0x00, 0x00, 0xAA),  # 1 blue
    (0x00, 0xAA, 0x00),  # 2 green
    (0x00, 0xAA, 0xAA),  # 3 cyan
    (0xAA, 0x00, 0x00),  # 4 red
    (0xAA, 0x00, 0xAA),  # 5 magenta
    (0xAA, 0x55, 0x00),  # 6 brown
    (0xAA, 0xAA, 0xAA),  # 7 grey
    (0x55, 0x55, 0x55),  # 8 dark grey
    (0x55, 0x55, 0xFF),  # 9 light blue
    (0x55, 0xFF, 0x55),  # 10 light green
    (0x55, 0xFF, 0xFF),  # 11 light cyan
    (0xFF, 0x55, 0x55),  # 12 light red
    (0xFF, 0x55, 0xFF),  # 13 light magenta
    (0xFF, 0xFF, 0x55),  # 14 yellow
    (0xFF, 0xFF, 0xFF),  # 15 white
]


class ReplayError(Exception):
    pass


def last_screen(output):
    """The text rows and attribute rows of the last screen in replay output."""
    lines = output.split("\n")
    starts = [i for i, line in enumerate(lines) if line.startswith("== screen ")]
    if not starts:
        raise ReplayError("taxplan-replay printed no screen")
    body = lines[starts[-1] + 1 : starts[-1] + 1 + 2 * ROWS]
    text, attrs = body[:ROWS], body[ROWS:]
    if len(attrs) != ROWS or any(len(row) != COLUMNS for row in text) or any(
        len(row) != 2 * COLUMNS for row in attrs
    ):
        raise ReplayError("the screen is not 25 rows of 80 cells with their attributes")
    return text, attrs


class Painter:
    def __init__(self):
        # Glyphs are drawn eight times larger and scaled down into their cell,
        # so their edges are smooth and a cell is filled to its borders: box
        # lines, blocks and shades meet their neighbours without a seam.
        self.font = ImageFont.truetype(FONT, FONT_SIZE * SUPERSAMPLE)
        # A cell is one advance wide and as tall as the rows the full block
        # covers wholly (its outline's top and bottom rows are only partly inked).
        advance = round(self.font.getlength("M"))
        _, top, _, bottom = self.font.getbbox("\u2588", anchor="ls")
        block = Image.new("L", (advance, bottom - top))
        ImageDraw.Draw(block).text((0, -top), "\u2588", font=self.font, fill=255, anchor="ls")
        solid = [y for y in range(bottom - top) if block.getpixel((advance // 2, y)) == 255]
        self.large = (advance, solid[-1] - solid[0] + 1)
        self.baseline = -top - solid[0]
        self.width = round(advance / SUPERSAMPLE)
        self.height = round(self.large[1] / SUPERSAMPLE)
        self.tiles = {}

    def tile(self, ch, attr):
        key = (ch, attr)
        if key not in self.tiles:
            background = PALETTE[(attr >> 4) & 7]  # bit 7 blinks: drawn steady
            foreground = PALETTE[attr & 15]
            large = Image.new("RGB", self.large, background)
            if ch != " ":
                ImageDraw.Draw(large).text(
                    (0, self.baseline), ch, font=self.font, fill=foreground, anchor="ls"
                )
            self.tiles[key] = large.resize((self.width, self.height), Image.BOX)
        return self.tiles[key]

    def paint(self, text, attrs):
        picture = Image.new("RGB", (COLUMNS * self.width, ROWS * self.height))
        for row in range(ROWS):
            for column in range(COLUMNS):
                attr = int(attrs[row][2 * column : 2 * column + 2], 16)
                picture.paste(
                    self.tile(text[row][column], attr), (column * self.width, row * self.height)
                )
        return picture


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    replay = argv[1]
    here = pathlib.Path(__file__).resolve().parent
    scripts = [pathlib.Path(name) for name in argv[2:]] or sorted(here.glob("*.keys"))
    painter = Painter()
    for script in scripts:
        run = subprocess.run(
            [replay, "--attrs", str(script)], capture_output=True, text=True, encoding="utf-8"
        )
        if run.returncode != 0:
            print(f"{script}: taxplan-replay failed: {run.stderr.strip()}", file=sys.stderr)
            return 1
        try:
            text, attrs = last_screen(run.stdout)
        except ReplayError as error:
            print(f"{script}: {error}", file=sys.stderr)
            return 1
        shows = [
            line[len("# shows: ") :]
            for line in script.read_text(encoding="utf-8").splitlines()
            if line.startswith("# shows: ")
        ]
        if not shows or not any(shows[0] in row for row in text):
            print(f"{script}: the screen lacks its '# shows:' text", file=sys.stderr)
            return 1
        picture = script.with_suffix(".png")
        painter.paint(text, attrs).save(picture, optimize=True)
        print(picture)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

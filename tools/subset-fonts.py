#!/usr/bin/python3
"""Writes the browser build's two fonts with only the glyphs the game can show.

Every character of the game's texts (the string literals of the sources and every text of the
assets: tables, templates, art recipes, settings) goes into each of the two fonts that has it,
the text font (WenQuanYi Micro Hei) and the emoji font (Noto Color Emoji; the art draws some
pictures from it by name), with all of printable ASCII besides for numbers and typed answers.
A character neither font has fails the build, naming where it is
used, so a new text never shows an empty box in the browser.
"""
import argparse
import pathlib
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

TEXT_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
# Joiners and selectors shape emoji and need no glyph of their own.
SHAPING = {0x200D, 0xFE0E, 0xFE0F, 0x20E3} | set(range(0x1F3FB, 0x1F400))
STRING_LITERAL = re.compile(r'u8"(?:[^"\\\n]|\\.)*"|"(?:[^"\\\n]|\\.)*"')


def used_characters(roots):
    """Character → first "file:line" that uses it."""
    used = {}
    for root in roots:
        for path in sorted(pathlib.Path(root).rglob("*")):
            if path.suffix not in (".cpp", ".h", ".json") or not path.is_file():
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                texts = STRING_LITERAL.findall(line) if path.suffix != ".json" else [line]
                for text in texts:
                    for ch in text:
                        if ord(ch) > 0x7E:
                            used.setdefault(ch, f"{path}:{number}")
    return used


def write_subset(source, out, codepoints, font_number=0):
    options = subset.Options()
    options.font_number = font_number
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]  # a font-forge time stamp, of no use to the game
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(codepoints))
    subsetter.subset(font)
    subset.save_font(font, out, options)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="folder for text.ttf and emoji.ttf")
    parser.add_argument("--texts", nargs="+", required=True, help="folders of sources and assets")
    args = parser.parse_args()

    text_cmap = TTCollection(TEXT_FONT).fonts[0].getBestCmap()
    emoji_cmap = TTFont(EMOJI_FONT).getBestCmap()
    used = used_characters(args.texts)
    text_points = set(range(0x20, 0x7F))
    emoji_points = set()
    missing = []
    for ch, where in sorted(used.items()):
        point = ord(ch)
        if point in text_cmap:
            text_points.add(point)
        if point in emoji_cmap or point in SHAPING:
            emoji_points.add(point)
        if point not in text_cmap and point not in emoji_cmap and point not in SHAPING:
            missing.append(f"  U+{point:04X} {ch!r} used at {where}")
    if missing:
        print("error: these characters are in no font the game ships:", file=sys.stderr)
        print("\n".join(missing), file=sys.stderr)
        return 1
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    write_subset(TEXT_FONT, str(out / "text.ttf"), text_points)
    write_subset(EMOJI_FONT, str(out / "emoji.ttf"), emoji_points | {0x20})
    print(f"fonts: {len(text_points)} text glyphs, {len(emoji_points)} emoji")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Cuts the page's font down to the characters players really use, so the browser downloads
about a third of it: Latin and its accents, punctuation and symbols, kana, every character of
GB2312 (simplified Chinese) and of Big5's common level (traditional), and every character the
game's own sources and assets spell (the string tables of every language, assets/Locale/*.json,
among them). The first text with a rarer character has the page
fetch the whole font (index.font beside it); until it arrives that character is a box.

    web-font.py FULL_FONT OUT_FONT FOLDER...   (FOLDERs: scanned for the game's own strings)

Needs fontTools (Debian's python3-fonttools); the build preloads the whole font without it.
"""
import pathlib
import sys

from fontTools import subset

# Latin-1 and Latin Extended-A/B, general punctuation, currency, letterlike symbols, arrows,
# enclosed numbers, shapes, CJK punctuation, kana, fullwidth forms.
RANGES = [(0x20, 0x7E), (0xA0, 0x24F), (0x2000, 0x206F), (0x20A0, 0x20CF), (0x2100, 0x218F),
          (0x2190, 0x21FF), (0x2460, 0x24FF), (0x25A0, 0x25FF), (0x3000, 0x303F),
          (0x3040, 0x30FF), (0xFF00, 0xFFEF)]
SCANNED = {".cpp", ".h", ".json", ".txt"}


def two_byte_table(codec, rows, cols):
    """Every character a two-byte code page assigns in these rows and columns."""
    out = set()
    for hi in rows:
        for lo in cols:
            try:
                out.update(bytes([hi, lo]).decode(codec))
            except UnicodeDecodeError:
                pass
    return out


def characters(folders):
    chars = {chr(c) for a, b in RANGES for c in range(a, b + 1)}
    chars |= two_byte_table("gb2312", range(0xA1, 0xF8), range(0xA1, 0xFF))
    # Big5's level 1: the 5,401 common traditional characters.
    chars |= two_byte_table("big5", range(0xA4, 0xC7),
                            list(range(0x40, 0x7F)) + list(range(0xA1, 0xFF)))
    for folder in folders:
        for path in pathlib.Path(folder).rglob("*"):
            if path.suffix in SCANNED and path.is_file():
                text = path.read_text(encoding="utf-8", errors="ignore")
                chars.update(c for c in text if ord(c) > 0x7E)
    return chars


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    full, out, folders = sys.argv[1], sys.argv[2], sys.argv[3:]
    options = subset.Options()
    options.font_number = 0
    options.notdef_outline = True  # a character outside the set draws as a box, not nothing
    options.name_IDs = ["*"]
    font = subset.load_font(full, options)
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=[ord(c) for c in characters(folders)])
    cutter.subset(font)
    subset.save_font(font, out, options)


if __name__ == "__main__":
    main()

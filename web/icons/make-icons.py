#!/usr/bin/env python3
"""Draws the page's app icon from the game's own art: the green brute's head between two
fists on the menu's navy, with room round it for a phone's round or squircle mask.

    python3 web/icons/make-icons.py        # writes web/icons/icon.svg
    node web/test/icons.mjs                # renders it to icon-192.png and icon-512.png
"""
import os
import re

here = os.path.dirname(os.path.abspath(__file__))
assets = os.path.join(here, "..", "..", "assets")


def inner(path):
    """The drawing inside an asset's <svg> element, comments dropped."""
    with open(os.path.join(assets, path), encoding="utf-8") as f:
        text = f.read()
    body = text[text.index(">", text.index("<svg")) + 1 : text.rindex("</svg>")]
    return re.sub(r"<!--.*?-->", "", body, flags=re.S).strip()


def placed(path, x, y, w, h, box, extra=""):
    return (f'<svg x="{x}" y="{y}" width="{w}" height="{h}" viewBox="{box}"{extra}>'
            f"{inner(path)}</svg>")


parts = [
    '<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">',
    '<rect width="512" height="512" rx="96" fill="#1d2340"/>',
    '<circle cx="256" cy="262" r="200" fill="#f0c585"/>',
    '<circle cx="256" cy="262" r="200" fill="none" stroke="#ffd23f" stroke-width="10"/>',
    # Fists raised either side, blades down, as a fighter holds them.
    '<g transform="rotate(-30 118 236)">',
    placed("Character/Ninja/PunchLeft.svg", 38, 186, 160, 92, "0 0 70 40"),
    "</g>",
    '<g transform="rotate(30 394 236)">',
    placed("Character/Ninja/PunchRight.svg", 314, 186, 160, 92, "0 0 70 40"),
    "</g>",
    placed("Image/Heroes/Hulk.svg", 136, 136, 240, 240, "0 0 120 120"),
    "</svg>",
]
with open(os.path.join(here, "icon.svg"), "w", encoding="utf-8") as f:
    f.write("\n".join(parts) + "\n")

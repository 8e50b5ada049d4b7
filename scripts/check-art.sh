#!/usr/bin/env bash
# Checks every SVG under assets/ and renders it the way the game does.
#
#   scripts/check-art.sh [out-dir]      (default out-dir: /tmp/art-check)
#
# 1. Static checks: explicit width/height that match the viewBox, none of the
#    constructs SDL2_image's SVG rasteriser (nanosvg) ignores or mis-draws
#    (<text>, <style>, <use>, filters, masks, clip paths, external href,
#    bounding-box gradients), and the files the game loads by name are present.
# 2. Renders each file with SDL2_image (IMG_Load, so nanosvg itself) to PNG in
#    out-dir, and fails on an empty (fully transparent) picture.
# 3. If ImageMagick's montage is installed, writes out-dir/contact-sheet.png.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-/tmp/art-check}
mkdir -p "$out"

python3 - "$root/assets" <<'PY'
import os, re, sys
import xml.etree.ElementTree as ET

assets = sys.argv[1]
required = {
    "Image/Heroes": ["BatMan", "DeadPool", "Flash", "Hulk", "IronMan", "WonderWoman"],
    "Image/Knives": ["Knife1", "Knife2", "Knife3", "Knife4"],
    "Image/Food": ["Food1", "Food2", "Food3", "Food4", "Food5"],
    "Image/Effects": ["Punch", "Hit", "SkillZoom", "HitZoom", "SkillHide", "SkillShield",
                      "SkillHealth", "LevelUp", "Die", "Spark", "Circle"],
    "Image/Arena": ["Floor", "Wall"],
    "UI/Joystick": ["Ring", "Knob"],
    "UI/Buttons": ["Primary", "Secondary", "Round", "Attack", "Pause", "Menu", "Panel", "Bar", "BarFill", "Row"],
    "UI/BTSkill": ["Skill1", "Skill2", "Skill3", "Hide", "Shield", "DoubleSpeed", "Xview", "Health", "Ice", "Cover"],
    "Menu": ["Logo"],
}
errors = []
for folder, names in required.items():
    for n in names:
        if not os.path.isfile(os.path.join(assets, folder, n + ".svg")):
            errors.append(f"missing {folder}/{n}.svg")
chars = os.path.join(assets, "Character")
if os.path.isdir(chars):
    for c in sorted(os.listdir(chars)):
        got = sorted(os.listdir(os.path.join(chars, c)))
        if got != ["Head.svg", "PunchLeft.svg", "PunchRight.svg"]:
            errors.append(f"Character/{c} holds {got}, expected Head/PunchLeft/PunchRight .svg")

banned = {"text": "<text> is ignored", "style": "<style> sheets are ignored", "use": "<use> is ignored",
          "filter": "filters are ignored", "mask": "masks are ignored", "clipPath": "clip paths are ignored",
          "image": "embedded images are ignored", "foreignObject": "ignored"}
count = 0
for dirpath, _, files in os.walk(assets):
    for f in sorted(files):
        if not f.endswith(".svg"):
            continue
        count += 1
        path = os.path.join(dirpath, f)
        rel = os.path.relpath(path, assets)
        try:
            root = ET.parse(path).getroot()
        except ET.ParseError as e:
            errors.append(f"{rel}: not well-formed XML ({e})")
            continue
        w, h, vb = root.get("width"), root.get("height"), root.get("viewBox")
        if not (w and h and vb):
            errors.append(f"{rel}: needs width, height and viewBox")
        else:
            nums = [float(x) for x in re.split(r"[ ,]+", vb.strip())]
            if nums[0] != 0 or nums[1] != 0 or nums[2] != float(w) or nums[3] != float(h):
                errors.append(f"{rel}: viewBox {vb} does not match {w}x{h}")
        for el in root.iter():
            tag = el.tag.split("}")[-1]
            if tag in banned:
                errors.append(f"{rel}: <{tag}> - {banned[tag]}")
            for k in el.attrib:
                if k.endswith("href"):
                    errors.append(f"{rel}: href on <{tag}>")
            if tag in ("linearGradient", "radialGradient") and el.get("gradientUnits") != "userSpaceOnUse":
                coords = [el.get(a) for a in ("x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy") if el.get(a)]
                if any(not c.endswith("%") for c in coords) or not coords:
                    errors.append(f"{rel}: gradient {el.get('id')} needs userSpaceOnUse or % coordinates")
            for k, v in el.attrib.items():
                if "rgba(" in v or "hsl(" in v:
                    errors.append(f"{rel}: colour syntax {v} is not understood")
for e in errors:
    print("check-art:", e, file=sys.stderr)
print(f"check-art: {count} SVG files checked, {len(errors)} problems")
sys.exit(1 if errors else 0)
PY

tool_dir=$(mktemp -d)
trap 'rm -rf "$tool_dir"' EXIT
cat >"$tool_dir/render.c" <<'C'
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <stdio.h>
/* render in.svg out.png: rasterise with IMG_Load and report the size and whether anything is visible. */
int main(int argc, char **argv) {
    if (argc != 3) return 2;
    SDL_Surface *s = IMG_Load(argv[1]);
    if (!s) { fprintf(stderr, "%s: %s\n", argv[1], IMG_GetError()); return 1; }
    SDL_Surface *c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    long visible = 0;
    for (int y = 0; y < c->h; ++y) {
        const Uint8 *row = (const Uint8 *)c->pixels + y * c->pitch;
        for (int x = 0; x < c->w; ++x) visible += row[x * 4 + 3] > 8;
    }
    printf("%dx%d %.0f%%\n", s->w, s->h, 100.0 * visible / ((double)c->w * c->h));
    int rc = IMG_SavePNG(s, argv[2]) != 0 || visible == 0;
    SDL_FreeSurface(c);
    SDL_FreeSurface(s);
    return rc;
}
C
# shellcheck disable=SC2046
cc "$tool_dir/render.c" -o "$tool_dir/render" $(pkg-config --cflags --libs sdl2 SDL2_image)

fail=0
pngs=()
while IFS= read -r svg; do
  rel=${svg#"$root/assets/"}
  png="$out/$(echo "${rel%.svg}" | tr '/' '_').png"
  if info=$("$tool_dir/render" "$svg" "$png"); then
    printf '%-40s %s\n' "$rel" "$info"
    pngs+=("$png")
  else
    echo "check-art: $rel renders empty or fails ($info)" >&2
    fail=1
  fi
done < <(find "$root/assets" -name '*.svg' | sort)

if command -v montage >/dev/null && [ ${#pngs[@]} -gt 0 ]; then
  font=$(fc-match -f '%{file}' sans 2>/dev/null || true)
  labels=()
  [ -n "$font" ] && [ -f "$font" ] && labels=(-font "$font" -label '%t' -pointsize 10)
  if montage -background '#e9b872' "${labels[@]}" -geometry '160x160>+6+6' -tile 10x \
      "${pngs[@]}" "$out/contact-sheet.png"; then
    echo "contact sheet: $out/contact-sheet.png"
  else
    echo "check-art: montage failed; the PNGs are still in $out" >&2
  fi
fi
exit $fail

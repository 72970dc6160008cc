#!/bin/sh
# Remakes the pictures in docs/ from the release game under a virtual X display:
#   sh tools/screenshots.sh        (after `make build`)
# Each run starts from a fresh data folder, so the pictures do not depend on this machine's saves.
set -eu
cd "$(dirname "$0")/.."
game=${GAME:-build/release/wuxia-merge}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shoot() {  # frames, picture name (docs/NAME.png), data folder
    xvfb-run -a -s "-screen 0 800x1400x24" "$game" --seed 1 --data-dir "$3" --frames "$1" \
        --screenshot "$work/$2.png" >/dev/null 2>&1
    # Half size, and compressed as far as it goes, for the README.
    /usr/bin/python3 -c 'import sys; from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB"); im.resize((im.width // 2, im.height // 2), Image.LANCZOS).save(sys.argv[2], optimize=True)' \
        "$work/$2.png" "docs/$2.png"
}
mkdir -p docs "$work/first" "$work/later"
shoot 100 opening-1 "$work/first"       # a new player's first opening picture
shoot 290 opening-3 "$work/first"       # the third, later in the same opening
shoot 700 opening-end "$work/later"     # the whole opening, which records that it was seen ...
shoot 600 main "$work/later"            # ... so that the next start shows the main screen under the first tutorial
# A saved game at the last stage level, mid-fight: the strip ends at its boss, the fight stays clear of
# the boosts.
mkdir -p "$work/late/Save"
printf '0{"opLoaded":1,"curGuideState":11,"currentSceneLevel":300,"maxPassedSceneLevel":300,"buyLevel":20,%s}' \
    '"saveMoney":"123456789","equipSkills":["A,18","B,18","C,18","A,17","B,17"]' >"$work/late/Save/playerData.json"
shoot 420 main-late "$work/late"
rm -f docs/opening-end.png
echo "docs/: $(ls docs | tr '\n' ' ')"

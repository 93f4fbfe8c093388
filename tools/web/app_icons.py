# Draws the web page's icons (home screen, install, favicon) from the game's own board and key block art.
# Run with the system Python (Pillow): /usr/bin/python3 tools/web/app_icons.py; writes app/web/icons/.
import os
import sys

from PIL import Image, ImageDraw

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
ART = os.path.join(ROOT, 'assets', 'gravenix')
OUT = os.path.join(ROOT, 'app', 'web', 'icons')
BACKDROP = (46, 38, 92, 255)  # the page's theme colour (app/web/manifest.webmanifest)


def icon(size, safe):
    """The board with the key block across it. `safe` is the share of the side the art may use: a maskable
    icon is cut to a circle or a squircle by the launcher, so its art keeps to the middle 80 %."""
    big = size * 4  # drawn large and shrunk once, so edges stay smooth at every size
    img = Image.new('RGBA', (big, big), BACKDROP)
    side = int(big * safe)
    board = Image.open(os.path.join(ART, 'sprite', 'board.png')).convert('RGBA').resize((side, side), Image.LANCZOS)
    off = (big - side) // 2
    img.alpha_composite(board, (off, off))
    key = Image.open(os.path.join(ART, 'sprite', 'block_key.png')).convert('RGBA')
    kw = int(side * 0.62)
    key = key.resize((kw, kw * key.height // key.width), Image.LANCZOS)
    img.alpha_composite(key, ((big - key.width) // 2, (big - key.height) // 2))
    return img.resize((size, size), Image.LANCZOS)


def rounded(img, radius):
    mask = Image.new('L', img.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, img.width - 1, img.height - 1), radius, fill=255)
    out = Image.new('RGBA', img.size, (0, 0, 0, 0))
    out.paste(img, (0, 0), mask)
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    for size in (192, 512):
        rounded(icon(size, 0.92), size // 8).save(os.path.join(OUT, 'icon-%d.png' % size), optimize=True)
        icon(size, 0.78).save(os.path.join(OUT, 'icon-maskable-%d.png' % size), optimize=True)
    # Home screens that round the corners themselves take a full square.
    icon(180, 0.86).save(os.path.join(OUT, 'apple-touch-icon.png'), optimize=True)
    rounded(icon(32, 1.0), 5).save(os.path.join(OUT, 'favicon-32.png'), optimize=True)
    rounded(icon(48, 1.0), 7).save(os.path.join(ROOT, 'app', 'web', 'favicon.ico'), sizes=[(16, 16), (32, 32), (48, 48)])
    return 0


if __name__ == '__main__':
    sys.exit(main())

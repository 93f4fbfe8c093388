#!/usr/bin/env python3
# Draws the shipped set's pacing: optimal moves and block count by level, one panel per difficulty.
# Run: python3 tools/levels/pacing_curve.py build/tools/levels/gravenix-levels [assets/gravenix] [docs/levels-pacing.png]
import json
import os
import statistics
import subprocess
import sys

try:
    import numpy  # noqa: F401
    import PIL  # noqa: F401
except ImportError:  # a non-system interpreter without the Debian packages: retry with the system one
    if os.path.exists('/usr/bin/python3') and os.path.realpath(sys.executable) != os.path.realpath('/usr/bin/python3'):
        os.execv('/usr/bin/python3', ['/usr/bin/python3'] + sys.argv)
    raise

from PIL import Image, ImageDraw, ImageFont

NAMES = ['easy', 'medium', 'advanced', 'hard', 'expert']
COLOURS = [(60, 150, 90), (60, 120, 200), (200, 140, 40), (200, 80, 60), (130, 70, 170)]
WINDOW = 10


def moves_of(tool, line):
    out = subprocess.run([tool, 'solve', line], capture_output=True, text=True, check=True).stdout
    return int(out.split()[0])


def read(tool, folder):
    tiers = []
    for d in range(5):
        with open(os.path.join(folder, '%d.txt' % d)) as f:
            lines = [l.strip() for l in f if l.strip()]
        tiers.append([(moves_of(tool, l), len(json.loads(l)['b'])) for l in lines])
    return tiers


def font(size):
    for path in ('/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf',):
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    return ImageFont.load_default()


def draw(tiers, out):
    # Easy is five times as long as the others; it gets the top row to itself.
    W, top_h, row_h, pad = 1500, 330, 260, 50
    img = Image.new('RGB', (W, top_h + 2 * row_h + 60), (255, 255, 255))
    g = ImageDraw.Draw(img)
    small, big = font(14), font(18)
    g.text((pad, 12), 'Optimal moves by level (dots), moving median of %d (line), blocks (grey bars, right scale)'
           % WINDOW, fill=(30, 30, 30), font=big)
    boxes = [(pad, 50, W - pad, top_h)]
    half = (W - 3 * pad) // 2
    for k in range(4):
        r, c = divmod(k, 2)
        x0 = pad + c * (half + pad)
        y0 = top_h + 40 + r * row_h
        boxes.append((x0, y0, x0 + half, y0 + row_h - 50))
    for d, (levels, (x0, y0, x1, y1)) in enumerate(zip(tiers, boxes)):
        moves = [m for m, _ in levels]
        lo, hi = min(moves) - 1, max(moves) + 1
        n = len(levels)
        sx = lambda i: x0 + (i + 0.5) * (x1 - x0) / n  # noqa: E731
        sy = lambda v: y1 - (v - lo) * (y1 - y0) / (hi - lo)  # noqa: E731
        by = lambda b: y1 - b * (y1 - y0) / 16  # noqa: E731  # blocks: 0-16 over the panel's height
        g.rectangle((x0, y0, x1, y1), outline=(180, 180, 180))
        for v in range(lo + 1, hi):
            if (v - lo) % (1 if hi - lo < 12 else 2) == 0:
                g.line((x0, sy(v), x1, sy(v)), fill=(238, 238, 238))
                g.text((x0 - 26, sy(v) - 8), str(v), fill=(90, 90, 90), font=small)
        bar = max(1.0, (x1 - x0) / n * 0.6)
        for i, (_, b) in enumerate(levels):
            g.rectangle((sx(i) - bar / 2, by(b), sx(i) + bar / 2, y1), fill=(225, 225, 225))
        for b in (4, 8, 12):
            g.text((x1 + 4, by(b) - 8), str(b), fill=(150, 150, 150), font=small)
        pts = [(sx(i), sy(m)) for i, m in enumerate(moves)]
        g.line(pts, fill=COLOURS[d] + (0,), width=1)
        for x, y in pts:
            g.ellipse((x - 3, y - 3, x + 3, y + 3), fill=COLOURS[d])
        med = [(sx(i + WINDOW - 1), sy(statistics.median(moves[i:i + WINDOW]))) for i in range(n - WINDOW + 1)]
        g.line(med, fill=(20, 20, 20), width=3)
        for i in range(0, n, 10 if n <= 50 else 25):
            g.text((sx(i) - 6, y1 + 4), str(i + 1), fill=(90, 90, 90), font=small)
        mean = sum(b for _, b in levels) / n
        g.text((x0 + 8, y0 + 6), '%s: %d levels, %d-%d moves, %.1f blocks a level' %
               (NAMES[d], n, min(moves), max(moves), mean), fill=COLOURS[d], font=big)
    img.save(out)


def main():
    tool = sys.argv[1]
    folder = sys.argv[2] if len(sys.argv) > 2 else 'assets/gravenix'
    out = sys.argv[3] if len(sys.argv) > 3 else 'docs/levels-pacing.png'
    draw(read(tool, folder), out)
    print('wrote', out)


if __name__ == '__main__':
    main()

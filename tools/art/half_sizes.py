# Writes NAME@half.png beside every shipped picture of at least 64x64: the picture the game loads on a window that
# shows no more than half of the art's pixels, made with the same bilinear shrink the game would otherwise do on
# every start (python3 tools/art/half_sizes.py; make_art.py runs it last).
import os
import sys

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, '..', '..'))
SUFFIX = '@half'
MIN_SIDE = 64  # smaller pictures are loaded whole (TextureCache::shrinkForScreen)


def half_size(n):
    # lround(n * 0.5): halves round away from zero.
    return max(1, (n + 1) // 2)


def axis(src, dst):
    # Sample positions of a centre-aligned bilinear stretch, as SDL_SoftStretchLinear places them.
    pos = (np.arange(dst) + 0.5) * src / dst - 0.5
    pos = np.clip(pos, 0, src - 1)
    lo = np.floor(pos).astype(np.int64)
    hi = np.minimum(lo + 1, src - 1)
    return lo, hi, (pos - lo).astype(np.float64)


def shrink(img):
    # Straight (not premultiplied) interpolation per channel, like the game's stretch of its ARGB copy.
    a = np.asarray(img.convert('RGBA'), dtype=np.float64)
    h, w = a.shape[:2]
    nw, nh = half_size(w), half_size(h)
    x0, x1, fx = axis(w, nw)
    y0, y1, fy = axis(h, nh)
    rows = a[y0] * (1 - fy)[:, None, None] + a[y1] * fy[:, None, None]
    out = rows[:, x0] * (1 - fx)[None, :, None] + rows[:, x1] * fx[None, :, None]
    return Image.fromarray(np.clip(np.rint(out), 0, 255).astype(np.uint8), 'RGBA')


def pictures(root):
    for folder, _, files in os.walk(os.path.join(root, 'assets')):
        for f in sorted(files):
            if f.endswith('.png') and not f.endswith(SUFFIX + '.png'):
                yield os.path.join(folder, f)


def main(root=ROOT):
    wanted = set()
    for path in pictures(root):
        with Image.open(path) as img:
            if img.size[0] < MIN_SIDE or img.size[1] < MIN_SIDE:
                continue
            out = path[:-4] + SUFFIX + '.png'
            wanted.add(out)
            shrink(img).save(out, optimize=True)
    # A picture that went away or shrank below the limit takes its half-size copy with it.
    for folder, _, files in os.walk(os.path.join(root, 'assets')):
        for f in files:
            p = os.path.join(folder, f)
            if f.endswith(SUFFIX + '.png') and p not in wanted:
                os.remove(p)
    return len(wanted)


if __name__ == '__main__':
    print('%d half-size pictures' % main(sys.argv[1] if len(sys.argv) > 1 else ROOT))

# Writes NAME@half.qoi beside every shipped picture of at least 64x64: the picture the game loads on a window that
# shows no more than half of the art's pixels, made with the same bilinear shrink the game would otherwise do on
# every start (python3 tools/art/half_sizes.py; make_art.py runs it last). QOI, which SDL2_image reads, is lossless
# like PNG and decodes about nine times faster; the files are a little larger.
import os
import struct
import sys

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, '..', '..'))
SUFFIX = '@half'
EXT = '.qoi'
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


def write_qoi(img, path):
    # The QOI format as specified at qoiformat.org, version 1.0: 4 channels, sRGB.
    w, h = img.size
    out = bytearray(b'qoif' + struct.pack('>IIBB', w, h, 4, 0))
    index = [(0, 0, 0, 0)] * 64
    prev = (0, 0, 0, 255)
    run = 0
    px = [tuple(p) for p in np.asarray(img.convert('RGBA')).reshape(-1, 4).tolist()]
    last = len(px) - 1
    for i, p in enumerate(px):
        if p == prev:
            run += 1
            if run == 62 or i == last:
                out.append(0xc0 | (run - 1))
                run = 0
            continue
        if run:
            out.append(0xc0 | (run - 1))
            run = 0
        slot = (p[0] * 3 + p[1] * 5 + p[2] * 7 + p[3] * 11) % 64
        if index[slot] == p:
            out.append(slot)
        else:
            index[slot] = p
            if p[3] == prev[3]:
                dr = (p[0] - prev[0] + 128) % 256 - 128
                dg = (p[1] - prev[1] + 128) % 256 - 128
                db = (p[2] - prev[2] + 128) % 256 - 128
                if -2 <= dr <= 1 and -2 <= dg <= 1 and -2 <= db <= 1:
                    out.append(0x40 | (dr + 2) << 4 | (dg + 2) << 2 | (db + 2))
                elif -32 <= dg <= 31 and -8 <= dr - dg <= 7 and -8 <= db - dg <= 7:
                    out += bytes([0x80 | (dg + 32), (dr - dg + 8) << 4 | (db - dg + 8)])
                else:
                    out += bytes([0xfe, p[0], p[1], p[2]])
            else:
                out += bytes([0xff, *p])
        prev = p
    out += b'\0' * 7 + b'\1'
    with open(path, 'wb') as f:
        f.write(out)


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
            out = path[:-4] + SUFFIX + EXT
            wanted.add(out)
            write_qoi(shrink(img), out)
    # A picture that went away or shrank below the limit takes its half-size copy with it.
    for folder, _, files in os.walk(os.path.join(root, 'assets')):
        for f in files:
            p = os.path.join(folder, f)
            if (f.endswith(SUFFIX + EXT) or f.endswith(SUFFIX + '.png')) and p not in wanted:
                os.remove(p)
    return len(wanted)


if __name__ == '__main__':
    print('%d half-size pictures' % main(sys.argv[1] if len(sys.argv) > 1 else ROOT))

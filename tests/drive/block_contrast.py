#!/usr/bin/env python3
# Renders the last hard level in the game and checks, under simulated colour-vision deficiencies, that every
# block stands apart from the board and from each block it touches.
import os
import shutil
import sqlite3
import sys
import tempfile

try:
    import numpy  # noqa: F401
    import PIL  # noqa: F401
except ImportError:  # a non-system interpreter without the Debian packages: retry with the system one
    if os.path.exists('/usr/bin/python3') and os.path.realpath(sys.executable) != os.path.realpath('/usr/bin/python3'):
        os.execv('/usr/bin/python3', ['/usr/bin/python3'] + sys.argv)
    raise

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drive import Game  # noqa: E402

# Machado, Oliveira and Fernandes (2009), full severity, applied to linear RGB.
VISIONS = {
    'normal': np.eye(3),
    'protanopia': np.array([[0.152286, 1.052583, -0.204868],
                            [0.114503, 0.786281, 0.099216],
                            [-0.003882, -0.048116, 1.051998]]),
    'deuteranopia': np.array([[0.367322, 0.860646, -0.227968],
                              [0.280085, 0.672501, 0.047413],
                              [-0.011820, 0.042940, 0.968881]]),
    'tritanopia': np.array([[1.255528, -0.076749, -0.178779],
                            [-0.078411, 0.930809, 0.147602],
                            [0.004733, 0.691367, 0.303900]]),
}

# Faces of blocks that touch, and a face against the floor, must differ by this much (CIE76 delta E in
# CIELAB); the seam between two touching blocks must show a line with this luminance contrast ratio
# against both faces, so even two blocks of one colour read as two.
FACE_DELTA_E = 12.0
FLOOR_DELTA_E = 20.0
SEAM_RATIO = 2.0

LEVEL = 30  # the last hard level the chooser shows without scrolling: a crowded board


def check(cond, what):
    if not cond:
        raise AssertionError(what)
    print('ok -', what)


def linear(rgb):
    c = np.asarray(rgb, float) / 255.0
    return np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)


def encoded(lin):
    lin = np.clip(lin, 0, 1)
    return 255.0 * np.where(lin <= 0.0031308, lin * 12.92, 1.055 * lin ** (1 / 2.4) - 0.055)


def simulate(image, vision):
    """The picture as seen with the vision: an H x W x 3 array of 0-255 floats."""
    lin = linear(image[..., :3])
    return encoded(lin @ VISIONS[vision].T)


def luminance(rgb):
    lin = linear(rgb)
    return lin[..., 0] * 0.2126 + lin[..., 1] * 0.7152 + lin[..., 2] * 0.0722


def lab(rgb):
    lin = linear(rgb)
    m = np.array([[0.4124, 0.3576, 0.1805], [0.2126, 0.7152, 0.0722], [0.0193, 0.1192, 0.9505]])
    xyz = lin @ m.T / np.array([0.95047, 1.0, 1.08883])
    f = np.where(xyz > 0.008856, np.cbrt(xyz), 7.787 * xyz + 16 / 116)
    return np.stack([116 * f[..., 1] - 16, 500 * (f[..., 0] - f[..., 1]), 200 * (f[..., 1] - f[..., 2])], -1)


def ratio(a, b):
    hi, lo = max(a, b), min(a, b)
    return (hi + 0.05) / (lo + 0.05)


class Board:
    """Where the blocks and the floor are in a screenshot, in cells and in pixels."""

    def __init__(self, game):
        x0, y0, x1, y1 = game.find('chessboard')['rect']
        self.x0, self.y1, self.cell = x0, y1, (x1 - x0) / 6
        self.blocks = []
        for c in game.children('gridContainer'):
            if len(c['name']) > 2:
                continue
            bx0, by0, bx1, by1 = c['rect']
            self.blocks.append((round((bx0 - x0) / self.cell), round((y1 - by1) / self.cell),
                                round((bx1 - bx0) / self.cell), round((by1 - by0) / self.cell)))

    def px(self, cx, cy):
        """Window pixel of a point given in cells from the board's lower left."""
        return self.x0 + cx * self.cell, self.y1 - cy * self.cell

    def face(self, picture, b):
        """The median colour of a block's middle, where no edge, shadow or seam reaches."""
        x, y, w, h = b
        (px0, py1), (px1, py0) = self.px(x + 0.3, y + 0.3), self.px(x + w - 0.3, y + h - 0.3)
        area = picture[int(py0):int(py1), int(px0):int(px1)].reshape(-1, 3)
        return np.median(area, axis=0)

    def floor(self, picture):
        covered = {(x + i, y + j) for x, y, w, h in self.blocks for i in range(w) for j in range(h)}
        samples = []
        for cx in range(6):
            for cy in range(6):
                if (cx, cy) not in covered:
                    (px0, py1), (px1, py0) = self.px(cx + 0.3, cy + 0.3), self.px(cx + 0.7, cy + 0.7)
                    samples.append(picture[int(py0):int(py1), int(px0):int(px1)].reshape(-1, 3))
        return np.median(np.concatenate(samples), axis=0)

    def touching(self):
        """Pairs of blocks sharing an edge, each with the seam's middle and the axis that crosses it."""
        cells = {}
        for k, (x, y, w, h) in enumerate(self.blocks):
            for i in range(w):
                for j in range(h):
                    cells[(x + i, y + j)] = k
        pairs = {}
        for (cx, cy), k in cells.items():
            for dx, dy in ((1, 0), (0, 1)):
                other = cells.get((cx + dx, cy + dy))
                if other is not None and other != k and (k, other) not in pairs:
                    # The seam's midpoint: on the shared edge, halfway along the cell.
                    pairs[(k, other)] = ((cx + 0.5 + dx * 0.5, cy + 0.5 + dy * 0.5), dx == 1)
        return pairs

    def seam(self, picture, middle, across_x):
        """Luminances along a short line crossing the seam between two blocks."""
        mx, my = self.px(*middle)
        reach = self.cell * 0.25
        if across_x:
            line = picture[int(my) - 2:int(my) + 3, int(mx - reach):int(mx + reach)].mean(axis=0)
        else:
            line = picture[int(my - reach):int(my + reach), int(mx) - 2:int(mx) + 3].mean(axis=1)
        return luminance(line)


def open_hard_level(binary, data):
    game = Game(binary, '--data-dir', data, '--seed', '2')
    game.frames(5)
    game.quit()
    db = sqlite3.connect(os.path.join(data, 'prefs.sqlite'))
    db.execute('INSERT OR REPLACE INTO prefs(key, kind, ival, sval) VALUES(?, 0, ?, NULL)', ('levelPassed3', LEVEL - 1))
    db.commit()
    db.close()
    game = Game(binary, '--data-dir', data, '--seed', '2')
    game.frames(10)
    game.tap('btnLevels')
    game.frames(75)
    game.tap('btnhard')
    game.frames(40)
    game.tap('level%d' % LEVEL)
    game.frames(90)
    check(game.find('lb_level')['text'] == str(LEVEL), 'hard level %d is on the game panel' % LEVEL)
    return game


def judge(picture, board):
    """Every failure of the picture under every vision, as readable lines."""
    failures = []
    # Two blocks drawn from one sprite have one colour by design; only their seam tells them apart.
    plain = [board.face(picture, b) for b in board.blocks]
    for vision in VISIONS:
        seen = simulate(picture, vision)
        floor = board.floor(seen)
        faces = [board.face(seen, b) for b in board.blocks]
        for k, face in enumerate(faces):
            d = float(np.linalg.norm(lab(face) - lab(floor)))
            if d < FLOOR_DELTA_E:
                failures.append('%s: block %d against the board: delta E %.1f < %.0f' % (vision, k, d, FLOOR_DELTA_E))
        for (a, b), (middle, across_x) in board.touching().items():
            line = board.seam(seen, middle, across_x)
            la, lb = float(luminance(faces[a])), float(luminance(faces[b]))
            best = min(max(ratio(la, v) for v in line), max(ratio(lb, v) for v in line))
            if best < SEAM_RATIO:
                failures.append('%s: blocks %d and %d: the seam between them has contrast %.2f < %.1f'
                                % (vision, a, b, best, SEAM_RATIO))
            same_colour = float(np.linalg.norm(lab(plain[a]) - lab(plain[b]))) < 3
            d = float(np.linalg.norm(lab(faces[a]) - lab(faces[b])))
            if not same_colour and d < FACE_DELTA_E:
                failures.append('%s: blocks %d and %d: faces differ by delta E %.1f < %.0f'
                                % (vision, a, b, d, FACE_DELTA_E))
    return failures


def strip(picture, board, out):
    """The board as each vision sees it, side by side, for the docs."""
    x0, y1, span = int(board.x0), int(board.y1), int(board.cell * 6)
    crop = picture[y1 - span:y1, x0:x0 + span]
    panels = [Image.fromarray(simulate(crop, v).round().astype(np.uint8)) for v in VISIONS]
    sheet = Image.new('RGB', (span * len(panels) + 12 * (len(panels) - 1), span), (255, 255, 255))
    for i, p in enumerate(panels):
        sheet.paste(p, (i * (span + 12), 0))
    sheet.save(out)


def main(binary, shots=None):
    data = tempfile.mkdtemp(prefix='gravenix-contrast-')
    try:
        game = open_hard_level(binary, data)
        board = Board(game)
        check(len(board.blocks) >= 8, 'a crowded board: %d blocks' % len(board.blocks))
        shot = os.path.join(data, 'hard.png')
        game.ask(op='screenshot', file=shot)
        check(game.quit() == 0, 'the game quits cleanly')
        picture = np.asarray(Image.open(shot).convert('RGB'), float)
        if shots:
            shutil.copy(shot, os.path.join(shots, 'hard-level.png'))
            strip(picture, board, os.path.join(shots, 'hard-level-visions.png'))
        failures = judge(picture, board)
        for f in failures:
            print('FAIL -', f)
        check(not failures, 'every block stands apart from the board and its neighbours in %s vision'
              % ', '.join(VISIONS))
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else None)

#!/usr/bin/env python3
# Plays the board scene through the driver: a random level from the test hook, solved move by move.
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drive import Game  # noqa: E402


def check(cond, what):
    if not cond:
        raise AssertionError(what)
    print('ok -', what)


def board(game):
    """The level on screen as a level line, read back from where the blocks are drawn."""
    x0, y0, x1, y1 = game.find('chessboard')['rect']
    cell = (x1 - x0) / 6
    blocks = []
    for c in game.children('gridContainer'):
        if len(c['name']) > 2:
            continue
        bx0, by0, bx1, by1 = c['rect']
        blocks.append({'x': round((bx0 - x0) / cell), 'y': round((y1 - by1) / cell),
                       'w': round((bx1 - bx0) / cell), 'h': round((by1 - by0) / cell)})
    return blocks, cell


def main(binary, levels_tool):
    data = tempfile.mkdtemp(prefix='gravenix-board-')
    try:
        game = Game(binary, '--scene', 'Board', '--data-dir', data, '--seed', '7')
        game.frames(5)
        game.tap('testCube')
        game.frames(5)
        blocks, cell = board(game)
        check(len(blocks) >= 2 and blocks[0]['w'] == 2 and blocks[0]['h'] == 1, 'a level is built with its key block')
        cells = set()
        for b in blocks:
            for i in range(b['w']):
                for j in range(b['h']):
                    cells.add((b['x'] + i, b['y'] + j))
        check(len(cells) == sum(b['w'] * b['h'] for b in blocks), 'no two blocks share a cell')
        check(all(0 <= x < 6 and 0 <= y < 6 for x, y in cells), 'every block is on the board')
        line = json.dumps({'b': blocks, 'e': {'x': 6, 'y': blocks[0]['y']}, 'w': 6, 'h': 6}, separators=(',', ':'))
        out = subprocess.run([levels_tool, 'solve', line], capture_output=True, text=True, check=True).stdout.split('\n')
        moves = [tuple(int(v) for v in m.split()) for m in out[1:] if m.strip()]
        check(len(moves) >= 1, 'the solver finds %d moves' % len(moves))
        game.ask(op='screenshot', file=os.path.join(data, 'start.png'))
        for index, distance in moves:
            c = [c for c in game.children('gridContainer') if len(c['name']) <= 2][index]
            b = board(game)[0][index]
            if b['w'] > 1:
                game.drag_cells(c, distance, 0, cell)
            else:
                game.drag_cells(c, 0, distance, cell)
            after = board(game)[0][index]
            moved = (after['x'] - b['x']) if b['w'] > 1 else (after['y'] - b['y'])
            if index != 0 or distance + b['x'] != 4:
                check(moved == distance, 'block %d moved %+d' % (index, distance))
        game.frames(150)
        check(game.find('testCube')['color'][:3] == [1.0, 0.0, 0.0], 'the test cube turns red after the win')
        game.quit()
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])

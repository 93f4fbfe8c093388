#!/usr/bin/env python3
# Plays the level editor through the driver: lays out a level, checks its line, test-plays and solves it.
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drive import Game  # noqa: E402

SIZE = 6
GRIP = 6  # window pixels inside a piece's lower-left corner


def check(cond, what):
    if not cond:
        raise AssertionError(what)
    print('ok -', what)


def board_rect(game):
    x0, y0, x1, y1 = game.find('editorBoard')['rect']
    return x0, y1, (x1 - x0) / SIZE  # lower-left corner in window pixels and the cell size


def drop(game, piece, cx, cy):
    """Drags a piece by its lower-left corner so that corner lands on cell (cx, cy)."""
    x0, _, _, y1 = game.find(piece)['rect']
    bx, by, cell = board_rect(game)
    game.ask(op='drag', **{'from': [x0 + GRIP, y1 - GRIP], 'to': [bx + cx * cell + GRIP, by - cy * cell - GRIP],
                           'frames': 10})
    game.frames(3)


def placed(game):
    bx, by, cell = board_rect(game)
    out = []
    for c in game.children('container'):
        x0, y0, x1, y1 = c['rect']
        out.append((c['name'], round((x0 - bx) / cell), round((by - y1) / cell)))
    return out


def test_board(game):
    x0, y0, x1, y1 = game.find('chessboard')['rect']
    cell = (x1 - x0) / SIZE
    blocks = []
    for c in game.children('gridContainer'):
        if len(c['name']) > 2:
            continue
        bx0, by0, bx1, by1 = c['rect']
        blocks.append({'x': round((bx0 - x0) / cell), 'y': round((y1 - by1) / cell), 'c': c})
    return blocks, cell


def main(binary, levels_tool):
    data = tempfile.mkdtemp(prefix='gravenix-editor-')
    try:
        game = Game(binary, '--scene', 'LevelEditor', '--data-dir', data, '--seed', '3')
        game.frames(5)
        check(game.find('JsonField')['found'], 'the editor shows its level line field')
        game.tap('btnPlus')
        game.frames(2)
        check(game.find('txtSize')['text'] == '6', 'plus makes the board 6 by 6')

        drop(game, 'blocks1', 0, 2)
        drop(game, 'blocks5', 3, 1)
        drop(game, 'blocks4', 3, 5)
        drop(game, 'blocks3', 5, 2)
        layout = placed(game)
        check(sorted(layout) == sorted([('new_blocks1', 0, 2), ('new_blocks5', 3, 1), ('new_blocks4', 3, 5),
                                        ('new_blocks3', 5, 2)]), 'four pieces stand where they were dropped')
        drop(game, 'blocks2', 3, 2)
        check(len(game.children('container')) == 4, 'a piece dropped on a taken cell is removed')

        line = game.find('JsonField')['text']
        level = json.loads(line)
        check(level['b'][0] == {'x': 0, 'y': 2, 'w': 2, 'h': 1} and level['e'] == {'x': 6, 'y': 2}
              and level['w'] == 6 and level['h'] == 6, 'the line starts with the key block: ' + line)
        checked = subprocess.run([levels_tool, 'solve', line], capture_output=True, text=True)
        check(checked.returncode == 0, 'gravenix-levels accepts and solves the line')
        out = checked.stdout.split('\n')
        moves = [tuple(int(v) for v in m.split()) for m in out[1:] if m.strip()]
        check(len(moves) == 4, 'the solver needs %d moves' % len(moves))
        verdict = ''
        for _ in range(60):
            verdict = game.find('txtVerdict')['text']
            if verdict != 'Solving...':
                break
            game.frames(5)
        check(verdict == 'Solvable in 4 moves at best', 'the editor agrees: ' + verdict)
        game.tap('btnCopy')
        game.frames(2)
        check(game.find('btnCopy')['text'] == 'Copied', 'the line is copied')

        game.tap('btnPlay')
        game.frames(5)
        check(game.find('playText')['text'] == 'Edit', 'test play starts and the button offers edit')
        check(not game.find('editorBoard')['found'], 'the editing half is hidden')
        blocks, cell = test_board(game)
        check([(b['x'], b['y']) for b in blocks] == [(b['x'], b['y']) for b in level['b']],
              'the test board holds the level as written')
        for index, distance in moves:
            b = test_board(game)[0][index]
            horizontal = level['b'][index]['w'] > 1
            game.drag_cells(b['c'], distance if horizontal else 0, 0 if horizontal else distance, cell)
        game.frames(150)
        x0, _, x1, _ = game.find('chessboard')['rect']
        key = [c for c in game.children('gridContainer') if c['name'] == '1'][0]
        check(key['rect'][0] > x1 - cell / 2, 'the key block has left through the exit')

        game.tap('btnPlay')
        game.frames(3)
        check(game.find('playText')['text'] == 'Play', 'back to editing')
        check(sorted(placed(game)) == sorted(layout), 'the pieces are where they were')
        check(game.find('JsonField')['text'] == line, 'and the line is unchanged')
        check(game.quit() == 0, 'the game ends cleanly')
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])

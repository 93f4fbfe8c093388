#!/usr/bin/env python3
# Plays level 1 for undo across a hint and a retry: the move counter and the board go back together, a hint
# ends what can be undone, a retry starts both afresh, and a win after undos is counted in the moves kept.
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drive import Game  # noqa: E402
from board_flow import board  # noqa: E402

WIN = 'PopupCanvas/panelWin/card/'


def check(cond, what):
    if not cond:
        raise AssertionError(what)
    print('ok -', what)


def solve(game, levels_tool):
    """A shortest solution of the board as it stands on screen."""
    blocks, _ = board(game)
    line = json.dumps({'b': blocks, 'e': {'x': 6, 'y': blocks[0]['y']}, 'w': 6, 'h': 6}, separators=(',', ':'))
    out = subprocess.run([levels_tool, 'solve', line], capture_output=True, text=True, check=True).stdout.split('\n')
    return [tuple(int(v) for v in m.split()) for m in out[1:] if m.strip()]


def one_cell_move(blocks):
    """A slide of one cell that is legal and does not win: a block other than the key first."""
    taken = {(b['x'] + i, b['y'] + j) for b in blocks for i in range(b['w']) for j in range(b['h'])}
    for index in list(range(1, len(blocks))) + [0]:
        b = blocks[index]
        wide = b['w'] > 1
        for d in (1, -1):
            if wide:
                cell = (b['x'] + b['w'], b['y']) if d > 0 else (b['x'] - 1, b['y'])
            else:
                cell = (b['x'], b['y'] + b['h']) if d > 0 else (b['x'], b['y'] - 1)
            inside = 0 <= cell[0] < 6 and 0 <= cell[1] < 6
            wins = index == 0 and d > 0 and cell[0] == 5
            if inside and cell not in taken and not wins:
                return index, d
    return None


def play(game, moves):
    for index, distance in moves:
        blocks, cell = board(game)
        c = [c for c in game.children('gridContainer') if len(c['name']) <= 2][index]
        wide = blocks[index]['w'] > 1
        game.drag_cells(c, distance if wide else 0, 0 if wide else distance, cell)


def moves(game):
    return game.find('lb_moves')['text']


def undo(game):
    game.tap('btnUndo')
    game.frames(20)


def refused_undo(game):
    """Presses undo once every earlier toast has faded, and returns what the toast it shows says."""
    game.frames(260)
    check(not [c for c in game.children('UI') if c['name'] == 'Toast' and c['active']], 'no toast is showing')
    undo(game)
    t = game.find('Toast/Text')
    return t['text'] if t.get('found') else ''


def main(binary, levels_tool):
    data = tempfile.mkdtemp(prefix='gravenix-undo-')
    try:
        game = Game(binary, '--scene', 'Game', '--data-dir', data, '--seed', '4')
        game.frames(10)
        at_start, _ = board(game)
        best = solve(game, levels_tool)
        par = len(best)
        check(par >= 1 and game.find('lb_par')['text'] == str(par), 'level 1 has par %d' % par)

        # A move, then a hint: the hint takes a block away and ends what can be undone.
        play(game, best[:1])
        check(moves(game) == '1', 'one move counted')
        game.tap('btnTip')
        game.frames(20)
        game.tap('btnYes')
        game.frames(30)
        after_hint, _ = board(game)
        check(len(after_hint) == len(at_start) - 1, 'the hint takes one block away')
        check(moves(game) == '1', 'a hint is not a move')
        said = refused_undo(game)
        check(moves(game) == '1' and board(game)[0] == after_hint, 'undo cannot reach behind the hint')
        check(said == 'Moves before a hint cannot be undone', 'and says so: %r' % said)

        # A move after the hint is undone: counter and board back to where the hint left them.
        move = one_cell_move(after_hint)
        check(move is not None, 'a block can slide one cell after the hint: %r' % (move,))
        play(game, [move])
        check(moves(game) == '2' and board(game)[0] != after_hint, 'a move after the hint is counted')
        undo(game)
        check(moves(game) == '1', 'undo takes the counter back to 1')
        check(board(game)[0] == after_hint, 'and the board back to where the hint left it')

        # A retry with a move still to undo: the whole level again, the counter at 0, nothing to undo.
        play(game, [one_cell_move(after_hint)])
        check(moves(game) == '2', 'one more move before the retry')
        game.tap('btnRetry')
        game.frames(30)
        check(board(game)[0] == at_start, 'a retry puts every block back, the hinted one too')
        check(moves(game) == '0', 'a retry sets the counter to 0')
        said = refused_undo(game)
        check(moves(game) == '0' and board(game)[0] == at_start, 'after a retry there is nothing to undo')
        check(said == 'Nothing to undo', 'and it says so: %r' % said)

        # Two moves and two undos after the retry, then the win: only the moves kept are counted.
        play(game, [one_cell_move(at_start)])
        play(game, [one_cell_move(board(game)[0])])
        check(moves(game) == '2', 'two moves counted after the retry')
        undo(game)
        undo(game)
        check(moves(game) == '0' and board(game)[0] == at_start, 'undone back to the start of the level')
        play(game, best)
        game.frames(150)
        check(game.find('PopupCanvas/panelWin')['active'] is True, 'the level is won')
        text = game.find(WIN + 'lb_winMoves')['text']
        check(text.startswith('Moves: %d  ·  Par: %d' % (par, par)), 'the win counts %d moves: %r' % (par, text))
        check(game.pref('best_0_0') == par and game.pref('stars_0_0') == 3, 'and stores a win in par')
        check(game.pref('tipRemain') == 2, 'the hint taken before the retry stays spent')
        check(game.quit() == 0, 'the game quits cleanly')
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])

#!/usr/bin/env python3
# Plays the first level of the game scene for moves, par, stars, the best result, undo and the back key.
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drive import Game  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, '..', '..', 'assets')
WIN = 'PopupCanvas/panelWin/card/'


def check(cond, what):
    if not cond:
        raise AssertionError(what)
    print('ok -', what)


def blocks(game):
    return [c for c in game.children('gridContainer') if len(c['name']) <= 2]


def cell_of(game):
    x0, _, x1, _ = game.find('chessboard')['rect']
    return (x1 - x0) / 6


def play(game, moves, cell):
    """Plays (block index, signed distance) moves; positive goes right or up."""
    for index, distance in moves:
        b = blocks(game)[index]
        wide = (b['rect'][2] - b['rect'][0]) > (b['rect'][3] - b['rect'][1])
        game.drag_cells(b, distance if wide else 0, 0 if wide else distance, cell)


def lit_stars(game):
    return sum(1 for s in ('s1', 's2', 's3') if game.find(WIN + 'stars/' + s)['color'][0] == 1.0)


def first_level():
    with open(os.path.join(ASSETS, 'gravenix', '0.txt')) as f:
        return f.readline().strip()


def solve(levels_tool, line):
    out = subprocess.run([levels_tool, 'solve', line], capture_output=True, text=True, check=True).stdout.split('\n')
    return [tuple(int(v) for v in m.split()) for m in out[1:] if m.strip()]


def start(binary, data, *extra):
    game = Game(binary, '--scene', 'Game', '--data-dir', data, '--seed', '3', *extra)
    game.frames(10)
    return game


def main(binary, levels_tool, shots=None):
    data = tempfile.mkdtemp(prefix='gravenix-moves-')
    try:
        line = first_level()
        best = solve(levels_tool, line)
        par = len(best)
        check(par >= 1, 'the solver solves level 1 in %d moves' % par)

        # In par: three stars, and the best result stored when the win is decided.
        game = start(binary, data)
        cell = cell_of(game)
        check(game.find('lb_moves')['text'] == '0', 'the counter starts at 0')
        check(game.find('lb_par')['text'] == str(par), 'the panel shows par %d' % par)
        check(game.find('lb_difficulty')['text'] == 'Easy', 'the panel names the difficulty')
        play(game, best[:1], cell)
        check(game.find('lb_moves')['text'] == '1', 'one move counted')
        if shots:
            game.frames(240)  # the sign-in toast of the start has faded
            game.ask(op='screenshot', file=os.path.join(shots, 'moves_game_panel.png'))
        play(game, best[1:], cell)
        check(game.pref('best_0_0') == par and game.pref('stars_0_0') == 3, 'the best is stored as the win is decided')
        game.frames(150)
        check(game.find('PopupCanvas/panelWin')['active'] is True, 'the win panel appears')
        check(lit_stars(game) == 3, 'three stars for a win in par')
        check(game.quit() == 0, 'the game quits cleanly')

        # In more moves: fewer stars, and the best is kept.
        game = start(binary, data)
        b = blocks(game)
        first = best[0]
        extra = [(0, 1), (0, -1)]  # the key right and back: two moves that change nothing
        play(game, extra + best, cell)
        game.frames(150)
        moves = par + len(extra)
        check(game.find('PopupCanvas/panelWin')['active'] is True, 'the level is won again in %d moves' % moves)
        check(lit_stars(game) == 2, '%d stars for %d moves against par %d, where two are due' % (lit_stars(game), moves, par))
        check(game.find(WIN + 'lb_winMoves')['text'] == 'Moves: %d  ·  Par: %d  ·  Best: %d' % (moves, par, par),
              'the win panel says moves, par and the best')
        check(game.pref('best_0_0') == par and game.pref('stars_0_0') == 3, 'the best result is kept')
        if shots:
            if game.find('ReviewSheet/card/btnLater')['found']:
                game.tap('ReviewSheet/card/btnLater')  # the rate-us sheet of a second win, out of the picture
                game.frames(30)
            game.ask(op='screenshot', file=os.path.join(shots, 'moves_win_two_stars.png'))
        check(game.quit() == 0, 'the game quits cleanly')

        # Three moves, three undos: every block back where the level started.
        game = start(binary, data)
        at_start = [c['rect'] for c in blocks(game)]
        play(game, [first, (0, 1), (0, -1)], cell)
        check(game.find('lb_moves')['text'] == '3', 'three moves counted')
        check([c['rect'] for c in blocks(game)] != at_start, 'the board has changed')
        for left in (2, 1, 0):
            game.tap('btnUndo')
            game.frames(20)
            check(game.find('lb_moves')['text'] == str(left), 'undo takes the counter to %d' % left)
        after = [c['rect'] for c in blocks(game)]
        check(all(max(abs(a - b) for a, b in zip(r, s)) < 1.5 for r, s in zip(after, at_start)),
              'every block is back where the level started')

        # The back key closes the hint panel first, and presses do not reach the buttons under it.
        game.tap('btnTip')
        game.frames(20)
        check(game.find('PopupCanvas/TipPanel/shield')['found'] is True, 'the hint panel is up')
        game.ask(op='log')
        game.tap('btnMain')
        game.frames(5)
        # A scene load shows in the log even where the target scene is not shipped.
        loads = [line for line in game.ask(op='log')['lines'] if 'Menu' in line]
        check(game.ask(op='scene')['active'] == 'Game' and not loads, 'the home button under the panel does not answer')
        game.ask(op='key', key='back')
        game.frames(20)
        loads = [line for line in game.ask(op='log')['lines'] if 'Menu' in line]
        check(not loads, 'back asks for no scene while the panel is open')
        check(game.find('PopupCanvas/TipPanel/shield')['found'] is False, 'back closes the hint panel')
        check(game.ask(op='scene')['active'] == 'Game' and len(blocks(game)) == len(at_start), 'the level is still on')
        game.tap('btnMain')
        game.frames(10)
        left = game.ask(op='scene')['active'] != 'Game' or any('MainMenu' in line for line in game.ask(op='log')['lines'])
        check(left, 'with the panel closed, home answers')
        check(game.quit() == 0, 'the game quits cleanly')

        # The last unsolved level of a difficulty: its win says so and offers the next one.
        shutil.rmtree(data, ignore_errors=True)
        os.makedirs(data)
        game = start(binary, data)
        game.quit()
        db = sqlite3.connect(os.path.join(data, 'prefs.sqlite'))
        db.executemany('INSERT OR REPLACE INTO prefs(key, kind, ival, sval) VALUES(?, 0, 1, NULL)',
                       [('gravenix_0_%d' % i,) for i in range(1, 250)])
        db.commit()
        db.close()
        game = start(binary, data)
        game.ask(op='log')
        play(game, best, cell)
        game.frames(170)
        said = [l for l in game.ask(op='log')['lines'] if 'complete!' in l]
        check(len(said) == 1 and 'Easy complete!' in said[0], 'the win says Easy is complete')
        check('Medium' in said[0], 'and offers Medium next')
        check(len([c for c in game.children('UI') if c['name'] == 'Toast']) >= 1, 'in a toast')
        if shots:
            game.ask(op='screenshot', file=os.path.join(shots, 'moves_difficulty_done.png'))
        check(game.quit() == 0, 'the game quits cleanly')
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else None)

#!/usr/bin/env python3
# Leaves a level after three moves by every way out (Home, Pause then Menu, the back key, closing the game),
# comes back by Start or through the level chooser, and finds the same board, moves and history;
# then kills the game at random moments across many moves and finds the last acknowledged one each time.
import os
import random
import shutil
import signal
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drive import Game  # noqa: E402
from moves_flow import blocks, cell_of, check  # noqa: E402


def board(game):
    return [tuple(round(v) for v in c['rect']) for c in blocks(game)]


def same(game, moves, seen):
    return game.find('lb_moves')['text'] == moves and board(game) == seen


def menu(binary, data):
    game = Game(binary, '--data-dir', data, '--seed', '5')
    game.frames(10)
    return game


def play_level_one(game):
    """From the main menu: Start opens the first open level of easy."""
    game.tap('btnStart')
    game.frames(20)


def on_screen(game, path):
    """Found and inside the window: the menus wait beside the screen while another panel is shown."""
    node = game.find(path)
    return node['found'] and node.get('rect') is not None and 0 <= node['rect'][0] and node['rect'][2] <= 720


def by_chooser(game):
    """From wherever the way out left us: to the easy levels of the chooser and level 1's button there."""
    if on_screen(game, 'btneasy'):
        # The chooser's difficulty card stands over its grid.
        game.tap('btneasy')
        game.frames(45)
    elif not on_screen(game, 'level1'):
        if not on_screen(game, 'btnLevels'):
            game.tap('btnMain')
            game.frames(30)
        game.tap('btnLevels')
        game.frames(75)
        game.tap('btneasy')
        game.frames(45)
    check(on_screen(game, 'level1'), 'the chooser shows level 1')
    check(game.find('level1/inProgress').get('active') is True, 'and marks it in progress')
    game.tap('level1')
    game.frames(60)  # the game panel slides in


def relaunch(game, binary, data):
    check(game.quit() == 0, 'the game quits cleanly')
    return menu(binary, data)


def three_moves(game, cell):
    """Moves a block that can go somewhere three times, back and forth: the board ends one step off."""
    done = 0
    for b in range(len(blocks(game))):
        for step in (1, -1, 1, -1):
            if done == 3:
                return
            before = game.find('lb_moves')['text']
            r = blocks(game)[b]['rect']
            wide = (r[2] - r[0]) > (r[3] - r[1])
            game.drag_cells(blocks(game)[b], step if wide else 0, 0 if wide else step, cell)
            if game.find('lb_moves')['text'] != before:
                done += 1
            else:
                break


def main(binary):
    data = tempfile.mkdtemp(prefix='gravenix-resume-')
    rng = random.Random(27)
    try:
        # Each way out takes the game and gives back the one to look at (a relaunch is a new process).
        ways = [
            ('the home button, back by Start', lambda g: (g.tap('btnMain'), g.frames(30), play_level_one(g), g)[-1]),
            ('the home button, back through the chooser', lambda g: (g.tap('btnMain'), g.frames(30), by_chooser(g),
                                                                     g)[-1]),
            ('Pause then Menu, back through the chooser',
             lambda g: (g.tap('btnPause'), g.frames(40), g.tap('DialogPause/bg/btnExit'), g.frames(40), by_chooser(g),
                        g)[-1]),
            ('the back key, back through the chooser',
             lambda g: (g.ask(op='key', key='back'), g.frames(60), by_chooser(g), g)[-1]),
            ('closing the game, back through the chooser',
             lambda g: (lambda fresh: (by_chooser(fresh), fresh)[-1])(relaunch(g, binary, data))),
        ]
        for name, leave in ways:
            game = menu(binary, data)
            play_level_one(game)
            game.tap('btnRetry')  # what the way before kept
            game.frames(20)
            cell = cell_of(game)
            three_moves(game, cell)
            moves, seen = game.find('lb_moves')['text'], board(game)
            check(moves == '3', '%s: three moves made' % name)
            game = leave(game)
            game.frames(10)
            check(same(game, moves, seen), '%s: the same board and moves' % name)
            game.tap('btnUndo')
            game.frames(20)
            check(game.find('lb_moves')['text'] == '2', '%s: the history came back: undo takes a move back' % name)
            game.tap('btnRedo')
            game.frames(20)
            check(same(game, '3', seen), '%s: and redo makes it again' % name)
            check(game.quit() == 0, 'the game quits cleanly')

        # A relaunch straight into the level, and the same by the level chooser.
        game = Game(binary, '--scene', 'Game', '--data-dir', data, '--seed', '3')
        game.frames(10)
        check(game.find('lb_moves')['text'] == '3' and board(game) == seen, 'a relaunch: the same board and moves')
        check(game.quit() == 0, 'the game quits cleanly')
        game = Game(binary, '--scene', 'Game', '--data-dir', data, '--seed', '3')
        game.frames(10)
        game.tap('btnRetry')
        game.frames(20)
        check(game.pref('play_0_0') is None, 'a retry ends what was kept')
        check(game.quit() == 0, 'the game quits cleanly')

        # Killed at random moments: the relaunched board is the one of the last move the driver saw made.
        for round_ in range(5):
            game = Game(binary, '--scene', 'Game', '--data-dir', data, '--seed', '3')
            game.frames(10)
            cell = cell_of(game)
            for _ in range(rng.randint(1, 6)):
                b = rng.randrange(len(blocks(game)))
                r = blocks(game)[b]['rect']
                wide = (r[2] - r[0]) > (r[3] - r[1])
                step = rng.choice((1, -1))
                game.ask(op='drag', **{'from': [(r[0] + r[2]) / 2, (r[1] + r[3]) / 2],
                                       'to': [(r[0] + r[2]) / 2 + (step * cell if wide else 0),
                                              (r[1] + r[3]) / 2 - (0 if wide else step * cell)], 'frames': 8})
            # Acknowledged: the drag's release frame has run. Killed before the slide ends.
            acknowledged = game.find('lb_moves')['text']
            game.frames(rng.randint(0, 12))
            game.proc.send_signal(signal.SIGKILL)
            game.proc.wait(timeout=20)
            game = Game(binary, '--scene', 'Game', '--data-dir', data, '--seed', '3')
            game.frames(30)
            check(game.find('lb_moves')['text'] == acknowledged,
                  'killed in round %d: back at %s moves' % (round_ + 1, acknowledged))
            if game.find('PopupCanvas/panelWin').get('active') is not True:
                game.tap('btnRetry')
                game.frames(20)
            check(game.quit() == 0, 'the game quits cleanly')
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == '__main__':
    main(sys.argv[1])

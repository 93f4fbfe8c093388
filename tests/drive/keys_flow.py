#!/usr/bin/env python3
# Plays by keyboard alone: Tab and Enter walk the main menu, the difficulty card and the chooser's grid to
# level 1, Tab chooses its blocks and the arrows slide them to the win (our solver's moves), Enter goes on
# from the win card; the pause dialog takes the walk while it is up and gives it back when it closes.
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drive import Game  # noqa: E402
from moves_flow import WIN, blocks, check, first_level, solve  # noqa: E402


def key(game, name, *mods, settle=3):
    game.ask(op='key', key=name, mods=list(mods))
    game.frames(settle)


def ring_on(game, path):
    """Whether the focus ring stands around the object at path."""
    ring, node = game.find('focusRing'), game.find(path)
    if not (ring.get('found') and node.get('found') and node.get('rect')):
        return False
    (x0, y0, x1, y1), (r0, s0, r1, s1) = node['rect'], ring['rect']
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    return r0 < cx < r1 and s0 < cy < s1 and r1 - r0 < (x1 - x0) + 40


def walk_to(game, path, most=12):
    """Tab until the ring stands on path; the number of presses."""
    for n in range(1, most + 1):
        key(game, 'tab')
        if ring_on(game, path):
            return n
    raise AssertionError('Tab never reached ' + path)


def main(binary, levels_tool):
    data = tempfile.mkdtemp(prefix='gravenix-keys-')
    try:
        game = Game(binary, '--data-dir', data, '--seed', '5')
        game.frames(30)
        check(not game.find('focusRing')['found'], 'no ring before a key asks for one')
        check(walk_to(game, 'btnStart') == 1, 'the first Tab on the main menu lands on Play')
        walk_to(game, 'btnLevels')
        key(game, 'enter', settle=75)
        walk_to(game, 'btneasy')
        key(game, 'space', settle=45)
        walk_to(game, 'level1')
        key(game, 'right')
        key(game, 'left')
        check(ring_on(game, 'level1'), 'the arrows move about the grid and back')
        key(game, 'enter', settle=60)
        check(game.find('lb_level')['text'] == '1' and game.find('lb_moves')['text'] == '0',
              'Enter on a level of the chooser opens it')

        # The pause dialog by keys: the walk stays inside it, Resume by Enter gives the board its keys back.
        walk_to(game, 'btnPause', most=16)
        key(game, 'enter', settle=40)
        check(game.find('DialogPause')['found'], 'Enter on the pause button opens the pause dialog')
        walk_to(game, 'DialogPause/bg/btnResume')
        for _ in range(6):
            key(game, 'tab')
            check(game.find('focusRing')['found'], 'in the pause dialog every Tab lands on one of its buttons')
        walk_to(game, 'DialogPause/bg/btnResume')
        key(game, 'enter', settle=40)
        check(not game.find('DialogPause')['found'], 'Enter on Resume closes it')

        # Solved by keys alone: Tab from nothing chooses the key block first, then each block in level order.
        moves = solve(levels_tool, first_level())
        key(game, 'left')  # with nothing chosen, the first arrow chooses the key block
        chosen = 0
        for index, distance in moves:
            for _ in range(abs(index - chosen)):
                key(game, 'tab', *(['shift'] if index < chosen else []))
            chosen = index
            b = blocks(game)[index]
            wide = (b['rect'][2] - b['rect'][0]) > (b['rect'][3] - b['rect'][1])
            arrow = ('right' if distance > 0 else 'left') if wide else ('up' if distance > 0 else 'down')
            for _ in range(abs(distance)):
                key(game, arrow, settle=15)
        game.frames(150)
        check(game.find(WIN.rstrip('/'))['active'] is True, 'the keys alone solve level 1: the win card')
        check(game.find('lb_moves')['text'] == str(sum(abs(d) for _, d in moves)),
              'every cell slid by an arrow counts a move as a drag of one cell does')
        key(game, 'enter', settle=90)
        check(game.find('lb_level')['text'] == '2', 'Enter on the win card goes on to level 2')
        check(game.quit() == 0, 'the game quits cleanly')
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])

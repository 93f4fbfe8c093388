#!/usr/bin/env python3
# Plays the first level of the game scene through the driver: solve it, continue, take a hint, restart.
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drive import Game  # noqa: E402


def check(cond, what):
    if not cond:
        raise AssertionError(what)
    print('ok -', what)


def blocks(game):
    return [c for c in game.children('gridContainer') if len(c['name']) <= 2]


def main(binary):
    data = tempfile.mkdtemp(prefix='gravenix-drive-')
    try:
        game = Game(binary, '--scene', 'Game', '--data-dir', data, '--seed', '1')
        game.frames(10)
        check(game.find('lb_level').get('text') == '1', 'level 1 is shown')
        bs = blocks(game)
        key, bar = bs[0], bs[1]
        cell = bar['rect'][2] - bar['rect'][0]
        check(key['name'] == '1' and bar['name'] == '5' and cell > 10, 'the key block and one long block')
        game.ask(op='screenshot', file=os.path.join(data, 'start.png'))
        full = game.answer(op='screenshot', file='/dev/full')
        check(full.get('ok') is False and 'No space left' in full.get('error', ''),
              'a screenshot onto a full disk reports the failure: %r' % full)
        game.drag_cells(bar, 0, -1, cell)
        game.drag_cells(blocks(game)[0], 4, 0, cell)
        game.tap('btnTip')
        game.frames(15)
        check(game.find('TipPanel/bg')['world'][0] > 1, 'the hint button does nothing while the won level slides off')
        game.frames(150)
        check(game.find('panelWin').get('active') is True, 'the win panel appears')
        check(game.pref('levelPassed0') == 1, 'levelPassed0 = 1 is stored')
        check(game.pref('gravenix_0_0') == 1, 'gravenix_0_0 = 1 is stored')
        if game.find('ReviewSheet')['found']:  # the store's review sheet comes first; not now
            game.tap('ReviewSheet/card/btnLater')
            game.frames(2)
        game.tap('btnNext')
        game.frames(5)
        check(game.find('lb_level').get('text') == '2', 'continue shows level 2')
        check(game.find('panelWin').get('found') is False, 'the win panel is gone')
        before = len(blocks(game))
        game.tap('btnTip')
        game.frames(20)
        game.tap('btnYes')
        game.frames(20)
        check(len(blocks(game)) == before - 1, 'a hint takes one block away')
        check(game.pref('tipRemain') == 2, 'tipRemain drops to 2')
        check(game.quit() == 0, 'the game quits cleanly')

        # After a restart the game must show what it loaded, not only keep it in the store.
        game = Game(binary, '--scene', 'Game', '--data-dir', data)
        game.frames(5)
        check(game.find('tipCount').get('text') == '2', 'the hint badge shows the 2 hints left after a restart')
        check('bestScore is:1' in game.ask(op='log')['lines'], 'the game loaded the solved level after a restart')
        game.tap('btnTip')
        game.frames(30)
        check('2' in (game.find('lb_notip').get('text') or ''), 'the hint panel counts 2 hints left after a restart')
        game.tap('btnNo')
        game.frames(20)
        check(game.pref('levelPassed0') == 1 and game.pref('gravenix_0_0') == 1, 'progress survives a restart')
        check(game.pref('tipRemain') == 2, 'hints survive a restart')
        check(game.quit() == 0, 'the game quits cleanly after the restart')
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == '__main__':
    main(sys.argv[1])

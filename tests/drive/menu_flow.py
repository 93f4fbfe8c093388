#!/usr/bin/env python3
# Plays from a plain launch: main menu, level chooser, a medium level solved, the win pop-up, the back key home.
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drive import Game  # noqa: E402
from board_flow import board  # noqa: E402


def check(cond, what):
    if not cond:
        raise AssertionError(what)
    print('ok -', what)


def scene(game):
    return game.ask(op='scene')['active']


def solve(game, levels_tool):
    blocks, cell = board(game)
    line = json.dumps({'b': blocks, 'e': {'x': 6, 'y': blocks[0]['y']}, 'w': 6, 'h': 6}, separators=(',', ':'))
    out = subprocess.run([levels_tool, 'solve', line], capture_output=True, text=True, check=True).stdout.split('\n')
    moves = [tuple(int(v) for v in m.split()) for m in out[1:] if m.strip()]
    check(len(moves) >= 1, 'the solver finds %d moves' % len(moves))
    for index, distance in moves:
        c = [c for c in game.children('gridContainer') if len(c['name']) <= 2][index]
        b = board(game)[0][index]
        if b['w'] > 1:
            game.drag_cells(c, distance, 0, cell)
        else:
            game.drag_cells(c, 0, distance, cell)


def back(game):
    game.ask(op='key', key='back')
    game.frames(10)


def main(binary, levels_tool):
    data = tempfile.mkdtemp(prefix='gravenix-menu-')
    try:
        game = Game(binary, '--data-dir', data, '--seed', '5')
        game.frames(10)
        check(scene(game) == 'MainMenu', 'a plain start lands on the main menu')
        check(game.find('btnStart')['found'] and game.find('ToggleMusic')['found'], 'the main menu shows')
        width = game.find('all_mainMenu')['rect'][2] - game.find('all_mainMenu')['rect'][0]

        game.tap('btnLevels')
        game.frames(75)
        check(abs(game.find('all_level')['rect'][0]) < 2, 'the level panel has slid in')
        check(game.find('all_mainMenu')['rect'][0] < -width + 2, 'the main menu has slid out to the left')

        game.tap('btnmedium')
        game.frames(40)
        shown = [c for c in game.children('grid') if c['active'] and c['name'].startswith('level')]
        check(len(shown) == 50, 'medium shows %d level buttons' % len(shown))
        check(game.find('level1/Text')['text'] == '1' and not game.find('level1/lock')['found'],
              'level 1 is open and numbered')
        check(game.find('level2/lock')['found'] and not game.find('level2/Text')['found'], 'level 2 is locked')

        game.tap('level2')
        game.frames(20)
        check(abs(game.find('all_level')['rect'][0]) < 2, 'a locked level does not open')
        game.tap('level1')
        game.frames(80)
        check(abs(game.find('all_game')['rect'][0]) < 2, 'level 1 opens on the game panel')
        check(game.find('lb_level')['text'] == '1', 'the game panel names level 1')
        game.frames(5)

        solve(game, levels_tool)
        game.frames(150)
        win = game.find('winTitle')
        check(win['found'] and win['text'].endswith(' 1'), 'the win pop-up says "%s"' % win.get('text'))
        game.frames(90)
        check(not game.find('ReviewSheet')['found'], "a first win on a first day asks for no review")
        check(game.pref('gravenix_1_0') == 1 and game.pref('levelPassed1') == 1, 'the win is stored')

        game.tap('btnHome')
        game.frames(10)
        check(scene(game) == 'MainMenu' and game.find('btnStart')['found'], "the pop-up's menu button: the main menu")
        game.tap('btnStart')
        game.frames(10)
        check(scene(game) == 'Game' and game.find('lb_level')['text'] == '1', 'start opens easy level 1 alone')
        back(game)
        check(scene(game) == 'LevelMenu', 'back key: Game -> LevelMenu')
        back(game)
        check(scene(game) == 'MainMenu', 'back key: LevelMenu -> MainMenu')
        back(game)
        game.frames(30)
        title = game.find('DialogConfirm/bg/title')
        check(scene(game) == 'MainMenu' and title['found'] and title['text'] == 'Exit',
              'back key in the main menu stays there and opens the exit confirmation')
        game.tap('DialogConfirm/bg/buttonNo')
        game.frames(30)
        check(not game.find('DialogConfirm')['found'] and scene(game) == 'MainMenu', '"No" keeps the game on')
        game.quit()
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])

#!/usr/bin/env python3
# Drives the engine demo: a button click and a switch change through the driver, then the back key.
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


def main(binary):
    data = tempfile.mkdtemp(prefix='gravenix-demo-')
    try:
        game = Game(binary, '--scene', 'Demo', '--data-dir', data)
        game.frames(5)
        check(game.find('button')['interactable'] is True, 'the button can be pressed')
        game.tap('button')
        game.tap('button')
        check(game.find('counter')['text'] == 'Pressed 2 times', 'two clicks reach the button')
        check(game.find('switch')['isOn'] is True, 'the switch starts on')
        game.tap('switch')
        check(game.find('switch')['isOn'] is False, 'a tap turns the switch off')
        game.tap('switch')
        check(game.find('switch')['isOn'] is True, 'and on again')
        bad = game.proc
        bad.stdin.write('this is not json\n')
        bad.stdin.flush()
        check('"ok":false' in bad.stdout.readline(), 'a broken command is answered, not fatal')
        game.quit()

        game = Game(binary, '--scene', 'Game', '--data-dir', data)
        game.frames(5)
        check(game.ask(op='scene')['active'] == 'Game', 'a scene named on the command line is kept')
        game.ask(op='key', key='back')
        game.frames(5)
        check(game.ask(op='scene')['active'] == 'LevelMenu', 'the back key leads from the game to the level menu')
        game.quit()
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == '__main__':
    main(sys.argv[1])

#!/usr/bin/env python3
# Takes the kit's screenshots in docs/ (language dialog, a Japanese screen, the rank list) through the
# driver on the "KitShowcase" scene; tools/screens/capture.py kit runs it with the other pictures.
import os
import sqlite3
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, '..', '..')
sys.path.insert(0, os.path.join(ROOT, 'tests', 'drive'))
from drive import Game  # noqa: E402

BIN = os.path.join(ROOT, 'build', 'gravenix')
# capture.py, which takes every picture, points this at its own folder.
DOCS = os.path.abspath(os.path.join(ROOT, 'docs'))


def shot(game, name):
    game.ask(op='screenshot', file=os.path.join(DOCS, name))
    print('wrote ' + os.path.join(DOCS, name))


def store(data, key, value):
    # A player part-way through the first difficulty, as the game's store would hold it.
    db = sqlite3.connect(os.path.join(data, 'prefs.sqlite'))
    db.execute('CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, sval TEXT)')
    db.execute('INSERT OR REPLACE INTO prefs VALUES (?, 0, ?, NULL)', (key, value))
    db.commit()
    db.close()


def main():
    data = tempfile.mkdtemp(prefix='gravenix-kit-')
    store(data, 'levelPassed0', 2)
    game = Game(BIN, '--scene', 'KitShowcase', '--data-dir', data, '--seed', '3')
    game.frames(30)
    game.tap('btnLanguage')
    game.frames(30)
    shot(game, 'kit-language-dialog.png')
    game.tap('DialogLanguage/card/grid/Japanese')
    game.frames(20)
    shot(game, 'kit-language-japanese.png')
    game.tap('DialogLanguage/card/btnClose')
    game.frames(20)
    shot(game, 'kit-japanese.png')
    game.tap('btnRank')
    game.frames(40)
    shot(game, 'kit-ranklist-japanese.png')
    game.tap('DialogRankList/card/btnClose')
    game.frames(30)
    game.tap('btnLanguage')
    game.frames(20)
    game.tap('DialogLanguage/card/grid/English')
    game.tap('DialogLanguage/card/btnClose')
    game.frames(20)
    game.quit()
    # The top of the list, with the three medal colours.
    top = tempfile.mkdtemp(prefix='gravenix-kit-')
    store(top, 'levelPassed0', 250)
    game = Game(BIN, '--scene', 'KitShowcase', '--data-dir', top, '--seed', '3')
    game.frames(30)
    game.tap('btnRank')
    game.frames(40)
    shot(game, 'kit-ranklist.png')
    game.quit()


if __name__ == '__main__':
    main()

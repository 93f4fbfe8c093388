#!/usr/bin/env python3
# Drives the kit's showcase as a player would: the language button and dialog, a choice that survives a
# restart, the shrinking buttons and the rank list.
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


def dialogs(game):
    return [c for c in game.children('UI') if c['name'] == 'DialogLanguage']


def items(game):
    return [c['name'] for c in game.children('DialogLanguage/card/grid')]


def main(binary):
    data = tempfile.mkdtemp(prefix='gravenix-kit-')
    try:
        game = Game(binary, '--scene', 'KitShowcase', '--data-dir', data)
        game.frames(10)
        check(game.find('title')['text'] == 'Play', 'the showcase starts in English')
        check(game.find('music')['isOn'] is True, 'the music switch starts on')
        game.tap('music')
        check(game.find('music')['isOn'] is False, 'a tap on the shrinking switch flips it')
        game.tap('btnLanguage')
        game.tap('btnLanguage')
        game.frames(5)
        check(len(dialogs(game)) == 1, 'two presses of the language button open one dialog')
        names = items(game)
        eleven = ['English', 'French', 'German', 'Indonesian', 'Japanese', 'Korean', 'Portuguese', 'Russian',
                  'Vietnamese', 'ChineseSimplified', 'ChineseTraditional']
        check([n for n in names if n in eleven] == eleven, 'the dialog lists the eleven languages in list order')
        game.tap('DialogLanguage/card/grid/Korean')
        game.frames(3)
        check(game.find('title')['text'] == '플레이', 'the screen follows the choice at once')
        check(game.find('DialogLanguage/card/header')['text'] == '언어', 'and so does the dialog itself')
        check(game.pref('LanguageSaveFile') == 23, 'the choice is stored under LanguageSaveFile')
        game.tap('DialogLanguage/card/btnClose')
        game.frames(3)
        check(len(dialogs(game)) == 0, 'the close button removes the dialog')
        game.ask(op='pointer', screen=game.find('btnRank')['screen'], down=True)
        game.frames(12)
        x0, y0, x1, y1 = game.find('btnRank')['rect']
        check(abs((x1 - x0) - 340 * 0.9) < 3, 'a held button shrinks to 90 %')
        game.ask(op='pointer', screen=game.find('btnRank')['screen'], down=False)
        game.frames(20)
        rows = game.children('DialogRankList/card/scroll/viewport/content')
        header = game.find('DialogRankList/card/yourRank')['text']
        # 197 of the 200 entries have more than 1 level: 20 of them above the player, 3 ties below.
        check(len(rows) == 24 and header == '내 순위: 198위 (1레벨)',
              'a new player stands after the entries with more levels, and the header says where, in Korean')
        game.quit()

        game = Game(binary, '--scene', 'KitShowcase', '--data-dir', data)
        game.frames(10)
        check(game.find('title')['text'] == '플레이', 'the language is kept across runs')
        game.quit()
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == '__main__':
    main(sys.argv[1])

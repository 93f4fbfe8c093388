#!/usr/bin/env python3
# A new player's first sessions through the driver: music off on the main menu holds over a relaunch and on the
# settings dialog, every dialog closes with the back key, and the rate sheet waits for the review quota.
import os
import shutil
import sqlite3
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drive import Game  # noqa: E402
from menu_flow import check, scene, solve  # noqa: E402


def back(game, n=40):
    game.ask(op='key', key='back')
    game.frames(n)


def start(binary, data):
    game = Game(binary, '--data-dir', data, '--seed', '3')
    game.frames(20)
    check(scene(game) == 'MainMenu', 'the start lands on the main menu')
    return game


def dialogs_close_with_back(game, where):
    opened = {'DialogRankList': 'btnGC', 'DialogLanguage': 'btnLanguage', 'DialogApps': 'btnMore'}
    for name, button in opened.items():
        game.tap(button)
        game.frames(40)
        check(game.find(name)['found'], '%s: %s opens' % (where, name))
        back(game)
        check(not game.find(name)['found'] and not game.find('DialogConfirm')['found'],
              '%s: back closes %s and asks nothing else' % (where, name))


def level_dialogs_close_with_back(game):
    game.tap('btnPause')
    game.frames(30)
    game.tap('DialogPause/bg/btnSetting')
    game.frames(30)
    check(game.find('DialogSetting/bg/toggleMusic')['isOn'] is False, 'the settings dialog shows the music off')
    game.tap('DialogSetting/bg/btnLeaderboards')
    game.frames(40)
    for name in ('DialogRanking', 'DialogSetting', 'DialogPause'):
        check(game.find(name)['found'], '%s is open' % name)
        back(game)
        check(not game.find(name)['found'] and scene(game) == 'Game', 'back closes %s, the level stays' % name)
    game.tap('btnTip')
    game.frames(30)
    back(game)
    check(game.find('TipPanel/bg')['world'][0] > 1, 'back slides the hint panel away')
    check(scene(game) == 'Game', 'the level stays')


def win(game, levels_tool):
    solve(game, levels_tool)
    game.frames(150)
    check(game.find('panelWin')['active'] is True, 'the win card shows')
    game.frames(60)  # the card's buttons have arrived; a sheet, if any, is up now
    sheet = game.find('ReviewSheet')['found']
    if sheet:
        back(game, 10)
        check(not game.find('ReviewSheet')['found'] and game.find('panelWin')['found'],
              'back answers the rate sheet "Not now" and the card stays')
    game.tap('btnNext')
    game.frames(20)
    return sheet


def set_first_day(data, days_back):
    db = sqlite3.connect(os.path.join(data, 'prefs.sqlite'))
    row = db.execute("SELECT ival FROM prefs WHERE key='review.firstDay'").fetchone()
    db.execute("UPDATE prefs SET ival=? WHERE key='review.firstDay'", (row[0] - days_back,))
    db.commit()
    db.close()


def main(binary, levels_tool):
    data = tempfile.mkdtemp(prefix='gravenix-voice-')
    os.environ.pop('GRAVENIX_REVIEW', None)
    try:
        game = start(binary, data)
        game.tap('ToggleMusic')
        game.frames(5)
        check(game.pref('sound') == 1 and game.pref('MusicBG') == 0, 'music off on the main menu stores both keys')
        dialogs_close_with_back(game, 'main menu')
        back(game, 5)
        check(game.find('DialogConfirm')['found'], 'with nothing open, back asks before leaving')
        back(game)
        check(not game.find('DialogConfirm')['found'], 'a second back answers No')
        check(game.quit() == 0, 'the game quits cleanly')

        game = start(binary, data)
        check(game.find('ToggleMusic')['isOn'] is True, 'after a relaunch the menu shows the music off')
        log = '\n'.join(game.ask(op='log')['lines'])
        check('MuteBus ignored' not in log, 'the mute was not dropped before the audio manager came')
        game.tap('btnStart')
        game.frames(40)
        check(scene(game) == 'Game', 'Play opens the next level')
        level_dialogs_close_with_back(game)
        sheets = [win(game, levels_tool) for _ in range(5)]
        check(not any(sheets), 'five wins on the first day bring no rate sheet: %s' % sheets)
        check(game.quit() == 0, 'the game quits cleanly')

        # The next day of use: the quota lets the first win of the run offer the sheet, once.
        set_first_day(data, 2)
        game = start(binary, data)
        game.tap('btnStart')
        game.frames(40)
        sheets = [win(game, levels_tool) for _ in range(2)]
        check(sheets == [True, False], 'on a later day the sheet comes once: %s' % sheets)
        back(game, 10)
        check(scene(game) == 'LevelMenu', 'with nothing open, back leaves the level for the level chooser')
        check(game.quit() == 0, 'the game quits cleanly')
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])

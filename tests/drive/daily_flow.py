#!/usr/bin/env python3
# Plays the puzzle of the day from the main menu, sees the streak it makes, and reads the statistics card.
import datetime
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drive import Game  # noqa: E402
from moves_flow import ASSETS, blocks, cell_of, check, play, solve  # noqa: E402

DAILY = 'UI/DialogDaily/bg/'
STATS = 'UI/DialogStats/bg/'
EPOCH = datetime.date(2024, 1, 1)


def daily_line(date):
    with open(os.path.join(ASSETS, 'gravenix', 'daily.txt')) as f:
        lines = [l.strip() for l in f if l.strip()]
    return lines[(date - EPOCH).days % len(lines)]


def menu(binary, data, date):
    env = dict(os.environ, GRAVENIX_TODAY=date.isoformat())
    game = Game(binary, '--scene', 'MainMenu', '--data-dir', data, '--seed', '3', env=env)
    game.frames(30)
    return game


def open_daily(game):
    game.tap('btnDaily')
    game.ask(op='until', path='DialogDaily', max=60)
    game.frames(30)


def main(binary, levels_tool, shots=None):
    data = tempfile.mkdtemp(prefix='gravenix-daily-')
    try:
        yesterday, today = datetime.date(2025, 3, 13), datetime.date(2025, 3, 14)
        check(daily_line(today) != daily_line(yesterday), 'two dates play two different levels')
        for date in (yesterday, today):
            best = solve(levels_tool, daily_line(date))
            check(20 <= len(best) <= 35, '%s: the day\'s level needs %d moves' % (date, len(best)))
            game = menu(binary, data, date)
            open_daily(game)
            check(game.find(DAILY + 'date')['text'] == date.isoformat(), 'the card shows the date')
            check(game.find(DAILY + 'par')['text'] == 'Par: %d' % len(best), 'the card shows the par')
            check(game.find(DAILY + 'solved')['text'] == 'Not solved yet today', 'not solved yet')
            if shots and date == today:
                game.ask(op='screenshot', file=os.path.join(shots, 'daily-card.png'))
            game.tap(DAILY + 'btnPlay')
            game.ask(op='until', path='gridContainer', max=120)
            game.frames(20)
            check(game.find('lb_par')['text'] == str(len(best)), 'the game panel shows the day\'s par')
            play(game, best, cell_of(game))
            game.frames(150)
            check(game.find('PopupCanvas/panelWin')['active'] is True, 'the day\'s level is won')
            day = (date - datetime.date(1970, 1, 1)).days
            check(game.pref('daily_%d' % day) == len(best), 'the win of the date is stored with its moves')
            check(game.pref('levelPassed0') in (None, 0), 'a daily win is no level of the chooser')
            if game.find('ReviewSheet/card/btnLater')['found']:
                game.tap('ReviewSheet/card/btnLater')  # the store's review sheet of a first win
                game.frames(30)
            game.tap('PopupCanvas/panelWin/card/btnNext')
            game.ask(op='until', path='DialogDaily', max=180)
            game.frames(40)
            streak = 1 if date == yesterday else 2
            check(game.find(DAILY + 'streak')['text'] == 'Streak: %d' % streak, 'Next shows the streak of %d' % streak)
            check(game.find(DAILY + 'solved')['text'] == 'Solved today in %d moves' % len(best), 'solved today')
            if shots and date == today:
                game.ask(op='screenshot', file=os.path.join(shots, 'daily-streak.png'))
            game.tap(DAILY + 'btnClose')
            game.frames(40)
            check(not game.find('DialogDaily')['found'], 'the card closes')
            check(game.quit() == 0, 'the game quits cleanly')

        # A relaunch reads every figure back from the store.
        game = menu(binary, data, today)
        game.tap('btnStats')
        game.ask(op='until', path='DialogStats', max=60)
        game.frames(30)
        check(game.find(STATS + 'streak/value')['text'] == '2', 'the longest daily streak is 2')
        moves = int(game.find(STATS + 'moves/value')['text'])
        check(moves >= 40, 'the moves of both days are counted (%d)' % moves)
        check(game.find(STATS + 'row0/solved')['text'] == '0 / 250', 'daily wins solve no easy level')
        check(game.find(STATS + 'time/value')['text'] != '', 'time played is shown')
        if shots:
            game.ask(op='screenshot', file=os.path.join(shots, 'stats-card.png'))
        check(game.quit() == 0, 'the game quits cleanly')
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else None)

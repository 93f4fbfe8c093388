#!/usr/bin/env python3
# Plays the level chooser as a new player meets it: progress counts, a locked tap, Replay on the win card.
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drive import Game  # noqa: E402
from board_flow import board  # noqa: E402
from menu_flow import check, solve  # noqa: E402
from moves_flow import WIN  # noqa: E402


def texts(game, path):
    """Every text below the object at path, depth first."""
    out = []
    for c in game.children(path):
        if c.get('text'):
            out.append(c['text'])
        out += texts(game, path + '/' + c['name'])
    return out


def toasts(game):
    # A path finds the first active toast only; the start's own have faded by the time this is asked.
    return texts(game, 'UI/Toast') if game.find('UI/Toast')['found'] else []


def card_counts(game):
    return {d: (game.find('btn%s/count' % d)['text'], game.find('btn%s/starCount/number' % d)['text'])
            for d in ('easy', 'medium', 'hard', 'expert')}


def open_chooser(game, difficulty):
    game.tap('btnLevels')
    game.frames(75)
    counts = card_counts(game)
    game.tap('btn' + difficulty)
    game.frames(45)
    return counts


def main(binary, levels_tool):
    data = tempfile.mkdtemp(prefix='gravenix-chooser-')
    try:
        game = Game(binary, '--data-dir', data, '--seed', '6')
        game.frames(300)  # the sign-in toasts of the start have faded: the next toast is the chooser's
        counts = open_chooser(game, 'easy')
        check(counts['easy'] == ('0 / 250', '0'), 'a new player sees easy at %s / %s' % counts['easy'])
        check(all(c[0].startswith('0 / ') and c[1] == '0' for c in counts.values()), 'and nothing solved elsewhere')
        check(game.find('txttitle')['text'] == 'Easy: choose a level', 'the title names the difficulty')

        # A locked level: the lock shakes, a sound plays, a toast says what opens it, and nothing opens.
        lock = game.find('level3/lock')
        check(lock['found'], 'level 3 is locked')
        game.ask(op='log')
        game.tap('level3')
        game.frames(4)
        moved = game.find('level3/lock')['rect']
        check(moved != lock['rect'], 'the lock shakes (%r -> %r)' % (lock['rect'][:2], moved[:2]))
        said = toasts(game)
        check('Solve level 1 to open this one' in said, 'a toast says which level opens it: %r' % said)
        game.frames(40)
        check(game.find('level3/lock')['rect'] == lock['rect'], 'the lock settles back in its place')
        check(abs(game.find('all_level')['rect'][0]) < 2 and abs(game.find('all_game')['rect'][0]) > 100,
              'the chooser stays; no level opens')

        # Two levels solved through the game panel: the chooser and the card count them.
        stars = 0
        for n in (1, 2):
            game.tap('level%d' % n)
            game.frames(80)
            check(game.find('lb_level')['text'] == str(n), 'level %d opens' % n)
            game.frames(5)
            solve(game, levels_tool)
            game.frames(150)
            check(game.find(WIN + 'btnReplay')['found'], 'the win card offers Replay')
            stars += game.pref('stars_0_%d' % (n - 1))
            if n == 1:
                # Replay: the same level from its start, the counter at 0, the card gone.
                start_layout = None
                game.tap(WIN + 'btnReplay')
                game.frames(40)
                check(not game.find('PopupCanvas/panelWin')['found'], 'Replay closes the win card')
                check(game.find('lb_level')['text'] == '1' and game.find('lb_moves')['text'] == '0',
                      'Replay shows level 1 again with no moves made')
                start_layout = board(game)[0]
                solve(game, levels_tool)
                game.frames(150)
                check(game.find(WIN + 'btnReplay')['found'], 'the replayed level is won again')
                check(len(start_layout) >= 2, 'the replay began from the level start (%d blocks)' % len(start_layout))
            game.tap(WIN + 'btnHome')
            game.frames(20)
            counts = open_chooser(game, 'easy')
        check(counts['easy'] == ('2 / 250', str(stars)), 'the card counts two solved and %d stars: %r'
              % (stars, counts['easy']))
        check(game.find('level3/Text')['text'] == '3' and not game.find('level3/lock')['found'], 'level 3 is open now')
        check(game.quit() == 0, 'the game quits cleanly')
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])

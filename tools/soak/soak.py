#!/usr/bin/env python3
# Plays many levels headless through the driver and samples the game's memory and open handles, so a
# leak shows as a slope: python3 tools/soak/soak.py [levels] [sample-every]
#
# Each difficulty is played from the main menu through its level menu, every level in turn with the win
# pop-up's Next, then home again for the next difficulty, round and round. Pixels are not filled (each
# frame is still laid out and described by every graphic): filling them is nearly all of a headless
# frame's cost. Moves are short drags, and the pop-up is waited for rather than given a fixed number of
# frames.
import json
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, '..', '..')
sys.path.insert(0, os.path.join(ROOT, 'tests', 'drive'))
from drive import Game  # noqa: E402
from board_flow import board  # noqa: E402

BIN = os.environ.get('GRAVENIX_BIN') or os.path.join(ROOT, 'build', 'gravenix')  # GRAVENIX_BIN: another build
TOOL = os.path.join(ROOT, 'build', 'tools', 'levels', 'gravenix-levels')
# A drag's steps, and the frames a released block's snap slide (0.2 s) needs before it may be pressed again.
DRAG_FRAMES = 2
SNAP_FRAMES = 13
# The level menu's buttons and level counts, in the order of the game's difficulties (advanced before hard).
DIFFICULTIES = [('btneasy', 250), ('btnmedium', 50), ('btnadvanced', 50), ('btnhard', 50), ('btnexpert', 50)]


def sample(pid):
    # Resident memory (kB) and open file handles of the game's process.
    rss = 0
    with open('/proc/%d/status' % pid) as f:
        for line in f:
            if line.startswith('VmRSS:'):
                rss = int(line.split()[1])
    return rss, len(os.listdir('/proc/%d/fd' % pid))


GAME = None


def expect(cond, what):
    if not cond:
        # What the game was showing and saying, so a failed level can be looked into.
        state = ''
        if GAME:
            state = '; level label %r, scene %r, first wins %r, last log lines %r' % (
                GAME.find('lb_level').get('text'), GAME.ask(op='scene')['active'],
                [GAME.pref('gravenix_%d_0' % d) for d in range(len(DIFFICULTIES))], GAME.ask(op='log')['lines'][-8:])
        raise RuntimeError(what + state)


def open_first_level(game, button):
    game.tap('btnLevels')
    game.frames(75)  # the level panel slides in
    name = game.find(button).get('text')
    game.tap(button)
    game.frames(40)
    game.tap('level1')
    game.frames(80)  # the game panel slides in
    expect(game.find('lb_level').get('text') == '1', 'level 1 of %s opens' % button)
    shown = game.find('lb_difficulty').get('text')
    expect(shown == name, 'the %r levels open, not %r' % (name, shown))


def solve(game):
    # The board is read once; each block's centre is then followed through the solver's moves, since a
    # block's rect swells for a moment after its release. A drag ends exactly on its target cell, so
    # the next can start at once, unless it presses a block whose snap slide (0.2 s) is still running.
    blocks, cell = board(game)
    kids = [c for c in game.children('gridContainer') if len(c['name']) <= 2]
    expect(len(kids) == len(blocks), 'each block is drawn once')
    centres = [[(c['rect'][0] + c['rect'][2]) / 2, (c['rect'][1] + c['rect'][3]) / 2] for c in kids]
    line = json.dumps({'b': blocks, 'e': {'x': 6, 'y': blocks[0]['y']}, 'w': 6, 'h': 6}, separators=(',', ':'))
    out = subprocess.run([TOOL, 'solve', line], capture_output=True, text=True, check=True).stdout.split('\n')
    moves = [tuple(int(v) for v in m.split()) for m in out[1:] if m.strip()]
    expect(moves, 'the solver solves %s' % line)
    frame, free = 0, {}  # frames run here, and when each moved block's snap slide is over
    for index, distance in moves:
        if free.get(index, 0) > frame:
            game.frames(free[index] - frame)  # its own snap slide would pull it back mid-drag
            frame = free[index]
        x, y = centres[index]
        # Window y grows downward; a positive distance moves a vertical block up the board.
        to = [x + distance * cell, y] if blocks[index]['w'] > 1 else [x, y - distance * cell]
        game.ask(op='drag', **{'from': [x, y], 'to': to, 'frames': DRAG_FRAMES})
        frame += DRAG_FRAMES + 2  # the press and the release take a frame each
        free[index] = frame + SNAP_FRAMES
        centres[index] = to
    return len(moves)


def win(game, difficulty, level):
    solve(game)
    expect(game.ask(op='until', path='btnNext', max=600)['met'], 'the win pop-up of level %d shows' % level)
    expect(game.pref('gravenix_%d_%d' % (difficulty, level - 1)) == 1, 'the win of level %d is stored' % level)


def main(levels=10000, every=500):
    data = tempfile.mkdtemp(prefix='gravenix-soak-')
    os.environ.setdefault('GRAVENIX_REVIEW', 'silent')  # the once-a-run sheet would cover the board
    os.environ.setdefault('GRAVENIX_ADS', 'nofill')     # interstitials from the sixth win would too
    os.environ.setdefault('GRAVENIX_PROMO_URL', 'http://127.0.0.1:9/list')  # refused at once, never the world
    global GAME
    game = GAME = Game(BIN, '--data-dir', data, '--seed', '1')
    game.ask(op='pixels', on=False)
    game.frames(30)
    start = time.time()
    rows = [(0,) + sample(game.proc.pid) + (0.0,)]
    print('levels  rss_kB  handles  seconds', flush=True)
    print('%6d  %6d  %7d  %7.1f' % rows[0], flush=True)
    played = 0
    while played < levels:
        for difficulty, (button, count) in enumerate(DIFFICULTIES):
            if played >= levels:
                break
            open_first_level(game, button)
            for level in range(1, count + 1):
                win(game, difficulty, level)
                played += 1
                if played % every == 0:
                    rows.append((played,) + sample(game.proc.pid) + (time.time() - start,))
                    print('%6d  %6d  %7d  %7.1f' % rows[-1], flush=True)
                if played >= levels:
                    break
                if level < count:
                    game.tap('btnNext')
                    game.frames(2)
                    expect(game.find('lb_level').get('text') == str(level + 1), 'Next opens level %d' % (level + 1))
            # The last win of a difficulty says so in a toast; home waits till it has gone, as a player would.
            game.ask(op='until', path='Toast', found=False, max=600)
            game.tap('btnHome')
            game.frames(10)
            expect(game.find('btnLevels')['found'], 'home is the main menu')
    game.quit()
    seconds = time.time() - start
    first = next((r for r in rows if r[0] >= 1000), rows[-1])
    last = rows[-1]
    span = max(last[0] - first[0], 1)
    print('%d levels in %.0f s (%.1f ms a level)' % (played, seconds, 1000 * seconds / max(played, 1)))
    print('from level %d to %d: %+d kB resident (%+.2f kB per 1000 levels), %+d handles' %
          (first[0], last[0], last[1] - first[1], 1000.0 * (last[1] - first[1]) / span, last[2] - first[2]))


if __name__ == '__main__':
    main(*(int(a) for a in sys.argv[1:3]))

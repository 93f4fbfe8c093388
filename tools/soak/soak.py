#!/usr/bin/env python3
# Plays many levels headless through the driver and samples the game's memory and open handles, so a
# leak shows as a slope: python3 tools/soak/soak.py [levels] [sample-every]
import os
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, '..', '..')
sys.path.insert(0, os.path.join(ROOT, 'tests', 'drive'))
from drive import Game  # noqa: E402
from menu_flow import solve  # noqa: E402

BIN = os.path.join(ROOT, 'build', 'gravenix')
TOOL = os.path.join(ROOT, 'build', 'tools', 'levels', 'gravenix-levels')


def sample(pid):
    # Resident memory (kB) and open file handles of the game's process.
    rss = 0
    with open('/proc/%d/status' % pid) as f:
        for line in f:
            if line.startswith('VmRSS:'):
                rss = int(line.split()[1])
    return rss, len(os.listdir('/proc/%d/fd' % pid))


def main(levels=10000, every=500):
    data = tempfile.mkdtemp(prefix='gravenix-soak-')
    os.environ.setdefault('GRAVENIX_REVIEW', 'silent')  # the once-a-run sheet would cover the board
    os.environ.setdefault('GRAVENIX_ADS', 'nofill')     # interstitials from the sixth win would too
    game = Game(BIN, '--scene', 'Game', '--data-dir', data, '--seed', '1')
    game.frames(30)
    start = time.time()
    rows = [(0,) + sample(game.proc.pid)]
    print('levels  rss_kB  handles  seconds', flush=True)
    print('%6d  %6d  %7d  %7.0f' % (rows[0] + (0,)), flush=True)
    for n in range(1, levels + 1):
        solve(game, TOOL)
        game.frames(150)  # the exit slide and the win pop-up
        game.tap('btnNext')
        game.frames(10)
        if n % every == 0:
            rows.append((n,) + sample(game.proc.pid))
            print('%6d  %6d  %7d  %7.0f' % (rows[-1] + (time.time() - start,)), flush=True)
    game.quit()
    first = rows[1] if len(rows) > 1 else rows[0]
    print('from level %d to %d: %+d kB resident, %+d handles' % (first[0], rows[-1][0], rows[-1][1] - first[1],
                                                                  rows[-1][2] - first[2]))


if __name__ == '__main__':
    main(*(int(a) for a in sys.argv[1:3]))

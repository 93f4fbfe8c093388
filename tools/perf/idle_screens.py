#!/usr/bin/env python3
# Processor time the game spends while the player only looks, on each screen, in a real window under Xvfb.
#
#   python3 tools/perf/idle_screens.py [--bin build/gravenix] [--cpu 13] [--seconds 8] [--rounds 3] [screen ...]
#
# Each screen is reached through the driver (--drive --window), left to settle, and then the game runs its
# own frame loop for the measured seconds while this script reads the process's user and system ticks from
# /proc. The game and Xvfb are pinned to one core so other work on the machine does not blur the figure.
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, '..', '..'))
TICKS = os.sysconf('SC_CLK_TCK')
sys.path.insert(0, os.path.join(ROOT, 'tests', 'drive'))
from drive import Game as DriveGame  # noqa: E402


class Game(DriveGame):
    def __init__(self, binary, cpu, env, *args):
        self.log = tempfile.TemporaryFile(mode='w+')
        super().__init__(binary, '--window', *args, prefix=('taskset', '-c', str(cpu)), env=env, stderr=self.log)

    def ticks(self):
        with open('/proc/%d/stat' % self.proc.pid) as f:
            fields = f.read().rsplit(')', 1)[1].split()
        return int(fields[11]) + int(fields[12])  # utime + stime

    def quit(self):
        try:
            self.ask(op='quit')
            self.proc.wait(timeout=20)
        except Exception:
            self.proc.kill()
            self.proc.wait()
        self.log.seek(0)
        return self.log.read()


# Each screen: the scene to start in (None: a plain start, through the splash to the main menu) and the
# driver commands that open it once the scene has settled.
SCREENS = {
    'MainMenu': (None, []),
    'MainMenu+levels': (None, [{'op': 'tap', 'path': 'btnLevels'}]),
    'MainMenu+exit': (None, [{'op': 'key', 'key': 'back'}]),
    'LevelMenu': ('LevelMenu', []),
    'Game': ('Game', []),
    'Game+pause': ('Game', [{'op': 'tap', 'path': 'btnPause'}]),
    'Game+hint': ('Game', [{'op': 'tap', 'path': 'btnTip'}]),
    'Board': ('Board', []),
    'LevelEditor': ('LevelEditor', []),
}


def measure(binary, cpu, env, screen, settle, seconds):
    scene, opens = SCREENS[screen]
    data = tempfile.mkdtemp(prefix='gravenix-idle-')
    args = ['--data-dir', data, '--seed', '7'] + (['--scene', scene] if scene else [])
    game = Game(binary, cpu, env, *args)
    try:
        game.ask(op='seconds', s=settle)
        for c in opens:
            game.ask(**c)
            game.ask(op='seconds', s=2)
        before = game.ticks()
        t0 = time.monotonic()
        frames = game.ask(op='seconds', s=seconds)['frames']
        wall = time.monotonic() - t0
        used = game.ticks() - before
        return used, wall, frames
    finally:
        log = game.quit()
        if os.environ.get('GRAVENIX_TIMING'):
            sys.stderr.write(screen + ': ' + ''.join(l for l in log.splitlines(True) if 'frames,' in l or 'differs' in l))
        shutil.rmtree(data, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--bin', default=os.path.join(ROOT, 'build', 'gravenix'))
    ap.add_argument('--cpu', type=int, default=13)
    ap.add_argument('--seconds', type=float, default=8)
    ap.add_argument('--settle', type=float, default=6)
    ap.add_argument('--rounds', type=int, default=3)
    ap.add_argument('--display', default=':57')
    ap.add_argument('screens', nargs='*')
    a = ap.parse_args()
    screens = a.screens or list(SCREENS)
    xvfb = subprocess.Popen(['taskset', '-c', str(a.cpu), 'Xvfb', a.display, '-screen', '0', '720x1280x24', '-nolisten',
                             'tcp'], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    env = dict(os.environ, DISPLAY=a.display, SDL_AUDIODRIVER='dummy', GRAVENIX_REVIEW='silent')
    try:
        print('| screen | ticks over %g s (median of %d) | share of a core | loop passes a second |' %
              (a.seconds, a.rounds))
        print('|---|---|---|---|')
        for s in screens:
            runs = [measure(a.bin, a.cpu, env, s, a.settle, a.seconds) for _ in range(a.rounds)]
            ticks = statistics.median(r[0] for r in runs)
            share = 100.0 * ticks / (TICKS * statistics.median(r[1] for r in runs))
            rate = statistics.median(r[2] / r[1] for r in runs)
            print('| %s | %g (%s) | %.1f %% | %.0f |' % (s, ticks, ', '.join(str(r[0]) for r in runs), share, rate))
            sys.stdout.flush()
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == '__main__':
    main()

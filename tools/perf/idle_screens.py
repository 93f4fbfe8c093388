#!/usr/bin/env python3
# Processor time the game spends while the player only looks, on each screen, in a real window under Xvfb.
#
#   python3 tools/perf/idle_screens.py [--bin build/gravenix] [--against OTHER] [--cpu 13] [--seconds 8] [--rounds 3]
#                                      [screen ...]
#
# Each screen is reached through the driver (--drive --window), left to settle, and then the game runs its
# own frame loop for the measured seconds while this script reads the process's user and system ticks from
# /proc. The game and Xvfb are pinned to one core so other work on the machine does not blur the figure.
# Wakeups are each thread's context switches (voluntary and not) over the same seconds, from
# /proc/PID/task/*/status: the main thread's and the sum of the others' (the sound thread's, with the helper
# threads the game starts). --against runs a second build in the same rounds, alternated screen by screen.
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

    def switches(self):
        # Per thread: (name, voluntary + involuntary context switches); threads come and go, so by id.
        out = {}
        base = '/proc/%d/task' % self.proc.pid
        for tid in os.listdir(base):
            try:
                with open(os.path.join(base, tid, 'status')) as f:
                    st = dict(l.split(':', 1) for l in f if ':' in l)
                out[int(tid)] = int(st['voluntary_ctxt_switches']) + int(st['nonvoluntary_ctxt_switches'])
            except (OSError, KeyError, ValueError):
                pass
        return out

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
    # A level reached as a player does, with the chooser and the main menu beside the game panel.
    'MainMenu+game': (None, [{'op': 'tap', 'path': 'btnLevels'}, {'op': 'tap', 'path': 'btneasy'},
                             {'op': 'tap', 'path': 'level1'}]),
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
        sw0 = game.switches()
        t0 = time.monotonic()
        frames = game.ask(op='seconds', s=seconds)['frames']
        wall = time.monotonic() - t0
        used = game.ticks() - before
        sw1 = game.switches()
        main = game.proc.pid
        # The driver's own request and answer cost the main thread a couple of switches; they stay in.
        mainw = sw1.get(main, 0) - sw0.get(main, 0)
        otherw = sum(v - sw0.get(t, 0) for t, v in sw1.items() if t != main)
        return used, wall, frames, mainw / wall, otherw / wall
    finally:
        log = game.quit()
        if os.environ.get('GRAVENIX_TIMING'):
            sys.stderr.write(screen + ': ' + ''.join(l for l in log.splitlines(True) if 'frames,' in l or 'differs' in l))
        shutil.rmtree(data, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--bin', default=os.path.join(ROOT, 'build', 'gravenix'))
    ap.add_argument('--against', help='a second build, measured in the same rounds')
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
        bins = [a.bin] + ([a.against] if a.against else [])
        print('| screen | build | ticks over %g s (median of %d) | share of a core | frames a second | '
              'wakeups a second: main + others |' % (a.seconds, a.rounds))
        print('|---|---|---|---|---|---|')
        for s in screens:
            runs = {b: [] for b in bins}
            for _ in range(a.rounds):
                for b in bins:
                    runs[b].append(measure(b, a.cpu, env, s, a.settle, a.seconds))
            for b in bins:
                r = runs[b]
                ticks = statistics.median(x[0] for x in r)
                share = 100.0 * ticks / (TICKS * statistics.median(x[1] for x in r))
                rate = statistics.median(x[2] / x[1] for x in r)
                mainw = statistics.median(x[3] for x in r)
                otherw = statistics.median(x[4] for x in r)
                print('| %s | %s | %g (%s) | %.1f %% | %.0f | %.0f + %.0f |' %
                      (s, os.path.relpath(b, ROOT), ticks, ', '.join(str(x[0]) for x in r), share, rate, mainw, otherw))
            sys.stdout.flush()
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == '__main__':
    main()

#!/usr/bin/env python3
# Start-up, memory and idle cost of the game beside a Debian desktop puzzle game, measured from outside both.
#
#   python3 tools/perf/measure.py [--rounds 5] [--cpu 14] [--build build] [--shots DIR]
#
# Under a private Xvfb (720x1280x24, black root) with SDL_AUDIODRIVER=dummy, each round runs the game's default
# start, Debian's sgt-sixteen, tools/perf/floor.c painting one window-sized picture (the bare SDL2 program the
# start is held against), then the game on each named scene, one after the other, every program pinned to the
# one core given. tools/perf/firstpaint.c (built here with cc) starts each program, takes the time from just before
# exec to the first DamageNotify after which its window shows a picture, waits --settle seconds, counts the
# program's processor ticks over --idle seconds (/proc/PID/stat), ends it and reads its peak resident memory from
# wait4's ru_maxrss (which covers the processes it started and waited for too). During the settle it also looks at
# the processes the program started (the game's web helper): their peak, and the sum of all their resident sets at
# one moment (an upper bound: pages of libraries both map are counted in each). Every game run gets a fresh data folder, so each is a first start. Prints a markdown table of
# medians, ranges and ratios.
import argparse
import json
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, '..', '..'))
PEER = '/usr/games/sgt-sixteen'
SCREENS = ['LevelMenu', 'Game', 'Board', 'LevelEditor']


def build_probe(build):
    src = os.path.join(HERE, 'firstpaint.c')
    out = os.path.join(build, 'perf', 'firstpaint')
    if not os.path.exists(out) or os.path.getmtime(out) < os.path.getmtime(src):
        os.makedirs(os.path.dirname(out), exist_ok=True)
        subprocess.run(['cc', '-O2', '-Wall', '-o', out, src, '-lX11', '-lXdamage'], check=True)
    return out


def build_floor(build):
    # The bare program the start is held against: tools/perf/floor.c painting one window-sized picture.
    src = os.path.join(HERE, 'floor.c')
    out = os.path.join(build, 'perf', 'floor')
    if not os.path.exists(out) or os.path.getmtime(out) < os.path.getmtime(src):
        os.makedirs(os.path.dirname(out), exist_ok=True)
        flags = subprocess.run(['pkg-config', '--cflags', '--libs', 'sdl2', 'SDL2_image', 'SDL2_ttf', 'SDL2_mixer',
                                'sqlite3'], check=True, capture_output=True, text=True).stdout.split()
        subprocess.run(['cc', '-O2', '-o', out, src] + flags, check=True)
    return out


def start_xvfb():
    r, w = os.pipe()
    proc = subprocess.Popen(['Xvfb', '-displayfd', str(w), '-screen', '0', '720x1280x24', '-br', '-nolisten', 'tcp'],
                            pass_fds=[w], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    os.close(w)
    number = b''
    while not number.endswith(b'\n'):
        b = os.read(r, 16)
        if not b:
            raise RuntimeError('Xvfb did not start')
        number += b
    os.close(r)
    return proc, ':' + number.decode().strip()


def ppm_to_png(src, dst):
    data = open(src, 'rb').read()
    magic, size, depth, pixels = data.split(b'\n', 3)
    w, h = map(int, size.split())
    rows = b''.join(b'\0' + pixels[y * w * 3:(y + 1) * w * 3] for y in range(h))

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)

    with open(dst, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(rows, 6)) + chunk(b'IEND', b''))


def run_one(probe, args, cmd, env, shot=None):
    extra = ['--shot', shot + '.ppm'] if shot else []
    p = subprocess.run([probe, '--cpu', str(args.cpu), '--settle', str(args.settle), '--idle', str(args.idle),
                        '--timeout', '30', *extra, '--', *cmd], env=env, capture_output=True, text=True)
    lines = [line for line in p.stdout.splitlines() if line.startswith('{')]
    if not lines:
        raise RuntimeError('no figures from %s: %s' % (cmd, p.stderr[-2000:]))
    r = json.loads(lines[-1])
    if shot and os.path.exists(shot + '.ppm'):
        ppm_to_png(shot + '.ppm', shot + '.png')
        os.remove(shot + '.ppm')
    return r


def span(values, fmt):
    values = [v for v in values if v is not None and v >= 0]
    if not values:
        return 'n/a'
    m = statistics.median(values)
    return (fmt % m) + ' (' + (fmt % min(values)) + '–' + (fmt % max(values)) + ')'


def median(values):
    values = [v for v in values if v is not None and v >= 0]
    return statistics.median(values) if values else None


def main():
    ap = argparse.ArgumentParser(description='Start-up, memory and idle cost of the game beside sgt-sixteen')
    ap.add_argument('--rounds', type=int, default=5)
    ap.add_argument('--cpu', type=int, default=14, help='the one core every program runs on')
    ap.add_argument('--build', default=os.path.join(ROOT, 'build'))
    ap.add_argument('--settle', type=float, default=3, help='seconds after the first paint before counting')
    ap.add_argument('--idle', type=float, default=5, help='seconds of processor time counted')
    ap.add_argument('--screens', default=','.join(SCREENS), help='scenes opened with --scene, comma-separated')
    ap.add_argument('--shots', help='folder for each program\'s window at its first paint (first round)')
    ap.add_argument('--json', help='file for every run\'s raw figures')
    args = ap.parse_args()

    game = os.path.join(args.build, 'gravenix')
    if not os.path.exists(game):
        sys.exit('no game at %s; build it first' % game)
    if not os.path.exists(PEER):
        sys.exit('no %s; apt-get install sgt-puzzles' % PEER)
    probe = build_probe(args.build)
    floor = [build_floor(args.build), '--picture', os.path.join(ROOT, 'assets', 'gravenix', 'ui', 'bg_game.png')]
    screens = [s for s in args.screens.split(',') if s]
    xvfb, display = start_xvfb()
    data = tempfile.mkdtemp(prefix='gravenix-perf-')
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER='dummy')
    env.pop('GRAVENIX_RENDERER', None)
    runs = {'start': [], 'peer': [], 'floor': []}
    for s in screens:
        runs[s] = []
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    try:
        for k in range(args.rounds):
            def shot(name):
                return os.path.join(args.shots, name) if args.shots and k == 0 else None

            def game_cmd(name, *extra):
                folder = os.path.join(data, '%d-%s' % (k, name))
                os.makedirs(folder)
                return [game, '--data-dir', folder, *extra]

            runs['start'].append(run_one(probe, args, game_cmd('start'), env, shot('gravenix-start')))
            runs['peer'].append(run_one(probe, args, [PEER], env, shot('sgt-sixteen')))
            runs['floor'].append(run_one(probe, args, floor, env, shot('floor')))
            for s in screens:
                runs[s].append(run_one(probe, args, game_cmd(s, '--scene', s), env, shot('gravenix-' + s)))
            print('round %d of %d done' % (k + 1, args.rounds), file=sys.stderr)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(data, ignore_errors=True)
    if args.json:
        with open(args.json, 'w') as f:
            json.dump(runs, f, indent=1)

    def col(name, key, scale=1.0):
        return [r[key] * scale if r[key] is not None and r[key] >= 0 else None for r in runs[name]]

    def pct(name):
        return [100.0 * r['idle_ticks'] / (r['idle_seconds'] * r['ticks_per_second']) if r['idle_ticks'] >= 0 else None
                for r in runs[name]]

    def ratio(a, b):
        ma, mb = median(a), median(b)
        if ma is None or mb is None or mb == 0:
            return '—'
        return '%.2f' % (ma / mb)

    g_paint, p_paint = col('start', 'first_paint_ms'), col('peer', 'first_paint_ms')
    g_mem, p_mem = col('start', 'maxrss_kb', 1 / 1024), col('peer', 'maxrss_kb', 1 / 1024)
    f_paint, f_mem = col('floor', 'first_paint_ms'), col('floor', 'maxrss_kb', 1 / 1024)
    ticks = '%d s idle after %g s' % (args.idle, args.settle)
    print('%d rounds, core %d, Xvfb 720x1280x24, SDL_AUDIODRIVER=dummy; medians (range)\n' % (args.rounds, args.cpu))
    print('| figure | gravenix | sgt-sixteen | ratio |')
    print('|---|---|---|---|')
    print('| exec to first painted window, default start (ms) | %s | %s | %s |' %
          (span(g_paint, '%.0f'), span(p_paint, '%.0f'), ratio(g_paint, p_paint)))
    print('| peak resident memory, default start (MB, ru_maxrss) | %s | %s | %s |' %
          (span(g_mem, '%.1f'), span(p_mem, '%.1f'), ratio(g_mem, p_mem)))
    print('| exec to first painted window, tools/perf/floor.c painting one picture (ms); ratio: the game\'s to it | '
          '%s | | %s |' % (span(f_paint, '%.0f'), ratio(g_paint, f_paint)))
    print('| peak resident memory, tools/perf/floor.c painting one picture (MB) | %s | | %s |' %
          (span(f_mem, '%.1f'), ratio(g_mem, f_mem)))
    # The game runs its web requests in a helper process of its own; its memory is shown beside the game's.
    helper = col('start', 'child_peak_kb', 1 / 1024)
    if median(helper) is not None:
        print('| peak resident memory of the web helper while it ran, default start (MB) | %s | | |' %
              span(helper, '%.1f'))
        print('| game and helper resident at one moment, summed (shared libraries counted in each), largest seen '
              'after the first paint (MB) | %s | | |' %
              span(col('start', 'with_children_kb', 1 / 1024), '%.1f'))
    print('| processor time, main menu (default start), %s (%% of a core) | %s | %s | — |' %
          (ticks, span(pct('start'), '%.1f'), span(pct('peer'), '%.1f')))
    for s in screens:
        print('| processor time, scene "%s", %s (%% of a core) | %s | | |' % (s, ticks, span(pct(s), '%.1f')))
    for s in screens:
        print('| exec to first painted window, scene "%s" (ms) | %s | | |' % (s, span(col(s, 'first_paint_ms'), '%.0f')))
    for s in screens:
        print('| peak resident memory, scene "%s" (MB) | %s | | |' %
              (s, span(col(s, 'maxrss_kb', 1 / 1024), '%.1f')))


if __name__ == '__main__':
    main()

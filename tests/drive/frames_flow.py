#!/usr/bin/env python3
# Opens every shipped scene with the frame check on: each frame painted in parts is painted whole as well and the
# two must match, so a fault of the partial painter on any screen fails here, not only in the engine's own test.
import glob
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drive import Game  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = sorted(os.path.splitext(os.path.basename(p))[0]
                for p in glob.glob(os.path.join(HERE, '..', '..', 'assets', 'scenes', '*.json')))


def check(cond, what):
    if not cond:
        raise AssertionError(what)
    print('ok -', what)


def play(binary, scene, data):
    """Five seconds of the scene with pixels on (its own slides, tweens and decorations move it); returns the
    exit status, the frames painted in parts and the log lines of a mismatch."""
    env = dict(os.environ, GRAVENIX_CHECK_FRAMES='1', GRAVENIX_TIMING='1')
    err_path = os.path.join(data, scene + '.err')
    with open(err_path, 'w') as err:
        game = Game(binary, '--scene', scene, '--data-dir', data, '--seed', '5', env=env, stderr=err)
        game.ask(op='pixels', on=True)
        game.frames(300)
        mismatches = [l for l in game.ask(op='log')['lines'] if 'differs from a whole paint' in l]
        code = game.quit()
    with open(err_path) as f:
        timing = re.search(r'(\d+) drawn \((\d+) in parts', f.read())
    return code, int(timing.group(2)) if timing else -1, mismatches


def main(binary):
    data = tempfile.mkdtemp(prefix='gravenix-frames-')
    try:
        check(len(SCENES) >= 8, 'the shipped scenes are found: %s' % ', '.join(SCENES))
        in_parts = 0
        for scene in SCENES:
            code, parts, mismatches = play(binary, scene, data)
            check(code == 0 and parts >= 0, '%s runs and quits cleanly' % scene)
            check(not mismatches, '%s: %d frames painted in parts match whole paints %s' % (scene, parts, mismatches))
            in_parts += parts
        check(in_parts > 0, 'the check compared %d frames painted in parts' % in_parts)
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == '__main__':
    main(sys.argv[1])

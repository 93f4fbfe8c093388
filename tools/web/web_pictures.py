#!/usr/bin/env python3
"""Writes the browser build's copies of the game's pictures: each PNG cut to a palette by pngquant where
that looks the same (its quality floor keeps gradients and soft shadows whole; a picture that would fall
below it, or not get smaller, is copied as it is). Half the download of the pictures, which are most of it.

Usage: web_pictures.py ASSETS_DIR OUT_DIR STAMP. Only pictures newer than their copy are done again; copies
of pictures that are gone are removed. STAMP is touched when all are done.
"""
import os
import pathlib
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

QUALITY = '80-100'


def one(src, dst):
    dst.parent.mkdir(parents=True, exist_ok=True)
    tmp = dst.with_name(dst.name + '.tmp')
    r = subprocess.run(['pngquant', '--quality', QUALITY, '--speed', '3', '--strip', '--skip-if-larger', '--force',
                        '--output', str(tmp), str(src)], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    # 98 and 99: too far below the quality floor, or no smaller; the picture goes as it is.
    if r.returncode == 0 and tmp.exists():
        os.replace(tmp, dst)
    elif r.returncode in (98, 99):
        tmp.unlink(missing_ok=True)
        shutil.copyfile(src, dst)
    else:
        tmp.unlink(missing_ok=True)
        print('web_pictures: pngquant failed on %s (%s); copied as it is' % (src, r.stderr.decode(errors='replace').strip()),
              file=sys.stderr)
        shutil.copyfile(src, dst)


def main():
    if len(sys.argv) != 4:
        sys.exit('usage: web_pictures.py ASSETS_DIR OUT_DIR STAMP')
    root, out, stamp = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    wanted, todo = set(), []
    for src in sorted(root.rglob('*.png')):
        dst = out / src.relative_to(root)
        wanted.add(dst)
        if not dst.exists() or dst.stat().st_mtime < src.stat().st_mtime:
            todo.append((src, dst))
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        list(pool.map(lambda job: one(*job), todo))
    for old in out.rglob('*.png') if out.exists() else []:
        if old not in wanted:
            old.unlink()
    stamp.touch()


if __name__ == '__main__':
    main()

#!/usr/bin/env python3
"""Writes the browser build's second data pack: the files app/web/late-files.txt names, taken from the
folders the first pack is made of, plus the CJK face, packed by Emscripten's file packager into
gravenix-more.data and the script that mounts it (gravenix-more.js), and the list of their paths in the
game's file system (gravenix-more.json) for the page to hand to the engine.

usage: late_pack.py PATTERNS OUTDIR --font SRC@DST --root SRC@DST [--root ...] [--exclude GLOB ...]
Each root is a folder packed at DST (the first pack's --preload-file folders), and each exclude a pattern of
source paths it leaves out (its --exclude-file); a file found under several roots is taken from the last,
as the first pack's later folders overwrite its earlier ones.
"""
import argparse
import fnmatch
import json
import os
import subprocess
import sys


def patterns(path):
    with open(path, encoding='utf-8') as f:
        return [line.strip() for line in f if line.strip() and not line.lstrip().startswith('#')]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('patterns')
    ap.add_argument('outdir')
    ap.add_argument('--root', action='append', default=[])
    ap.add_argument('--font', action='append', default=[])
    ap.add_argument('--exclude', action='append', default=[])
    ap.add_argument('--packager', default='/usr/share/emscripten/tools/file_packager.py')
    a = ap.parse_args()
    wanted = patterns(a.patterns)
    chosen = {}
    for mapping in a.root:
        src, dst = mapping.split('@', 1)
        for folder, _dirs, files in os.walk(src):
            for name in files:
                full = os.path.join(folder, name)
                if any(fnmatch.fnmatchcase(full, x) for x in a.exclude):
                    continue
                rel = os.path.relpath(full, src).replace(os.sep, '/')
                if any(fnmatch.fnmatchcase(rel, p) for p in wanted):
                    chosen[dst.rstrip('/') + '/' + rel] = full
    for mapping in a.font:
        src, dst = mapping.split('@', 1)
        chosen[dst] = src
    used = {p for p in wanted if any(fnmatch.fnmatchcase(d.split('/', 2)[-1], p) for d in chosen)}
    for p in wanted:
        if p not in used:
            sys.exit('late_pack: no file matches "%s" (%s)' % (p, a.patterns))
    os.makedirs(a.outdir, exist_ok=True)
    data = os.path.join(a.outdir, 'gravenix-more.data')
    args = [sys.executable, a.packager, data, '--no-node', '--js-output=' + os.path.join(a.outdir, 'gravenix-more.js'),
            '--preload']
    args += ['%s@%s' % (src, dst) for dst, src in sorted(chosen.items())]
    subprocess.run(args, check=True)
    with open(os.path.join(a.outdir, 'gravenix-more.json'), 'w', encoding='utf-8') as f:
        json.dump(sorted(chosen), f)


if __name__ == '__main__':
    main()

# Regenerates every sprite, icon and contact sheet of the game from code (run: python3 tools/art/make_art.py).
import os
import sys

try:
    import numpy  # noqa: F401
    import PIL  # noqa: F401
except ImportError:  # a non-system interpreter without the Debian packages: retry with the system one
    if os.path.exists('/usr/bin/python3') and os.path.realpath(sys.executable) != os.path.realpath('/usr/bin/python3'):
        os.execv('/usr/bin/python3', ['/usr/bin/python3'] + sys.argv)
    raise

sys.dont_write_bytecode = True  # keep the tools folder free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, '..', '..'))
sys.path.insert(0, HERE)

import board_art  # noqa: E402
import half_sizes  # noqa: E402
import sheets  # noqa: E402


def main():
    sprites = {}
    b, info = board_art.make(ROOT)
    sprites.update({'gravenix/sprite/' + k: v for k, v in b.items()})
    for mod in ('fx_art', 'ui_art', 'editor_art', 'decor_art', 'kit_art', 'promo_art'):
        if os.path.exists(os.path.join(HERE, mod + '.py')):
            m = __import__(mod)
            sprites.update(m.make(ROOT))
    sheets.contact_sheet(sprites, os.path.join(ROOT, 'docs/art/contact_sheet.png'))
    sheets.board_mock(ROOT, info, os.path.join(ROOT, 'docs/art/board_mock.png'))
    for k in sorted(sprites):
        print(f'{k:40s} {sprites[k].size[0]}x{sprites[k].size[1]}')
    # Last, so that the half-size copies follow every picture written above.
    print(f'{half_sizes.main(ROOT)} half-size pictures')


if __name__ == '__main__':
    main()

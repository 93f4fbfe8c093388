#!/usr/bin/env python3
# Plays the web build in headless Chromium by touch: the menu appears, level 1 is solved by finger drags on
# the canvas, the win shows, and after a reload the progress is still there; the language dialog and the
# win caption in Japanese draw their glyphs; oversized icons are cut off as they arrive; on a desktop page a
# level is opened and played by keys alone and comes back after a reload with its board and moves. Screenshots
# go to OUT_DIR.
# Usage: play_in_browser.py URL OUT_DIR
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import Browser  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), 'drive'))
import promo_server  # noqa: E402
from promo_server import NAMES  # noqa: E402

# The address assets/config/promo.json names; the page's requests to it go to the test's server.
PROMO_HOST = 'https://www.pelmora.example/'


def check(cond, what):
    if not cond:
        raise AssertionError(what)
    print('ok -', what)


class Page:
    def __init__(self, browser):
        self.b = browser

    def query(self, **cmd):
        text = self.b.js('return (typeof Module !== "undefined" && Module.calledRun && Module.firstFrameMs) ? '
                         'Module.ccall("gravenix_query", "string", ["string"], [arguments[0]]) : null',
                         json.dumps(cmd))
        return json.loads(text) if text else {'found': False}

    def find(self, path):
        return self.query(op='find', path=path)

    def pref(self, key):
        return self.query(op='pref', key=key).get('value')

    def wait(self, what, cond, timeout=20):
        end = time.time() + timeout
        while time.time() < end:
            value = cond()
            if value:
                return value
            time.sleep(0.1)
        raise AssertionError('timed out waiting for ' + what)

    def first_frame(self):
        return self.wait('the first frame', lambda: self.b.js(
            'return (typeof Module !== "undefined" && Module.firstFrameMs) || null'), timeout=60)

    def main_menu(self, what='the main menu'):
        """Waits for the first frame and then the main menu; returns the first frame's time."""
        ms = self.first_frame()
        self.wait(what, lambda: self.find('btnStart').get('found'))
        return ms

    def to_page(self, x, y):
        """Window pixels of the game to page pixels: the canvas may be letterboxed and scaled."""
        r = self.b.js('var c = document.getElementById("canvas"), r = c.getBoundingClientRect();'
                      'return [r.left, r.top, r.width / c.width, r.height / c.height];')
        return r[0] + x * r[2], r[1] + y * r[3]

    def centre(self, node):
        x0, y0, x1, y1 = node['rect']
        return self.to_page((x0 + x1) / 2, (y0 + y1) / 2)

    def tap(self, path, timeout=20):
        node = self.wait(path + ' on screen', lambda: (lambda n: n if n.get('found') and n.get('rect') else None)(
            self.find(path)), timeout)
        self.b.tap(*self.centre(node))

    def drag_cells(self, block, dx, dy, cell):
        x, y = self.centre(block)
        tx, ty = self.to_page(0, 0)
        sx, sy = self.to_page(cell, cell)
        step_x, step_y = (sx - tx) * dx / 8, -(sy - ty) * dy / 8  # a positive dy moves up the board
        self.b.touch_path([(x + step_x * i, y + step_y * i) for i in range(9)])
        time.sleep(0.6)  # the block settles into its cell


REDIRECT = '''
(function () {
  var open = XMLHttpRequest.prototype.open;
  XMLHttpRequest.prototype.open = function (method, url) {
    var args = Array.prototype.slice.call(arguments);
    if (typeof url === "string" && url.indexOf(HOST) === 0) args[1] = TARGET + url.slice(HOST.length);
    return open.apply(this, args);
  };
})();
'''


def redirect_promotion(b, port):
    """Before any page script runs, the page's requests to the maker's host go to the test's server."""
    source = REDIRECT.replace('HOST', json.dumps(PROMO_HOST)).replace('TARGET', json.dumps(
        'http://127.0.0.1:%d/' % port))
    b.cdp('Page.addScriptToEvaluateOnNewDocument', {'source': source})


def ink(page, path):
    """The share of a text's box drawn in the text's own colour. Japanese captions measure 0.02-0.05 here;
    without their face they draw empty boxes, measured at 0.005-0.008."""
    node = page.find(path)
    colour = tuple(round(c * 255) for c in node['color'][:3])
    x0, y0 = page.to_page(node['rect'][0], node['rect'][1])
    x1, y1 = page.to_page(node['rect'][2], node['rect'][3])
    rows = page.b.pixels(min(x0, x1), min(y0, y1), abs(x1 - x0), abs(y1 - y0))
    flat = [p for row in rows for p in row]
    return sum(1 for p in flat if sum(abs(a - b) for a, b in zip(p, colour)) < 60) / max(1, len(flat))


def solve_level_one(page, shot=None):
    """Level 1 on screen, solved by two finger drags: the long block up, the key block out."""
    time.sleep(1.0)
    bs = blocks(page)
    key, bar = bs[0], bs[1]
    cell = bar['rect'][2] - bar['rect'][0]
    check(key['name'] == '1' and bar['name'] == '5' and cell > 10, 'level 1: the key block and one long block')
    if shot:
        page.b.screenshot(shot)
    page.drag_cells(bar, 0, -1, cell)
    page.drag_cells(blocks(page)[0], 4, 0, cell)
    page.wait('the win panel', lambda: page.find('panelWin').get('active') is True, timeout=30)


def play_in_japanese(url, out):
    """The language dialog turns Japanese at once, the win caption on the next visit, their glyphs drawn."""
    b = Browser(720, 1280)
    try:
        page = Page(b)
        b.open(url)
        page.main_menu()
        time.sleep(1.0)
        page.tap('btnLanguage')
        page.wait('the language dialog', lambda: page.find('DialogLanguage/card/grid/Japanese').get('rect'))
        time.sleep(1.0)
        english = {'dialog': ink(page, 'DialogLanguage/card/header')}
        synced = b.js('return Module.gravenixSyncs || 0')
        page.tap('DialogLanguage/card/grid/Japanese')
        page.wait('the dialog in Japanese', lambda: page.find('DialogLanguage/card/header').get('text') == '言語')
        time.sleep(0.5)
        b.screenshot(os.path.join(out, 'web-languages-ja.png'))
        japanese = {'dialog': ink(page, 'DialogLanguage/card/header')}
        page.tap('DialogLanguage/card/btnClose')
        page.wait('the choice synced to IndexedDB', lambda: b.js(
            'return Module.gravenixSyncs > arguments[0] && !Module.gravenixSyncing', synced))

        # The kit's texts follow the language chosen on an earlier visit; the win caption is one of them.
        b.reload()
        page.main_menu()
        page.tap('btnStart')
        page.wait('level 1', lambda: page.find('lb_level').get('text') == '1' and len(blocks(page)) >= 2)
        solve_level_one(page)
        caption = 'panelWin/card/winTitle'
        page.wait('the win caption in Japanese', lambda: 'レベル' in (page.find(caption).get('text') or ''))
        # A second win asks for a rating in a sheet over the pop-up; "Not now" puts it aside.
        try:
            page.tap('btnLater', timeout=4)
            page.wait('the rating sheet gone', lambda: not page.find('btnLater').get('found'))
        except AssertionError:
            pass
        time.sleep(1.5)
        b.screenshot(os.path.join(out, 'web-japanese.png'))
        japanese['win caption'] = ink(page, caption)
        check(all(v > 0.012 for v in japanese.values()) and english['dialog'] > 0.012,
              'Japanese texts draw their glyphs: ink %s; the English dialog header %.3f' % (
                  {k: round(v, 3) for k, v in japanese.items()}, english['dialog']))
    finally:
        report_console(b)
        b.close()


def refuse_huge_icons(url):
    """Icons far over the promotion's limit are dropped as they arrive, not after 50 MB have come in."""
    promo, hits = promo_server.serve(cors=True, huge_icons=True)
    b = Browser(720, 1280)
    try:
        page = Page(b)
        redirect_promotion(b, promo.server_address[1])
        b.open(url)
        page.first_frame()
        page.wait('the first start stored', lambda: b.js('return Module.gravenixSyncs > 0 && !Module.gravenixSyncing'))
        b.reload()  # a later start shows the served apps
        page.first_frame()
        sent = page.wait('the icon transfers ended', lambda: (lambda t: t if len(t) >= 2 else None)(
            [n for h in hits if isinstance(h, tuple) for n in h[1:]]), timeout=60)
        check(max(sent) < 8 << 20 and page.find('btnStart').get('found'),
              'oversized icons are cut off as they arrive (%s bytes sent of 50 MB each); the menu runs on' % sent)
    finally:
        report_console(b)
        b.close()
        promo.shutdown()


# WebDriver's codes for the keys the game reads.
KEYS = {'tab': '\ue004', 'enter': '\ue007', 'up': '\ue013', 'down': '\ue015', 'left': '\ue012', 'right': '\ue014'}


def press(b, name, settle=0.3):
    """One key pressed and let go, as the browser delivers a real one to the page."""
    b._session('POST', '/actions', {'actions': [{'type': 'key', 'id': 'keyboard', 'actions': [
        {'type': 'keyDown', 'value': KEYS[name]}, {'type': 'pause', 'duration': 50},
        {'type': 'keyUp', 'value': KEYS[name]}]}]})
    time.sleep(settle)


def board(page):
    return [tuple(round(v) for v in c['rect']) for c in blocks(page)]


def keys_and_resume(url, out):
    """A desktop page: Tab and Enter open level 1, the keys choose and slide its long block three times; a
    reload brings the level back with the same board and move count, read from the screen and the store."""
    b = Browser(720, 1280, mobile=False)
    try:
        page = Page(b)
        b.open(url)
        page.main_menu()
        time.sleep(1.0)  # its panels slide in
        press(b, 'tab')
        check(page.find('focusRing').get('found') is True, 'Tab shows the focus ring on the menu')
        press(b, 'enter')
        page.wait('level 1 opened by Enter', lambda: page.find('lb_level').get('text') == '1'
                  and len(blocks(page)) >= 2)
        time.sleep(1.0)
        start = board(page)
        press(b, 'tab')
        press(b, 'tab')  # past the key block to the long one
        press(b, 'down', 0.8)
        check(page.find('lb_moves').get('text') == '1' and board(page) != start,
              'the arrow slides the block chosen by Tab and the move counts')
        press(b, 'up', 0.8)
        before = b.js('return Module.gravenixSyncs || 0')
        press(b, 'down', 0.8)
        moves, seen = page.find('lb_moves').get('text'), board(page)
        check(moves == '3', 'three moves by keys')
        b.screenshot(os.path.join(out, 'web-keys.png'))
        page.wait('the kept level synced to IndexedDB', lambda: b.js(
            'return Module.gravenixSyncs > arguments[0] && !Module.gravenixSyncing', before))
        b.reload()
        page.main_menu('the main menu after the reload')
        check(page.pref('play_0_0') is not None, 'after a reload the store holds the level left mid-play')
        time.sleep(1.0)
        press(b, 'tab')
        press(b, 'enter')
        page.wait('level 1 again', lambda: page.find('lb_level').get('text') == '1' and len(blocks(page)) >= 2)
        time.sleep(1.0)
        check(page.find('lb_moves').get('text') == moves and board(page) == seen,
              'after a reload the level comes back with the same board and %s moves' % moves)
    finally:
        report_console(b)
        b.close()


def slot_texts(page):
    return [page.find('promo/slot%d/Text' % i).get('text') or '' for i in range(4)]


def blocks(page):
    return [c for c in page.query(op='children', path='gridContainer')['children'] if len(c['name']) <= 2]


def main(url, out):
    os.makedirs(out, exist_ok=True)
    promo, hits = promo_server.serve(cors=True)
    b = Browser(720, 1280)
    try:
        page = Page(b)
        redirect_promotion(b, promo.server_address[1])
        b.open(url)
        cold_ms = page.main_menu()
        check(True, 'the main menu appears (first frame %.0f ms after navigation)' % cold_ms)
        time.sleep(1.0)  # its panels slide in
        b.screenshot(os.path.join(out, 'web-menu.png'))

        audio = 'return Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state'
        check(b.js(audio) == 'suspended', 'sound waits for a touch, as the browser requires')
        page.tap('btnStart')
        page.wait('sound after the first touch', lambda: b.js(audio) == 'running', timeout=5)
        check(True, 'the first touch starts the sound')
        # The mixer's output, read where SDL hands it to the browser: the sounds (Ogg Vorbis here) decode.
        b.js('var n = Module.SDL2.audio.scriptProcessorNode, fill = n.onaudioprocess; Module.testPeak = 0;'
             'n.onaudioprocess = function(e) { fill(e); var d = e.outputBuffer.getChannelData(0);'
             '  for (var i = 0; i < d.length; i++) Module.testPeak = Math.max(Module.testPeak, Math.abs(d[i])); };')
        time.sleep(1.0)  # past the tap's click: what plays now is the music loop
        b.js('Module.testPeak = 0')
        peak = page.wait('sound in the mixer output', lambda: (lambda p: p if p > 0.01 else None)(
            b.js('return Module.testPeak')), timeout=5)
        check(True, 'the music plays (mixer output peaks at %.2f)' % peak)
        page.wait('level 1 on the game panel', lambda: page.find('lb_level').get('text') == '1'
                  and len(blocks(page)) >= 2)
        solve_level_one(page, os.path.join(out, 'web-level.png'))
        check(True, 'the win panel appears after two finger drags')
        check(page.pref('levelPassed0') == 1, 'the win is stored (levelPassed0 = 1)')
        time.sleep(1.5)
        b.screenshot(os.path.join(out, 'web-win.png'))
        page.wait('the store synced to IndexedDB', lambda: b.js(
            'return Module.gravenixSyncs > 0 && !Module.gravenixSyncing'))

        b.reload()
        warm_ms = page.main_menu('the main menu after the reload')
        check(page.pref('levelPassed0') == 1, 'after a reload the store still holds the win (first frame %.0f ms)'
              % warm_ms)
        # The first start fills the promotion slots with bonuses; a later one shows the maker's apps, whose
        # list and icons come through the browser's fetch from another origin.
        shown = page.wait('the served apps in the menu', lambda: (lambda t: t if any(n in t for n in NAMES) else None)(
            slot_texts(page)))
        check(any(h.startswith('/icons/') for h in hits), 'after a reload the menu shows the served apps %s, icons '
              'fetched' % [t for t in shown if t])
        time.sleep(1.5)
        b.screenshot(os.path.join(out, 'web-promo.png'))
        page.tap('btnStart')
        page.wait('the next level', lambda: page.find('lb_level').get('text') == '2', timeout=20)
        check(True, 'after a reload Play opens level 2')
        time.sleep(1.0)
        b.screenshot(os.path.join(out, 'web-reload.png'))
        print(json.dumps({'first_frame_ms_cold': round(cold_ms), 'first_frame_ms_reload': round(warm_ms)}))
    finally:
        report_console(b)
        b.close()
        promo.shutdown()

    play_in_japanese(url, out)
    refuse_huge_icons(url)
    keys_and_resume(url, out)

    # A taller phone than the game's own aspect is filled, at three device pixels to each page pixel as
    # phones have, and still answers a tap where it is drawn; a landscape desktop window keeps the game's
    # portrait aspect at the window's height, centred on black.
    for width, height, mobile, scale, want, name in [(412, 915, True, 1, (0, 412, 915), 'web-phone.png'),
                                                     (412, 915, True, 3, (0, 412, 915), None),
                                                     (1280, 800, False, 1, (415, 450, 800), 'web-landscape.png')]:
        b = Browser(width, height, mobile=mobile, scale=scale)
        try:
            page = Page(b)
            b.open(url)
            page.main_menu()
            time.sleep(1.0)
            got = tuple(round(v) for v in b.js('var r = document.getElementById("canvas").getBoundingClientRect();'
                                               'return [r.left, r.width, r.height];'))
            check(all(abs(g - w) <= 1 for g, w in zip(got, want)),
                  'a %dx%d page at scale %d shows the game %dx%d at x=%d' % (width, height, scale, got[1], got[2],
                                                                           got[0]))
            if name:
                b.screenshot(os.path.join(out, name))
            if scale != 1:
                page.tap('btnStart')
                page.wait('the game panel', lambda: page.find('lb_level').get('found'))
                check(True, 'a tap at scale %d lands on the button drawn under it' % scale)
        finally:
            report_console(b)
            b.close()


def report_console(b):
    """The page's errors, but for the promotion and favicon addresses the test server cannot answer."""
    for line in b.console():
        msg = line.get('message', '')
        if 'SEVERE' in line.get('level', '') and 'favicon' not in msg and '.example/' not in msg:
            print('console:', msg[:300])


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])

#!/usr/bin/env python3
# Plays the web build with its second data pack (gravenix-more.data) held back, as a slow phone network
# holds it: the main menu and its dialogs need nothing of it, Play shows the loading bar until the board's
# pictures land and then the level with its blocks, the music is silent until it lands and plays then, and a
# player whose language needs the CJK face gets the loading bar instead of empty boxes, on choosing it and on
# the next visit, until the face is there to draw its glyphs.
# Usage: second_pack.py URL OUT_DIR
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from play_in_browser import Page, blocks, check, ink, report_console  # noqa: E402
from phone_app import shown, synced, syncs  # noqa: E402
from webdriver import Browser  # noqa: E402

PACK = '*gravenix-more.data*'
ARRIVED = 'return !!(Module.gravenixLate && Module.gravenixLate.arrived)'
# The mixer's loudest sample since the last reset, read where SDL hands its output to the browser.
PROBE = ('var n = Module.SDL2.audio.scriptProcessorNode, fill = n.onaudioprocess; Module.testPeak = 0;'
         'n.onaudioprocess = function (e) { fill(e); var d = e.outputBuffer.getChannelData(0);'
         '  for (var i = 0; i < d.length; i++) Module.testPeak = Math.max(Module.testPeak, Math.abs(d[i])); };')
# The page's offline copy taken away, so that a reload asks the network (and meets the held pack) again.
FORGET_OFFLINE = '''
window.testForgot = false;
navigator.serviceWorker.getRegistrations().then(function (rs) {
  return Promise.all(rs.map(function (r) { return r.unregister(); }));
}).then(function () { return caches.keys(); }).then(function (keys) {
  return Promise.all(keys.map(function (k) { return caches.delete(k); }));
}).then(function () { window.testForgot = true; });
'''


def hold(b, on):
    b.cdp('Network.setBlockedURLs', {'urls': [PACK] if on else []})
    if not on:
        b.js('window.dispatchEvent(new Event("online"))')  # the network is back: the page tries at once


def close(page, dialog):
    """Taps the dialog's close button, wherever it sits in the dialog."""
    todo = [dialog]
    while todo:
        path = todo.pop(0)
        for child in page.query(op='children', path=path).get('children', []):
            if child['name'] == 'btnClose':
                page.tap(path + '/btnClose')
                time.sleep(1.0)
                return
            todo.append(path + '/' + child['name'])
    raise AssertionError('no close button in ' + dialog)


def peak(b, seconds):
    b.js('Module.testPeak = 0')
    time.sleep(seconds)
    return b.js('return Module.testPeak')


def late_warnings(b):
    return [line.get('message', '')[-160:] for line in b.console()
            if 'before it arrived' in line.get('message', '') or 'Resource not found' in line.get('message', '')]


def key_red(page):
    """The share of level 1's key block drawn red, as the page shows it (its white arrow and rim aside, about
    half); a block without its picture leaves the board's pale cells there."""
    key = blocks(page)[0]
    x0, y0 = page.to_page(key['rect'][0], key['rect'][1])
    x1, y1 = page.to_page(key['rect'][2], key['rect'][3])
    rows = page.b.pixels(min(x0, x1), min(y0, y1), abs(x1 - x0), abs(y1 - y0))
    flat = [p for row in rows for p in row]
    return sum(1 for p in flat if p[0] > 170 and p[1] < 120 and p[2] < 120) / max(1, len(flat))


def main(url, out):
    os.makedirs(out, exist_ok=True)
    b = Browser(412, 915, scale=2)
    try:
        page = Page(b)
        b.cdp('Network.enable', {})
        hold(b, True)
        b.open(url)
        page.main_menu()
        time.sleep(1.0)
        check(not shown(b, 'loading') and not b.js(ARRIVED),
              'the main menu plays while the second pack is held back, with no loading screen over it')

        # Every dialog of the main menu with the pack still away: nothing they open is in it.
        page.tap('btnStats')
        page.wait('sound after the first touch', lambda: b.js(
            'return Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state') == 'running')
        b.js(PROBE)
        time.sleep(1.0)
        close(page, 'DialogStats')
        page.tap('btnDaily')
        time.sleep(1.0)
        close(page, 'DialogDaily')
        silent = peak(b, 1.5)
        missing = late_warnings(b)
        check(not missing and not b.js(ARRIVED) and silent < 0.01,
              'the menu\'s dialogs open nothing of the held pack %s; no music yet (peak %.3f)' % (missing, silent))

        # Play before the board's pictures are here: the bar covers the game until they land, then the level
        # shows with its blocks drawn, never a board with holes.
        page.tap('btnStart')
        page.wait('the loading bar over the game', lambda: shown(b, 'loading'), timeout=5)
        time.sleep(1.5)
        check(shown(b, 'loading') and '%' in b.js('return document.getElementById("status").textContent')
              and not blocks(page),
              'Play with the board\'s pictures away shows the loading bar, not the level')
        b.screenshot(os.path.join(out, 'web-waiting-for-the-board.png'))
        hold(b, False)
        page.wait('level 1', lambda: page.find('lb_level').get('text') == '1' and len(blocks(page)) >= 2, timeout=20)
        page.wait('the loading bar gone', lambda: not shown(b, 'loading'), timeout=5)
        time.sleep(1.0)
        red = key_red(page)
        b.screenshot(os.path.join(out, 'web-level-after-the-pack.png'))
        music = page.wait('the music', lambda: (lambda p: p if p > 0.01 else None)(peak(b, 0.5)), timeout=8)
        check(red > 0.3 and not late_warnings(b),
              'once the pack lands level 1 shows its red key block (%.2f of it red) and the music plays (peak %.2f)' % (
                  red, music))

        # Again with the pack held, for the language that needs it: the offline copy forgotten, a fresh page.
        b.js(FORGET_OFFLINE)
        page.wait('the offline copy forgotten', lambda: b.js('return window.testForgot'))
        hold(b, True)
        b.reload()
        page.main_menu()
        time.sleep(1.0)
        check(not shown(b, 'loading') and not b.js(ARRIVED), 'a reload with the pack held again reaches the menu')

        # Japanese chosen before its face is here: the bar covers the game rather than boxes.
        page.tap('btnLanguage')
        page.wait('the language dialog', lambda: page.find('DialogLanguage/card/grid/Japanese').get('rect'))
        time.sleep(0.8)
        before = syncs(b)
        page.tap('DialogLanguage/card/grid/Japanese')
        page.wait('the loading bar over the game', lambda: shown(b, 'loading'), timeout=5)
        check('%' in b.js('return document.getElementById("status").textContent'),
              'choosing Japanese before the CJK face is here shows the loading bar')
        b.screenshot(os.path.join(out, 'web-waiting-for-japanese.png'))

        hold(b, False)
        page.wait('the second pack', lambda: b.js(ARRIVED), timeout=20)
        page.wait('the loading bar gone', lambda: not shown(b, 'loading'), timeout=5)
        time.sleep(0.5)
        header = ink(page, 'DialogLanguage/card/header')
        check(header > 0.012 and page.find('DialogLanguage/card/header').get('text') == '言語',
              'once the pack lands the Japanese header draws its glyphs (ink %.3f)' % header)
        page.tap('DialogLanguage/card/btnClose')
        synced(page, before)

        # The next visit, the pack held again: the first frame needs the face, so the bar stays until it lands.
        b.js(FORGET_OFFLINE)
        page.wait('the offline copy forgotten', lambda: b.js('return window.testForgot'))
        hold(b, True)
        b.reload()
        page.first_frame()
        time.sleep(1.5)
        check(shown(b, 'loading') and b.js('return Module.gravenixLate.needed') and not b.js(ARRIVED),
              'a reload in Japanese keeps the loading bar past the first frame while the face is away')
        hold(b, False)
        page.wait('the second pack after the reload', lambda: b.js(ARRIVED), timeout=20)
        page.wait('the loading bar gone after the reload', lambda: not shown(b, 'loading'), timeout=5)
        page.tap('btnLanguage')
        page.wait('the language dialog in Japanese', lambda: page.find('DialogLanguage/card/header').get('text') == '言語')
        time.sleep(0.8)
        header = ink(page, 'DialogLanguage/card/header')
        check(header > 0.012, 'then the game shows Japanese drawn with its face (ink %.3f)' % header)
    finally:
        report_console(b)
        b.close()


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])

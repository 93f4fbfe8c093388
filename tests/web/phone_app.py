#!/usr/bin/env python3
# Plays the web build as a phone app in headless Chromium: two tabs lose nothing, the page follows the
# phone as it turns, a sideways phone is asked to turn, the build starts offline and can be installed, the
# back gesture is the game's back key, a hidden page is silent and saved, and refused or cleared storage
# is told once and saved again. Each check reads what the page shows or what its storage holds.
# Usage: phone_app.py URL OUT_DIR
import contextlib
import json
import os
import sqlite3
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from play_in_browser import Page, blocks, check, promo_server, redirect_promotion, report_console, solve_level_one  # noqa: E402,E501
from webdriver import Browser  # noqa: E402

# What the page's storage holds, read from IndexedDB itself: the keys of the store's image and its size.
STORED = '''
var done = arguments[arguments.length - 1];
var req = indexedDB.open("gravenix");
req.onsuccess = function () {
  var db = req.result;
  if (!db.objectStoreNames.contains("image")) return done(null);
  var get = db.transaction("image", "readonly").objectStore("image").get("current");
  get.onsuccess = function () {
    var img = get.result;
    done(img ? img.files.map(function (f) { return [f.path, f.data.length]; }) : null);
  };
  get.onerror = function () { done(null); };
};
req.onerror = function () { done(null); };
'''


@contextlib.contextmanager
def opened(url, width=412, height=915, scale=2, promo=None):
    """A phone-sized page of the game at its main menu, its console reported and the browser ended after."""
    b = Browser(width, height, scale=scale)
    try:
        page = Page(b)
        if promo:
            redirect_promotion(b, promo.server_address[1])
        b.open(url)
        page.main_menu()
        time.sleep(1.0)
        yield b, page
    finally:
        report_console(b)
        b.close()


def start_level_one(page):
    page.tap('btnStart')
    page.wait('level 1', lambda: page.find('lb_level').get('text') == '1' and len(blocks(page)) >= 2)


def shown(b, element_id):
    return b.js('var e = document.getElementById(arguments[0]);'
                'return !!e && !e.hidden && getComputedStyle(e).display !== "none";', element_id)


def tap_element(b, element_id):
    r = b.js('var r = document.getElementById(arguments[0]).getBoundingClientRect();'
             'return [r.left + r.width / 2, r.top + r.height / 2];', element_id)
    b.tap(*r)


def synced(page, since=0):
    page.wait('the store saved', lambda: page.b.js(
        'return (Module.gravenixSyncs || 0) > arguments[0] && !Module.gravenixSyncing', since), timeout=20)


def syncs(b):
    return b.js('return (typeof Module !== "undefined" && Module.gravenixSyncs) || 0')


def toggle(page, name):
    before = syncs(page.b)
    page.tap(name)
    synced(page, before)


def two_tabs(url, out):
    """Tab A wins level 1; tab B, opened on top, is told the game is open elsewhere, takes over, sees the
    win and changes the language and the music; B closes; A takes the game back, sees B's changes and turns
    the sound effects off; after a reload every one of those values is there."""
    b = Browser(720, 1280)
    try:
        a = Page(b)
        tab_a = b.tab()
        b.open(url)
        a.main_menu()
        start_level_one(a)
        solve_level_one(a)
        synced(a)
        check(a.pref('levelPassed0') == 1, 'tab A: level 1 won and stored')

        tab_b = b.new_tab()
        b.emulate(720, 1280)
        bp = Page(b)
        b.open(url)
        bp.wait('tab B says the game is open elsewhere', lambda: shown(b, 'elsewhere'))
        check(not b.js('return !!Module.calledRun'), 'tab B does not start a second game beside tab A')
        b.screenshot(os.path.join(out, 'web-two-tabs.png'))
        tap_element(b, 'play-here')
        bp.main_menu('the main menu in tab B after taking over')
        check(bp.pref('levelPassed0') == 1, 'tab B took over with tab A\'s win')
        time.sleep(1.0)
        bp.tap('btnLanguage')
        bp.wait('the language dialog', lambda: bp.find('DialogLanguage/card/grid/Japanese').get('rect'))
        time.sleep(0.8)
        before = syncs(b)
        bp.tap('DialogLanguage/card/grid/Japanese')
        bp.wait('Japanese', lambda: bp.find('DialogLanguage/card/header').get('text') == '言語')
        synced(bp, before)
        language = bp.pref('LanguageSaveFile')
        bp.tap('DialogLanguage/card/btnClose')
        time.sleep(0.8)
        music = bp.pref('sound')
        toggle(bp, 'ToggleMusic')
        check(bp.pref('sound') != music, 'tab B: language %s and music %s -> %s stored' % (
            language, music, bp.pref('sound')))
        music = bp.pref('sound')
        b.close_tab()

        b.switch_to(tab_a)
        a.wait('tab A says the game moved', lambda: shown(b, 'elsewhere'))
        tap_element(b, 'play-here')
        a.main_menu('the main menu in tab A after taking it back')
        got = (a.pref('levelPassed0'), a.pref('LanguageSaveFile'), a.pref('sound'))
        check(got == (1, language, music), 'tab A took the game back with both tabs\' values %s' % (got,))
        time.sleep(1.0)
        sfx = a.pref('sfx')
        toggle(a, 'ToggleSfx')
        sfx_after = a.pref('sfx')

        b.reload()
        a.main_menu('the main menu after the reload')
        got = (a.pref('levelPassed0'), a.pref('LanguageSaveFile'), a.pref('sound'), a.pref('sfx'))
        check(got == (1, language, music, sfx_after) and sfx_after != sfx,
              'after a reload every value of both tabs is there %s' % (got,))
        files = b._session('POST', '/execute/async', {'script': STORED, 'args': []})
        check(files and any(p.endswith('prefs.sqlite') for p, _ in files),
              'IndexedDB holds the store as one image: %s' % files)
    finally:
        report_console(b)
        b.close()


def loading_bar(url, out):
    """On a slow network the loading screen's one bar climbs in percent and gives way to the menu."""
    b = Browser(390, 844, scale=3)
    try:
        page = Page(b)
        b.cdp('Network.enable', {})
        b.cdp('Network.emulateNetworkConditions', {'offline': False, 'latency': 40, 'downloadThroughput': 8e6 / 8,
                                                   'uploadThroughput': 1e6 / 8})
        b.open(url)
        percent = lambda: b.js(  # noqa: E731
            'var m = /(\\d+) %/.exec(document.getElementById("status").textContent); return m ? +m[1] : null;')
        first = page.wait('the bar a quarter on', lambda: (lambda p: p if p is not None and 20 <= p <= 60 else None)(
            percent()), timeout=30)
        width = b.js('return document.getElementById("fill").getBoundingClientRect().width / '
                     'document.getElementById("bar").getBoundingClientRect().width')
        b.screenshot(os.path.join(out, 'web-loading.png'))
        later = page.wait('the bar further on', lambda: (lambda p: p if p is not None and p > first else None)(
            percent()), timeout=30)
        check(abs(width * 100 - first) < 8 and later > first,
              'the loading bar shows %d %% (filled %.0f %%), then %d %%' % (first, width * 100, later))
        page.main_menu()
        page.wait('the loading screen gone', lambda: not shown(b, 'loading'), timeout=5)
        check(True, 'the loading screen gives way to the main menu')
    finally:
        report_console(b)
        b.close()


# What builds before the store image kept: Emscripten's IDBFS database, named after the mounted folder,
# one record per file and folder.
OLD_STORE = '''
var done = arguments[arguments.length - 1], bytes = new Uint8Array(arguments[0]);
var req = indexedDB.open("/persist", 21);
req.onupgradeneeded = function () {
  req.result.createObjectStore("FILE_DATA").createIndex("timestamp", "timestamp", {unique: false});
};
req.onsuccess = function () {
  var tx = req.result.transaction("FILE_DATA", "readwrite"), files = tx.objectStore("FILE_DATA"), now = new Date();
  files.put({timestamp: now, mode: 16877}, "/persist/gravenix");
  files.put({timestamp: now, mode: 33188, contents: bytes}, "/persist/gravenix/prefs.sqlite");
  tx.oncomplete = function () { req.result.close(); done(true); };
  tx.onerror = function () { done(false); };
};
req.onerror = function () { done(false); };
'''


def old_store_carried_over(url):
    """Progress saved by a build before the store image is read once and kept from then on."""
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, 'prefs.sqlite')
        db = sqlite3.connect(path)
        db.execute('CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, sval TEXT)')
        db.execute("INSERT INTO prefs VALUES('levelPassed0', 0, 7, NULL)")
        db.commit()
        db.close()
        with open(path, 'rb') as f:
            data = list(f.read())
    b = Browser(412, 915, scale=2)
    try:
        page = Page(b)
        b.open(url + 'manifest.webmanifest')  # the site's storage, without the game running
        check(b._session('POST', '/execute/async', {'script': OLD_STORE, 'args': [data]}),
              'an older build\'s saved progress in place (levelPassed0 = 7)')
        b.open(url)
        page.main_menu()
        check(page.pref('levelPassed0') == 7, 'the older build\'s progress is read')
        synced(page)
        b.reload()
        page.main_menu()
        check(page.pref('levelPassed0') == 7, 'and kept in the store image after a reload')
    finally:
        report_console(b)
        b.close()


def canvas_box(b):
    return b.js('var c = document.getElementById("canvas"), r = c.getBoundingClientRect();'
                'return [r.left, r.top, r.width, r.height, c.width, c.height];')


def turning(url, out):
    """At three device pixels to each page pixel, portrait -> landscape asks for the phone to be turned
    back, and landscape -> portrait, any number of times, gives what a fresh portrait load gives."""
    with opened(url, 412, 915, 3) as (b, page):
        fresh = canvas_box(b)
        for turn in range(2):
            b.emulate(915, 412, 3)
            page.wait('the request to turn the phone', lambda: shown(b, 'turn'), timeout=5)
            time.sleep(0.5)
            box = canvas_box(b)
            check(abs(box[2] * 3 - box[4]) <= 3 and abs(box[3] * 3 - box[5]) <= 3 and box[3] <= 412 + 1,
                  'turn %d to landscape: the canvas shows its buffer %dx%d at %.0fx%.0f, inside the page, and asks '
                  'to turn the phone' % (turn + 1, box[4], box[5], box[2], box[3]))
            if turn == 0:
                b.screenshot(os.path.join(out, 'web-phone-landscape.png'))
            b.emulate(412, 915, 3)
            page.wait('the request gone', lambda: not shown(b, 'turn'), timeout=5)
            time.sleep(0.5)
            box = canvas_box(b)
            check(all(abs(x - y) <= 1 for x, y in zip(box, fresh)),
                  'turn %d back to portrait: the canvas is as after a fresh load %s' % (turn + 1, box))
        b.screenshot(os.path.join(out, 'web-phone-rotated.png'))
        page.tap('btnStart')
        page.wait('the game panel', lambda: page.find('lb_level').get('found'))
        check(True, 'after the turns a tap lands on the button drawn under it')

    # A tablet held sideways is tall enough to play: the game beside bars, not the request to turn.
    with opened(url, 1180, 820, 2) as (b, page):
        box = canvas_box(b)
        check(not shown(b, 'turn') and abs(box[3] - 820) <= 1, 'a landscape tablet plays at the page\'s height')
        b.screenshot(os.path.join(out, 'web-tablet-landscape.png'))


def screen_fill(url, out):
    """The share of a portrait phone's page the game draws (not black bands around its picture): at least
    97 %, the street on the road at the bottom and the top bar at the top whatever the phone's shape."""
    shares = {}
    for w, h, scale in ((360, 640, 2), (390, 844, 3), (412, 915, 3), (820, 1180, 2)):
        with opened(url, w, h, scale) as (b, page):
            rows = b.pixels(0, 0, w, h)
            flat = [p for row in rows[::2] for p in row[::2]]
            share = sum(1 for p in flat if max(p) > 12) / len(flat)
            shares['%dx%d' % (w, h)] = share
            check(share >= 0.97, '%dx%d: the game draws %.1f %% of the page' % (w, h, share * 100))
            if (w, h) == (820, 1180):
                b.screenshot(os.path.join(out, 'web-tablet.png'))
            if (w, h) == (390, 844):
                b.screenshot(os.path.join(out, 'web-phone-portrait.png'))
                # Rects in the canvas's pixels, the canvas the whole page here; in a 9:16 picture between
                # bands the road would end at 86 % of the height and the logo start at 19 %.
                road, logo = page.find('road').get('rect'), page.find('logo').get('rect')
                check(road and logo and road[3] > 0.9 * h * scale and logo[1] < 0.15 * h * scale,
                      'the road keeps to the bottom of a tall phone and the logo to its top (%s, %s)' % (road, logo))
                covered(b, page, w, h, scale)
    return shares


def covered(b, page, w, h, scale):
    """A notch and a home indicator (the page's safe-area insets): what is pinned to the top or bottom keeps
    out of them, the middle stays, and the picture still reaches the edges."""
    pinned = ('tagline', 'promo', 'btnStart')
    open_rects = [page.find(name).get('rect') for name in pinned]
    b.cdp('Emulation.setSafeAreaInsetsOverride', {'insets': {'top': 47, 'bottom': 34}})
    try:
        b.reload()
        page.main_menu()
        time.sleep(0.5)
        tagline, promo, start = [page.find(name).get('rect') for name in pinned]
        check(abs(tagline[1] - open_rects[0][1] - 47 * scale) < 2 and abs(open_rects[1][3] - promo[3] - 34 * scale) < 2
              and abs(start[1] - open_rects[2][1]) < 1,
              'under a notch of 47 and a home indicator of 34 pixels the top line moves down %.0f, the promotion '
              'up %.0f, the start button stays' % ((tagline[1] - open_rects[0][1]) / scale,
                                                   (open_rects[1][3] - promo[3]) / scale))
        rows = b.pixels(0, 0, w, h)
        check(all(max(p) > 12 for p in rows[0][::4] + rows[-1][::4]), 'the picture still reaches under both')
    finally:
        b.cdp('Emulation.setSafeAreaInsetsOverride', {'insets': {}})


def offline_and_install(url, out):
    """After one visit the build starts with no network, and Chromium finds nothing against installing it;
    installed, it runs standalone."""
    with opened(url, 390, 844, 3) as (b, page):
        page.wait('the offline copy ready', lambda: b.js(
            'return !!(navigator.serviceWorker && navigator.serviceWorker.controller) || '
            '(navigator.serviceWorker.getRegistration().then(function (r) { window.swState = r && r.active && '
            'r.active.state; }), window.swState === "activated")'), timeout=60)
        errors = b.cdp('Page.getInstallabilityErrors', {}).get('installabilityErrors')
        check(errors == [], 'the page can be installed (installability errors: %s)' % errors)
        manifest = b.cdp('Page.getAppManifest', {})
        check(not manifest.get('errors') and '"standalone"' in (manifest.get('data') or ''),
              'its manifest names a standalone app with icons')
        b.cdp('Network.enable', {})
        b.cdp('Network.emulateNetworkConditions', {'offline': True, 'latency': 0, 'downloadThroughput': -1,
                                                   'uploadThroughput': -1})
        b.reload()
        page.main_menu('the main menu with no network')
        check(b.js('return navigator.onLine') is False, 'an offline reload reaches the main menu')
        b.cdp('Network.emulateNetworkConditions', {'offline': False, 'latency': 0, 'downloadThroughput': -1,
                                                   'uploadThroughput': -1})
        # The installed app's view has no browser bar: the page is the whole screen, as headless shows it.
        time.sleep(1.0)
        b.screenshot(os.path.join(out, 'web-standalone.png'))


def back_gesture(url):
    """The browser's back closes the game's top dialog, then leaves the level, and the page stays."""
    with opened(url, 412, 915, 2) as (b, page):
        start_level_one(page)
        time.sleep(1.0)
        page.tap('btnPause')
        page.wait('the pause dialog', lambda: page.find('DialogPause').get('active') is True)
        time.sleep(0.8)
        start = b.js('return location.href')
        b.back()
        page.wait('the pause dialog closed by back', lambda: not page.find('DialogPause').get('active'), timeout=10)
        check(b.js('return location.href') == start and page.find('lb_level').get('found'),
              'back closes the pause dialog; the page and the level stay')
        time.sleep(1.0)
        b.back()
        width = b.js('return document.getElementById("canvas").width')
        on_screen = lambda path: (lambda r: bool(r) and 0 <= (r[0] + r[2]) / 2 <= width)(  # noqa: E731
            page.find(path).get('rect'))
        page.wait('the level left by back', lambda: not on_screen('lb_level') and (
            on_screen('btnStart') or on_screen('btneasy')), timeout=10)
        check(b.js('return location.href') == start, 'back leaves the level for the menu; the page stays')


def hidden_page(url):
    """Hidden, the page is silent and has saved the last change; shown again, the sound comes back."""
    with opened(url, 412, 915, 2) as (b, page):
        tab = b.tab()
        page.tap('logo')  # the first touch starts the sound
        audio = 'return Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state'
        page.wait('the sound running', lambda: b.js(audio) == 'running', timeout=5)
        b.js('window.testSeen = []; document.addEventListener("visibilitychange", function () {'
             '  setTimeout(function () { testSeen.push([document.visibilityState, Module.SDL2.audioContext.state]); },'
             '  300); });')
        # Saves after frames off: only the save as the page hides can keep the change that follows.
        b.js('Module.gravenixSave = function () {};')
        sfx = page.pref('sfx')
        page.tap('ToggleSfx')
        page.wait('the switch stored in memory', lambda: page.pref('sfx') != sfx, timeout=5)
        b.new_tab()
        time.sleep(1.0)
        b.close_tab()
        b.switch_to(tab)
        time.sleep(1.0)
        seen = b.js('return testSeen')
        check(['hidden', 'suspended'] in seen and seen[-1] == ['visible', 'running'],
              'the sound is suspended while the page is hidden and runs again when it is shown %s' % seen)
        b.reload()
        page.main_menu()
        check(page.pref('sfx') not in (None, sfx), 'a change made just before the page was hidden is '
              'there after a reload (sfx %s -> %s)' % (sfx, page.pref('sfx')))


# Another page of the site takes the game's database to a version this build cannot open, as a newer
# build or a browser refusing the site's storage would: every save fails until it is gone.
TAKE_DATABASE = '''
var done = arguments[arguments.length - 1];
var req = indexedDB.open("gravenix", 1000);
req.onupgradeneeded = function () {};
req.onsuccess = function () { req.result.close(); done(true); };
req.onerror = function () { done(false); };
'''
DROP_DATABASE = '''
var done = arguments[arguments.length - 1];
var req = indexedDB.deleteDatabase("gravenix");
req.onsuccess = function () { done(true); };
req.onerror = function () { done(false); };
'''


def refused_storage(url, out):
    """Storage refused while playing: the player is told once, play goes on, and what changed is saved as
    soon as the browser takes writes again; storage cleared: the game writes back all it holds."""
    with opened(url, 412, 915, 2) as (b, page):
        run = lambda script: b._session('POST', '/execute/async', {'script': script, 'args': []})  # noqa: E731
        b.js('window.testNotices = 0; new MutationObserver(function () { testNotices++; }).observe('
             'document.getElementById("notice"), {childList: true, characterData: true, subtree: true});')
        check(run(TAKE_DATABASE), 'the game\'s database taken out of its reach')
        sound = page.pref('sound')
        page.tap('ToggleMusic')
        page.wait('the notice', lambda: 'not keeping your progress' in b.js(
            'return document.getElementById("notice").textContent'), timeout=10)
        b.screenshot(os.path.join(out, 'web-storage-refused.png'))
        time.sleep(1.0)
        sfx = page.pref('sfx')
        page.tap('ToggleSfx')
        time.sleep(4.0)  # a retry runs meanwhile and fails too
        changed = (page.pref('sound'), page.pref('sfx'))
        check(b.js('return testNotices') == 1 and changed[0] != sound and changed[1] != sfx,
              'refused storage: the player is told once, and play goes on (sound %s -> %s, sfx %s -> %s)' % (
                  sound, changed[0], sfx, changed[1]))
        before = syncs(b)
        check(run(DROP_DATABASE), 'the database given back')
        synced(page, before)
        check(True, 'the game saves again once the browser takes writes')
        origin = b.js('return location.origin')
        before = syncs(b)
        b.cdp('Storage.clearDataForOrigin', {'origin': origin, 'storageTypes': 'indexeddb'})
        synced(page, before)
        b.reload()
        page.main_menu()
        got = (page.pref('sound'), page.pref('sfx'))
        check(got == changed, 'after site data was cleared the game wrote back all it held %s' % (got,))


# Lines a normal session still shows that this page cannot change: SDL 2.26's browser audio has only the
# ScriptProcessorNode path and opens its output (so its AudioContext) at start, before a gesture; headless
# Chromium here has no GPU and says so about WebGL; the main menu's settings load asks the audio manager to
# mute or unmute its buses before the game scene that holds it has started (the desktop logs it too).
KNOWN = ('ScriptProcessorNode is deprecated', 'AudioContext was not allowed to start', 'WebGL',
         'GL Driver Message', 'MasterAudio: no audio manager is running')


def clean_console(url):
    """A normal session's console has no other warnings or errors (but for the promotion's unreachable host):
    info lines stay info, the favicon is there."""
    promo, _ = promo_server.serve(cors=True)
    try:
        with opened(url, promo=promo) as (b, page):
            time.sleep(1.0)
            console = b.console()
            lines = [line for line in console if line.get('level') in ('WARNING', 'SEVERE')
                     and '.example/' not in line.get('message', '') and not any(k in line.get('message', '') for k in KNOWN)]
            check(not lines, 'the console carries no warnings in a normal session %s' % [
                line.get('message', '')[:200] for line in lines])
            kept = [line.get('message', '') for line in console if "keep the game's storage" in line.get('message', '')]
            check(kept, 'the answer to keeping the storage is in the log: %s' % (kept[0][-120:] if kept else None))
    finally:
        promo.shutdown()


def main(url, out):
    os.makedirs(out, exist_ok=True)
    loading_bar(url, out)
    two_tabs(url, out)
    old_store_carried_over(url)
    turning(url, out)
    offline_and_install(url, out)
    back_gesture(url)
    hidden_page(url)
    refused_storage(url, out)
    clean_console(url)
    fill = screen_fill(url, out)
    print(json.dumps({'screen_fill': {k: round(v, 3) for k, v in fill.items()}}))


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])

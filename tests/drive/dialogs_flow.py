#!/usr/bin/env python3
# Plays the kit's dialogs and ads through the driver: the pause dialog over a moving car, a rewarded video for
# hints (and a scripted no-fill), then the kit demo's toasts, rate, exit and more-apps dialogs with a list served
# from a local web server. With a folder as second argument it also writes the screenshots there.
import os
import shutil
import sqlite3
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drive import Game  # noqa: E402
import promo_server  # noqa: E402


def check(cond, what):
    if not cond:
        raise AssertionError(what)
    print('ok -', what)


def seed_store(data, **ints):
    # The store's own file, written before the run, so the game starts with these values.
    db = sqlite3.connect(os.path.join(data, 'prefs.sqlite'))
    db.execute('CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, sval TEXT)')
    for k, v in ints.items():
        db.execute('INSERT OR REPLACE INTO prefs VALUES (?, 0, ?, NULL)', (k, v))
    db.commit()
    db.close()


def start(binary, data, scene, **env):
    for k, v in env.items():
        os.environ[k] = v
    return Game(binary, '--scene', scene, '--data-dir', data, '--seed', '1')


def shot(game, shots, name):
    if shots:
        game.ask(op='screenshot', file=os.path.join(shots, name))


def car_x(game):
    for name in ('car_red(Clone)', 'car_blue(Clone)', 'car_yellow(Clone)'):
        c = game.find(name)
        if c.get('found'):
            return name, c['world'][0]
    return None, None


def pause_flow(game, shots):
    game.frames(10)
    name = None
    for _ in range(40):
        name, _x = car_x(game)
        if name:
            break
        game.frames(15)
    check(name is not None, 'a car drives along the road')
    game.frames(30)
    game.tap('btnPause')
    game.frames(30)
    check(game.find('DialogPause')['found'], 'the pause button opens the pause dialog')
    held = game.find(name)['world'][0]
    game.frames(90)
    check(abs(game.find(name)['world'][0] - held) < 1e-4, 'the car\'s tween is held still under the pause dialog')
    shot(game, shots, 'dialog_pause.png')
    game.tap('DialogPause/bg/btnSetting')
    game.frames(30)
    check(game.find('DialogSetting')['found'], 'settings open over the pause dialog')
    shot(game, shots, 'dialog_settings.png')
    game.tap('DialogSetting/bg/btnClose')
    game.frames(30)
    check(not game.find('DialogSetting')['found'] and game.find('DialogPause')['found'],
          'closing settings leaves the pause dialog')
    game.tap('DialogPause/bg/btnResume')
    game.frames(30)
    check(not game.find('DialogPause')['found'], 'resume closes the pause dialog')
    still = game.find(name)['world'][0]
    game.frames(60)
    check(game.find(name)['world'][0] < still - 0.1, 'after resume the car moves on')


def open_watch(game):
    game.tap('btnTip')
    game.frames(30)
    game.tap('TipPanel/bg/btnBuy')
    game.frames(30)
    check(game.find('panelBuyCoinC')['active'], 'get more hints opens the obtain-hints panel')
    game.tap('btnWatch')
    game.frames(3)


def rewarded_flow(game, shots):
    game.frames(200)  # the rewarded ad has loaded and the sign-in toast has faded
    check(game.pref('tipRemain') == 0, 'no hints left')
    open_watch(game)
    check(game.find('RewardedAd')['found'], 'the stand-in rewarded ad covers the game')
    check(not game.find('btnCloseAd')['found'], 'no close button during the countdown')
    game.frames(60)
    shot(game, shots, 'ad_rewarded.png')
    game.frames(150)
    check(game.find('btnCloseAd')['found'], 'the close button appears after the countdown')
    game.tap('btnCloseAd')
    game.frames(10)
    check(not game.find('RewardedAd')['found'], 'the ad closes')
    check(game.pref('tipRemain') == 2, 'tipRemain is 2 higher in the store')
    check(game.find('tipCount')['text'] == '2', 'the hint badge shows 2')
    check(not game.find('panelBuyCoinC')['found'], 'the obtain-hints panel closes with the ad')


def nofill_flow(game):
    game.frames(260)  # the sign-in toast of the start has faded, so the next toast is the only one
    open_watch(game)
    check(not game.find('RewardedAd')['found'], 'with no fill no ad shows')
    toast = game.find('Toast/Text')
    check(toast['found'] and 'No video is ready' in toast['text'], 'a toast says no video is ready')
    check(game.pref('tipRemain') == 0, 'and the hints are unchanged')
    check(game.find('panelBuyCoinC')['active'], 'the panel stays for another try')


def demo_flow(game, shots):
    game.frames(20)
    for _ in range(3):
        game.tap('btnToast')
    game.frames(2)
    toasts = [c for c in game.children('UI') if c['name'] == 'Toast' and c['active']]
    check(len(toasts) == 3, 'three presses show three toasts')
    shot(game, shots, 'kit_demo.png')
    game.frames(260)
    check(not [c for c in game.children('UI') if c['name'] == 'Toast' and c['active']], 'the toasts fade away')

    game.tap('btnRate')
    game.frames(10)
    game.tap('DialogRate/bg/panelRate/stars/star3')
    game.frames(5)
    shot(game, shots, 'dialog_rate.png')
    check(game.find('btnClose2')['found'], 'three stars offer "Not now"')
    game.tap('DialogRate/bg/btnRate')
    game.frames(5)
    check(game.find('panelFeedback')['found'], 'a low rating leads to the feedback panel')
    check(game.find('tvwRate')['text'] == 'Send to Developer', 'the button now sends')
    game.tap('DialogRate/bg/btnClose')
    game.frames(5)
    check(not game.find('DialogRate')['found'], 'the rate dialog closes')

    game.tap('btnApps')
    for _ in range(20):
        game.frames(10)
        items = game.find('DialogApps/bg/grid')
        if items.get('found') and len(game.children('DialogApps/bg/grid')) == 2:
            break
    rows = game.children('DialogApps/bg/grid')
    check([len(game.children('DialogApps/bg/grid/' + r['name'])) for r in rows[:1]] == [3] and len(rows) == 2,
          'five served apps (this one left out) fill rows of three and two')
    game.frames(120)
    shot(game, shots, 'dialog_more_apps.png')
    game.tap('DialogApps/bg/btnClose')
    game.frames(30)
    check(not game.find('DialogApps')['found'], 'the more-apps dialog closes')

    game.ask(op='key', key='back')
    game.frames(30)
    check(game.find('DialogConfirm/bg/title')['text'] == 'Exit', 'the back key opens the exit confirmation')
    shot(game, shots, 'dialog_exit.png')
    game.ask(op='key', key='back')
    game.frames(5)
    check(len([c for c in game.children('UI') if c['name'] == 'DialogConfirm']) <= 1, 'a second back opens no second')
    game.frames(30)
    check(not game.find('DialogConfirm')['found'], 'the second back answers No')
    game.ask(op='key', key='back')
    game.frames(30)
    game.tap('DialogConfirm/bg/buttonNo')
    game.frames(30)
    check(not game.find('DialogConfirm')['found'], '"No" closes it')
    game.ask(op='key', key='back')
    game.frames(30)
    game.tap('DialogConfirm/bg/buttonYes')
    game.proc.wait(timeout=20)
    check(game.proc.returncode == 0, '"Yes" quits cleanly with status 0')


def slot_texts(game):
    # The four slots' captions once the served list has filled them, or what they show after 4 s.
    names = []
    for _ in range(40):
        game.frames(10)
        names = [game.find('promo/slot%d/Text' % i) for i in range(4)]
        if all(n.get('found') and n.get('text') for n in names):
            break
    return [n.get('text', '') for n in names]


def main_menu_flow(binary, data, url, shots):
    env = dict(GRAVENIX_ADS='fill', GRAVENIX_PROMO_URL=url, GRAVENIX_REVIEW='silent')
    # The very first start fills every slot with a bonus; later starts show the maker's apps.
    game = start(binary, data, 'MainMenu', **env)
    first = slot_texts(game)
    check(all('Hints' in t for t in first), 'the first start offers a bonus in every slot: %s' % first)
    check(game.quit() == 0, 'the game quits cleanly')
    game = start(binary, data, 'MainMenu', **env)
    later = slot_texts(game)
    check(any(t and 'Hints' not in t for t in later), 'a later start shows the served apps by name: %s' % later)
    shot(game, shots, 'menu_promo.png')
    game.ask(op='key', key='back')
    game.frames(30)
    check(game.find('DialogConfirm/bg/title')['text'] == 'Exit', 'back on the main menu asks before leaving')
    game.tap('DialogConfirm/bg/buttonNo')
    game.frames(30)
    check(not game.find('DialogConfirm')['found'], '"No" keeps the player on the main menu')
    game.ask(op='key', key='back')
    game.frames(30)
    game.tap('DialogConfirm/bg/buttonYes')
    game.proc.wait(timeout=20)
    check(game.proc.returncode == 0, '"Yes" on the main menu quits cleanly with status 0')


def main(binary, shots=None):
    data = tempfile.mkdtemp(prefix='gravenix-dialogs-')
    server, _ = promo_server.serve(own_entry=True)
    try:
        seed_store(data, tipRemain=0)
        game = start(binary, data, 'Game', GRAVENIX_ADS='fill')
        pause_flow(game, shots)
        rewarded_flow(game, shots)
        check(game.quit() == 0, 'the game quits cleanly')

        seed_store(data, tipRemain=0)
        game = start(binary, data, 'Game', GRAVENIX_ADS='nofill')
        nofill_flow(game)
        check(game.quit() == 0, 'the game quits cleanly')

        url = 'http://127.0.0.1:%d/base/game1.txt' % server.server_address[1]
        game = start(binary, data, 'KitDemo', GRAVENIX_ADS='fill', GRAVENIX_PROMO_URL=url)
        demo_flow(game, shots)

        main_menu_flow(binary, tempfile.mkdtemp(prefix='gravenix-menu-', dir=data), url, shots)
    finally:
        server.shutdown()
        shutil.rmtree(data, ignore_errors=True)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else None)

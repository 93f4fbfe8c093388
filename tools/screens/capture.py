#!/usr/bin/env python3
# Takes every screenshot in docs/ that today's game can make: python3 tools/screens/capture.py [--web] [GROUP...]
# With no group it runs all of them but the browser's, which --web adds (it builds build-web/ first); a group
# named alone runs only it. GRAVENIX_SHOTS_DIR=DIR writes the pictures to DIR instead, to compare two builds
# without touching docs/; GRAVENIX_BIN=FILE takes them with another build of the game; GRAVENIX_SIZE=WxH
# takes them in a window of that size (390x844 for a tall phone). Needs build/ (scripts/build.sh); the window picture needs xvfb-run.
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, '..', '..')
sys.path.insert(0, os.path.join(ROOT, 'tests', 'drive'))
from drive import Game  # noqa: E402

BIN = os.environ.get('GRAVENIX_BIN') or os.path.join(ROOT, 'build', 'gravenix')
DOCS = os.path.abspath(os.environ.get('GRAVENIX_SHOTS_DIR') or os.path.join(ROOT, 'docs'))


def shot(game, name):
    game.ask(op='screenshot', file=os.path.join(DOCS, name))
    print('wrote ' + os.path.join(DOCS, name))


def centre(rect):
    return [(rect[0] + rect[2]) / 2, (rect[1] + rect[3]) / 2]


def blocks(game):
    return [c for c in game.children('gridContainer') if len(c['name']) <= 2]


def game_screens(data):
    game = Game(BIN, '--scene', 'Game', '--data-dir', data, '--seed', '3')
    game.frames(200)  # past the welcome banner and the sign-in toast
    shot(game, 'game-start.png')
    game.tap('btnTip')
    game.frames(20)
    shot(game, 'game-hint-panel.png')
    game.tap('btnNo')
    game.frames(20)
    bar = blocks(game)[1]
    cell = bar['rect'][2] - bar['rect'][0]
    game.drag_cells(bar, 0, -1, cell)
    game.drag_cells(blocks(game)[0], 4, 0, cell)
    game.frames(135)
    game.frames(25)
    shot(game, 'game-win.png')
    game.quit()


def board_screens(data):
    from board_flow import board
    import json
    import subprocess
    tool = os.path.join(ROOT, 'build', 'tools', 'levels', 'gravenix-levels')
    game = Game(BIN, '--scene', 'Board', '--data-dir', data, '--seed', '11')
    game.frames(200)
    game.tap('testCube')
    game.frames(10)
    shot(game, 'board-start.png')
    layout, cell = board(game)
    line = json.dumps({'b': layout, 'e': {'x': 6, 'y': layout[0]['y']}, 'w': 6, 'h': 6}, separators=(',', ':'))
    out = subprocess.run([tool, 'solve', line], capture_output=True, text=True, check=True).stdout.split('\n')
    moves = [tuple(int(v) for v in m.split()) for m in out[1:] if m.strip()]
    for k, (index, distance) in enumerate(moves):
        c = blocks(game)[index]
        horizontal = layout[index]['w'] > 1
        if k == 0:
            # Hold the first move half-way for the picture, then finish it.
            x, y = centre(c['rect'])
            game.ask(op='pointer', screen=[x, y], down=True)
            for i in range(1, 7):
                f = distance * cell * 0.55 * i / 6
                game.ask(op='pointer', screen=[x + f, y] if horizontal else [x, y - f], down=True)
            shot(game, 'board-drag.png')
            f = distance * cell
            game.ask(op='pointer', screen=[x + f, y] if horizontal else [x, y - f], down=True)
            game.ask(op='pointer', screen=[x + f, y] if horizontal else [x, y - f], down=False)
            game.frames(20)
        else:
            game.drag_cells(c, distance if horizontal else 0, 0 if horizontal else distance, cell)
        layout = board(game)[0]
    game.frames(150)
    shot(game, 'board-win.png')
    game.quit()


def three_easy_levels(game, tool):
    # Start, three easy levels solved in turn, then back: the game alone leads back to the level menu.
    from menu_flow import solve
    game.tap('btnStart')
    game.frames(10)
    for _ in range(3):
        solve(game, tool)
        game.frames(150)
        game.tap('btnNext')
        game.frames(10)
    game.ask(op='key', key='back')
    game.frames(30)


def menu_screens(data):
    from menu_flow import solve
    tool = os.path.join(ROOT, 'build', 'tools', 'levels', 'gravenix-levels')
    game = Game(BIN, '--data-dir', data, '--seed', '4')
    game.frames(700)  # long enough for the street to fill
    shot(game, 'menu-main.png')
    three_easy_levels(game, tool)
    game.tap('btneasy')
    game.frames(60)
    shot(game, 'menu-levels.png')
    game.tap('level4')
    game.frames(80)
    solve(game, tool)
    game.frames(180)
    shot(game, 'menu-win.png')
    game.quit()


def focus_screens(data):
    # The keyboard's marks: the ring on a main-menu button, on a dialog's button, and round a chosen block.
    game = Game(BIN, '--data-dir', data, '--seed', '4')
    game.frames(120)

    def keys(*names, settle=3):
        for name in names:
            game.ask(op='key', key=name)
            game.frames(settle)
    keys('tab', 'tab', 'tab')
    game.frames(20)
    shot(game, 'focus-menu.png')
    keys('tab', 'tab', 'tab', 'tab')  # round past Statistics to the row of round buttons, Language
    keys('up', 'up')  # and back up to Play
    keys('enter', settle=90)
    keys('tab')
    game.frames(20)
    shot(game, 'focus-block.png')
    keys('tab', 'tab', 'tab')  # past the second block to Home, then Pause
    keys('enter', settle=60)
    keys('tab', 'tab', 'tab')
    game.frames(20)
    shot(game, 'focus-dialog.png')
    game.quit()


def chooser_screens(data):
    # The chooser after three easy levels: its progress on the card and the grid, a locked tap, and a win
    # under par's three stars with the card's Replay and what the stars ask for.
    from menu_flow import solve
    from moves_flow import play, cell_of
    tool = os.path.join(ROOT, 'build', 'tools', 'levels', 'gravenix-levels')
    game = Game(BIN, '--data-dir', os.path.join(data, 'chooser'), '--seed', '4')
    game.frames(60)
    three_easy_levels(game, tool)
    shot(game, 'chooser-card-progress.png')
    game.tap('btneasy')
    game.frames(60)
    shot(game, 'chooser-progress.png')
    game.tap('level9')
    game.frames(5)
    shot(game, 'chooser-locked.png')
    game.frames(60)
    game.tap('level4')
    game.frames(80)
    play(game, [(0, 1), (0, -1)], cell_of(game))  # two moves that change nothing: under three stars
    solve(game, tool)
    game.frames(180)
    shot(game, 'win-replay.png')
    game.quit()


def win_ja_screens(data):
    # A first start on a Japanese system: the package's texts, the win caption among them, are Japanese.
    from menu_flow import solve
    tool = os.path.join(ROOT, 'build', 'tools', 'levels', 'gravenix-levels')
    os.environ['LANGUAGE'] = 'ja'
    try:
        game = Game(BIN, '--data-dir', os.path.join(data, 'ja'), '--seed', '4')
        game.frames(60)
        game.tap('btnStart')
        game.frames(10)
        solve(game, tool)
        game.frames(180)
        shot(game, 'menu-win-ja.png')
        game.quit()
    finally:
        del os.environ['LANGUAGE']


def language_screens(data):
    # A first start on a Japanese and on a German system: every screen in the player's language.
    from menu_flow import solve
    tool = os.path.join(ROOT, 'build', 'tools', 'levels', 'gravenix-levels')
    # What to tap, how many frames to let pass, and the picture then taken (none for a step between).
    walk = [(None, 300, 'main'), ('btnLevels', 80, 'difficulty'), ('btneasy', 80, 'levels'), ('level1', 120, 'game'),
            ('btnPause', 30, 'pause'), ('btnSetting', 30, 'settings'), ('DialogSetting/bg/btnClose', 30, None),
            ('btnResume', 30, None)]
    for code in ['ja', 'de']:
        os.environ['LANGUAGE'] = code
        try:
            game = Game(BIN, '--data-dir', os.path.join(data, 'lang-' + code), '--seed', '4')
            for target, frames, name in walk:
                if target:
                    game.tap(target)
                game.frames(frames)
                if name:
                    shot(game, 'lang-%s-%s.png' % (code, name))
            solve(game, tool)
            game.frames(180)
            shot(game, 'lang-%s-win.png' % code)
            game.quit()
        finally:
            del os.environ['LANGUAGE']


def demo_screens(data):
    game = Game(BIN, '--scene', 'Demo', '--data-dir', data, '--seed', '5')
    game.frames(40)
    shot(game, 'demo-headless.png')
    game.quit()


def editor_screens(data):
    from editor_flow import drop, board_rect
    game = Game(BIN, '--scene', 'LevelEditor', '--data-dir', data, '--seed', '5')
    game.frames(10)
    import editor_flow
    for _ in range(3):
        game.tap('btnPlus')
        game.frames(2)
    editor_flow.SIZE = 8
    for piece, x, y in [('blocks1', 1, 4), ('blocks5', 4, 3), ('blocks4', 3, 6), ('blocks3', 6, 4),
                        ('blocks2', 5, 2), ('blocks5', 7, 0), ('blocks4', 0, 0), ('blocks3', 2, 1),
                        ('blocks2', 0, 7), ('blocks3', 3, 2)]:
        drop(game, piece, x, y)
    for _ in range(60):
        if game.find('txtVerdict')['text'] != 'Solving...':
            break
        game.frames(5)
    # Hold one more piece over the board so the placement mark shows.
    x0, _, _, y1 = game.find('blocks2')['rect']
    bx, by, cell = board_rect(game)
    game.ask(op='pointer', screen=[x0 + 6, y1 - 6], down=True)
    for i in range(1, 7):
        tx, ty = bx + 5.1 * cell + 6, by - 6.9 * cell - 6
        game.ask(op='pointer', screen=[x0 + 6 + (tx - x0 - 6) * i / 6, y1 - 6 + (ty - y1 + 6) * i / 6], down=True)
    shot(game, 'editor-level.png')
    game.ask(op='pointer', screen=[bx + 5.1 * cell + 6, by + 3 * cell], down=True)
    game.ask(op='pointer', screen=[bx + 5.1 * cell + 6, by + 3 * cell], down=False)
    game.frames(5)
    game.tap('btnPlay')
    game.frames(260)  # past the sign-in toasts that the first test play brings
    shot(game, 'editor-test-play.png')
    game.quit()


def solution_screens(data):
    # The solution flow's own play, its first shown move caught on the way.
    import solution_flow
    tool = os.path.join(ROOT, 'build', 'tools', 'levels', 'gravenix-levels')
    solution_flow.main(BIN, tool, DOCS)
    print('wrote ' + os.path.join(DOCS, 'solution-shown.png'))


def editor_win_screens(data):
    # A five-cell board, the widest cells, test-played to its win: moves, the win line, the exit on screen.
    from solution_flow import editor_test_win
    game = editor_test_win(BIN, os.path.join(data, 'editor-win'))
    shot(game, 'editor-test-win.png')
    game.quit()


def decor_screens(data):
    game = Game(BIN, '--scene', 'Game', '--data-dir', data, '--seed', '9')
    game.frames(330)
    shot(game, 'game-decor.png')
    game.quit()


def kit_screens(data):
    import kit_capture
    kit_capture.DOCS = DOCS
    kit_capture.main()


def dialogs_screens(data):
    import dialogs_flow
    os.makedirs(os.path.join(DOCS, 'kit'), exist_ok=True)
    dialogs_flow.main(BIN, os.path.join(DOCS, 'kit'))


def moves_screens(data):
    import moves_flow
    moves_flow.main(BIN, os.path.join(ROOT, 'build', 'tools', 'levels', 'gravenix-levels'), DOCS)


def daily_screens(data):
    import daily_flow
    daily_flow.main(BIN, os.path.join(ROOT, 'build', 'tools', 'levels', 'gravenix-levels'), DOCS)


def effects_screens(data):
    # The kit's effects over a board are drawn by a test kept out of the suite.
    subprocess.run([os.path.join(ROOT, 'build', 'shell_tests'), '--gtest_also_run_disabled_tests',
                    '--gtest_filter=KitScreenshotTest.DISABLED_ToastFloatingTextAndBubbleOverABoard'],
                   env=dict(os.environ, GRAVENIX_SHOTS_DIR=DOCS), check=True, stdout=subprocess.DEVNULL)
    print('wrote ' + os.path.join(DOCS, 'kit_effects.png'))


def window_screens(data):
    # The engine demo in a real window (an X server of its own), to show it draws the same as headless.
    out = os.path.join(DOCS, 'demo-window.png')
    subprocess.run(['xvfb-run', '-a', '-s', '-screen 0 1280x1024x24', BIN, '--window', '--scene', 'Demo',
                    '--data-dir', os.path.join(data, 'window'), '--seed', '5', '--frames', '40', '--screenshot', out],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    print('wrote ' + out)


def phone_screens(data):
    # A phone taller than the game's 9:16 (390x844 points): the main menu and a level filled to both edges.
    from menu_flow import solve
    tool = os.path.join(ROOT, 'build', 'tools', 'levels', 'gravenix-levels')
    game = Game(BIN, '--size', '390x844', '--data-dir', data, '--seed', '4')
    game.frames(700)
    shot(game, 'phone-menu.png')
    game.tap('btnStart')
    game.frames(120)
    shot(game, 'phone-game.png')
    solve(game, tool)
    game.frames(180)
    shot(game, 'phone-win.png')
    game.quit()


def pacing_screens(data):
    out = os.path.join(DOCS, 'levels-pacing.png')
    subprocess.run([sys.executable, os.path.join(ROOT, 'tools', 'levels', 'pacing_curve.py'),
                    os.path.join(ROOT, 'build', 'tools', 'levels', 'gravenix-levels'),
                    os.path.join(ROOT, 'assets', 'gravenix'), out], check=True, stdout=subprocess.DEVNULL)
    print('wrote ' + out)


def web_screens(data):
    env = dict(os.environ, GRAVENIX_WEB_SHOTS=DOCS)
    subprocess.run([os.path.join(ROOT, 'scripts', 'web-test.sh')], env=env, check=True)


# Every group, in the order the default run takes them; 'web' only with --web.
GROUPS = ['game', 'board', 'demo', 'menu', 'focus', 'chooser', 'win_ja', 'language', 'editor', 'decor', 'kit', 'dialogs', 'moves',
          'daily', 'effects', 'window', 'pacing', 'phone']


if __name__ == '__main__':
    args = sys.argv[1:]
    web = '--web' in args
    which = [a for a in args if a != '--web']
    unknown = [w for w in which if w not in GROUPS + ['web']]
    if unknown:
        sys.exit('capture.py: no group %s; the groups are %s and web' % (', '.join(unknown), ', '.join(GROUPS)))
    which = which or GROUPS + (['web'] if web else [])
    os.makedirs(DOCS, exist_ok=True)
    data = tempfile.mkdtemp(prefix='gravenix-shots-')
    # Pictures of the game, not of the store's review sheet that a win may bring.
    os.environ['GRAVENIX_REVIEW'] = 'silent'

    try:
        for w in which:
            globals()[w + '_screens'](data)
    finally:
        shutil.rmtree(data, ignore_errors=True)

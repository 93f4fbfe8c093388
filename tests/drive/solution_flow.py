#!/usr/bin/env python3
# Wins level 1 above par, watches the best solution to its end, then stops one halfway by Stop and by back.
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drive import Game  # noqa: E402
from moves_flow import blocks, cell_of, check, first_level, play, solve  # noqa: E402

WIN = 'PopupCanvas/panelWin/'
BAR = 'Canvas/gamePanel/all_game/solutionBar'
STEP_FRAMES = 37  # one slide of the show: 0.6 s at 60 frames a second, and a frame to spare


def shown(game, path):
    # Objects switched off are not found by the driver at all.
    return game.find(path).get('active') is True


def win_above_par(binary, data, best, shots=None):
    game = Game(binary, '--scene', 'Game', '--data-dir', data, '--seed', '3')
    game.frames(10)
    cell = cell_of(game)
    play(game, [(0, 1), (0, -1)] + best, cell)
    game.frames(170)
    check(shown(game, WIN + 'card/btnSolution'), 'a win above par offers the best solution')
    if game.find('ReviewSheet/card/btnLater')['found']:
        game.tap('ReviewSheet/card/btnLater')
        game.frames(30)
    return game


def editor_test_win(binary, data_dir):
    """A five-cell board, the widest cells, test-played to its win in the editor; the game is returned."""
    from editor_flow import drop
    game = Game(binary, '--scene', 'LevelEditor', '--data-dir', data_dir, '--seed', '5')
    game.frames(10)
    drop(game, 'blocks1', 0, 2)
    drop(game, 'blocks3', 3, 1)
    game.frames(5)
    game.tap('btnPlay')
    game.frames(260)
    cell = (game.find('chessboard')['rect'][2] - game.find('chessboard')['rect'][0]) / 5
    game.drag_cells(blocks(game)[1], 0, -1, cell)
    game.drag_cells(blocks(game)[0], 4, 0, cell)
    game.frames(150)
    return game


def main(binary, levels_tool, shots=None):
    data = tempfile.mkdtemp(prefix='gravenix-solution-')
    try:
        best = solve(levels_tool, first_level())
        par = len(best)

        # To the end: every move of the solver's, the key out, the win card back, the store untouched.
        game = win_above_par(binary, data, best)
        stored = (game.pref('best_0_0'), game.pref('stars_0_0'), game.pref('statMoves'))
        game.tap(WIN + 'card/btnSolution')
        game.frames(5)
        check(shown(game, BAR), 'the Stop bar is up')
        check(not shown(game, WIN + 'card'), 'the card makes room for the board')
        check(game.find('lb_moves')['text'] == '0', 'the level is rebuilt from its start')
        game.frames(STEP_FRAMES)
        check(game.find(BAR + '/lb_solutionStep')['text'] == 'Best solution: move 1 of %d' % par,
              'the first move is shown and named')
        if shots:
            game.ask(op='screenshot', file=os.path.join(shots, 'solution-shown.png'))
        game.frames(STEP_FRAMES * par + 90)
        check(game.find('lb_moves')['text'] == str(par), 'all %d moves were played' % par)
        check(not shown(game, BAR) and shown(game, WIN + 'card'),
              'at the end the win card is back')
        check((game.pref('best_0_0'), game.pref('stars_0_0'), game.pref('statMoves')) == stored,
              'watching stores no best, no stars and no moves made')
        check(game.pref('play_0_0') in (None, 0, ''), 'and no kept play')
        check(game.quit() == 0, 'the game quits cleanly')

        # Halfway, by the Stop button and by the back key: the show ends where it stood.
        for how in ('stop', 'back'):
            game = win_above_par(binary, data, best)
            game.tap(WIN + 'card/btnSolution')
            game.frames(5 + STEP_FRAMES)
            if how == 'stop':
                game.tap(BAR + '/btnStopSolution')
            else:
                game.ask(op='key', key='back')
            game.frames(10)
            moved = game.find('lb_moves')['text']
            check(not shown(game, BAR), '%s ends the show' % how)
            game.frames(STEP_FRAMES * 2)
            check(game.find('lb_moves')['text'] == moved and int(moved) < par, 'no move after %s (%s)' % (how, moved))
            check(game.ask(op='scene')['active'] == 'Game' and shown(game, WIN + 'card'),
                  'the win card is back, the level not left')
            check(game.quit() == 0, 'the game quits cleanly')

        # The editor's test play shows the solution of the designer's own level, even after a win in par.
        game = editor_test_win(binary, os.path.join(data, 'editor'))
        check(shown(game, 'Canvas/testScene/btnSolution'), 'the test play offers the level\'s solution')
        game.tap('Canvas/testScene/btnSolution')
        game.frames(5)
        check(game.find('Canvas/testScene/lb_moves')['text'] == '0', 'the test level starts again')
        game.frames(STEP_FRAMES + 10)
        if shots:
            game.ask(op='screenshot', file=os.path.join(shots, 'solution-editor.png'))
        game.frames(STEP_FRAMES + 10)
        check(game.find('Canvas/testScene/lb_moves')['text'] == '2', 'and our solver\'s two moves play on it')
        game.frames(90)
        check(not shown(game, 'Canvas/testScene/solutionBar'), 'the show ends by itself')
        check(game.quit() == 0, 'the game quits cleanly')
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else None)

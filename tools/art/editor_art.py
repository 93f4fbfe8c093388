# Draws the level editor's board floors (one per size, 5 to 20 cells), its frame, placement mark and palette tray.
import os

from gfx import Canvas, save_sprite, lighten, shade, mix, hexc
import palette as P

SIDE = 1200      # PNG px of every floor, whatever its cell count, so the editor measures one size
FRAME_PAD = 44   # frame border around a floor


def floor(n):
    c = Canvas(SIDE, SIDE, s=2)
    cell = SIDE / n
    # The gaps between tiles are darker than the game's, so a 20-cell board still reads as a grid.
    c.paint(c.rrect([0, 0, SIDE, SIDE], 10), mix(P.FLOOR_LINE, P.FLOOR, 0.35))
    tiles = c.mask()
    inset = max(3, cell * 0.05)
    r = max(3, cell * 0.14)
    for i in range(n):
        for j in range(n):
            x0, y0 = i * cell, j * cell
            c.rrect([x0 + inset, y0 + inset, x0 + cell - inset, y0 + cell - inset], r, tiles)
    c.paint(tiles, P.FLOOR_TILE)
    # the same recessed look as the game's board: a darker top edge and a light lower edge per tile
    c.paint(c.inter(c.sub(tiles, c.shift(tiles, 0, 3)), tiles), P.FLOOR_LINE, 0.8)
    c.paint(c.inter(c.sub(tiles, c.shift(tiles, 0, -2)), tiles), (255, 255, 255, 255), 0.55)
    return c.result()


def frame():
    W = SIDE + 2 * FRAME_PAD
    c = Canvas(W, W, s=2)
    outer = c.rrect([6, 6, W - 6, W - 6], 56)
    c.shadow(outer, 0, 8, 10, P.SHADOW, 0.45)
    c.paint(outer, P.FRAME_DARK)
    top = c.rrect([6, 6, W - 6, W - 16], 56)
    c.paint_layer(c.vgrad(6, W - 6, P.FRAME_LIGHT, P.FRAME), top)
    c.rim_light(top, dy=4, blur=2, opacity=0.6)
    hole = c.rrect([FRAME_PAD - 8, FRAME_PAD - 8, W - FRAME_PAD + 8, W - FRAME_PAD + 8], 22)
    c.paint(hole, P.FRAME_DARK, 0.7)
    return c.result()


def place_mark():
    # One cell's worth, stretched over the held piece's cells: a soft green glow with a bright rim.
    W = 200
    c = Canvas(W, W)
    body = c.rrect([8, 8, W - 8, W - 8], 30)
    c.paint(body, P.EXIT_GREEN, 0.35)
    ring = c.sub(body, c.rrect([18, 18, W - 18, W - 18], 22))
    c.paint(ring, lighten(P.EXIT_GREEN, 0.35), 0.9)
    return c.result()


def tray():
    W, H = 680, 300
    c = Canvas(W, H)
    body = c.rrect([8, 8, W - 8, H - 8], 40)
    c.shadow(body, 0, 6, 8, P.SHADOW, 0.4)
    c.paint(body, shade(P.NAVY, 0.1), 0.92)
    c.rim_light(body, dy=3, blur=1.5, opacity=0.25)
    return c.result()


def make(root):
    d = os.path.join(root, 'assets/gravenix/sprite')
    out = {}
    for n in range(5, 21):
        out[f'gravenix/sprite/editor_grid{n}'] = save_sprite(floor(n), f'{d}/editor_grid{n}', pivot=(0, 0),
                                                             quantize=48)
    out['gravenix/sprite/editor_frame'] = save_sprite(frame(), f'{d}/editor_frame')
    out['gravenix/sprite/editor_place'] = save_sprite(place_mark(), f'{d}/editor_place', pivot=(0, 0))
    out['gravenix/sprite/editor_tray'] = save_sprite(tray(), f'{d}/editor_tray', border=[48, 48, 48, 48])
    return out

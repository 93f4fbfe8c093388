# Draws the board frame, the sliding blocks and the exit marker for the puzzle screen.
import json
import os

import numpy as np
from PIL import Image, ImageFilter

from gfx import Canvas, save_sprite, lighten, shade, mix, hexc
import palette as P

CELL = 200          # PNG px per board cell
INSET = 12          # visible body inset per side (6% of a cell)
FRAME_W = 48        # frame border (24 ref px)
MARGIN = 24         # room for the board's drop shadow on each side
OUTLINE = 7         # dark rim round every block
EXIT_ROW = 3        # row counted from the bottom, 0-based; every shipped level puts the key block here


def pattern_mark(c, face, pbox, cw, ch, base, pattern):
    """The kind's own marking, so that kinds differ by more than colour: dots on a horizontal pair, rings on
    a vertical pair, diagonal stripes on a horizontal bar, a rail with rungs on a vertical pole."""
    light = (0.2126 * base[0] + 0.7152 * base[1] + 0.0722 * base[2]) / 255 > 0.55
    # Dark marks on light faces, light marks on dark ones: the mark must show in grey too.
    ink = shade(base, 0.62) if light else mix(base, (255, 255, 255, 255), 0.7)
    m = c.mask()
    cells = [((pbox[0] + pbox[2]) / 2 + (i - (cw - 1) / 2) * CELL, (pbox[1] + pbox[3]) / 2 + (j - (ch - 1) / 2) * CELL)
             for i in range(cw) for j in range(ch)]
    if pattern == 'dots':
        for x, y in cells:
            c.ellipse([x - 24, y - 24, x + 24, y + 24], m)
    elif pattern == 'rings':
        for x, y in cells:
            c.arc([x - 28, y - 28, x + 28, y + 28], 0, 360, 12, m)
    elif pattern == 'stripes':
        for k in range(-2, 3 * cw + 2):
            x = pbox[0] + k * 52
            c.line([(x, pbox[3]), (x + (pbox[3] - pbox[1]), pbox[1])], 14, m, round_caps=False)
        m = c.inter(m, c.rrect(pbox, 18))
    elif pattern == 'rail':
        x = (pbox[0] + pbox[2]) / 2
        c.line([(x, pbox[1] + 20), (x, pbox[3] - 20)], 12, m)
        for _, y in cells:
            c.line([(x - 30, y), (x + 30, y)], 12, m)
    m = c.inter(m, face)
    c.paint(c.shift(m, 0, 2.5), (255, 255, 255, 255) if light else shade(base, 0.5), 0.3)
    c.paint(m, ink, 0.85)


def block(cw, ch, base, marking=False, pattern=None):
    W, H = cw * CELL, ch * CELL
    c = Canvas(W, H)
    box = [INSET, INSET - 2, W - INSET, H - INSET - 2]
    r = 36
    body = c.rrect(box, r)
    # soft drop shadow kept inside the sprite bounds
    c.shadow(c.rrect([box[0] + 2, box[1] + 4, box[2] - 2, box[3]], r), 0, 7, 3.5, P.SHADOW, 0.5)
    # side / extrusion (darker), then the top face lifted above it
    c.paint(body, shade(base, 0.38))
    face_box = [box[0], box[1], box[2], box[3] - 10]
    face = c.rrect(face_box, r - 2)
    c.paint_layer(c.vgrad(face_box[1], face_box[3], lighten(base, 0.22), base), face)
    # gentle gloss on the upper part of the face
    gl = c.vgrad(face_box[1], face_box[1] + (face_box[3] - face_box[1]) * 0.55,
                 (255, 255, 255, 70), (255, 255, 255, 0))
    c.paint_layer(gl, face)
    c.rim_light(face, dy=3, blur=1.2, opacity=0.55)
    c.rim_dark(face, dy=3, blur=1.5, color=shade(base, 0.6), opacity=0.35)
    # engraved inner panel
    ins = 20
    pbox = [face_box[0] + ins, face_box[1] + ins, face_box[2] - ins, face_box[3] - ins]
    panel = c.rrect(pbox, r - ins + 6)
    inner = c.rrect([pbox[0] + 3, pbox[1] + 3, pbox[2] - 3, pbox[3] - 3], r - ins + 4)
    ring = c.sub(panel, inner)
    c.paint(c.shift(ring, 0, 2), (255, 255, 255, 255), 0.28)
    c.paint(ring, shade(base, 0.45), 0.35)
    cx, cy = (face_box[0] + face_box[2]) / 2, (face_box[1] + face_box[3]) / 2
    if marking:
        # white arrow pointing right (toward the exit)
        L = (face_box[2] - face_box[0])
        hw = 34
        pts_shaft = [(cx - L * 0.24, cy), (cx + L * 0.14, cy)]
        head = [(cx + L * 0.03, cy - 44), (cx + L * 0.22, cy), (cx + L * 0.03, cy + 44)]
        m = c.line(pts_shaft, hw)
        m = c.line(head, hw, m)
        c.shadow(m, 0, 4, 2.0, shade(base, 0.7), 0.45)
        c.paint(m, (255, 255, 255, 255))
        c.rim_dark(m, dy=3, blur=1, color=shade(base, 0.3), opacity=0.18)
    else:
        pattern_mark(c, face, pbox, cw, ch, base, pattern)
    # A dark rim all round: two touching blocks of one colour still read as two, and a light block
    # stands off the cream floor in any colour vision.
    edge = c.sub(body, c.rrect([box[0] + OUTLINE, box[1] + OUTLINE, box[2] - OUTLINE, box[3] - OUTLINE],
                               r - OUTLINE))
    c.paint(edge, P.INK, 0.9)
    return c.result()


def exit_marker():
    W = H = CELL
    c = Canvas(W, H)
    cy = H / 2
    # a soft lit lane through the frame opening, fading out to the right
    lane = c.blur(c.rrect([-60, 34, W - 40, H - 34], 66), 10)
    arr = np.zeros((c.size[1], c.size[0], 4), np.uint8)
    xs = np.arange(c.size[0]) / c.s
    a = np.clip(1.0 - (xs - 10) / (W - 40), 0, 1) ** 1.4
    g = P.EXIT_GREEN
    arr[..., 0], arr[..., 1], arr[..., 2] = g[0], g[1], g[2]
    arr[..., 3] = (a * 110)[None, :].astype(np.uint8)
    c.paint_layer(Image.fromarray(arr, 'RGBA'), lane)
    # chevrons pointing right, the first one inside the frame opening, brightest toward the way out
    for i, x in enumerate([34, 74, 114]):
        m = c.line([(x - 14, cy - 28), (x + 12, cy), (x - 14, cy + 28)], 15)
        c.shadow(m, 0, 3, 2.5, P.SHADOW, 0.3)
        c.glow(m, 6, P.EXIT_GREEN, 0.45)
        col = mix(P.EXIT_GREEN, (255, 255, 255, 255), 0.25 + 0.3 * i)
        c.paint(m, col, 0.7 + 0.15 * i)
    return c.result()


def board():
    F = 6 * CELL
    W = H = F + 2 * FRAME_W + 2 * MARGIN
    c = Canvas(W, H, s=2)
    fx0 = fy0 = MARGIN + FRAME_W
    outer = [MARGIN, MARGIN, W - MARGIN, H - MARGIN]
    Ro = 64
    # exit opening: rows counted from the bottom, in top-left pixel coords
    gy0 = fy0 + (5 - EXIT_ROW) * CELL
    gy1 = gy0 + CELL
    gap_box = [W - MARGIN - FRAME_W - 4, gy0 + 6, W, gy1 - 6]
    frame_m = c.rrect(outer, Ro)
    c.shadow(frame_m, 0, 10, 12, P.SHADOW, 0.45)
    gap = c.rrect(gap_box, 0)
    # frame: sand with bevel
    fm = c.sub(frame_m, gap)
    # round the frame ends beside the opening (blur + threshold rounds the square cut)
    fm = c.blur(fm, 10).point(lambda v: 255 if v > 127 else 0).filter(ImageFilter.GaussianBlur(1))
    c.paint(fm, P.FRAME_DARK)
    top = c.rrect([outer[0], outer[1], outer[2], outer[3] - 12], Ro)
    top = c.inter(top, fm)
    c.paint_layer(c.vgrad(outer[1], outer[3], P.FRAME_LIGHT, P.FRAME), top)
    c.rim_light(top, dy=4, blur=2, opacity=0.6)
    # floor (recessed), with inner shadow from the frame
    floor_box = [fx0, fy0, fx0 + F, fy0 + F]
    fl = c.rrect(floor_box, 22)
    lip = c.rrect([floor_box[0] - 6, floor_box[1] - 6, floor_box[2] + 6, floor_box[3] + 6], 28)
    c.paint(lip, P.FRAME_DARK, 0.55)
    lane = c.rrect([floor_box[2] - 40, gy0 + 6, W - MARGIN + 2, gy1 - 6], 0)
    fl_all = c.union(fl, lane)
    c.paint(fl_all, P.FLOOR)
    # cell tiles: softly recessed rounded squares
    tiles = c.mask()
    for i in range(6):
        for j in range(6):
            x0, y0 = fx0 + i * CELL, fy0 + j * CELL
            c.rrect([x0 + 8, y0 + 8, x0 + CELL - 8, y0 + CELL - 8], 26, tiles)
    # the exit lane tile outside the floor
    c.rrect([fx0 + F + 8, gy0 + 8, W - MARGIN + 40, gy1 - 8], 26, tiles)
    tiles = c.inter(tiles, fl_all)
    c.paint(tiles, P.FLOOR_TILE)
    # inner shadow on tiles (top edge darker, bottom edge light)
    c.paint(c.inter(c.sub(tiles, c.shift(tiles, 0, 4)), tiles), P.FLOOR_LINE, 0.75)
    c.paint(c.inter(c.sub(tiles, c.shift(tiles, 0, -3)), tiles), (255, 255, 255, 255), 0.6)
    # inner shadow cast by the frame onto the floor
    inv = c.sub(c.rrect([0, 0, W, H], 0), fl_all)
    ish = c.inter(c.blur(c.shift(inv, 0, 8), 8), fl_all)
    c.paint(ish, P.FRAME_DARK, 0.45)
    img = c.result()
    info = {
        'png_size': [W, H],
        'cell_px': CELL,
        'cols': 6, 'rows': 6,
        'floor_rect_px': {'x': fx0, 'y': fy0, 'w': F, 'h': F, 'origin': 'top-left'},
        'floor_rect_px_lower_left': {'x': fx0, 'y': H - fy0 - F, 'w': F, 'h': F},
        'floor_center_offset_px_from_pivot': [0, 0],
        'exit_row_from_bottom': EXIT_ROW,
        'exit_opening_px': {'x': W - MARGIN - FRAME_W, 'y': gy0, 'w': FRAME_W, 'h': CELL, 'origin': 'top-left'},
        'ppu': 200,
    }
    return img, info


def make(root):
    d = os.path.join(root, 'assets/gravenix/sprite')
    out = {}
    out['block_key'] = save_sprite(block(2, 1, P.KEY_RED, marking=True), f'{d}/block_key', pivot=(0, 0))
    for suf, col in P.WARM.items():
        out['block_h2' + suf] = save_sprite(block(2, 1, col, pattern='dots'), f'{d}/block_h2{suf}', pivot=(0, 0))
        out['block_v2' + suf] = save_sprite(block(1, 2, col, pattern='rings'), f'{d}/block_v2{suf}', pivot=(0, 0))
    for suf, col in P.COOL.items():
        out['block_h3' + suf] = save_sprite(block(3, 1, col, pattern='stripes'), f'{d}/block_h3{suf}', pivot=(0, 0))
        out['block_v3' + suf] = save_sprite(block(1, 3, col, pattern='rail'), f'{d}/block_v3{suf}', pivot=(0, 0))
    out['exitarea'] = save_sprite(exit_marker(), f'{d}/exitarea', pivot=(0, 0))
    img, info = board()
    out['board'] = save_sprite(img, f'{d}/board', pivot=(0.5, 0.5))
    with open(f'{d}/board.json', 'w') as f:
        json.dump(info, f, indent=2)
        f.write('\n')
    return out, info

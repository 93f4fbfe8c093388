# Draws the kit's language and ranking sprites: language items, the globe icon, the rank row and the flags.
import math
import os

from gfx import Canvas, save_sprite, lighten, hexc
import palette as P
from fx_art import star_points

FW, FH = 96, 66  # flag size in PNG px


def lang_item(selected):
    # As tall as the item shows it, so the check at the right end is never stretched.
    W, H = 240, 176
    c = Canvas(W, H)
    box = [8, 8, W - 8, H - 14]
    R = 56
    m = c.rrect(box, R)
    c.shadow(m, 0, 4, 3, P.SHADOW, 0.25)
    face_top, face_bot = ((hexc('#55C995'), hexc('#35A874')) if selected
                          else ((255, 255, 255, 255), (238, 240, 244, 255)))
    c.paint(m, hexc('#2A8A5E') if selected else (205, 208, 216, 255))  # bottom bevel
    face = c.rrect([box[0], box[1], box[2], box[3] - 9], R)
    c.paint_layer(c.vgrad(box[1], box[3], face_top, face_bot), face)
    c.rim_light(face, dy=3, blur=1, opacity=0.6 if selected else 0.9)
    if selected:
        # a check in a white disc at the right end, inside the fixed border so it never stretches
        cx, cy = W - 62, (box[1] + box[3] - 9) // 2
        disc = c.ellipse([cx - 30, cy - 30, cx + 30, cy + 30])
        c.paint(disc, (255, 255, 255, 255))
        c.paint(c.line([(cx - 15, cy + 1), (cx - 4, cy + 12), (cx + 16, cy - 11)], 9), hexc('#35A874'))
    return c.result(), [64, 84, 110 if selected else 64, 84]


def globe():
    c = Canvas(192, 192)
    cx = cy = 96
    R = 70
    ring = c.sub(c.ellipse([cx - R, cy - R, cx + R, cy + R]),
                 c.ellipse([cx - R + 13, cy - R + 13, cx + R - 13, cy + R - 13]))
    m = ring
    m = c.union(m, c.sub(c.ellipse([cx - 30, cy - R, cx + 30, cy + R]),
                         c.ellipse([cx - 19, cy - R + 11, cx + 19, cy + R - 11])))
    m = c.union(m, c.rrect([cx - R + 6, cy - 6, cx + R - 6, cy + 6], 3))
    m = c.union(m, c.rrect([cx - R + 16, cy - 38, cx + R - 16, cy - 28], 3))
    m = c.union(m, c.rrect([cx - R + 16, cy + 28, cx + R - 16, cy + 38], 3))
    c.paint(m, (255, 255, 255, 255))
    return c.result()


def rank_row():
    W, H = 200, 112
    c = Canvas(W, H)
    box = [6, 4, W - 6, H - 8]
    m = c.rrect(box, 26)
    c.shadow(m, 0, 3, 2, P.SHADOW, 0.18)
    c.paint(m, (255, 255, 255, 255))
    c.rim_dark(m, dy=2, blur=1, color=(190, 180, 165, 255), opacity=0.35)
    return c.result(), [40, 40, 40, 40]


def _flag(paint):
    c = Canvas(FW + 8, FH + 8)
    box = [4, 3, 4 + FW, 3 + FH]
    shape = c.rrect(box, 9)
    c.shadow(shape, 0, 2, 2, P.SHADOW, 0.3)
    paint(c, box, shape)
    c.rim_light(shape, dy=2, blur=1, opacity=0.35)
    c.rim_dark(shape, dy=1.5, blur=1, opacity=0.25)
    return c.result()


def _bands(c, box, shape, colours, vertical):
    x0, y0, x1, y1 = box
    n = len(colours)
    for i, col in enumerate(colours):
        if vertical:
            b = [x0 + (x1 - x0) * i / n, y0, x0 + (x1 - x0) * (i + 1) / n + 1, y1]
        else:
            b = [x0, y0 + (y1 - y0) * i / n, x1, y0 + (y1 - y0) * (i + 1) / n + 1]
        c.paint(c.inter(shape, c.rrect(b, 0)), col)


def _star(c, shape, cx, cy, r, col, rot=-90):
    c.paint(c.inter(shape, c.poly(star_points(cx, cy, r, r * 0.4, rot=rot))), col)


RED, WHITE, BLUE = hexc('#D8343F'), (255, 255, 255, 255), hexc('#2A4F9E')


def flag_english(c, box, s):
    # the crosses of a union flag, simplified to read at row size
    x0, y0, x1, y1 = box
    c.paint(s, hexc('#24387A'))
    for w, col in ((14, WHITE), (6, RED)):
        c.paint(c.inter(s, c.line([(x0, y0), (x1, y1)], w, round_caps=False)), col)
        c.paint(c.inter(s, c.line([(x0, y1), (x1, y0)], w, round_caps=False)), col)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    c.paint(c.inter(s, c.rrect([cx - 10, y0, cx + 10, y1], 0)), WHITE)
    c.paint(c.inter(s, c.rrect([x0, cy - 10, x1, cy + 10], 0)), WHITE)
    c.paint(c.inter(s, c.rrect([cx - 6, y0, cx + 6, y1], 0)), RED)
    c.paint(c.inter(s, c.rrect([x0, cy - 6, x1, cy + 6], 0)), RED)


def flag_french(c, box, s):
    _bands(c, box, s, [hexc('#23408E'), WHITE, hexc('#E2363F')], True)


def flag_german(c, box, s):
    _bands(c, box, s, [hexc('#222222'), hexc('#D8263A'), hexc('#F5C531')], False)


def flag_indonesian(c, box, s):
    _bands(c, box, s, [hexc('#D8263A'), WHITE], False)


def flag_japanese(c, box, s):
    x0, y0, x1, y1 = box
    c.paint(s, WHITE)
    cx, cy, r = (x0 + x1) / 2, (y0 + y1) / 2, 19
    c.paint(c.ellipse([cx - r, cy - r, cx + r, cy + r]), hexc('#C8243A'))


def flag_korean(c, box, s):
    x0, y0, x1, y1 = box
    c.paint(s, WHITE)
    cx, cy, r = (x0 + x1) / 2, (y0 + y1) / 2, 16
    disc = c.ellipse([cx - r, cy - r, cx + r, cy + r])
    c.paint(disc, hexc('#2F4FA0'))
    top = c.inter(disc, c.rrect([cx - r, cy - r, cx + r, cy], 0))
    top = c.union(c.sub(top, c.ellipse([cx, cy - r / 2, cx + r, cy + r / 2])),
                  c.ellipse([cx - r, cy - r / 2, cx, cy + r / 2]))
    c.paint(c.inter(disc, top), hexc('#CD2E3A'))
    for (ax, ay, ang) in ((x0 + 16, y0 + 13, 33), (x1 - 16, y0 + 13, -33), (x0 + 16, y1 - 13, -33),
                          (x1 - 16, y1 - 13, 33)):
        for k in (-5, 0, 5):
            dx, dy = math.cos(math.radians(ang)) * k, math.sin(math.radians(ang)) * k
            ux, uy = math.cos(math.radians(ang + 90)) * 8, math.sin(math.radians(ang + 90)) * 8
            c.paint(c.line([(ax + dx - ux, ay + dy - uy), (ax + dx + ux, ay + dy + uy)], 3, round_caps=False),
                    (30, 30, 30, 255))


def flag_portuguese(c, box, s):
    x0, y0, x1, y1 = box
    c.paint(s, hexc('#DA291C'))
    c.paint(c.inter(s, c.rrect([x0, y0, x0 + (x1 - x0) * 0.4, y1], 0)), hexc('#046A38'))
    cx, cy, r = x0 + (x1 - x0) * 0.4, (y0 + y1) / 2, 13
    c.paint(c.ellipse([cx - r, cy - r, cx + r, cy + r]), hexc('#FFD23F'))
    c.paint(c.rrect([cx - 6, cy - 7, cx + 6, cy + 7], 4), WHITE)


def flag_russian(c, box, s):
    _bands(c, box, s, [WHITE, hexc('#1F4FA6'), hexc('#D8263A')], False)


def flag_vietnamese(c, box, s):
    x0, y0, x1, y1 = box
    c.paint(s, hexc('#D8263A'))
    _star(c, s, (x0 + x1) / 2, (y0 + y1) / 2 + 2, 22, hexc('#FFD23F'))


def flag_chinesesimplified(c, box, s):
    x0, y0, x1, y1 = box
    c.paint(s, hexc('#DE2910'))
    gold = hexc('#FFDE00')
    _star(c, s, x0 + 18, y0 + 19, 11, gold)
    for (dx, dy) in ((34, 8), (40, 16), (40, 27), (34, 35)):
        _star(c, s, x0 + dx, y0 + dy, 4, gold, rot=-60)


def flag_chinesetraditional(c, box, s):
    x0, y0, x1, y1 = box
    c.paint(s, hexc('#D8263A'))
    canton = c.inter(s, c.rrect([x0, y0, x0 + (x1 - x0) / 2, y0 + (y1 - y0) / 2], 0))
    c.paint(canton, hexc('#12288C'))
    cx, cy = x0 + (x1 - x0) / 4, y0 + (y1 - y0) / 4
    sun = c.poly(star_points(cx, cy, 12, 7, n=12))
    c.paint(c.inter(canton, sun), WHITE)
    c.paint(c.ellipse([cx - 5, cy - 5, cx + 5, cy + 5]), hexc('#12288C'))
    c.paint(c.ellipse([cx - 4, cy - 4, cx + 4, cy + 4]), WHITE)


def flag_you():
    # the player's own badge: a gold disc with a person in it
    c = Canvas(FW + 8, FH + 8)
    cx, cy, r = (FW + 8) / 2, (FH + 8) / 2, 32
    disc = c.ellipse([cx - r, cy - r, cx + r, cy + r])
    c.shadow(disc, 0, 2, 2, P.SHADOW, 0.3)
    c.paint_layer(c.vgrad(cy - r, cy + r, hexc('#FFE27A'), hexc('#FFB420')), disc)
    head = c.ellipse([cx - 9, cy - 19, cx + 9, cy - 1])
    body = c.inter(c.ellipse([cx - 19, cy + 2, cx + 19, cy + 38]), disc)
    c.paint(c.union(head, body), WHITE)
    c.rim_light(disc, dy=2, blur=1, opacity=0.5)
    return c.result()


FLAGS = {
    'English': flag_english, 'French': flag_french, 'German': flag_german, 'Indonesian': flag_indonesian,
    'Japanese': flag_japanese, 'Korean': flag_korean, 'Portuguese': flag_portuguese, 'Russian': flag_russian,
    'Vietnamese': flag_vietnamese, 'ChineseSimplified': flag_chinesesimplified,
    'ChineseTraditional': flag_chinesetraditional,
}


def make(root):
    d = os.path.join(root, 'assets/Pelmora/sprite')
    out = {}

    def put(name, img, border=None):
        out['Pelmora/sprite/' + name] = save_sprite(img, f'{d}/{name}', border=border)

    img, b = lang_item(False); put('lang_item', img, border=b)
    img, b = lang_item(True); put('lang_item_selected', img, border=b)
    img, b = rank_row(); put('rank_row', img, border=b)
    put('icon_language', globe())
    for name, fn in FLAGS.items():
        put('flag_' + name.lower(), _flag(fn))
    put('flag_you', flag_you())
    return out

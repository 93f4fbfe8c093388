# Draws the game scene's decorations: passers-by seen from above, a bush, a head, a traffic light, a balloon.
import os

from gfx import Canvas, save_sprite, lighten, shade, hexc
import palette as P

SHIRTS = {'a': hexc('#3F7FD2'), 'b': hexc('#E4483F'), 'c': hexc('#3CC48A'), 'd': hexc('#8463CC')}
SKIN = hexc('#F2C29B')
HAIR = hexc('#4A3326')


def walker(shirt):
    # Top-down, facing right (+x): shoulders, arms, a head with hair at the back.
    W, H = 120, 120
    c = Canvas(W, H)
    body = c.rrect([34, 18, 82, 102], 24)
    arms = c.union(c.rrect([50, 8, 86, 28], 10), c.rrect([38, 92, 74, 112], 10))
    c.shadow(c.union(body, arms), 0, 4, 3, P.SHADOW, 0.35)
    c.paint(arms, SKIN)
    c.paint(body, shade(shirt, 0.3))
    c.paint_layer(c.vgrad(18, 102, lighten(shirt, 0.25), shirt), c.rrect([36, 20, 80, 98], 22))
    head = c.ellipse([42, 38, 86, 82])
    c.paint(head, SKIN)
    c.paint(c.inter(head, c.ellipse([34, 36, 74, 84])), HAIR)
    c.rim_light(head, dy=2, blur=1, opacity=0.4)
    return c.result()


def bush():
    W, H = 180, 140
    c = Canvas(W, H)
    m = c.mask()
    for box in ([10, 40, 90, 120], [60, 14, 150, 104], [100, 44, 172, 124], [40, 60, 130, 134]):
        c.ellipse(box, m)
    c.shadow(m, 0, 6, 5, P.SHADOW, 0.4)
    base = hexc('#3E9A58')
    c.paint(m, shade(base, 0.25))
    c.paint_layer(c.vgrad(14, 134, lighten(base, 0.3), base), c.inter(m, c.shift(m, 0, -4)))
    for x, y in ((52, 64), (104, 42), (130, 84), (78, 100)):
        c.paint(c.ellipse([x - 8, y - 8, x + 8, y + 8]), lighten(base, 0.45), 0.6)
    return c.result()


def head():
    # A round face seen from the front, a little cross already, pivot at the neck so it tilts there.
    W, H = 160, 170
    c = Canvas(W, H)
    face = c.ellipse([14, 10, 146, 142])
    c.shadow(face, 0, 6, 5, P.SHADOW, 0.4)
    c.paint(face, shade(SKIN, 0.15))
    c.paint_layer(c.vgrad(10, 142, lighten(SKIN, 0.15), SKIN), c.ellipse([18, 12, 142, 136]))
    c.paint(c.inter(c.ellipse([10, 0, 150, 92]), c.rrect([0, 0, W, 52], 0)), HAIR)
    for x in (54, 106):
        c.paint(c.ellipse([x - 9, 68, x + 9, 88]), P.INK)
        c.paint(c.line([(x - 16, 58), (x + 10, 64)] if x < 80 else [(x - 10, 64), (x + 16, 58)], 6), P.INK)
    c.paint(c.line([(62, 114), (80, 108), (98, 114)], 6), P.INK)
    c.paint(c.rrect([66, 140, 94, 170], 8), shade(SKIN, 0.2))
    return c.result()


def traffic_light():
    W, H = 90, 300
    c = Canvas(W, H)
    pole = c.rrect([38, 150, 52, 296], 6)
    c.paint(pole, hexc('#4C5868'))
    box = c.rrect([8, 6, 82, 168], 22)
    c.shadow(c.union(box, pole), 0, 5, 4, P.SHADOW, 0.4)
    c.paint(box, hexc('#2A3442'))
    c.rim_light(box, dy=2, blur=1, opacity=0.3)
    for y, col in ((34, '#5A2A2A'), (86, '#5A4A22'), (138, '#1F4A36')):
        c.paint(c.ellipse([23, y - 22, 67, y + 22]), hexc(col))
    return c.result()


def lamp():
    W = H = 90
    c = Canvas(W, H)
    c.glow(c.ellipse([23, 23, 67, 67]), 12, hexc('#FF4A3A'), 0.9)
    c.paint(c.ellipse([23, 23, 67, 67]), hexc('#FF5A48'))
    c.paint(c.ellipse([32, 28, 52, 44]), (255, 255, 255, 255), 0.45)
    return c.result()


def balloon(col):
    W, H = 110, 200
    c = Canvas(W, H)
    string = c.line([(55, 132), (50, 160), (60, 196)], 3)
    c.paint(string, hexc('#E8EEF4'), 0.8)
    b = c.ellipse([10, 6, 100, 124])
    knot = c.poly([(48, 124), (62, 124), (55, 134)])
    c.shadow(b, 0, 6, 5, P.SHADOW, 0.35)
    c.paint(c.union(b, knot), shade(col, 0.2))
    c.paint_layer(c.radial(40, 40, 70, lighten(col, 0.35), col), c.ellipse([12, 8, 98, 120]))
    c.paint(c.ellipse([28, 22, 46, 50]), (255, 255, 255, 255), 0.5)
    return c.result()


def torso():
    # Shoulders of the person whose head tilts, seen from the front.
    W, H = 200, 120
    c = Canvas(W, H)
    body = c.rrect([16, 20, 184, 150], 60)
    c.shadow(body, 0, 5, 4, P.SHADOW, 0.4)
    shirt = SHIRTS['d']
    c.paint(body, shade(shirt, 0.25))
    c.paint_layer(c.vgrad(20, 120, lighten(shirt, 0.25), shirt), c.rrect([20, 22, 180, 150], 58))
    c.paint(c.poly([(82, 20), (118, 20), (100, 46)]), SKIN)
    return c.result()


def make(root):
    d = os.path.join(root, 'assets/gravenix/decor')
    out = {}

    def put(name, img, pivot=(0.5, 0.5), ppu=200):
        out['gravenix/decor/' + name] = save_sprite(img, f'{d}/{name}', pivot=pivot, ppu=ppu)

    for k, col in SHIRTS.items():
        put('walker_' + k, walker(col))
    put('bush', bush(), pivot=(0.5, 0.2))
    put('head', head(), pivot=(0.5, 0.05))
    put('torso', torso(), pivot=(0.5, 0.0))
    put('traffic_light', traffic_light(), pivot=(0.5, 0.0))
    put('lamp_red', lamp())
    put('balloon_red', balloon(P.KEY_RED), pivot=(0.5, 0.3))
    put('balloon_gold', balloon(P.GOLD), pivot=(0.5, 0.3))
    return out

# Draws the shared effect and panel sprites: star, sparks, confetti, mood bubbles, toasts, panels, dialogs and buttons.
import math
import os

from PIL import Image

from gfx import Canvas, save_sprite, lighten, shade, mix, hexc
import palette as P


def star_points(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star():
    W = H = 256
    c = Canvas(W, H)
    cx, cy = 128, 134
    shape = c.soften(c.poly(star_points(cx, cy, 92, 42)), 4)
    c.glow(c.grow(shape, 10), 14, P.GOLD, 0.55)
    c.shadow(shape, 0, 4, 3, hexc('#8A5200'), 0.35)
    c.paint(shape, hexc('#E59A12'))
    face = c.soften(c.poly(star_points(cx, cy - 3, 82, 36)), 3)
    c.paint_layer(c.vgrad(cy - 82, cy + 70, hexc('#FFE680'), hexc('#FFB81F')), face)
    # facets: the upper-left half of each ray is lighter
    pts = star_points(cx, cy - 3, 82, 36)
    facets = c.mask()
    for i in range(0, 10, 2):
        tip = pts[i]
        prev = pts[(i - 1) % 10]
        c.poly([(cx, cy - 3), prev, tip], facets)
    c.paint(c.inter(facets, face), (255, 255, 255, 255), 0.22)
    c.rim_light(face, dy=3, blur=1.5, opacity=0.6)
    # a small sparkle highlight
    c.paint(c.blur(c.ellipse([92, 80, 112, 96]), 2), (255, 255, 255, 255), 0.8)
    return c.result()


def spark():
    W = H = 64
    c = Canvas(W, H)
    c.paint_layer(c.radial(32, 32, 31, (255, 255, 255, 255), (255, 255, 255, 0), power=0.55))
    c.paint(c.blur(c.ellipse([24, 24, 40, 40]), 2), (255, 255, 255, 255))
    return c.result()


def confetti():
    c = Canvas(32, 48)
    m = c.rrect([4, 4, 28, 44], 6)
    c.paint(m, (255, 255, 255, 255))
    c.rim_dark(m, dy=3, blur=1.5, color=(200, 200, 210, 255), opacity=0.5)
    return c.result()


def bubble(kind):
    W = H = 256
    c = Canvas(W, H)
    body = c.ellipse([26, 18, 230, 210])
    tail = c.soften(c.poly([(64, 170), (110, 196), (40, 238)]), 3)
    b = c.union(body, tail)
    c.shadow(b, 0, 6, 6, P.SHADOW, 0.35)
    tint = {'happy': hexc('#FFFFFF'), 'sad': hexc('#EEF5FF'), 'angry': hexc('#FFF1EC')}[kind]
    c.paint(b, shade(tint, 0.12))
    face = c.union(c.ellipse([26, 18, 230, 204]), c.shift(tail, 0, -6))
    c.paint_layer(c.vgrad(18, 210, lighten(tint, 1), tint), face)
    c.rim_dark(face, dy=4, blur=2, color=hexc('#B8C0D0'), opacity=0.35)
    ink = P.INK
    cx, cy = 128, 112
    f = c.mask()
    if kind == 'happy':
        c.arc([cx - 58, cy - 34, cx - 22, cy - 2], 200, 340, 10, f)      # closed smiling eyes
        c.arc([cx + 22, cy - 34, cx + 58, cy - 2], 200, 340, 10, f)
        mouth = c.mask()
        ImageDrawChord(c, mouth, [cx - 40, cy - 10, cx + 40, cy + 50], 0, 180)
        c.paint(f, ink)
        c.paint(mouth, ink)
        c.paint(c.inter(c.ellipse([cx - 20, cy + 22, cx + 20, cy + 58]), mouth), hexc('#F06A6A'))
        cheek = (255, 130, 140, 255)
        c.paint(c.blur(c.ellipse([cx - 86, cy + 4, cx - 56, cy + 24]), 3), cheek, 0.6)
        c.paint(c.blur(c.ellipse([cx + 56, cy + 4, cx + 86, cy + 24]), 3), cheek, 0.6)
    elif kind == 'sad':
        c.ellipse([cx - 46, cy - 30, cx - 26, cy - 6], f)
        c.ellipse([cx + 26, cy - 30, cx + 46, cy - 6], f)
        c.line([(cx - 58, cy - 42), (cx - 26, cy - 52)], 8, f)
        c.line([(cx + 26, cy - 52), (cx + 58, cy - 42)], 8, f)
        c.arc([cx - 34, cy + 22, cx + 34, cy + 70], 205, 335, 10, f)
        c.paint(f, ink)
        tear = c.soften(c.union(c.ellipse([cx - 52, cy + 4, cx - 32, cy + 26]),
                                c.poly([(cx - 51, cy + 12), (cx - 42, cy - 8), (cx - 33, cy + 12)])), 1)
        c.paint(tear, hexc('#5AA7F0'))
        c.paint(c.ellipse([cx - 47, cy + 9, cx - 41, cy + 16]), (255, 255, 255, 255), 0.8)
    else:
        c.ellipse([cx - 46, cy - 22, cx - 24, cy + 2], f)
        c.ellipse([cx + 24, cy - 22, cx + 46, cy + 2], f)
        c.line([(cx - 62, cy - 46), (cx - 18, cy - 28)], 11, f)
        c.line([(cx + 18, cy - 28), (cx + 62, cy - 46)], 11, f)
        c.line([(cx - 30, cy + 44), (cx - 10, cy + 34), (cx + 10, cy + 34), (cx + 30, cy + 44)], 10, f)
        c.paint(f, ink)
        # a little anger mark
        m = c.mask()
        ax, ay = cx + 66, cy - 72
        for dx, dy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
            ox, oy = ax + dx * 17, ay + dy * 17
            ang = math.degrees(math.atan2(-dy, -dx))
            c.arc([ox - 13, oy - 13, ox + 13, oy + 13], ang - 50, ang + 50, 7, m)
        c.paint(m, hexc('#E4483F'))
        c.paint(c.blur(c.ellipse([cx - 88, cy + 4, cx - 58, cy + 24]), 3), (240, 90, 80, 255), 0.45)
        c.paint(c.blur(c.ellipse([cx + 58, cy + 4, cx + 88, cy + 24]), 3), (240, 90, 80, 255), 0.45)
    return c.result()


def ImageDrawChord(c, m, box, start, end):
    from PIL import ImageDraw
    ImageDraw.Draw(m).chord(c.sc(box), start, end, fill=255)


def toast_bg():
    c = Canvas(200, 132)
    m = c.rrect([2, 2, 198, 130], 60)
    c.paint(m, (18, 26, 40, 205))
    c.rim_light(m, dy=2, blur=1, opacity=0.12)
    return c.result(), [62, 62, 62, 62]


def panel():
    W, H = 176, 176
    c = Canvas(W, H)
    sm = 20
    box = [sm, sm - 4, W - sm, H - sm - 4]
    m = c.rrect(box, 34)
    c.shadow(m, 0, 6, 8, P.SHADOW, 0.35)
    c.paint(m, (255, 255, 255, 255))
    c.rim_dark(m, dy=3, blur=1.5, color=(190, 195, 210, 255), opacity=0.5)
    # border [l, b, r, t] in PNG px; the bottom edge carries the shadow
    return c.result(), [60, 64, 60, 56]


def dialog_bg():
    W, H = 320, 400
    c = Canvas(W, H)
    sm = 24
    box = [sm, sm - 4, W - sm, H - sm - 4]
    R = 48
    m = c.rrect(box, R)
    c.shadow(m, 0, 8, 10, P.SHADOW, 0.4)
    c.paint(m, hexc('#FBF6EE'))
    head_h = 110
    head = c.inter(m, c.rrect([0, 0, W, box[1] + head_h], 0))
    c.paint_layer(c.vgrad(box[1], box[1] + head_h, lighten(P.TEAL_DEEP, 0.18), P.TEAL_DEEP), head)
    c.rim_light(head, dy=3, blur=1.5, opacity=0.35)
    # a soft shade under the header band
    band = c.inter(m, c.rrect([0, box[1] + head_h, W, box[1] + head_h + 10], 0))
    c.paint(c.inter(c.blur(band, 3), c.sub(m, head)), P.SHADOW, 0.12)
    c.rim_dark(m, dy=3, blur=1.5, color=(190, 180, 165, 255), opacity=0.5)
    top = box[1] + head_h + 16
    return c.result(), [72, 80, 72, top]


def button():
    W, H = 200, 120
    c = Canvas(W, H)
    box = [8, 6, W - 8, H - 10]
    R = 40
    m = c.rrect(box, R)
    c.shadow(m, 0, 4, 3, P.SHADOW, 0.3)
    c.paint(m, (205, 208, 216, 255))                      # bottom bevel
    face = c.rrect([box[0], box[1], box[2], box[3] - 9], R)
    c.paint_layer(c.vgrad(box[1], box[3], (255, 255, 255, 255), (238, 240, 244, 255)), face)
    c.rim_light(face, dy=3, blur=1, opacity=0.9)
    return c.result(), [50, 60, 50, 48]


def button_round():
    W = H = 192
    c = Canvas(W, H)
    box = [10, 6, W - 10, H - 14]
    m = c.ellipse(box)
    c.shadow(m, 0, 5, 4, P.SHADOW, 0.3)
    c.paint(m, (205, 208, 216, 255))
    face = c.ellipse([box[0], box[1], box[2], box[3] - 10])
    c.paint_layer(c.vgrad(box[1], box[3], (255, 255, 255, 255), (236, 238, 243, 255)), face)
    c.rim_light(face, dy=3, blur=1, opacity=0.9)
    return c.result()


def crit_bg():
    """A soft radiant burst behind big rewards (white, tinted at run time)."""
    W = H = 512
    c = Canvas(W, H, s=2)
    rays = c.mask()
    n = 16
    for i in range(n):
        a0 = math.radians(i * 360 / n)
        a1 = math.radians(i * 360 / n + 360 / n * 0.45)
        c.poly([(256, 256), (256 + 400 * math.cos(a0), 256 + 400 * math.sin(a0)),
                (256 + 400 * math.cos(a1), 256 + 400 * math.sin(a1))], rays)
    fall = c.radial(256, 256, 250, (255, 255, 255, 255), (255, 255, 255, 0), power=0.9)
    c.paint_layer(fall, c.blur(rays, 2), opacity=0.55)
    c.paint_layer(c.radial(256, 256, 150, (255, 255, 255, 200), (255, 255, 255, 0), power=1.2))
    return c.result()


def make(root):
    d = os.path.join(root, 'assets/Pelmora/sprite')
    out = {}

    def put(name, img, pivot=(0.5, 0.5), border=None):
        out['Pelmora/sprite/' + name] = save_sprite(img, f'{d}/{name}', pivot=pivot, border=border)

    put('star', star())
    put('spark', spark())
    put('confetti', confetti())
    for k in ('happy', 'sad', 'angry'):
        put('face_' + k, bubble(k))
    img, b = toast_bg(); put('toast_bg', img, border=b)
    img, b = panel(); put('panel', img, border=b)
    img, b = dialog_bg(); put('dialog_bg', img, border=b)
    img, b = button(); put('button', img, border=b)
    put('button_round', button_round())
    put('white', Image.new('RGBA', (8, 8), (255, 255, 255, 255)), border=[2, 2, 2, 2])
    put('crit_bg', crit_bg())
    return out

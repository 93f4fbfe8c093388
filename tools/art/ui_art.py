# Draws the UI icons, the logo, the game background, the road strip and the toy cars.
import math
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

from gfx import Canvas, save_sprite, lighten, shade, mix, hexc
import palette as P
from fx_art import star_points

WHITE = (255, 255, 255, 255)
IS = 192  # icon size in PNG px
FONT_B = '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf'


def icon(draw_fn, color=WHITE):
    c = Canvas(IS, IS)
    m = draw_fn(c)
    c.paint(m, color)
    return c.result()


def g_hint(c):
    m = c.ellipse([50, 22, 142, 114])
    m = c.union(m, c.soften(c.poly([(62, 92), (130, 92), (118, 132), (74, 132)]), 3))
    m = c.union(m, c.rrect([72, 138, 120, 150], 6))
    m = c.union(m, c.rrect([76, 156, 116, 168], 6))
    m = c.sub(m, c.arc([66, 38, 126, 98], 195, 255, 9))  # glint
    return m


def g_retry(c):
    R, cx, cy = 58, 96, 100
    m = c.arc([cx - R, cy - R, cx + R, cy + R], -40, 240, 20)
    s0 = math.radians(-40)
    c.ellipse([cx + R * math.cos(s0) - 10, cy + R * math.sin(s0) - 10, cx + R * math.cos(s0) + 10, cy + R * math.sin(s0) + 10], m)
    e = math.radians(240)
    px, py = cx + R * math.cos(e), cy + R * math.sin(e)
    dx, dy = -math.sin(e), math.cos(e)          # clockwise tangent at the arc's end
    nx, ny = math.cos(e), math.sin(e)
    tri = [(px + dx * 34, py + dy * 34), (px + nx * 30 - dx * 6, py + ny * 30 - dy * 6),
           (px - nx * 30 - dx * 6, py - ny * 30 - dy * 6)]
    return c.union(m, c.soften(c.poly(tri), 2))


def g_home(c):
    m = c.line([(28, 96), (96, 34), (164, 96)], 20)
    m = c.union(m, c.rrect([50, 92, 142, 164], 14))
    m = c.union(m, c.rrect([124, 40, 144, 84], 5))  # chimney
    m = c.sub(m, c.rrect([80, 116, 112, 170], 9))    # door
    return m


def g_menu(c):
    m = c.mask()
    for i in range(3):
        for j in range(3):
            x, y = 32 + i * 46, 32 + j * 46
            c.rrect([x, y, x + 36, y + 36], 9, m)
    return m


def g_close(c):
    m = c.line([(50, 50), (142, 142)], 24)
    return c.line([(142, 50), (50, 142)], 24, m)


def g_next(c):
    return c.soften(c.poly([(58, 34), (158, 96), (58, 158)]), 7)


def g_back(c):
    m = c.line([(44, 96), (152, 96)], 22)
    return c.line([(94, 46), (44, 96), (94, 146)], 22, m)


def g_redo(c):
    # The undo arrow turned to face forward: the pair reads as back and again.
    m = c.line([(40, 96), (148, 96)], 22)
    return c.line([(98, 46), (148, 96), (98, 146)], 22, m)


def g_star(c):
    return c.soften(c.poly(star_points(96, 102, 84, 38)), 4)


def g_star_empty(c):
    outer = c.soften(c.poly(star_points(96, 102, 84, 38)), 4)
    inner = c.soften(c.poly(star_points(96, 103, 58, 25)), 3)
    return c.sub(outer, inner)


def g_lock(c):
    m = c.arc([62, 28, 130, 96], 180, 360, 18)
    m = c.union(m, c.rrect([53, 61, 71, 92], 0))
    m = c.union(m, c.rrect([121, 61, 139, 92], 0))
    m = c.union(m, c.rrect([38, 84, 154, 170], 20))
    key = c.union(c.ellipse([84, 106, 108, 130]), c.rrect([90, 116, 102, 148], 5))
    return c.sub(m, key)


def g_check(c):
    return c.line([(38, 100), (80, 142), (156, 58)], 26)


def _speaker(c):
    return c.soften(c.poly([(24, 72), (56, 72), (98, 34), (98, 158), (56, 120), (24, 120)]), 5)


def g_sound_on(c):
    m = _speaker(c)
    m = c.union(m, c.arc([66, 58, 142, 134], -50, 50, 14))
    return c.union(m, c.arc([60, 30, 172, 162], -50, 50, 14))


def g_sound_off(c):
    m = _speaker(c)
    m = c.line([(120, 72), (166, 118)], 15, m)
    return c.line([(166, 72), (120, 118)], 15, m)


def _note(c):
    m = c.ellipse([30, 126, 78, 166])
    m = c.union(m, c.ellipse([110, 110, 158, 150]))
    m = c.union(m, c.rrect([64, 40, 80, 148], 0))
    m = c.union(m, c.rrect([144, 24, 160, 132], 0))
    m = c.union(m, c.poly([(64, 40), (160, 20), (160, 50), (64, 70)]))
    return m


def g_music_on(c):
    return _note(c)


def g_music_off(c):
    m = _note(c)
    cut = c.line([(26, 20), (170, 172)], 34)
    m = c.sub(m, cut)
    return c.line([(30, 24), (166, 168)], 14, m)


def g_settings(c):
    m = c.ellipse([44, 44, 148, 148])
    for i in range(8):
        a = math.radians(i * 45)
        ca, sa = math.cos(a), math.sin(a)
        w, r0, r1 = 15, 40, 78
        pts = [(96 + ca * r0 - sa * w, 96 + sa * r0 + ca * w), (96 + ca * r1 - sa * w * 0.8, 96 + sa * r1 + ca * w * 0.8),
               (96 + ca * r1 + sa * w * 0.8, 96 + sa * r1 - ca * w * 0.8), (96 + ca * r0 + sa * w, 96 + sa * r0 - ca * w)]
        c.poly(pts, m)
    m = c.soften(m, 3)
    return c.sub(m, c.ellipse([72, 72, 120, 120]))


def g_trophy(c):
    m = c.mask()
    ImageDraw.Draw(m).chord(c.sc([50, -10, 142, 124]), 0, 180, fill=255)
    m = c.union(m, c.rrect([50, 24, 142, 58], 0))
    m = c.union(m, c.arc([22, 36, 66, 88], 90, 290, 12))
    m = c.union(m, c.arc([126, 36, 170, 88], 250, 90, 12))
    m = c.union(m, c.rrect([86, 110, 106, 144], 0))
    m = c.union(m, c.rrect([58, 140, 134, 156], 6))
    m = c.union(m, c.rrect([48, 154, 144, 172], 8))
    m = c.union(m, c.rrect([44, 16, 148, 34], 8))
    return c.soften(m, 2)


def g_video(c):
    m = c.rrect([22, 40, 170, 142], 18)
    m = c.union(m, c.rrect([70, 150, 122, 164], 7))
    play = c.soften(c.poly([(80, 66), (124, 91), (80, 116)]), 4)
    return c.sub(m, play)


def g_pause(c):
    m = c.rrect([48, 36, 84, 156], 14)
    return c.union(m, c.rrect([108, 36, 144, 156], 14))


def g_globe(c):
    m = c.arc([26, 26, 166, 166], 0, 360, 14)
    m = c.arc([64, 26, 128, 166], 0, 360, 12, m)           # meridian
    m = c.line([(30, 96), (162, 96)], 12, m)               # equator
    m = c.line([(44, 60), (148, 60)], 10, m)
    m = c.line([(44, 132), (148, 132)], 10, m)
    return m


def g_apps(c):
    m = c.mask()
    for i in range(2):
        for j in range(2):
            x, y = 34 + i * 68, 34 + j * 68
            if i == 1 and j == 0:
                c.ellipse([x, y, x + 56, y + 56], m)       # one round tile: a shelf of apps, not a level grid
            else:
                c.rrect([x, y, x + 56, y + 56], 14, m)
    return m


GLYPHS = {'icon_hint': g_hint, 'icon_retry': g_retry, 'icon_home': g_home, 'icon_menu': g_menu,
          'icon_close': g_close, 'icon_next': g_next, 'icon_back': g_back, 'icon_redo': g_redo, 'icon_star': g_star,
          'icon_star_empty': g_star_empty, 'icon_lock': g_lock, 'icon_check': g_check,
          'icon_sound_on': g_sound_on, 'icon_sound_off': g_sound_off, 'icon_music_on': g_music_on,
          'icon_music_off': g_music_off, 'icon_settings': g_settings, 'icon_trophy': g_trophy,
          'icon_video': g_video, 'icon_pause': g_pause, 'icon_globe': g_globe, 'icon_apps': g_apps}


def coloured(glyph, top, bottom, outline):
    """A ready-coloured icon: gradient fill, darker outline and a soft shadow."""
    c = Canvas(IS, IS)
    m = glyph(c)
    edge = c.grow(m, 6)
    c.shadow(edge, 0, 4, 3, P.SHADOW, 0.35)
    c.paint(edge, outline)
    c.paint_layer(c.vgrad(20, 170, top, bottom), m)
    c.rim_light(m, dy=4, blur=1.5, opacity=0.5)
    return c.result()


def logo():
    W, H = 1280, 360
    c = Canvas(W, H, s=2)
    word = 'GRAVENIX'
    size = 250
    while True:  # fit the word (with its outline) inside the canvas
        font = ImageFont.truetype(FONT_B, size * c.s)
        tw = sum(ImageDraw.Draw(c.mask()).textbbox((0, 0), ch, font=font)[2] for ch in word) / c.s
        if tw - 6 * (len(word) - 1) <= W - 120 or size < 60:
            break
        size -= 4
    cols = [P.KEY_RED, P.TITLE_WARM[''], P.TITLE_WARM['_c'], P.TITLE_COOL[''], P.TITLE_COOL['_b'], P.TITLE_COOL['_c'],
            P.TITLE_WARM['_b'], P.TITLE_COOL['']]
    d = ImageDraw.Draw(c.mask())
    widths = [d.textbbox((0, 0), ch, font=font)[2] - d.textbbox((0, 0), ch, font=font)[0] for ch in word]
    gap = -6 * c.s
    total = sum(widths) + gap * (len(word) - 1)
    x = (W * c.s - total) / 2
    letters = []
    for i, ch in enumerate(word):
        m = c.mask()
        bb = ImageDraw.Draw(m).textbbox((0, 0), ch, font=font)
        y_off = (8 if i % 2 else -8) * c.s  # a playful bounce
        ImageDraw.Draw(m).text((x - bb[0], (H * c.s - (bb[3] - bb[1])) / 2 - bb[1] + y_off), ch, font=font, fill=255)
        letters.append(c.soften(m, 5))
        x += widths[i] + gap
    allm = c.mask()
    for m in letters:
        allm = c.union(allm, m)
    outline = c.soften(c.grow(allm, 22), 6)
    c.shadow(outline, 0, 12, 8, P.SHADOW, 0.5)
    c.paint(outline, P.NAVY)
    inner = c.grow(allm, 10)
    c.paint(c.shift(inner, 0, 6), shade(P.NAVY, 0.3))
    c.paint(inner, (255, 255, 255, 255))
    for m, col in zip(letters, cols):
        c.paint(c.shift(m, 0, 7), shade(col, 0.4))
        bb = m.getbbox()
        y0, y1 = bb[1] / c.s, bb[3] / c.s
        c.paint_layer(c.vgrad(y0, y1, lighten(col, 0.3), col), m)
        c.rim_light(m, dy=5, blur=2, opacity=0.55)
        c.paint_layer(c.vgrad(y0, y0 + (y1 - y0) * 0.5, (255, 255, 255, 60), (255, 255, 255, 0)), m)
    return c.result()


def bg_game():
    W, H = 1440, 2560
    y = np.linspace(0, 1, H)[:, None, None]
    top = np.array(hexc('#2A6170')[:3], np.float32)
    bot = np.array(hexc('#152B3D')[:3], np.float32)
    img = top * (1 - y) + bot * y
    img = np.repeat(img, W, axis=1)
    # a soft light from above
    yy, xx = np.mgrid[0:H, 0:W].astype(np.float32)
    d = np.sqrt(((xx - W / 2) / (W * 0.9)) ** 2 + ((yy - H * 0.2) / (H * 0.45)) ** 2)
    glow = np.clip(1 - d, 0, 1) ** 2
    img += glow[..., None] * np.array([20, 26, 24], np.float32)
    # subtle geometric pattern: rounded squares on a diagonal lattice, drawn at 2x then reduced
    s = 2
    pm = Image.new('L', (W * s, H * s), 0)
    dr = ImageDraw.Draw(pm)
    step = 180
    for j in range(-1, H // step + 2):
        for i in range(-1, W // step + 2):
            cx = i * step + (step / 2 if j % 2 else 0)
            cy = j * step
            r = 34 if (i + j) % 3 else 22
            dr.rounded_rectangle([(cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s], radius=12 * s,
                                 outline=255, width=5 * s)
    pm = pm.resize((W, H), Image.LANCZOS)
    pa = np.asarray(pm, np.float32)[..., None] / 255.0
    fade = (0.35 + 0.65 * (1 - y))  # pattern fades toward the bottom
    img = img * (1 - pa * 0.06 * fade) + 255 * pa * 0.06 * fade
    out = Image.fromarray(np.clip(img + 0.5, 0, 255).astype(np.uint8), 'RGB')
    return out.quantize(colors=96, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)


def road(H=120):
    W = 1440
    c = Canvas(W, H, s=2)
    asphalt = hexc('#3B4556')
    full = c.rrect([0, 10, W, H - 10], 0)
    c.shadow(full, 0, 4, 4, P.SHADOW, 0.35)
    c.paint_layer(c.vgrad(10, H - 10, lighten(asphalt, 0.06), shade(asphalt, 0.15)), full)
    # curbs
    c.paint(c.rrect([0, 6, W, 18], 0), hexc('#E9DCC4'))
    c.paint(c.rrect([0, 16, W, 20], 0), P.SHADOW, 0.25)
    c.paint(c.rrect([0, H - 18, W, H - 6], 0), hexc('#D8C7A8'))
    # centre dashes: 8 per tile width so the strip tiles seamlessly
    m = c.mask()
    period = W // 8
    for k in range(8):
        x0 = k * period + 40
        c.rrect([x0, H / 2 - 5, x0 + 100, H / 2 + 5], 5, m)
    c.paint(m, hexc('#F4E7C8'), 0.85)
    return c.result()


def car(col):
    W, H = 240, 120
    c = Canvas(W, H)
    body_box = [18, 16, 222, 104]
    # wheels poking out at the sides
    wheels = c.mask()
    for x in (50, 158):
        c.rrect([x, 8, x + 38, 26], 7, wheels)
        c.rrect([x, 94, x + 38, 112], 7, wheels)
    body = c.rrect(body_box, 34)
    c.shadow(c.union(body, wheels), 0, 5, 4, P.SHADOW, 0.4)
    c.paint(wheels, hexc('#262A36'))
    c.paint(body, shade(col, 0.3))
    top = c.rrect([body_box[0] + 2, body_box[1], body_box[2] - 2, body_box[3] - 6], 32)
    c.paint_layer(c.vgrad(body_box[1], body_box[3], lighten(col, 0.25), col), top)
    c.rim_light(top, dy=3, blur=1.2, opacity=0.5)
    # cabin: windscreen (front, right), roof, rear window
    glass = hexc('#24384C')
    ws = c.soften(c.poly([(136, 32), (162, 25), (162, 95), (136, 88)]), 4)
    rw = c.soften(c.poly([(66, 38), (82, 33), (82, 87), (66, 82)]), 3)
    c.paint(c.union(ws, rw), glass)
    c.paint(c.inter(c.union(ws, rw), c.rrect([0, 0, W, 48], 0)), (255, 255, 255, 255), 0.18)
    roof = c.rrect([84, 32, 134, 88], 14)
    c.paint_layer(c.vgrad(32, 88, lighten(col, 0.35), lighten(col, 0.08)), roof)
    c.rim_dark(roof, dy=2, blur=1, color=shade(col, 0.5), opacity=0.35)
    # lights
    c.paint(c.rrect([208, 26, 220, 42], 5), hexc('#FFF4C8'))
    c.paint(c.rrect([208, 78, 220, 94], 5), hexc('#FFF4C8'))
    c.paint(c.rrect([20, 28, 28, 42], 4), hexc('#FF6B5E'))
    c.paint(c.rrect([20, 78, 28, 92], 4), hexc('#FF6B5E'))
    # mirrors
    c.paint(c.rrect([130, 10, 142, 20], 4), shade(col, 0.2))
    c.paint(c.rrect([130, 100, 142, 110], 4), shade(col, 0.2))
    return c.result()


def switch_off(glyph):
    """A sound switch's "off" face: the round button greyed, with the struck-out glyph, drawn whole so the
    switch can show it over its "on" face as one image."""
    from fx_art import button_round
    face = np.asarray(button_round(), dtype=np.float32)
    tint = np.array(hexc('#9AA8B8')[:3], dtype=np.float32) / 255.0
    face[..., :3] *= tint
    base = Image.fromarray(face.clip(0, 255).astype(np.uint8), 'RGBA')
    g = icon(glyph).resize((round(base.width * 0.52), round(base.height * 0.52)), Image.LANCZOS)
    base.alpha_composite(g, ((base.width - g.width) // 2, (base.height - g.height) // 2))
    return base


def make(root):
    d = os.path.join(root, 'assets/gravenix/ui')
    out = {}

    def put(name, img, pivot=(0.5, 0.5), border=None, ppu=200):
        out['gravenix/ui/' + name] = save_sprite(img, f'{d}/{name}', pivot=pivot, border=border, ppu=ppu)

    for name, fn in GLYPHS.items():
        put(name, icon(fn))
    put('icon_star_gold', coloured(g_star, hexc('#FFE27A'), hexc('#FFB420'), hexc('#C77A0A')))
    put('icon_star_empty_grey', coloured(g_star_empty, hexc('#C9D2DC'), hexc('#9AA8B8'), hexc('#6A7889')))
    put('icon_trophy_gold', coloured(g_trophy, hexc('#FFE27A'), hexc('#FFB420'), hexc('#C77A0A')))
    put('icon_hint_gold', coloured(g_hint, hexc('#FFF0A0'), hexc('#FFC83A'), hexc('#C78A0A')))
    put('icon_lock_grey', coloured(g_lock, hexc('#DCE3EA'), hexc('#A3B1C0'), hexc('#5E6B7B')))
    put('switch_music_off', switch_off(g_music_off))
    put('switch_sound_off', switch_off(g_sound_off))
    put('logo', logo())
    bg = bg_game()
    os.makedirs(d, exist_ok=True)
    bg.save(f'{d}/bg_game.png', optimize=True)
    save_sprite(bg.convert('RGBA'), f'{d}/bg_game_meta_tmp', pivot=(0.5, 0.5))
    os.remove(f'{d}/bg_game_meta_tmp.png')
    os.replace(f'{d}/bg_game_meta_tmp.sprite.json', f'{d}/bg_game.sprite.json')
    out['gravenix/ui/bg_game'] = bg.convert('RGBA')
    put('road', road())
    # The main menu's street: two lanes, one each way.
    put('road_wide', road(220))
    for k, col in P.CAR.items():
        # The game shrinks each car to 0.3 of its size; a lower density keeps them readable on the road.
        put('car_' + k, car(col), ppu=90)
    return out

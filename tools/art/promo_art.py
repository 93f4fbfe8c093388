# The icons of the maker's other (fictional) apps that the local promotion list serves in tests and screenshots.
import os

from gfx import Canvas, hexc, lighten, save_sprite, shade
import palette as P

SIZE = 192


def tile(top, bottom, glyph):
    """A rounded app tile with a gradient, a glossy top and a white glyph."""
    c = Canvas(SIZE, SIZE)
    body = c.rrect([10, 8, 182, 180], 40)
    c.shadow(body, 0, 5, 5, P.SHADOW, 0.35)
    c.paint_layer(c.vgrad(8, 180, top, bottom), body)
    gloss = c.inter(c.rrect([10, 8, 182, 96], 40), body)
    c.paint(gloss, (255, 255, 255, 255), 0.12)
    c.rim_light(body, dy=4, blur=1.5, opacity=0.45)
    c.rim_dark(body, dy=4, blur=1.5, opacity=0.25)
    m = glyph(c)
    c.shadow(m, 0, 3, 2, shade(bottom, 0.5), 0.45)
    c.paint(m, (255, 255, 255, 255))
    return c.result()


def g_tiles(c):
    m = c.mask()
    for x, y in [(46, 46), (100, 46), (46, 100)]:
        m = c.union(m, c.rrect([x, y, x + 46, y + 46], 10))
    return c.union(m, c.rrect([100, 100, 146, 146], 10, fill=150))


def g_garden(c):
    stem = c.rrect([90, 92, 102, 150], 6)
    leaf1 = c.ellipse([52, 96, 98, 126])
    leaf2 = c.ellipse([94, 80, 142, 112])
    bloom = c.ellipse([70, 36, 122, 88])
    m = c.union(c.union(stem, leaf1), c.union(leaf2, bloom))
    return c.sub(m, c.ellipse([86, 52, 106, 72]))


def g_orbit(c):
    ring = c.sub(c.ellipse([34, 64, 158, 128]), c.ellipse([46, 74, 146, 118]))
    planet = c.ellipse([66, 46, 126, 106])
    moon = c.ellipse([138, 54, 160, 76])
    return c.union(c.union(ring, planet), moon)


def g_words(c):
    m = c.rrect([44, 48, 148, 148], 16)
    m = c.sub(m, c.rrect([60, 64, 132, 132], 8))
    a = c.poly([(96, 72), (122, 126), (110, 126), (104, 112), (88, 112), (82, 126), (70, 126)])
    return c.union(m, c.sub(a, c.poly([(96, 90), (101, 103), (91, 103)])))


def g_cards(c):
    back = c.rrect([48, 54, 116, 142], 12)
    front = c.rrect([80, 46, 148, 134], 12)
    m = c.union(c.sub(back, c.grow(front, 5)), front)
    return c.sub(m, c.ellipse([102, 74, 126, 98]))


ICONS = {
    'promo_tiles': (hexc('#F4C94E'), hexc('#F07F3C'), g_tiles),
    'promo_garden': (hexc('#5FD38F'), hexc('#1F8F6A'), g_garden),
    'promo_orbit': (hexc('#6F8BFF'), hexc('#3B3FB0'), g_orbit),
    'promo_words': (hexc('#F27C9C'), hexc('#B8406A'), g_words),
    'promo_cards': (lighten(P.TITLE_COOL['_c'], 0.25), hexc('#4E3C94'), g_cards),
}


def make(root):
    d = os.path.join(root, 'assets/promo')
    out = {}
    for name, (top, bottom, glyph) in ICONS.items():
        out['promo/' + name] = save_sprite(tile(top, bottom, glyph), f'{d}/{name}')
    return out


if __name__ == '__main__':
    make(os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')))

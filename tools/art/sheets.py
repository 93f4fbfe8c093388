# Renders review images of the generated art: a labelled contact sheet and a mock-up of a laid-out board.
import os

from PIL import Image, ImageDraw, ImageFont

FONT = '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf'
FONT_B = '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf'


def checker(w, h, n=12, a=(200, 200, 206), b=(160, 162, 172)):
    img = Image.new('RGBA', (w, h), a + (255,))
    d = ImageDraw.Draw(img)
    for y in range(0, h, n):
        for x in range(0, w, n):
            if (x // n + y // n) % 2:
                d.rectangle([x, y, x + n - 1, y + n - 1], fill=b + (255,))
    return img


def contact_sheet(sprites, path, cell=230, cols=7):
    names = list(sprites)
    rows = (len(names) + cols - 1) // cols
    pad, label = 12, 34
    W = cols * (cell + pad) + pad
    H = rows * (cell + label + pad) + pad + 50
    sheet = Image.new('RGBA', (W, H), (34, 38, 48, 255))
    d = ImageDraw.Draw(sheet)
    f = ImageFont.truetype(FONT, 12)
    ft = ImageFont.truetype(FONT_B, 24)
    d.text((pad, 12), 'Gravenix art - every generated sprite (scaled to fit, checkerboard = transparent)', font=ft, fill=(235, 235, 240))
    for i, n in enumerate(names):
        im = sprites[n]
        cx = pad + (i % cols) * (cell + pad)
        cy = 50 + pad + (i // cols) * (cell + label + pad)
        bg = checker(cell, cell)
        k = min(cell / im.size[0], cell / im.size[1], 3.0)
        t = im.resize((max(1, int(im.size[0] * k)), max(1, int(im.size[1] * k))), Image.LANCZOS)
        bg.alpha_composite(t, ((cell - t.size[0]) // 2, (cell - t.size[1]) // 2))
        sheet.alpha_composite(bg, (cx, cy))
        short = n
        d.text((cx, cy + cell + 3), short, font=f, fill=(230, 230, 235))
        d.text((cx, cy + cell + 18), f'{im.size[0]}x{im.size[1]}', font=f, fill=(150, 155, 170))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    sheet.convert('RGB').save(path, optimize=True)


def _load(root, name):
    return Image.open(os.path.join(root, 'assets', name + '.png')).convert('RGBA')


def board_mock(root, info, path, W=720, H=820):
    bgp = os.path.join(root, 'assets/gravenix/ui/bg_game.png')
    if os.path.exists(bgp):
        bg = Image.open(bgp).convert('RGBA').resize((720, 1280), Image.LANCZOS)
        img = bg.crop((0, 240, W, 240 + H))
    else:
        img = Image.new('RGBA', (W, H), (27, 51, 71, 255))
    half = lambda im: im.resize((im.size[0] // 2, im.size[1] // 2), Image.LANCZOS)
    board = half(_load(root, 'gravenix/sprite/board'))
    bx, by = (W - board.size[0]) // 2, (H - board.size[1]) // 2 + 30
    img.alpha_composite(board, (bx, by))
    fr = info['floor_rect_px']
    fx0, fy0 = bx + fr['x'] // 2, by + fr['y'] // 2
    C = info['cell_px'] // 2

    def place(name, col, row, cw, ch):
        s = half(_load(root, 'gravenix/sprite/' + name))
        img.alpha_composite(s, (fx0 + col * C, fy0 + (6 - row - ch) * C))

    place('exitarea', 6, info['exit_row_from_bottom'], 1, 1)
    level = [('block_v2_b', 0, 0, 1, 2), ('block_h2', 3, 0, 2, 1), ('block_h3_c', 3, 1, 3, 1),
             ('block_v3', 2, 1, 1, 3), ('block_key', 0, 3, 2, 1), ('block_v2_c', 4, 2, 1, 2),
             ('block_v3_b', 5, 3, 1, 3), ('block_h2_b', 3, 4, 2, 1), ('block_h3', 0, 5, 3, 1)]
    for blk in level:
        place(*blk)
    logo = os.path.join(root, 'assets/gravenix/ui/logo.png')
    if os.path.exists(logo):
        lg = Image.open(logo).convert('RGBA')
        lg = lg.resize((lg.size[0] * 110 // lg.size[1], 110), Image.LANCZOS)
        img.alpha_composite(lg, ((W - lg.size[0]) // 2, 0))
    img.convert('RGB').save(path, optimize=True)

# Shared drawing helpers for the art generator: supersampled shapes, gradients, shadows and saving.
import json
import os

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter

S = 4  # supersampling factor; everything is drawn at S x the output size and downsampled


def hexc(h, a=255):
    h = h.lstrip('#')
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), a)


def mix(c1, c2, t):
    return tuple(int(round(c1[i] + (c2[i] - c1[i]) * t)) for i in range(len(c1)))


def lighten(c, t):
    return mix(c, (255, 255, 255, c[3] if len(c) > 3 else 255), t)


def darken(c, t):
    return mix(c, (0, 0, 0, c[3] if len(c) > 3 else 255), t)


def shade(c, t, toward=(30, 24, 60, 255)):
    """Darken toward a cool deep tone instead of pure black (keeps colours rich)."""
    return mix(c, toward[:3] + ((c[3] if len(c) > 3 else 255),), t)


class Canvas:
    """An RGBA canvas in output pixels, drawn at S x resolution."""

    def __init__(self, w, h, s=S):
        self.w, self.h, self.s = w, h, s
        self.img = Image.new('RGBA', (w * s, h * s), (0, 0, 0, 0))

    @property
    def size(self):
        return self.img.size

    # ---- masks (L mode, at supersampled size) ----
    def mask(self):
        return Image.new('L', self.size, 0)

    def sc(self, v):
        return [x * self.s for x in v]

    def rrect(self, box, r, m=None, fill=255):
        m = m or self.mask()
        ImageDraw.Draw(m).rounded_rectangle(self.sc(box), radius=r * self.s, fill=fill)
        return m

    def ellipse(self, box, m=None, fill=255):
        m = m or self.mask()
        ImageDraw.Draw(m).ellipse(self.sc(box), fill=fill)
        return m

    def poly(self, pts, m=None, fill=255):
        m = m or self.mask()
        ImageDraw.Draw(m).polygon([(x * self.s, y * self.s) for x, y in pts], fill=fill)
        return m

    def line(self, pts, width, m=None, fill=255, round_caps=True):
        m = m or self.mask()
        d = ImageDraw.Draw(m)
        p = [(x * self.s, y * self.s) for x, y in pts]
        d.line(p, fill=fill, width=int(round(width * self.s)), joint='curve')
        if round_caps:
            r = width * self.s / 2
            for (x, y) in (p[0], p[-1]):
                d.ellipse([x - r, y - r, x + r, y + r], fill=fill)
        return m

    def arc(self, box, start, end, width, m=None, fill=255):
        """An arc whose stroke is centred on the ellipse in box (angles clockwise from 3 o'clock)."""
        m = m or self.mask()
        h = width / 2
        b = [box[0] - h, box[1] - h, box[2] + h, box[3] + h]
        ImageDraw.Draw(m).arc(self.sc(b), start, end, fill=fill, width=int(round(width * self.s)))
        return m

    # ---- mask ops ----
    @staticmethod
    def sub(a, b):
        return ImageChops.subtract(a, b)

    @staticmethod
    def union(a, b):
        return ImageChops.lighter(a, b)

    @staticmethod
    def inter(a, b):
        return ImageChops.multiply(a, b)

    def shift(self, m, dx, dy):
        out = Image.new('L', m.size, 0)
        out.paste(m, (int(round(dx * self.s)), int(round(dy * self.s))))
        return out

    def blur(self, m, r):
        return m.filter(ImageFilter.GaussianBlur(r * self.s)) if r > 0 else m

    def soften(self, m, r):
        """Round the convex corners of a hard shape by blur-and-threshold (r in output px)."""
        return m.filter(ImageFilter.GaussianBlur(r * self.s)).point(lambda v: 255 if v > 127 else 0)

    def grow(self, m, r):
        """Dilate a shape by about r output px (blur and a low threshold)."""
        return m.filter(ImageFilter.GaussianBlur(r * self.s / 2)).point(lambda v: 255 if v > 8 else 0)

    def scale_mask(self, m, k):
        return m.point(lambda v: int(v * k))

    # ---- painting ----
    def paint(self, m, color, opacity=1.0):
        """Composite a flat colour through a mask."""
        a = color[3] / 255.0 if len(color) > 3 else 1.0
        layer = Image.new('RGBA', self.size, color[:3] + (0,))
        layer.putalpha(m.point(lambda v: int(v * a * opacity)))
        self.img = Image.alpha_composite(self.img, layer)

    def paint_layer(self, layer, m=None, opacity=1.0):
        """Composite an RGBA layer, optionally through a mask."""
        if m is not None or opacity != 1.0:
            la = layer.getchannel('A')
            if m is not None:
                la = ImageChops.multiply(la, m)
            if opacity != 1.0:
                la = la.point(lambda v: int(v * opacity))
            layer = layer.copy()
            layer.putalpha(la)
        self.img = Image.alpha_composite(self.img, layer)

    def vgrad(self, y0, y1, c0, c1):
        """A full-canvas layer with a vertical gradient from c0 at y0 to c1 at y1 (output px)."""
        H = self.size[1]
        y = (np.arange(H, dtype=np.float32) / self.s - y0) / max(1e-6, (y1 - y0))
        t = np.clip(y, 0, 1)[:, None]
        c0 = np.array(c0, np.float32)
        c1 = np.array(c1, np.float32)
        col = c0[None, :] * (1 - t) + c1[None, :] * t
        arr = np.repeat(col[:, None, :], self.size[0], axis=1)
        return Image.fromarray(np.clip(arr + 0.5, 0, 255).astype(np.uint8), 'RGBA')

    def radial(self, cx, cy, r, c0, c1, power=1.0):
        W, H = self.size
        yy, xx = np.mgrid[0:H, 0:W].astype(np.float32) / self.s
        d = np.sqrt((xx - cx) ** 2 + (yy - cy) ** 2) / r
        t = np.clip(d, 0, 1) ** power
        t = t[..., None]
        c0 = np.array(c0, np.float32)
        c1 = np.array(c1, np.float32)
        arr = c0 * (1 - t) + c1 * t
        return Image.fromarray(np.clip(arr + 0.5, 0, 255).astype(np.uint8), 'RGBA')

    def shadow(self, m, dx, dy, blur, color=(20, 24, 48, 255), opacity=0.4):
        self.paint(self.blur(self.shift(m, dx, dy), blur), color, opacity)

    def glow(self, m, blur, color, opacity=0.8):
        self.paint(self.blur(m, blur), color, opacity)

    def rim_light(self, m, dy=2.0, blur=1.0, color=(255, 255, 255, 255), opacity=0.5):
        """A thin highlight along the top edge inside the shape."""
        rim = self.sub(m, self.shift(m, 0, dy))
        self.paint(self.inter(self.blur(rim, blur), m), color, opacity)

    def rim_dark(self, m, dy=2.0, blur=1.0, color=(0, 0, 0, 255), opacity=0.3):
        """A thin shade along the bottom edge inside the shape."""
        rim = self.sub(m, self.shift(m, 0, -dy))
        self.paint(self.inter(self.blur(rim, blur), m), color, opacity)

    def result(self):
        if self.s == 1:
            return self.img
        pre = self.img.convert('RGBa').resize((self.w, self.h), Image.LANCZOS)
        return pre.convert('RGBA')


def save_sprite(img, path, pivot=(0.5, 0.5), border=None, ppu=200, quantize=0):
    """Save a PNG with its import settings file beside it."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    out = img
    if quantize:
        out = img.quantize(colors=quantize, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.FLOYDSTEINBERG)
    out.save(path + '.png', optimize=True)
    meta = {'ppu': ppu, 'pivot': [round(pivot[0], 6), round(pivot[1], 6)]}
    if border:
        meta['border'] = list(border)
    with open(path + '.sprite.json', 'w') as f:
        json.dump(meta, f)
        f.write('\n')
    return img

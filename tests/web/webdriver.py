#!/usr/bin/env python3
# A small client of chromedriver's WebDriver HTTP API (standard library only) for the browser test.
import base64
import json
import os
import shutil
import socket
import struct
import subprocess
import tempfile
import time
import urllib.error
import urllib.request
import zlib


def free_port():
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


def read_png(data):
    """Rows of (r, g, b) from an 8-bit RGB or RGBA PNG, as Chromium writes them."""
    pos, idat, width, height, channels = 8, b'', 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError('PNG of depth %d, colour type %d is not read here' % (depth, colour))
            channels = 3 if colour == 2 else 4
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for r in range(height):
        kind, line = raw[r * (stride + 1)], bytearray(raw[r * (stride + 1) + 1:(r + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[i:i + 3]) for i in range(0, stride, channels)])
        prev = line
    return rows


class Browser:
    """Headless Chromium driven through chromedriver; ends both when closed."""

    def __init__(self, width, height, mobile=True, scale=1, profile=None):
        self.port = free_port()
        self.driver = subprocess.Popen(['chromedriver', '--port=%d' % self.port],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix='gravenix-chromium-')
        self.base = 'http://127.0.0.1:%d' % self.port
        for _ in range(100):
            try:
                self._call('GET', '/status')
                break
            except (urllib.error.URLError, ConnectionError):
                time.sleep(0.1)
        binary = shutil.which('chromium') or '/usr/bin/chromium'
        caps = {'capabilities': {'alwaysMatch': {'goog:chromeOptions': {
            'binary': binary,
            'args': ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage',
                     '--user-data-dir=' + self.profile,
                     '--window-size=%d,%d' % (width, height)]},
            'goog:loggingPrefs': {'browser': 'ALL'}}}}
        self.session = None
        try:
            self.session = self._call('POST', '/session', caps)['value']['sessionId']
            self.emulate(width, height, scale, mobile)
        except Exception:
            self.close()  # the driver and browser must not outlive a failed start
            raise

    def emulate(self, width, height, scale=1, mobile=True):
        """A phone's page is its viewport, exactly, with touch; a desktop's is a window with a mouse. Applies to
        the current tab; turning a phone is a second call with width and height swapped."""
        self.cdp('Emulation.setDeviceMetricsOverride',
                 {'width': width, 'height': height, 'deviceScaleFactor': scale, 'mobile': mobile})
        if mobile:
            self.cdp('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 1})

    def _call(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        req = urllib.request.Request(self.base + path, data=data, method=method,
                                     headers={'Content-Type': 'application/json'})
        try:
            with urllib.request.urlopen(req, timeout=120) as r:
                return json.loads(r.read() or b'{}')
        except urllib.error.HTTPError as e:
            raise RuntimeError('%s %s: %s' % (method, path, e.read().decode(errors='replace')[:2000]))

    def _session(self, method, path, body=None):
        return self._call(method, '/session/%s%s' % (self.session, path), body)['value']

    def cdp(self, cmd, params):
        return self._session('POST', '/goog/cdp/execute', {'cmd': cmd, 'params': params})

    def open(self, url):
        self._session('POST', '/url', {'url': url})

    def reload(self):
        self._session('POST', '/refresh', {})

    def back(self):
        self._session('POST', '/back', {})

    def new_tab(self):
        """Opens a tab and makes it the current one; returns its handle."""
        handle = self._session('POST', '/window/new', {'type': 'tab'})['handle']
        self.switch_to(handle)
        return handle

    def switch_to(self, handle):
        self._session('POST', '/window', {'handle': handle})

    def tab(self):
        return self._session('GET', '/window')

    def close_tab(self):
        self._session('DELETE', '/window')

    def js(self, script, *args):
        return self._session('POST', '/execute/sync', {'script': script, 'args': list(args)})

    def screenshot(self, path):
        with open(path, 'wb') as f:
            f.write(base64.b64decode(self._session('GET', '/screenshot')))

    def pixels(self, x, y, width, height):
        """The page's pixels in a box of page pixels, as rows of (r, g, b) tuples."""
        shot = self.cdp('Page.captureScreenshot', {'format': 'png', 'clip': {
            'x': x, 'y': y, 'width': width, 'height': height, 'scale': 1}})
        return read_png(base64.b64decode(shot['data']))

    def console(self):
        try:
            return self._session('POST', '/se/log', {'type': 'browser'})
        except RuntimeError:
            return []

    def touch_path(self, points, step_ms=16):
        """One finger down at the first point, moved through the rest, lifted at the last."""
        actions = [{'type': 'pointerMove', 'duration': 0, 'x': int(points[0][0]), 'y': int(points[0][1])},
                   {'type': 'pointerDown', 'button': 0}, {'type': 'pause', 'duration': 50}]
        for x, y in points[1:]:
            actions.append({'type': 'pointerMove', 'duration': step_ms, 'x': int(x), 'y': int(y)})
        actions += [{'type': 'pause', 'duration': 50}, {'type': 'pointerUp', 'button': 0}]
        self._session('POST', '/actions', {'actions': [
            {'type': 'pointer', 'id': 'finger', 'parameters': {'pointerType': 'touch'}, 'actions': actions}]})

    def tap(self, x, y):
        self.touch_path([(x, y)])

    def close(self):
        if self.session:
            try:
                self._call('DELETE', '/session/%s' % self.session)
            except Exception:  # noqa: BLE001 - closing is best effort; the driver is ended below anyway
                pass
        self.driver.terminate()
        try:
            self.driver.wait(10)
        except subprocess.TimeoutExpired:
            self.driver.kill()
        if self.own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)

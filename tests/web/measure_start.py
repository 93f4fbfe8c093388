#!/usr/bin/env python3
# Measures the web build's start in headless Chromium: from navigation to the first frame the game
# presents, with a fresh profile (nothing cached) and then reloaded once the offline copy is in place
# (files and compiled code cached). --phone measures it as a phone on fast 3G meets it: 1.6 Mbps down,
# 750 kbps up, 150 ms of latency, the processor slowed 4 times, a 390x844 page at 3 device pixels each.
# Without a URL the build-web/ folder is served as scripts/web.sh --serve serves it. Also prints the
# build's size raw, with Brotli and with gzip (what the first frame waits for, and the second pack fetched
# after it), and what the cold start had transferred by its first frame.
# Usage: measure_start.py [--phone] [--runs N] [URL]
import argparse
import os
import statistics
import sys
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, 'scripts', 'web'))
from play_in_browser import Page  # noqa: E402
from webdriver import Browser  # noqa: E402
import serve  # noqa: E402

FAST_3G = {'offline': False, 'latency': 150, 'downloadThroughput': 1.6e6 / 8, 'uploadThroughput': 750e3 / 8,
           'connectionType': 'cellular3g'}
TRANSFERRED = ('var e = performance.getEntriesByType("navigation").concat(performance.getEntriesByType("resource"));'
               'return e.reduce(function (s, x) { return s + (x.transferSize || 0); }, 0);')
LATE_ARRIVED = 'return (Module.gravenixLate && Module.gravenixLate.arrivedMs) || null;'
OFFLINE_READY = ('if (!navigator.serviceWorker) return true;'
                 'navigator.serviceWorker.getRegistration().then(function (r) {'
                 '  window.measureSw = !!(r && r.active && r.active.state === "activated"); });'
                 'return window.measureSw === true;')


FIRST = ['index.html', 'loader.js', 'gravenix.js', 'gravenix.wasm', 'gravenix.data']
# Fetched once the first pack is in, while the game starts; the first frame does not wait for it.
SECOND = ['gravenix-more.js', 'gravenix-more.data']


def build_sizes(folder, files):
    sizes = {'raw': 0, 'br': 0, 'gz': 0}
    for f in files:
        path = os.path.join(folder, f)
        raw = os.path.getsize(path)
        sizes['raw'] += raw
        for enc in ('br', 'gz'):
            sizes[enc] += os.path.getsize(path + '.' + enc) if os.path.exists(path + '.' + enc) else raw
    return sizes


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('url', nargs='?')
    ap.add_argument('--phone', action='store_true')
    ap.add_argument('--runs', type=int, default=5)
    a = ap.parse_args()
    server = None
    url = a.url
    if not url:
        folder = os.path.join(ROOT, 'build-web')
        server = serve.serve(folder, 0, quiet=True)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        url = 'http://127.0.0.1:%d/' % server.server_address[1]
        for what, files in (('before the first frame', FIRST), ('second pack', SECOND)):
            s = build_sizes(folder, files)
            print('size %s: %.2f MB raw, %.2f MB Brotli, %.2f MB gzip' % (
                what, s['raw'] / 1e6, s['br'] / 1e6, s['gz'] / 1e6))
    fresh, reloaded, sent, later = [], [], [], []
    try:
        for _ in range(a.runs):
            b = Browser(390, 844, scale=3) if a.phone else Browser(720, 1280)
            try:
                page = Page(b)
                if a.phone:
                    b.cdp('Network.enable', {})
                    b.cdp('Network.emulateNetworkConditions', FAST_3G)
                    b.cdp('Emulation.setCPUThrottlingRate', {'rate': 4})
                b.open(url)
                fresh.append(page.first_frame())
                sent.append(b.js(TRANSFERRED))
                later.append(page.wait('the second pack', lambda: b.js(LATE_ARRIVED), timeout=120))
                page.wait('the offline copy', lambda: b.js(OFFLINE_READY), timeout=120)
                b.reload()
                reloaded.append(page.first_frame())
            finally:
                b.close()
    finally:
        if server:
            server.shutdown()
    profile = 'fast 3G (1.6 Mbps, 150 ms) with 4x CPU throttling, 390x844 at 3x' if a.phone else 'unthrottled'
    print('profile: %s' % profile)
    print('cold start transferred: median %.2f MB' % (statistics.median(sent) / 1e6))
    for name, values in (('fresh profile', fresh), ('second pack in, fresh profile', later), ('reload', reloaded)):
        print('%s: median %.0f ms, min %.0f, max %.0f over %d runs' % (
            name, statistics.median(values), min(values), max(values), len(values)))


if __name__ == '__main__':
    main()

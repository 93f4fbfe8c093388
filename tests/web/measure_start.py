#!/usr/bin/env python3
# Measures the web build's start in headless Chromium: from navigation to the first frame the game
# presents, with a fresh profile (nothing cached) and then reloaded (files and compiled code cached).
# Usage: measure_start.py URL [RUNS]
import statistics
import sys
import os

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from play_in_browser import Page  # noqa: E402
from webdriver import Browser  # noqa: E402


def main(url, runs):
    fresh, reloaded = [], []
    for _ in range(runs):
        b = Browser(720, 1280)
        try:
            page = Page(b)
            b.open(url)
            fresh.append(page.first_frame())
            b.reload()
            reloaded.append(page.first_frame())
        finally:
            b.close()
    for name, values in (('fresh profile', fresh), ('reload', reloaded)):
        print('%s: median %.0f ms, min %.0f, max %.0f over %d runs' % (
            name, statistics.median(values), min(values), max(values), len(values)))


if __name__ == '__main__':
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 5)

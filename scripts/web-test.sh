#!/usr/bin/env bash
# Builds the web folder (scripts/web.sh) and plays it in headless Chromium, served as scripts/web.sh --serve
# serves it: the menu, level 1 solved by touch, the win, and the progress after a reload
# (tests/web/play_in_browser.py); then as a phone app: two tabs, turning, offline, installing, the back
# gesture, a hidden page, refused storage (tests/web/phone_app.py); and with the second data pack held back
# (tests/web/second_pack.py). Exits non-zero on any failure. Screenshots go to $GRAVENIX_WEB_SHOTS (default: a temporary folder, removed afterwards).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web.sh

pkgs=(chromium chromium-driver)
scripts/need-packages.sh "${pkgs[@]}"

shots=${GRAVENIX_WEB_SHOTS:-}
tmp=$(mktemp -d)
[ -n "$shots" ] || shots=$tmp/shots
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 scripts/web/serve.py build-web --port "$port" --quiet >"$tmp/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -rf "$tmp"' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done

echo "web: build-web/ is $(du -sb build-web | cut -f1) bytes with its compressed copies"
python3 tests/web/play_in_browser.py "http://127.0.0.1:$port/" "$shots"
python3 tests/web/phone_app.py "http://127.0.0.1:$port/" "$shots"
python3 tests/web/second_pack.py "http://127.0.0.1:$port/" "$shots"

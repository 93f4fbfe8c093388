#!/usr/bin/env python3
# Serves the web build's folder on localhost with the precompressed copies scripts/web.sh writes beside
# each file (NAME.br, NAME.gz): the smallest one the browser accepts, with its Content-Encoding, the
# file's own Content-Type and cache headers that revalidate cheaply. Standard library only.
# Usage: serve.py FOLDER [--port N] [--bind ADDRESS] [--quiet]
import argparse
import email.utils
import http.server
import os
import sys
import urllib.parse

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.webmanifest': 'application/manifest+json',
    '.json': 'application/json',
    '.png': 'image/png',
    '.ico': 'image/x-icon',
}
# Preferred order: Brotli is about a tenth smaller than gzip on the game's code.
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


def accepted(header):
    """The encodings an Accept-Encoding header allows (a q of 0 refuses one)."""
    out = set()
    for part in (header or '').split(','):
        name, _, params = part.strip().partition(';')
        q = 1.0
        for p in params.split(';'):
            k, _, v = p.strip().partition('=')
            if k == 'q':
                try:
                    q = float(v)
                except ValueError:
                    q = 0.0
        if name and q > 0:
            out.add(name.strip().lower())
    return out


class Handler(http.server.BaseHTTPRequestHandler):
    root = '.'
    quiet = False
    protocol_version = 'HTTP/1.1'

    def log_message(self, fmt, *args):
        if not self.quiet:
            sys.stderr.write('serve: %s %s\n' % (self.address_string(), fmt % args))

    def resolve(self):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.endswith('/'):
            path += 'index.html'
        full = os.path.realpath(os.path.join(self.root, path.lstrip('/')))
        # Nothing outside the folder, and never a precompressed copy asked for by its own name.
        if not full.startswith(self.root + os.sep) or full.endswith(('.br', '.gz')) or not os.path.isfile(full):
            return None
        return full

    def do_HEAD(self):
        self.answer(body=False)

    def do_GET(self):
        self.answer(body=True)

    def answer(self, body):
        full = self.resolve()
        if full is None:
            self.send_error(404, 'Not found')
            return
        ext = os.path.splitext(full)[1]
        ctype = TYPES.get(ext, 'application/octet-stream')
        send, encoding = full, None
        ok = accepted(self.headers.get('Accept-Encoding'))
        for name, suffix in ENCODINGS:
            if name in ok and os.path.isfile(full + suffix):
                send, encoding = full + suffix, name
                break
        st = os.stat(send)
        etag = '"%x-%x%s"' % (int(st.st_mtime_ns), st.st_size, '-' + encoding if encoding else '')
        headers = {
            'Content-Type': ctype,
            'ETag': etag,
            'Last-Modified': email.utils.formatdate(st.st_mtime, usegmt=True),
            # The file names stay the same from one build to the next: every start asks whether a file
            # changed, answered by a 304 without a body when it did not. Icons change rarely.
            'Cache-Control': 'public, max-age=604800' if '/icons/' in full else 'no-cache',
            'Vary': 'Accept-Encoding',
            'X-Content-Type-Options': 'nosniff',
        }
        if encoding:
            headers['Content-Encoding'] = encoding
        if self.headers.get('If-None-Match') == etag:
            self.send_response(304)
            for k, v in headers.items():
                if k != 'Content-Type':
                    self.send_header(k, v)
            self.send_header('Content-Length', '0')
            self.end_headers()
            return
        self.send_response(200)
        for k, v in headers.items():
            self.send_header(k, v)
        self.send_header('Content-Length', str(st.st_size))
        self.end_headers()
        if body:
            with open(send, 'rb') as f:
                while True:
                    chunk = f.read(1 << 16)
                    if not chunk:
                        break
                    self.wfile.write(chunk)


def serve(folder, port, bind='127.0.0.1', quiet=False):
    """A running server (call serve_forever, or use it from a thread); port 0 picks a free one."""
    handler = type('FolderHandler', (Handler,), {'root': os.path.realpath(folder), 'quiet': quiet})
    server = http.server.ThreadingHTTPServer((bind, port), handler)
    server.daemon_threads = True
    return server


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('folder')
    ap.add_argument('--port', type=int, default=8080)
    ap.add_argument('--bind', default='127.0.0.1')
    ap.add_argument('--quiet', action='store_true')
    a = ap.parse_args()
    server = serve(a.folder, a.port, a.bind, a.quiet)
    print('serve: http://%s:%d/ (Ctrl-C stops)' % (a.bind, server.server_address[1]), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()

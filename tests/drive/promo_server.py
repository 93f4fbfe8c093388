# A local stand-in for the maker's web server: the cross-promotion list and its icons, for the driver
# plays and the browser play.
import http.server
import json
import os
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ICONS = ['promo_tiles', 'promo_garden', 'promo_orbit', 'promo_words', 'promo_cards']
NAMES = ['Tile Drift', 'Pocket Garden', 'Orbit Hop', 'Word Lantern', 'Card Harbor']
HUGE = 50 << 20


def serve(own_entry=False, cors=False, huge_icons=False):
    """Serves /base/game1.txt (the five apps, and with own_entry this game's own entry, which the list
    holder must drop) and /icons/NAME.png from assets/promo on a free port of 127.0.0.1. cors: every
    answer may be read by a page of another origin. huge_icons: each icon is a 50 MB body sent slowly;
    the bytes sent before the client hung up are kept in the hits as ('sent', N). Returns the server and
    the list of paths asked for."""
    hits = []

    class Handler(http.server.BaseHTTPRequestHandler):
        def head(self, kind):
            self.send_header('Content-Type', kind)
            if cors:
                self.send_header('Access-Control-Allow-Origin', '*')  # the page is on another origin

        def do_GET(self):
            hits.append(self.path)
            port = self.server.server_address[1]
            if self.path == '/base/game1.txt':
                apps = [{'id': i + 1, 'name1': NAMES[i], 'packageName': 'com.pelmora.' + ICONS[i].split('_')[1],
                         'icon': 'http://127.0.0.1:%d/icons/%s.png' % (port, ICONS[i]), 'priority': str(i + 1)}
                        for i in range(len(ICONS))]
                if own_entry:
                    apps.append({'id': 99, 'name1': 'Gravenix', 'packageName': 'com.pelmora.gravenix',
                                 'icon': 'http://127.0.0.1:%d/icons/x.png' % port, 'priority': 1})
                body, kind = json.dumps({'appsads': apps}).encode(), 'text/plain'
            elif self.path.startswith('/icons/') and huge_icons:
                self.send_response(200)
                self.head('image/png')
                self.end_headers()
                sent = 0
                try:
                    while sent < HUGE:
                        self.wfile.write(bytes(65536))
                        self.wfile.flush()
                        sent += 65536
                        time.sleep(0.002)
                except OSError:
                    pass
                hits.append(('sent', sent))
                return
            elif self.path.startswith('/icons/'):
                path = os.path.join(ROOT, 'assets', 'promo', os.path.basename(self.path))
                if not os.path.exists(path):
                    self.send_error(404)
                    return
                with open(path, 'rb') as f:
                    body, kind = f.read(), 'image/png'
            else:
                self.send_error(404)
                return
            self.send_response(200)
            self.head(kind)
            self.send_header('Content-Length', str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, hits

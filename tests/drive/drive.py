# A small client for the game's --drive mode, used by the end-to-end play tests.
import json
import os
import subprocess


class Game:
    # prefix: a command the game runs under (taskset, say); stderr: where the game's log goes.
    def __init__(self, binary, *args, prefix=(), env=None, stderr=subprocess.DEVNULL):
        # GRAVENIX_SIZE=WxH plays every driven game in a window of that size (a phone's, say).
        size = os.environ.get('GRAVENIX_SIZE')
        if size and '--size' not in args:
            args = ('--size', size) + args
        self.proc = subprocess.Popen([*prefix, binary, '--drive', *args], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=stderr, text=True, bufsize=1, env=env)

    def answer(self, **cmd):
        """The game's answer as it stands, a failure included."""
        self.proc.stdin.write(json.dumps(cmd) + '\n')
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise RuntimeError('the game ended while answering %r' % cmd)
        return json.loads(line)

    def ask(self, **cmd):
        answer = self.answer(**cmd)
        if not answer.get('ok'):
            raise RuntimeError('%r failed: %s' % (cmd, answer.get('error')))
        return answer

    def frames(self, n):
        return self.ask(op='frames', n=n)

    def find(self, path):
        return self.ask(op='find', path=path)

    def children(self, path):
        return self.ask(op='children', path=path)['children']

    def pref(self, key):
        return self.ask(op='pref', key=key)['value']

    def tap(self, path):
        return self.ask(op='tap', path=path)

    def drag_cells(self, block, dx, dy, cell):
        x0, y0, x1, y1 = block['rect']
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        # Window y grows downward; a positive dy moves the block up the board.
        self.ask(op='drag', **{'from': [cx, cy], 'to': [cx + dx * cell, cy - dy * cell], 'frames': 8})
        self.frames(20)

    def quit(self):
        self.ask(op='quit')
        self.proc.wait(timeout=20)
        return self.proc.returncode

# Synthesises every sound effect and the looping background music of the game (run: python3 tools/sound/make_sounds.py).
import os
import shutil
import sys
import wave

try:
    import numpy as np
except ImportError:  # a non-system interpreter without the Debian package: retry with the system one
    if os.path.exists('/usr/bin/python3') and os.path.realpath(sys.executable) != os.path.realpath('/usr/bin/python3'):
        os.execv('/usr/bin/python3', ['/usr/bin/python3'] + sys.argv)
    raise

SR = 44100
ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
OUT = os.path.join(ROOT, 'assets/sound')
rng = np.random.default_rng(20261223)


# ---------------------------------------------------------------- helpers
def t_axis(dur):
    return np.arange(int(round(dur * SR))) / SR


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12.0)


def env_ad(n, attack, decay_tau, sr=SR):
    t = np.arange(n) / sr
    a = np.clip(t / max(attack, 1e-6), 0, 1)
    a = np.sin(a * np.pi / 2) ** 2
    return a * np.exp(-np.maximum(t - attack, 0) / decay_tau)


def fades(x, fin=0.002, fout=0.01):
    x = x.copy()
    ni, no = int(fin * SR), int(fout * SR)
    if ni:
        x[:ni] *= np.sin(np.linspace(0, np.pi / 2, ni)) ** 2
    if no:
        x[-no:] *= np.cos(np.linspace(0, np.pi / 2, no)) ** 2
    return x


def bell(freq, dur, decay=0.35, bright=1.0):
    """A soft bell/chime: a few slightly inharmonic partials, upper ones decaying faster."""
    t = t_axis(dur)
    parts = [(1.0, 1.0, 1.0), (2.0, 0.35 * bright, 0.6), (3.01, 0.12 * bright, 0.4), (4.2, 0.06 * bright, 0.25)]
    y = np.zeros_like(t)
    for mult, amp, dk in parts:
        f = freq * mult
        if f > SR / 2 - 1000:
            continue
        y += amp * np.sin(2 * np.pi * f * t) * np.exp(-t / (decay * dk))
    atk = np.clip(t / 0.004, 0, 1)
    return y * atk


def place(buf, x, at):
    i = int(round(at * SR))
    n = min(len(x), len(buf) - i)
    buf[i:i + n] += x[:n]


def biquad_response(b, a, n_fft):
    w = np.linspace(0, np.pi, n_fft // 2 + 1)
    z = np.exp(-1j * w)
    return (b[0] + b[1] * z + b[2] * z * z) / (a[0] + a[1] * z + a[2] * z * z)


def rbj(kind, f0, q, gain_db=0.0):
    A = 10 ** (gain_db / 40)
    w0 = 2 * np.pi * f0 / SR
    al = np.sin(w0) / (2 * q)
    cw = np.cos(w0)
    if kind == 'hp':
        b = [(1 + cw) / 2, -(1 + cw), (1 + cw) / 2]
        a = [1 + al, -2 * cw, 1 - al]
    elif kind == 'lp':
        b = [(1 - cw) / 2, 1 - cw, (1 - cw) / 2]
        a = [1 + al, -2 * cw, 1 - al]
    elif kind == 'bp':
        b = [al, 0, -al]
        a = [1 + al, -2 * cw, 1 - al]
    elif kind == 'hs':
        sa = 2 * np.sqrt(A) * al
        b = [A * ((A + 1) + (A - 1) * cw + sa), -2 * A * ((A - 1) + (A + 1) * cw), A * ((A + 1) + (A - 1) * cw - sa)]
        a = [(A + 1) - (A - 1) * cw + sa, 2 * ((A - 1) - (A + 1) * cw), (A + 1) - (A - 1) * cw - sa]
    return np.array(b), np.array(a)


def fft_filter(x, *filters):
    """Apply biquads in the frequency domain (zero-padded, so nothing wraps)."""
    n = 1
    while n < len(x) * 2:
        n *= 2
    X = np.fft.rfft(x, n)
    for b, a in filters:
        X *= biquad_response(b, a, n)
    return np.fft.irfft(X, n)[:len(x)]


def biquad(x, b, a):
    """Time-domain biquad (for short sounds with a sweeping filter)."""
    b = b / a[0]
    a = a / a[0]
    y = np.zeros_like(x)
    x1 = x2 = y1 = y2 = 0.0
    for i in range(len(x)):
        v = b[0] * x[i] + b[1] * x1 + b[2] * x2 - a[1] * y1 - a[2] * y2
        x2, x1, y2, y1 = x1, x[i], y1, v
        y[i] = v
    return y


def loudness(x):
    """Approximate integrated loudness (K-weighted, gated) in LUFS; x mono or (n, ch)."""
    if x.ndim == 1:
        x = x[:, None]
    kw = [rbj('hs', 1500.0, 1 / np.sqrt(2), 4.0), rbj('hp', 38.0, 0.5)]
    y = np.stack([fft_filter(x[:, c], *kw) for c in range(x.shape[1])], 1)
    blk, hop = int(0.4 * SR), int(0.1 * SR)
    if len(y) <= blk:
        ms = [np.mean(np.sum(y ** 2, 1))]
    else:
        ms = [np.mean(np.sum(y[i:i + blk] ** 2, 1)) for i in range(0, len(y) - blk + 1, hop)]
    ms = np.array(ms) + 1e-20
    L = -0.691 + 10 * np.log10(ms)
    g = ms[L > -70]
    if len(g) == 0:
        return -70.0
    rel = -0.691 + 10 * np.log10(np.mean(g)) - 10
    g2 = ms[(L > -70) & (L > rel)]
    return -0.691 + 10 * np.log10(np.mean(g2 if len(g2) else g))


def db(v):
    return 20 * np.log10(max(v, 1e-12))


def write_wav(name, x, peak_db=-1.0, lufs=None, report=None):
    """Normalise (to a loudness target, never above the peak ceiling) and write 16-bit PCM."""
    x = np.asarray(x, np.float64)
    x = x - np.mean(x, axis=0)
    peak = np.max(np.abs(x))
    g_peak = 10 ** (peak_db / 20) / peak
    g = g_peak
    if lufs is not None:
        g_l = 10 ** ((lufs - loudness(x)) / 20)
        g = min(g_peak, g_l)
    x = x * g
    pcm = np.clip(np.round(x * 32767), -32767, 32767).astype('<i2')
    ch = 1 if x.ndim == 1 else x.shape[1]
    path = os.path.join(OUT, name + '.wav')
    with wave.open(path, 'wb') as w:
        w.setnchannels(ch)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())
    xf = pcm.astype(np.float64) / 32767
    rms = np.sqrt(np.mean(xf ** 2))
    print(f'{name + ".wav":18s} {len(xf) / SR:6.3f}s ch={ch} peak {db(np.max(np.abs(xf))):6.2f} dBFS  '
          f'rms {db(rms):6.2f} dBFS  loudness {loudness(xf):6.2f} LUFS')
    return xf


# ---------------------------------------------------------------- effects
def click():
    dur = 0.06
    t = t_axis(dur)
    tick = np.sin(2 * np.pi * 1900 * t) * env_ad(len(t), 0.0008, 0.006)
    body = 0.6 * np.sin(2 * np.pi * 820 * t) * env_ad(len(t), 0.001, 0.012)
    n = fft_filter(rng.standard_normal(len(t)), rbj('bp', 3200, 1.2)) * env_ad(len(t), 0.0005, 0.004) * 0.5
    return fades(tick + body + n, 0.0005, 0.01)


def yes():
    dur = 0.42
    buf = np.zeros(int(dur * SR))
    place(buf, bell(midi(84), 0.36, 0.16), 0.0)      # C6
    place(buf, bell(midi(91), 0.30, 0.18), 0.11)     # G6
    return fades(buf, 0.001, 0.04)


def locked():
    # Two low, dull knocks falling a fourth: a closed door, not a fault.
    dur = 0.26
    buf = np.zeros(int(dur * SR))
    for at, f in ((0.0, 220.0), (0.11, 165.0)):
        t = t_axis(0.14)
        knock = np.sin(2 * np.pi * f * t) * env_ad(len(t), 0.001, 0.03)
        knock += 0.3 * np.sin(2 * np.pi * 2 * f * t) * env_ad(len(t), 0.001, 0.015)
        place(buf, knock, at)
    return fades(buf, 0.0005, 0.03)


def win():
    dur = 1.25
    buf = np.zeros(int(dur * SR))
    notes = [72, 76, 79, 84, 88]  # C E G C E: a rising major arpeggio
    for i, n in enumerate(notes):
        place(buf, bell(midi(n), dur, 0.25 + 0.05 * i) * (0.75 + 0.05 * i), i * 0.085)
    # a final shimmering chord with a little sparkle
    at = len(notes) * 0.085 + 0.02
    for n, a in ((84, 0.5), (88, 0.4), (91, 0.4), (96, 0.25)):
        place(buf, bell(midi(n), dur - at, 0.45, 0.7) * a, at)
    t = t_axis(dur - at)
    sp = sum(np.sin(2 * np.pi * f * t) * np.exp(-t / 0.12) * (0.5 + 0.5 * np.sin(2 * np.pi * 14 * t)) * 0.06
             for f in (3135.96, 4186.0))
    place(buf, sp, at)
    return fades(buf, 0.001, 0.12)


def slide():
    """A soft whoosh with a low rumble as a block starts to slide."""
    dur = 0.35
    t = t_axis(dur)
    noise = rng.standard_normal(len(t))
    # band-pass sweeping downward, done in short segments
    y = np.zeros_like(t)
    seg = 256
    state = noise
    fc = 1800 * np.exp(-t / 0.25) + 500
    b_prev = None
    out = []
    for i in range(0, len(t), seg):
        b, a = rbj('bp', float(fc[i]), 0.9)
        out.append((i, b, a))
    # time-domain filtering with coefficient updates
    x1 = x2 = y1 = y2 = 0.0
    for i0, b, a in out:
        b = b / a[0]; a = a / a[0]
        for i in range(i0, min(i0 + seg, len(t))):
            v = b[0] * state[i] + b[1] * x1 + b[2] * x2 - a[1] * y1 - a[2] * y2
            x2, x1, y2, y1 = x1, state[i], y1, v
            y[i] = v
    env = np.clip(t / 0.045, 0, 1) ** 1.5 * np.exp(-np.maximum(t - 0.045, 0) / 0.11)
    whoosh = y * env
    rum_n = fft_filter(rng.standard_normal(len(t)), rbj('lp', 160, 0.7), rbj('lp', 160, 0.7))
    rumble = (0.5 * np.sin(2 * np.pi * 68 * t) * (1 + 0.5 * rum_n / (np.std(rum_n) + 1e-9)) + 2.0 * rum_n / (np.std(rum_n) + 1e-9) * 0.2)
    rumble *= np.clip(t / 0.02, 0, 1) * np.exp(-t / 0.12)
    x = whoosh / (np.max(np.abs(whoosh)) + 1e-9) + 0.35 * rumble / (np.max(np.abs(rumble)) + 1e-9)
    return fades(x, 0.003, 0.04)


def whee():
    """A comedic slide whistle: a quick rise then a long falling pitch with a gentle wobble."""
    dur = 0.8
    t = t_axis(dur)
    rise = 0.09
    f = np.where(t < rise, 900 + 500 * np.sin(np.pi / 2 * t / rise),
                 1400 - 880 * (np.maximum(t - rise, 0) / (dur - rise)) ** 1.3)
    f = f * (1 + 0.012 * np.sin(2 * np.pi * 7.5 * t) * np.clip((t - 0.1) / 0.2, 0, 1))
    ph = 2 * np.pi * np.cumsum(f) / SR
    tone = np.sin(ph) + 0.12 * np.sin(2 * ph) + 0.04 * np.sin(3 * ph)
    breath = fft_filter(rng.standard_normal(len(t)), rbj('bp', 2500, 0.8)) * 0.05
    env = np.clip(t / 0.03, 0, 1) * np.clip((dur - t) / 0.15, 0, 1) ** 1.2
    return fades((tone + breath) * env, 0.002, 0.03)


# ---------------------------------------------------------------- music
def music():
    """A calm looping track: 8 bars of 4/4 at 80 BPM (24 s), rendered circularly so the loop is seamless."""
    bpm = 80.0
    beat = 60.0 / bpm
    bars = 8
    L = int(round(bars * 4 * beat * SR))
    buf = np.zeros((L, 2))

    def add(x, at, pan=0.0):
        """Add a mono voice wrapping around the loop end (equal-power pan)."""
        i0 = int(round(at * SR)) % L
        gl, gr = np.cos((pan + 1) * np.pi / 4), np.sin((pan + 1) * np.pi / 4)
        pos = 0
        while pos < len(x):
            n = min(len(x) - pos, L - i0)
            buf[i0:i0 + n, 0] += x[pos:pos + n] * gl
            buf[i0:i0 + n, 1] += x[pos:pos + n] * gr
            pos += n
            i0 = 0

    def pad_note(freq, dur):
        t = t_axis(dur + 1.2)
        y = np.zeros_like(t)
        for k, a in ((1, 1.0), (2, 0.28), (3, 0.12), (4, 0.05)):
            for det in (-0.0012, 0.0012):
                y += a * 0.5 * np.sin(2 * np.pi * freq * k * (1 + det) * t + k)
        att = np.clip(t / 0.6, 0, 1) ** 2
        rel = np.clip(1 - (t - dur) / 1.2, 0, 1) ** 2
        return y * att * rel

    def pluck(freq, dur):
        t = t_axis(dur)
        y = (np.sin(2 * np.pi * freq * t) + 0.3 * np.sin(4 * np.pi * freq * t) * np.exp(-t / 0.15)
             + 0.1 * np.sin(6 * np.pi * freq * t) * np.exp(-t / 0.08))
        return y * env_ad(len(t), 0.006, 0.45) * np.clip((dur - t) / 0.05, 0, 1)

    def flute(freq, dur):
        t = t_axis(dur + 0.4)
        vib = 1 + 0.004 * np.sin(2 * np.pi * 5.2 * t) * np.clip((t - 0.25) / 0.3, 0, 1)
        ph = 2 * np.pi * np.cumsum(freq * vib) / SR
        y = np.sin(ph) + 0.18 * np.sin(2 * ph) + 0.05 * np.sin(3 * ph)
        att = np.clip(t / 0.08, 0, 1) ** 2
        rel = np.clip(1 - (t - dur) / 0.4, 0, 1) ** 2
        return y * att * rel * (0.85 + 0.15 * np.exp(-t / 0.3))

    # Cmaj7 Am7 Fmaj7 G6 | Cmaj7 Em7 Fmaj7 Gsus-G
    chords = [[48, 55, 59, 64], [45, 52, 55, 60], [41, 48, 52, 57], [43, 50, 52, 59],
              [48, 55, 59, 64], [40, 47, 50, 55], [41, 48, 52, 57], [43, 50, 53, 59]]
    for b, ch in enumerate(chords):
        t0 = b * 4 * beat
        for j, n in enumerate(ch[1:]):
            add(pad_note(midi(n + 12), 4 * beat - 0.3) * 0.10, t0, pan=(j - 1) * 0.5)
        add(pluck(midi(ch[0] - 12 + 12), 1.6 * beat) * 0.30, t0, 0.0)            # bass on 1
        add(pluck(midi(ch[0] - 12 + 12), 1.4 * beat) * 0.22, t0 + 2 * beat, 0.0)  # and on 3
        # soft arpeggio in eighths
        arp = [ch[1] + 12, ch[2] + 12, ch[3] + 12, ch[2] + 12]
        for k in range(8):
            add(pluck(midi(arp[k % 4] + 12), 0.9) * 0.07, t0 + k * beat / 2, pan=0.35 if k % 2 else -0.35)
    # melody: pentatonic phrase written out (midi note, start beat, length in beats)
    mel = [(76, 0, 1.5), (79, 1.5, 0.5), (81, 2, 2),
           (79, 4, 1), (76, 5, 1), (72, 6, 2),
           (74, 8, 1.5), (76, 9.5, 0.5), (72, 10, 1), (69, 11, 1),
           (71, 12, 3), (74, 15, 1),
           (76, 16, 1.5), (79, 17.5, 0.5), (84, 18, 2),
           (83, 20, 1), (79, 21, 1), (76, 22, 2),
           (77, 24, 1.5), (76, 25.5, 0.5), (74, 26, 1), (72, 27, 1),
           (74, 28, 2.5), (71, 30.5, 1.5)]
    for n, s, d in mel:
        add(flute(midi(n), d * beat - 0.05) * 0.16, s * beat, pan=0.1)
    # gentle chimes every other bar
    for b in range(0, bars, 2):
        add(bell(midi(chords[b][3] + 24), 2.5, 0.6, 0.6) * 0.05, b * 4 * beat + 3.5 * beat, pan=-0.5)
    # a soft shaker on the off-beats (fixed seed)
    shaker = fft_filter(rng.standard_normal(int(0.08 * SR)), rbj('hp', 5000, 0.7)) * env_ad(int(0.08 * SR), 0.004, 0.02)
    for k in range(bars * 8):
        if k % 2:
            add(shaker * 0.012 * (1.2 if k % 4 == 3 else 0.8), k * beat / 2, pan=0.4)
    # low-pass the whole mix a little for warmth; circular (FFT) filtering keeps the loop seamless
    X = np.fft.rfft(buf, axis=0)
    H = biquad_response(*rbj('lp', 6500, 0.7), L)
    if len(H) != X.shape[0]:
        H = biquad_response(*rbj('lp', 6500, 0.7), 2 * (X.shape[0] - 1))
    buf = np.fft.irfft(X * np.abs(H)[:, None], L, axis=0)
    return buf, beat


def main():
    os.makedirs(OUT, exist_ok=True)
    write_wav('click', click(), lufs=-15)
    write_wav('yes', yes(), lufs=-15)
    write_wav('win', win(), lufs=-15)
    write_wav('car move 2', slide(), lufs=-15)
    write_wav('scream1', whee(), lufs=-15)
    write_wav('locked', locked(), lufs=-15)
    m, beat = music()
    xf = write_wav('BGGame', m, peak_db=-6.0)
    d = np.abs(np.diff(xf, axis=0))
    seam = np.abs(xf[0] - xf[-1])
    print(f'BGGame loop: {len(xf)} frames = {len(xf) / SR:.4f}s = {len(xf) / SR / (4 * beat):.4f} bars; '
          f'wrap step L/R {seam[0]:.5f}/{seam[1]:.5f}, typical step (p99) {np.percentile(d, 99):.5f}, max step {d.max():.5f}')
    kit = os.path.join(ROOT, 'assets/Pelmora/sound')
    os.makedirs(kit, exist_ok=True)
    shutil.copyfile(os.path.join(OUT, 'click.wav'), os.path.join(kit, 'click.wav'))
    print('copied click.wav -> assets/Pelmora/sound/click.wav')


if __name__ == '__main__':
    main()

#!/usr/bin/env python3
"""Synthesises every sound and piece of music of ironpaw into assets/resources/Sounds/.

Python 3 standard library only; every random choice comes from a generator with a fixed seed, so
a run writes the same files every time. Output: mono Ogg Vorbis at 22050 Hz, encoded by oggenc
(Debian's vorbis-tools) from 16-bit samples with a fixed stream serial, so the files are the same
on every run too.

    python3 tools/synth_sounds.py            # writes every sound
    python3 tools/synth_sounds.py UI/btn ... # writes only the named ones
    python3 tools/synth_sounds.py --check    # writes nothing; fails when a sound differs

Effects are trimmed, faded at both edges and brought to one loudness; loops are rendered around
a circle so that their end runs into their start; the level music ends in a two-second tail
that can lie under the start of the next copy of itself.
"""

import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

from generated import write_or_check

RATE = 22050
NYQUIST = RATE / 2
TAU = 2 * math.pi
OGGENC = shutil.which("oggenc")
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "resources", "Sounds")


# ----------------------------------------------------------------------------------------------
# Buffers

def zeros(seconds):
    return [0.0] * int(round(seconds * RATE))


def add(dst, src, at, gain=1.0, wrap=False):
    """Adds src into dst from sample `at`; with wrap, what passes the end goes on at the start."""
    at = int(round(at))
    n = len(dst)
    pos = 0
    while pos < len(src):
        if at >= n:
            if not wrap:
                return
            at -= n
        if at < 0:
            skip = min(-at, len(src) - pos)
            pos += skip
            at += skip
            continue
        count = min(n - at, len(src) - pos)
        dst[at:at + count] = [d + s * gain for d, s in zip(dst[at:at + count], src[pos:pos + count])]
        pos += count
        at += count


def add_at(dst, src, seconds, gain=1.0, wrap=False):
    add(dst, src, seconds * RATE, gain, wrap)


def scale(x, g):
    return [s * g for s in x]


def mixdown(parts, length):
    out = [0.0] * length
    for sig, gain in parts:
        add(out, sig, 0, gain)
    return out


def peak(x):
    return max((abs(s) for s in x), default=0.0)


def db(v):
    return 10 ** (v / 20)


# ----------------------------------------------------------------------------------------------
# Envelopes

def fade_edges(x, fade_in=0.003, fade_out=0.02):
    """Raised-cosine fades at both ends, so that no sound starts or stops with a click."""
    n_in = min(len(x), int(fade_in * RATE))
    n_out = min(len(x), int(fade_out * RATE))
    for i in range(n_in):
        x[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_in)
    for i in range(n_out):
        x[len(x) - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_out)
    return x


def adsr(n, a, d, s, r, curve=1.0):
    """Attack, decay to the sustain level, release over the last `r` seconds of n samples."""
    a_n, d_n, r_n = max(1, int(a * RATE)), max(1, int(d * RATE)), max(1, int(r * RATE))
    env = [0.0] * n
    rel_start = max(0, n - r_n)
    for i in range(n):
        if i < a_n:
            v = (i / a_n) ** curve
        elif i < a_n + d_n:
            v = 1 - (1 - s) * ((i - a_n) / d_n)
        else:
            v = s
        if i >= rel_start:
            v *= 0.5 + 0.5 * math.cos(math.pi * (i - rel_start) / r_n)
        env[i] = v
    return env


def decay_env(n, tau, attack=0.002):
    a_n = max(1, int(attack * RATE))
    k = math.exp(-1 / (tau * RATE))
    env = [0.0] * n
    v = 1.0
    for i in range(n):
        env[i] = v * (0.5 - 0.5 * math.cos(math.pi * i / a_n) if i < a_n else 1.0)
        if i >= a_n:
            v *= k
    return env


def apply(x, env):
    return [s * e for s, e in zip(x, env)]


# ----------------------------------------------------------------------------------------------
# Filters

def lowpass(x, fc):
    a = 1 - math.exp(-TAU * fc / RATE)
    y, out = 0.0, [0.0] * len(x)
    for i, s in enumerate(x):
        y += a * (s - y)
        out[i] = y
    return out


def highpass(x, fc):
    return [s - l for s, l in zip(x, lowpass(x, fc))]


def bandpass(x, freq, q, step=32):
    """RBJ band-pass (0 dB peak); `freq` is a number or a function of time in seconds."""
    fn = freq if callable(freq) else (lambda t: freq)
    out = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    b0 = b2 = a1 = a2 = 0.0
    for i, s in enumerate(x):
        if i % step == 0:
            f = min(max(fn(i / RATE), 20.0), NYQUIST * 0.95)
            w = TAU * f / RATE
            alpha = math.sin(w) / (2 * q)
            a0 = 1 + alpha
            b0, b2 = alpha / a0, -alpha / a0
            a1, a2 = -2 * math.cos(w) / a0, (1 - alpha) / a0
        y = b0 * s + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, s
        y2, y1 = y1, y
        out[i] = y
    return out


def noise(n, rng):
    return [rng.uniform(-1, 1) for _ in range(n)]


def reverb(x, wet=0.2, room=0.8, damp=0.35, tail=1.5):
    """A small Schroeder reverb: four damped combs into two all-passes."""
    n = len(x) + int(tail * RATE)
    src = x + [0.0] * (n - len(x))
    acc = [0.0] * n
    for delay in (557, 593, 641, 677):
        buf = [0.0] * delay
        idx, store = 0, 0.0
        for i in range(n):
            o = buf[idx]
            store = o * (1 - damp) + store * damp
            buf[idx] = src[i] * 0.015 + store * room
            acc[i] += o
            idx += 1
            if idx == delay:
                idx = 0
    for delay in (277, 113):
        buf = [0.0] * delay
        idx = 0
        for i in range(n):
            b = buf[idx]
            o = b - acc[i]
            buf[idx] = acc[i] + b * 0.5
            acc[i] = o
            idx += 1
            if idx == delay:
                idx = 0
    return [d + w * wet for d, w in zip(src, acc)]


# ----------------------------------------------------------------------------------------------
# Notes

NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """'A4' -> 69, 'F#3' -> 54, 'Bb2' -> 46."""
    base = NOTE_INDEX[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        base += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return base + 12 * (int(rest) + 1)


def hz(name_or_midi):
    m = midi(name_or_midi) if isinstance(name_or_midi, str) else name_or_midi
    return 440.0 * 2 ** ((m - 69) / 12)


def check_bars(notes, per_bar, bars):
    """A tune written by hand must fill its bars exactly, or every later note is off the beat."""
    total = sum(units for _, units in notes)
    assert total == per_bar * bars, f"a tune of {total} units where {bars} bars of {per_bar} were meant"
    return notes


def sequence(notes, unit, start=0.0):
    """(name or None, units) pairs -> (start seconds, seconds, name) of each sounding note."""
    out, t = [], start
    for name, units in notes:
        if name is not None:
            out.append((t, units * unit, name))
        t += units * unit
    return out


def diatonic_shift(name, steps, scale):
    """Moves a note by `steps` degrees of `scale` (pitch classes), keeping its octave logic."""
    m = midi(name)
    pcs = sorted(scale)
    octave, pc = divmod(m, 12)
    degree = min(range(len(pcs)), key=lambda d: abs(pcs[d] - pc))
    degree += steps
    octave += degree // len(pcs)
    return pcs[degree % len(pcs)] + 12 * octave


# ----------------------------------------------------------------------------------------------
# Instruments: each returns the samples of one note, release included

def additive(freq, n, partials, vibrato=(0.0, 0.0, 0.0), bend=None, phase0=0.0):
    """Sum of harmonics (ratio, amplitude); vibrato (rate Hz, depth ratio, delay s); bend(t) ratio."""
    rate, depth, delay = vibrato
    parts = [(r, a) for r, a in partials if r * freq < NYQUIST * 0.9]
    out = [0.0] * n
    ph = phase0
    sin = math.sin
    for i in range(n):
        t = i / RATE
        f = freq
        if depth and t > delay:
            f *= 1 + depth * min(1.0, (t - delay) / 0.2) * sin(TAU * rate * t)
        if bend:
            f *= bend(t)
        ph += TAU * f / RATE
        s = 0.0
        for r, a in parts:
            s += a * sin(r * ph)
        out[i] = s
    return out


def whistle(freq, dur, vel, rng):
    n = int((dur + 0.06) * RATE)
    tone = additive(freq, n, [(1, 1.0), (2, 0.18), (3, 0.07)], vibrato=(5.2, 0.006, 0.18))
    breath = bandpass(noise(n, rng), freq * 2, 2.0)
    env = adsr(n, 0.018, 0.08, 0.8, 0.06)
    return [(t + 0.12 * b) * e * vel for t, b, e in zip(tone, breath, env)]


def flute(freq, dur, vel, rng):
    n = int((dur + 0.25) * RATE)
    tone = additive(freq, n, [(1, 1.0), (2, 0.1), (3, 0.04)], vibrato=(4.6, 0.005, 0.3))
    breath = bandpass(noise(n, rng), freq * 1.5, 1.2)
    env = adsr(n, 0.09, 0.2, 0.85, 0.25, curve=1.6)
    return [(t + 0.1 * b) * e * vel for t, b, e in zip(tone, breath, env)]


def fiddle(freq, dur, vel, rng):
    n = int((dur + 0.07) * RATE)
    partials = []
    for k in range(1, 14):
        f = k * freq
        body = 1.0 + 1.2 * math.exp(-((f - 480) / 250) ** 2) + 0.8 * math.exp(-((f - 2900) / 700) ** 2)
        partials.append((k, body / k ** 1.15))
    tone = additive(freq, n, partials, vibrato=(5.6, 0.005, 0.15))
    scratch = bandpass(noise(n, rng), 3000, 1.5)
    env = adsr(n, 0.035, 0.1, 0.75, 0.07)
    scratch_env = decay_env(n, 0.05)
    return [(t * 0.45 + 0.12 * c * ce) * e * vel for t, c, ce, e in zip(tone, scratch, scratch_env, env)]


def reed(freq, dur, vel, rng):
    """An accordion-like pair of slightly detuned reeds."""
    n = int((dur + 0.08) * RATE)
    partials = [(k, (1.0 if k % 2 else 0.45) / k) for k in range(1, 10)]
    a = additive(freq, n, partials)
    b = additive(freq * 1.0035, n, partials, phase0=1.0)
    env = adsr(n, 0.03, 0.1, 0.85, 0.08)
    return [(x + y) * 0.35 * e * vel for x, y, e in zip(a, b, env)]


def clarinet(freq, dur, vel, rng, bend=None):
    n = int((dur + 0.2) * RATE)
    partials = [(1, 1.0), (3, 0.35), (5, 0.16), (7, 0.07), (2, 0.06), (4, 0.04)]
    tone = additive(freq, n, partials, vibrato=(4.8, 0.004, 0.25), bend=bend)
    env = adsr(n, 0.06, 0.15, 0.8, 0.2, curve=1.4)
    return [t * e * vel for t, e in zip(tone, env)]


def brass(freq, dur, vel, rng, release=0.1):
    n = int((dur + release) * RATE)
    env = adsr(n, 0.025, 0.12, 0.7, release)
    parts = [(k, 1.0 / k) for k in range(1, 12)]
    ph = 0.0
    out = [0.0] * n
    sin = math.sin
    usable = [(k, a) for k, a in parts if k * freq < NYQUIST * 0.9]
    for i in range(n):
        e = env[i]
        ph += TAU * freq * (1 + 0.004 * sin(TAU * 5.5 * i / RATE)) / RATE
        s = 0.0
        for k, a in usable:
            # louder is brighter
            s += a * (e ** (0.3 * (k - 1))) * sin(k * ph)
        out[i] = s * e * vel * 0.5
    return out


def bell(freq, dur, vel, rng, tau=0.6):
    n = int(dur * RATE)
    partials = [(1, 1.0, tau), (2.0, 0.35, tau * 0.6), (2.76, 0.25, tau * 0.4), (5.4, 0.12, tau * 0.2)]
    out = [0.0] * n
    for ratio, amp, t in partials:
        f = freq * ratio
        if f >= NYQUIST * 0.9:
            continue
        w = TAU * f / RATE
        k = math.exp(-1 / (t * RATE))
        v = amp
        for i in range(n):
            out[i] += v * math.sin(w * i)
            v *= k
    a_n = int(0.002 * RATE)
    for i in range(min(a_n, n)):
        out[i] *= i / a_n
    return [s * vel for s in out]


def string_pluck(freq, dur, vel, rng, bright=0.6, sustain=0.996):
    """Karplus-Strong with an all-pass for the fractional part of the period."""
    n = int(dur * RATE)
    period = RATE / freq - 0.5  # the averaging filter adds half a sample
    size = int(period)
    frac = period - size
    if frac < 0.1:
        size -= 1
        frac += 1
    c = (1 - frac) / (1 + frac)
    cutoff = 600 + 5000 * bright
    excite = lowpass(lowpass(noise(size, rng), cutoff), cutoff)
    mean = sum(excite) / size
    line = [(s - mean) * 1.6 for s in excite]
    out = [0.0] * n
    idx, prev, ap_x, ap_y = 0, 0.0, 0.0, 0.0
    g = 0.5 * sustain
    for i in range(n):
        cur = line[idx]
        avg = g * (cur + prev)
        prev = cur
        ap = c * avg + ap_x - c * ap_y  # fractional delay
        ap_x, ap_y = avg, ap
        line[idx] = ap
        out[i] = cur
        idx += 1
        if idx == size:
            idx = 0
    env = adsr(n, 0.0025, 0.01, 1.0, min(0.08, dur / 3))
    return [s * e * vel for s, e in zip(out, env)]


class PluckCache:
    """A few takes of each plucked note, reused: strumming renders the same strings again and again."""

    def __init__(self, rng, dur, bright, sustain, takes=3):
        self.rng, self.dur, self.bright, self.sustain, self.takes = rng, dur, bright, sustain, takes
        self.cache = {}

    def get(self, m):
        key = (m, self.rng.randrange(self.takes))
        if key not in self.cache:
            self.cache[key] = string_pluck(hz(m), self.dur, 1.0, self.rng, self.bright, self.sustain)
        return self.cache[key]


def bass_pluck(freq, dur, vel, rng):
    n = int(dur * RATE)
    body = string_pluck(freq, dur, 1.0, rng, bright=0.15, sustain=0.995)
    fund = additive(freq, n, [(1, 1.0), (2, 0.3)])
    env = decay_env(n, 0.35, attack=0.004)
    rel = adsr(n, 0.001, 0.01, 1.0, 0.08)
    return [(b * 0.6 + f * e * 0.5) * r * vel for b, f, e, r in zip(body, fund, env, rel)]


def pad(freqs, dur, vel, rng):
    n = int((dur + 0.8) * RATE)
    out = [0.0] * n
    for j, f in enumerate(freqs):
        for detune in (0.998, 1.002):
            tone = additive(f * detune, n, [(1, 1.0), (2, 0.12), (3, 0.05)], phase0=j + detune)
            add(out, tone, 0, 1.0 / len(freqs))
    env = adsr(n, 0.6, 0.3, 0.9, 0.8, curve=1.5)
    return [s * e * vel * 0.5 for s, e in zip(out, env)]


# Percussion

def thump(start_hz, end_hz, tau, n_seconds, rng, click=0.3, skin=0.0):
    n = int(n_seconds * RATE)
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / RATE
        f = end_hz + (start_hz - end_hz) * math.exp(-t / 0.03)
        ph += TAU * f / RATE
        out[i] = math.sin(ph) * math.exp(-t / tau)
    if click:
        c = lowpass(noise(n, rng), 2500)
        env = decay_env(n, 0.006, attack=0.0005)
        out = [o + click * s * e for o, s, e in zip(out, c, env)]
    if skin:
        c = bandpass(noise(n, rng), 900, 1.2)
        env = decay_env(n, 0.03, attack=0.001)
        out = [o + skin * s * e for o, s, e in zip(out, c, env)]
    return fade_edges(out, 0.0005, 0.01)


def bodhran(vel, rng, low=True):
    if low:
        return scale(thump(110, 62, 0.16, 0.4, rng, click=0.25, skin=0.4), vel)
    return scale(thump(230, 170, 0.05, 0.15, rng, click=0.15, skin=0.6), vel * 0.5)


def shaker(vel, rng, length=0.08):
    n = int(length * RATE)
    s = highpass(noise(n, rng), 4500)
    env = adsr(n, 0.012, 0.02, 0.5, length * 0.6)
    return [x * e * vel * 0.5 for x, e in zip(s, env)]


def tambourine(vel, rng):
    n = int(0.22 * RATE)
    s = highpass(noise(n, rng), 6000)
    jingles = [0.0] * n
    for f in (5300, 6900, 8100, 9400):
        f *= rng.uniform(0.98, 1.02)
        for i in range(n):
            jingles[i] += math.sin(TAU * f * i / RATE) * 0.2
    env = decay_env(n, 0.05, attack=0.002)
    return [(a * 0.6 + b * 0.4) * e * vel * 0.6 for a, b, e in zip(s, jingles, env)]


def brush(vel, rng):
    n = int(0.2 * RATE)
    s = bandpass(noise(n, rng), 2800, 0.8)
    body = [math.sin(TAU * 190 * i / RATE) * 0.3 for i in range(n)]
    env = decay_env(n, 0.05, attack=0.003)
    return [(a + b * ea) * e * vel for a, b, e, ea in zip(s, body, env, decay_env(n, 0.02))]


# ----------------------------------------------------------------------------------------------
# Voices: harmonics shaped by vowel formants, for grunts, cries and shouts

VOWELS = {
    "a": [(730, 90, 1.0), (1090, 110, 0.5), (2440, 170, 0.25)],
    "o": [(570, 80, 1.0), (840, 100, 0.5), (2410, 170, 0.15)],
    "u": [(440, 80, 1.0), (1020, 100, 0.3), (2240, 170, 0.1)],
    "e": [(530, 80, 1.0), (1840, 110, 0.5), (2480, 160, 0.3)],
    "ae": [(660, 90, 1.0), (1720, 110, 0.45), (2410, 170, 0.25)],
}


def vowel_mix(a, b, t):
    return [(fa + (fb - fa) * t, ba + (bb - ba) * t, aa + (ab - aa) * t)
            for (fa, ba, aa), (fb, bb, ab) in zip(VOWELS[a], VOWELS[b])]


def voice(dur, f0, amp, formants, rng, size=1.0, rough=0.0, breath=0.1, step=32):
    """f0(t), amp(t): pitch and level; formants(t): [(freq, bandwidth, gain)]; size > 1: bigger throat.

    The harmonics' weights are worked out every `step` samples and glide from one set to the next,
    so that the voice has no zipper noise."""
    n = int(dur * RATE)
    lowest = min(f0(i / RATE) for i in range(0, n, step))
    count = int(min(5000, NYQUIST * 0.9) / lowest)

    def weights_at(t):
        f = f0(t)
        fs = [(F / size, B, g) for F, B, g in formants(t)]
        out = []
        for k in range(1, count + 1):
            fk = k * f
            if fk >= NYQUIST * 0.9:
                out.append(0.0)
                continue
            w = sum(g / (1 + ((fk - F) / (B / 2)) ** 2) for F, B, g in fs)
            out.append(w / k ** 0.7)
        norm = math.sqrt(sum(w * w for w in out)) or 1.0
        return [w / norm for w in out]  # the level is amp(t)'s alone, wherever the formants fall

    out = [0.0] * n
    ph = sub_ph = jitter = 0.0
    sin = math.sin
    ks = range(1, count + 1)
    w0 = weights_at(0.0)
    w1 = w0
    for i in range(n):
        t = i / RATE
        if i % step == 0:
            w0 = w1
            w1 = weights_at((i + step) / RATE)
            jitter = (jitter + rng.uniform(-1, 1) * 0.02) * 0.9
        frac = (i % step) / step
        ph += TAU * f0(t) * (1 + jitter * rough) / RATE
        s0 = s1 = 0.0
        for k, a, b in zip(ks, w0, w1):
            v = sin(k * ph)
            s0 += a * v
            s1 += b * v
        s = s0 + (s1 - s0) * frac
        if rough:
            sub_ph += TAU * f0(t) * 0.5 / RATE
            s *= 1 - rough * 0.5 * (1 + sin(sub_ph))  # a growl: every other pulse weaker
        out[i] = s * amp(t)
    if breath:
        hiss = noise(n, rng)
        shaped = [0.0] * n
        for F, B, g in formants(0.0):
            band = bandpass(hiss, F / size, F / B)
            shaped = [a + b * g for a, b in zip(shaped, band)]
        out = [o + breath * h * amp(i / RATE) for i, (o, h) in enumerate(zip(out, shaped))]
    return out


# ----------------------------------------------------------------------------------------------
# Finishing and writing

def active_rms(x, window=0.02):
    """The RMS of the parts that sound: windows quieter than 30 dB under the loudest are left out."""
    w = max(1, int(window * RATE))
    levels = []
    for i in range(0, len(x) - w + 1, w):
        levels.append(sum(s * s for s in x[i:i + w]) / w)
    if not levels:
        return 0.0
    loud = max(levels)
    kept = [v for v in levels if v > loud * 1e-3]
    return math.sqrt(sum(kept) / len(kept))


def trim_tail(x, threshold=db(-62)):
    end = len(x)
    while end > 0 and abs(x[end - 1]) < threshold:
        end -= 1
    return x[:max(end, 1)]


def finish_effect(x, loudness=-17.0, ceiling=-1.0, fade_out=0.03):
    """Trims the silent end, fades both edges, and sets the level: a loudness target under a peak ceiling."""
    x = fade_edges(trim_tail(x), 0.003, fade_out)
    r = active_rms(x)
    g = db(loudness) / r if r > 0 else 1.0
    p = peak(x) * g
    if p > db(ceiling):
        g *= db(ceiling) / p
    return scale(x, g)


def finish_loop(x, loudness=-20.0, ceiling=-1.0):
    r = active_rms(x)
    g = db(loudness) / r
    if peak(x) * g > db(ceiling):
        g = db(ceiling) / peak(x)
    return scale(x, g)


# Vorbis quality (oggenc's -q, -1..10): 4 keeps the clicks crisp and the music clean in mono at
# this rate, at about a twelfth of the 16-bit samples' size.
OGG_QUALITY = 4


def write_ogg(folder, name, x, serial):
    path = os.path.join(folder, name + ".ogg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = bytearray()
    for s in x:
        v = int(round(max(-1.0, min(1.0, s)) * 32767))
        frames += struct.pack("<h", v)
    with tempfile.TemporaryDirectory() as scratch:
        wav = os.path.join(scratch, "sound.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(bytes(frames))
        subprocess.run([OGGENC, "--quiet", "--quality", str(OGG_QUALITY), "--serial", str(serial),
                        "--output", path, wav], check=True)
    print(f"{name}: {len(x) / RATE:.2f} s, peak {20 * math.log10(max(peak(x), 1e-9)):.1f} dBFS, "
          f"loudness {20 * math.log10(max(active_rms(x), 1e-9)):.1f} dBFS, {os.path.getsize(path)} bytes")


# ----------------------------------------------------------------------------------------------
# Interface

def ui_btn(rng):
    """A soft wooden click: a few quickly damped wood modes and a breath of noise."""
    n = int(0.07 * RATE)
    out = [0.0] * n
    for f, a, tau in ((1150, 1.0, 0.012), (2650, 0.45, 0.007), (3900, 0.2, 0.004), (620, 0.35, 0.018)):
        for i in range(n):
            out[i] += a * math.sin(TAU * f * i / RATE) * math.exp(-i / (tau * RATE))
    tick = bandpass(noise(n, rng), 3000, 1.0)
    env = decay_env(n, 0.003, attack=0.0004)
    out = [o + 0.5 * t * e for o, t, e in zip(out, tick, env)]
    return finish_effect(lowpass(out, 6000), loudness=-20, fade_out=0.015)


def clink(freq, rng, tau=0.05, n_seconds=0.2):
    n = int(n_seconds * RATE)
    out = [0.0] * n
    for ratio, amp in ((1.0, 1.0), (1.47, 0.6), (2.09, 0.45), (2.56, 0.3)):
        f = freq * ratio * rng.uniform(0.99, 1.01)
        if f > NYQUIST * 0.9:
            continue
        t = tau / ratio ** 0.5
        for i in range(n):
            out[i] += amp * math.sin(TAU * f * i / RATE) * math.exp(-i / (t * RATE))
    a_n = int(0.0008 * RATE)
    for i in range(a_n):
        out[i] *= i / a_n
    return out


def ui_equip(rng):
    """Cloth rustle, then a small metal clink as a buckle closes."""
    total = zeros(0.3)
    n = int(0.2 * RATE)
    rustle = bandpass(noise(n, rng), lambda t: 1800 + 2500 * t, 0.9)
    grain = lowpass([abs(v) for v in noise(n, rng)], 60)  # the cloth's uneven scraping
    env = adsr(n, 0.03, 0.05, 0.7, 0.1)
    add(total, lowpass(lowpass([r * g * 3 * e for r, g, e in zip(rustle, grain, env)], 5000), 5000), 0)
    add_at(total, clink(2300, rng, tau=0.045, n_seconds=0.16), 0.12, 0.6)
    add_at(total, clink(3100, rng, tau=0.03, n_seconds=0.12), 0.145, 0.3)
    return finish_effect(total, loudness=-20, fade_out=0.04)


def ui_buy(rng):
    """Coins dropping onto each other, and a bright two-note chime."""
    total = zeros(0.45)
    for t, f, g in ((0.0, 3400, 0.35), (0.035, 4100, 0.3), (0.06, 3700, 0.25), (0.1, 4500, 0.18)):
        add_at(total, clink(f, rng, tau=0.04, n_seconds=0.15), t, g)
    add_at(total, bell(hz("B5"), 0.4, 0.55, rng, tau=0.18), 0.02)
    add_at(total, bell(hz("E6"), 0.33, 0.6, rng, tau=0.2), 0.12)
    return finish_effect(reverb(total, wet=0.12, tail=0.2)[:int(0.42 * RATE)], loudness=-18, fade_out=0.06)


# ----------------------------------------------------------------------------------------------
# Level end

def level_end_win(rng):
    """A short fanfare: a rising arpeggio to a held major chord, bells doubling, a cymbal swell."""
    total = zeros(2.3)
    run = [("G4", 0.0), ("C5", 0.12), ("E5", 0.24), ("G5", 0.36)]
    for name, t in run:
        add_at(total, brass(hz(name), 0.11, 0.8, rng), t)
        add_at(total, bell(hz(name) * 2, 0.5, 0.25, rng, tau=0.25), t)
    for name in ("C5", "E5", "G5", "C6"):
        add_at(total, brass(hz(name), 0.7, 0.55, rng, release=0.8), 0.5)
    add_at(total, bell(hz("C6"), 1.5, 0.35, rng, tau=0.6), 0.5)
    add_at(total, bell(hz("G6"), 1.2, 0.2, rng, tau=0.4), 0.56)
    add_at(total, bass_pluck(hz("C3"), 1.5, 0.9, rng), 0.5)
    for t in (0.0, 0.12, 0.24, 0.36):
        add_at(total, brush(0.3, rng), t)
    n = int(1.6 * RATE)
    cym = highpass(noise(n, rng), 5000)
    add_at(total, apply(cym, decay_env(n, 0.5, attack=0.01)), 0.5, 0.12)
    add_at(total, bodhran(0.8, rng), 0.5)
    return finish_effect(reverb(total, wet=0.22, tail=0.4)[:int(2.2 * RATE)], loudness=-17, fade_out=0.4)


def level_end_fail(rng):
    """A gentle falling minor phrase settling on a soft chord."""
    total = zeros(2.4)
    phrase = [("E5", 0.0, 0.3), ("D5", 0.3, 0.3), ("C5", 0.6, 0.3), ("B4", 0.9, 0.35)]
    for name, t, d in phrase:
        add_at(total, clarinet(hz(name), d, 0.6, rng), t)
        add_at(total, string_pluck(hz(name) / 2, 0.8, 0.3, rng, bright=0.4), t)
    sag = lambda t: 1 - 0.025 * max(0.0, t - 0.5) / 0.6  # the last note sinks a little
    add_at(total, clarinet(hz("A4"), 0.95, 0.6, rng, bend=sag), 1.25)
    add_at(total, pad([hz("A3"), hz("C4"), hz("E4")], 0.9, 0.5, rng), 1.25)
    add_at(total, bass_pluck(hz("A2"), 1.1, 0.6, rng), 1.25)
    return finish_effect(reverb(total, wet=0.25, tail=0.4)[:int(2.25 * RATE)], loudness=-19, fade_out=0.45)


# ----------------------------------------------------------------------------------------------
# Music

D_MAJOR = [2, 4, 6, 7, 9, 11, 1]
G_MAJOR = [7, 9, 11, 0, 2, 4, 6]

CHORDS = {
    "D": ["D3", "A3", "D4", "F#4"], "G": ["G2", "D3", "G3", "B3"], "A": ["A2", "E3", "A3", "C#4"],
    "Em": ["E3", "G3", "B3", "E4"], "C": ["C3", "E3", "G3", "C4"], "Bm": ["B2", "F#3", "B3", "D4"],
    "Am": ["A2", "E3", "A3", "C4"], "F": ["F2", "C3", "F3", "A3"], "Dm": ["D3", "A3", "D4", "F4"],
    "Gm": ["G2", "D3", "G3", "Bb3"], "Bb": ["Bb2", "F3", "Bb3", "D4"],
}
BASS = {"D": ("D2", "A2"), "G": ("G2", "D2"), "A": ("A2", "E2"), "Em": ("E2", "B2"), "C": ("C2", "G2"),
        "Bm": ("B1", "F#2"), "Am": ("A2", "E2"), "F": ("F2", "C2"), "Dm": ("D2", "A2"),
        "Gm": ("G2", "D2"), "Bb": ("Bb1", "F2")}


def strum(bus, plucks, chord, t, vel, rng, up=False):
    notes = [midi(n) for n in CHORDS[chord]]
    if up:
        notes = list(reversed(notes))[:3]
    spread = 0.011 if not up else 0.008
    for j, m in enumerate(notes):
        jitter = rng.uniform(-0.003, 0.003)
        add_at(bus, plucks.get(m), t + j * spread + jitter, vel * rng.uniform(0.85, 1.0) * (0.8 if up else 1.0))


def humanise(t, rng, amount=0.006):
    return max(0.0, t + rng.uniform(-amount, amount))


def level_tail(mix, content_end, tail=2.0):
    """Fades the last `tail` seconds to silence, cut to the exact length: content + tail."""
    n = int(round((content_end + tail) * RATE))
    mix = (mix + [0.0] * max(0, n - len(mix)))[:n]
    start = int(round(content_end * RATE))
    for i in range(start, n):
        x = (i - start) / (n - start)
        mix[i] *= 0.5 + 0.5 * math.cos(math.pi * x)
    return fade_edges(mix, 0.005, 0.0)


def music_map1(rng):
    """A jig in D, 6/8: tin whistle over strummed strings, plucked bass, frame drum and shaker."""
    eighth = 0.2
    bar = 6 * eighth
    form = (
        [("intro", "D"), ("intro", "D")]
        + [("A", c) for c in ["D", "G", "D", "A", "D", "G", "A", "D"]]
        + [("A2", c) for c in ["D", "G", "D", "A", "D", "G", "A", "D"]]
        + [("B", c) for c in ["G", "D", "A", "D", "G", "D", "Em/A", "D"]]
        + [("B2", c) for c in ["G", "D", "A", "D", "G", "D", "Em/A", "D"]]
        + [("end", "G/A"), ("final", "D")]
    )
    tune_a = [
        ("A4", 2), ("F#4", 1), ("A4", 2), ("D5", 1),
        ("B4", 2), ("G4", 1), ("B4", 1), ("A4", 1), ("G4", 1),
        ("F#4", 2), ("A4", 1), ("D5", 2), ("F#5", 1),
        ("E5", 3), ("C#5", 2), ("A4", 1),
        ("A4", 2), ("F#4", 1), ("A4", 2), ("D5", 1),
        ("B4", 1), ("C#5", 1), ("D5", 1), ("E5", 2), ("D5", 1),
        ("C#5", 2), ("E5", 1), ("A4", 2), ("C#5", 1),
        ("D5", 5), (None, 1),
    ]
    tune_a2 = tune_a[:16] + [
        ("F#5", 2), ("E5", 1), ("D5", 2), ("A4", 1),
        ("G5", 2), ("F#5", 1), ("E5", 2), ("D5", 1),
        ("C#5", 1), ("D5", 1), ("E5", 1), ("A4", 2), ("C#5", 1),
        ("D5", 6),
    ]
    tune_b = [
        ("D5", 1), ("G5", 2), ("G5", 1), ("F#5", 1), ("G5", 1),
        ("A5", 2), ("F#5", 1), ("D5", 2), ("F#5", 1),
        ("E5", 2), ("C#5", 1), ("A4", 2), ("C#5", 1),
        ("D5", 1), ("E5", 1), ("F#5", 1), ("A5", 3),
        ("B5", 2), ("A5", 1), ("G5", 2), ("F#5", 1),
        ("A5", 2), ("F#5", 1), ("D5", 2), ("F#5", 1),
        ("E5", 1), ("F#5", 1), ("G5", 1), ("C#5", 2), ("E5", 1),
        ("D5", 3), ("A4", 3),
    ]
    tune_b2 = tune_b[:-2] + [("D5", 6)]
    tune_end = [("B4", 2), ("A4", 1), ("G4", 1), ("F#4", 1), ("E4", 1), ("D5", 6)]
    tunes = {"A": tune_a, "A2": tune_a2, "B": tune_b, "B2": tune_b2}
    for tune in tunes.values():
        check_bars(tune, 6, 8)
    check_bars(tune_end, 6, 2)

    content = len(form) * bar
    n = int((content + 3.0) * RATE)
    lead, harmony, strings, bass, drum, shake = ([0.0] * n for _ in range(6))
    plucks = PluckCache(rng, 0.55, bright=0.55, sustain=0.993)

    # melody
    t0 = 2 * bar
    melody = []
    for section in ("A", "A2", "B", "B2"):
        melody += sequence(tunes[section], eighth, t0)
        t0 += 8 * bar
    melody += sequence(tune_end, eighth, t0)
    for start, dur, name in melody:
        add_at(lead, whistle(hz(name), dur * 0.95, rng.uniform(0.85, 1.0), rng), humanise(start, rng, 0.004))
    # the second time through B, a reed a third below
    b2_start = 2 * bar + 24 * bar
    for start, dur, name in sequence(tune_b2, eighth, b2_start):
        m = diatonic_shift(name, -2, D_MAJOR)
        add_at(harmony, reed(hz(m), dur * 0.92, 0.55, rng), humanise(start, rng, 0.004))

    # accompaniment
    for b, (section, chord) in enumerate(form):
        t = b * bar
        halves = chord.split("/")
        first, second = halves[0], halves[-1]
        if section == "final":
            ring = PluckCache(rng, 3.2, bright=0.55, sustain=0.9985, takes=1)
            strum(strings, ring, "D", t, 1.0, rng)
            add_at(bass, bass_pluck(hz("D2"), 3.0, 1.0, rng), t)
            add_at(drum, bodhran(1.0, rng), t)
            continue
        pattern = [(0, False, 1.0), (2, True, 0.5), (3, False, 0.8), (5, True, 0.5)]
        for step, up, vel in pattern:
            c = first if step < 3 else second
            strum(strings, plucks, c, humanise(t + step * eighth, rng, 0.004), vel, rng, up)
        root1 = BASS[first][0]
        root2 = BASS[second][1] if first == second else BASS[second][0]
        add_at(bass, bass_pluck(hz(root1), 0.55, 0.9, rng), t)
        add_at(bass, bass_pluck(hz(root2), 0.55, 0.75, rng), t + 3 * eighth)
        if b >= 1:
            accents = [1.0, 0.35, 0.45, 0.75, 0.35, 0.5]
            for step, acc in enumerate(accents):
                low = step in (0, 3)
                if section == "intro" and not low:
                    continue
                add_at(drum, bodhran(acc, rng, low), humanise(t + step * eighth, rng, 0.003))
        if section in ("A2", "B", "B2", "end"):
            for step in range(6):
                add_at(shake, shaker(0.9 if step in (0, 3) else 0.55, rng), humanise(t + step * eighth, rng, 0.004))

    mix = mixdown([(lead, 0.26), (harmony, 0.22), (strings, 0.2), (bass, 0.42), (drum, 0.38), (shake, 0.9)], n)
    mix = reverb(mix, wet=0.16, room=0.78, tail=0.0)
    mix = level_tail(mix, content)
    return finish_loop(mix, loudness=-19)


def music_map2(rng):
    """A march-like reel in G, 4/4: fiddle over boom-chuck guitar, bass, frame drum, brush and tambourine."""
    eighth = 60 / 128 / 2
    bar = 8 * eighth
    form = (
        [("intro", "G"), ("intro", "G")]
        + [("A", c) for c in ["G", "C", "G", "D", "G", "C", "D", "G"]]
        + [("B", c) for c in ["Em", "C", "G", "D", "Em", "C", "D", "G"]]
        + [("A3", c) for c in ["G", "C", "D", "G"]]
        + [("final", "G")]
    )
    tune_a = [
        ("G4", 1), ("B4", 1), ("D5", 2), ("B4", 1), ("D5", 1), ("G5", 2),
        ("E5", 2), ("G5", 1), ("E5", 1), ("C5", 2), ("E5", 2),
        ("D5", 1), ("B4", 1), ("G4", 1), ("B4", 1), ("D5", 2), ("B4", 2),
        ("A4", 2), ("F#4", 1), ("A4", 1), ("D5", 3), (None, 1),
        ("G4", 1), ("B4", 1), ("D5", 2), ("G5", 2), ("F#5", 1), ("E5", 1),
        ("E5", 2), ("C5", 1), ("E5", 1), ("G5", 2), ("E5", 2),
        ("D5", 1), ("E5", 1), ("F#5", 1), ("A5", 1), ("F#5", 2), ("D5", 2),
        ("G5", 4), ("D5", 2), ("B4", 2),
    ]
    tune_b = [
        ("E5", 2), ("G5", 1), ("B5", 1), ("B5", 2), ("A5", 1), ("G5", 1),
        ("G5", 2), ("E5", 1), ("G5", 1), ("C6", 2), ("B5", 1), ("A5", 1),
        ("B5", 2), ("G5", 1), ("D5", 1), ("G5", 2), ("B5", 2),
        ("A5", 3), ("F#5", 1), ("D5", 2), ("F#5", 1), ("A5", 1),
        ("G5", 2), ("E5", 1), ("G5", 1), ("B5", 2), ("G5", 2),
        ("E5", 1), ("F#5", 1), ("G5", 1), ("E5", 1), ("C5", 2), ("E5", 2),
        ("D5", 2), ("F#5", 2), ("A5", 2), ("F#5", 1), ("E5", 1),
        ("G5", 6), (None, 2),
    ]
    tune_a3 = tune_a[:11] + tune_a[-9:-3] + [("G5", 8)]
    check_bars(tune_a, 8, 8)
    check_bars(tune_b, 8, 8)
    check_bars(tune_a3, 8, 4)
    content = len(form) * bar
    n = int((content + 3.0) * RATE)
    lead, harmony, guitar, bass, drum, snare, tamb = ([0.0] * n for _ in range(7))
    plucks = PluckCache(rng, 0.4, bright=0.5, sustain=0.992)

    t0 = 2 * bar
    melody = sequence(tune_a, eighth, t0) + sequence(tune_b, eighth, t0 + 8 * bar) + \
        sequence(tune_a3, eighth, t0 + 16 * bar)
    for start, dur, name in melody:
        add_at(lead, fiddle(hz(name), dur * 0.93, rng.uniform(0.85, 1.0), rng), humanise(start, rng, 0.004))
    for start, dur, name in sequence(tune_b, eighth, t0 + 8 * bar):
        m = diatonic_shift(name, -2, G_MAJOR) - 12
        add_at(harmony, reed(hz(m), dur * 0.9, 0.5, rng), humanise(start, rng, 0.004))

    for b, (section, chord) in enumerate(form):
        t = b * bar
        if section == "final":
            ring = PluckCache(rng, 3.0, bright=0.55, sustain=0.9985, takes=1)
            strum(guitar, ring, "G", t, 1.0, rng)
            add_at(bass, bass_pluck(hz("G2"), 3.0, 1.0, rng), t)
            add_at(drum, bodhran(1.0, rng), t)
            add_at(tamb, tambourine(0.8, rng), t)
            continue
        root, fifth = BASS[chord]
        add_at(bass, bass_pluck(hz(root), 0.45, 0.9, rng), t)
        add_at(bass, bass_pluck(hz(fifth), 0.45, 0.75, rng), t + 4 * eighth)
        for step, up, vel in ((2, False, 0.8), (3, True, 0.45), (6, False, 0.75), (7, True, 0.45)):
            strum(guitar, plucks, chord, humanise(t + step * eighth, rng, 0.004), vel, rng, up)
        if section != "intro" or b == 1:
            add_at(drum, bodhran(0.9, rng), humanise(t, rng, 0.003))
            add_at(drum, bodhran(0.7, rng), humanise(t + 4 * eighth, rng, 0.003))
            add_at(snare, brush(0.6, rng), humanise(t + 2 * eighth, rng, 0.003))
            add_at(snare, brush(0.6, rng), humanise(t + 6 * eighth, rng, 0.003))
        if section in ("B", "A3") or (section == "A" and b >= 6):
            for step in range(8):
                add_at(tamb, tambourine(0.7 if step % 2 else 0.4, rng), humanise(t + step * eighth, rng, 0.004))

    mix = mixdown([(lead, 0.27), (harmony, 0.2), (guitar, 0.22), (bass, 0.42), (drum, 0.36),
                   (snare, 0.6), (tamb, 0.5)], n)
    mix = reverb(mix, wet=0.15, room=0.78, tail=0.0)
    mix = level_tail(mix, content)
    return finish_loop(mix, loudness=-19)


def music_hub(rng):
    """A calm waltz in F: harp arpeggios, a soft pad, a flute, a quiet bass. It loops without a seam."""
    eighth = 60 / 72 / 2
    bar = 6 * eighth
    chords = ["F", "Am", "Bb", "C", "F", "Dm", "Gm", "C", "Dm", "Am", "Bb", "F", "Gm", "Am", "Bb", "C"]
    tune = [
        ("C5", 4), ("A4", 2), ("D5", 3), ("C5", 1), ("A4", 2), ("Bb4", 4), ("G4", 2), ("G4", 4), (None, 2),
        ("F4", 2), ("A4", 2), ("D5", 2), ("C5", 4), ("E5", 2), ("D5", 3), ("C5", 1), ("Bb4", 2), ("A4", 6),
        ("Bb4", 2), ("D5", 2), ("G5", 2), ("E5", 3), ("D5", 1), ("C5", 2), ("D5", 2), ("C5", 2), ("Bb4", 2),
        ("G4", 4), (None, 2),
    ]
    check_bars(tune, 6, 12)
    length = len(chords) * bar
    n = int(round(length * RATE))
    harp, pads, lead, bass = ([0.0] * n for _ in range(4))
    harp_plucks = PluckCache(rng, 2.2, bright=0.45, sustain=0.9975)
    for b, chord in enumerate(chords):
        t = b * bar
        v = [midi(x) for x in CHORDS[chord]]
        root = v[0] if v[0] >= midi("C3") else v[0] + 12
        voicing = [root, root + 7, root + 12, root + (3 if "m" in chord else 4) + 12, root + 19, root + 24]
        for step, idx in enumerate((0, 1, 2, 3, 4, 3)):
            add_at(harp, harp_plucks.get(voicing[idx]), humanise(t + step * eighth, rng, 0.008),
                   0.9 if step == 0 else 0.65, wrap=True)
        tones = [hz(m) for m in (root + 12, root + (3 if "m" in chord else 4) + 12, root + 19)]
        add_at(pads, pad(tones, bar * 0.95, 0.8, rng), t, wrap=True)
        add_at(bass, bass_pluck(hz(BASS[chord][0]), 2.0, 0.6, rng), t, wrap=True)
    for start, dur, name in sequence(tune, eighth, 4 * bar):
        add_at(lead, flute(hz(name), dur * 0.97, rng.uniform(0.8, 0.95), rng), humanise(start, rng, 0.006), wrap=True)
    mix = mixdown([(harp, 0.3), (pads, 0.22), (lead, 0.24), (bass, 0.3)], n)
    wet = reverb(mix, wet=1.0, room=0.82, tail=2.0)
    out = [m * 0.85 for m in mix]
    add(out, [w - d for w, d in zip(wet, mix + [0.0] * (len(wet) - n))], 0, 0.22, wrap=True)
    return finish_loop(out, loudness=-21)


# ----------------------------------------------------------------------------------------------
# The bear

def footstep(rng, weight=1.0, low=70.0, dirt=0.5, length=0.18):
    n = int(length * RATE)
    body = thump(low * 1.6, low, 0.045 * weight, length, rng, click=0.0)
    crunch = bandpass(noise(n, rng), rng.uniform(700, 1100), 0.9)
    grain = lowpass([abs(v) for v in noise(n, rng)], 120)
    env = decay_env(n, 0.035, attack=0.004)
    step = [b * weight + dirt * c * g * 4 * e for b, c, g, e in zip(body, crunch, grain, env)]
    return fade_edges(step, 0.002, 0.03)


def bear_run(rng):
    """A gallop, two heavy paws and two more, one second around: it loops without a seam."""
    loop = zeros(1.0)
    for t, w in ((0.04, 1.0), (0.16, 0.8), (0.54, 0.95), (0.66, 0.75)):
        add_at(loop, footstep(rng, w, low=rng.uniform(62, 72), dirt=0.55), t + rng.uniform(-0.004, 0.004),
               wrap=True)
    return finish_loop(lowpass(lowpass(loop, 3500), 3500), loudness=-22)


def bear_hit(rng):
    """A punchy thump: a falling low tone, a smack and a short click."""
    total = zeros(0.4)
    add(total, thump(150, 48, 0.09, 0.4, rng, click=0.4, skin=0.0), 0)
    n = int(0.08 * RATE)
    smack = bandpass(noise(n, rng), 1100, 1.1)
    add(total, apply(smack, decay_env(n, 0.018, attack=0.001)), 0, 0.8)
    return finish_effect(total, loudness=-15, fade_out=0.08)


def bear_take(rng):
    """A short grunt from a big throat."""
    dur = 0.32
    total = voice(dur, lambda t: 125 - 45 * t / dur, lambda t: min(1.0, t / 0.03) * math.exp(-t / 0.22),
                  lambda t: vowel_mix("u", "o", t / dur), rng, size=1.25, rough=0.7, breath=0.25)
    return finish_effect(total, loudness=-16, fade_out=0.08)


def bear_death(rng):
    """A long falling groan, and the body settling on the ground."""
    dur = 1.5
    groan = voice(dur, lambda t: 150 * (1 - 0.45 * t / dur) * (1 + 0.02 * math.sin(TAU * 6 * t)),
                  lambda t: min(1.0, t / 0.08) * (1 - t / dur) ** 1.3,
                  lambda t: vowel_mix("a", "u", min(1.0, t / 1.1)), rng, size=1.3, rough=0.8, breath=0.3)
    total = zeros(1.9)
    add(total, groan, 0)
    add_at(total, thump(110, 42, 0.14, 0.5, rng, click=0.3, skin=0.3), 1.2, 0.9)
    add_at(total, footstep(rng, 0.6, low=55, dirt=0.8, length=0.25), 1.32, 0.7)
    return finish_effect(total, loudness=-17, fade_out=0.2)


def bear_skill1(rng):
    """Fire: a whoosh of noise through a sweeping band, a low roar and crackles."""
    dur = 0.95
    n = int(dur * RATE)
    sweep = lambda t: 300 + 2300 * math.sin(math.pi * min(1.0, t / 0.7)) ** 1.5
    whoosh = bandpass(noise(n, rng), sweep, 1.4)
    roar = lowpass(noise(n, rng), 250)
    env = [math.sin(math.pi * min(1.0, (i / RATE) / dur)) ** 1.2 for i in range(n)]
    total = [(w * 1.0 + r * 1.6) * e for w, r, e in zip(whoosh, roar, env)]
    for _ in range(22):
        t = rng.uniform(0.1, 0.85)
        m = int(0.012 * RATE)
        crack = apply(highpass(noise(m, rng), 2500), decay_env(m, 0.002, attack=0.0003))
        add_at(total, crack, t, rng.uniform(0.2, 0.5) * math.sin(math.pi * t / dur))
    return finish_effect(total, loudness=-16, fade_out=0.12)


def bear_skill2(rng):
    """Ice: glassy high partials coming in one after another over cold air."""
    total = zeros(1.4)
    pitches = [hz(m) for m in ("E6", "B6", "G#6", "E7", "C#7", "F#7", "B7", "G#7")]
    for j, f in enumerate(pitches):
        t = 0.03 + j * 0.07 + rng.uniform(0, 0.02)
        tone = bell(f * rng.uniform(0.997, 1.003), 1.0, 0.3, rng, tau=0.35)
        m = len(tone)
        wobble = [1 + 0.3 * math.sin(TAU * (7 + j) * i / RATE) for i in range(m)]
        add_at(total, apply(tone, wobble), t)
    n = int(1.2 * RATE)
    air = highpass(noise(n, rng), 6000)
    add(total, apply(air, adsr(n, 0.25, 0.3, 0.5, 0.6)), 0, 0.12)
    return finish_effect(reverb(total, wet=0.3, room=0.85, tail=0.3)[:int(1.35 * RATE)], loudness=-19,
                         fade_out=0.25)


def bear_skill3(rng):
    """Lightning: a sharp crack and the buzz of the discharge running on."""
    total = zeros(0.9)
    n = int(0.25 * RATE)
    crack = apply(noise(n, rng), decay_env(n, 0.02, attack=0.0005))
    add(total, crack, 0, 1.0)
    add(total, thump(90, 40, 0.15, 0.5, rng, click=0.0), 0, 0.6)
    m = int(0.7 * RATE)
    buzz = [0.0] * m
    ph = 0.0
    f = 110.0
    for i in range(m):
        if i % 256 == 0:
            f = rng.uniform(70, 160)
        ph += TAU * f / RATE
        buzz[i] = 1.0 if math.sin(ph) > 0 else -1.0
    buzz = bandpass(buzz, 1800, 0.7)
    gate = [0.0] * m
    on = 1.0
    for i in range(m):
        if i % 300 == 0:
            on = 1.0 if rng.random() < 0.65 else 0.15
        gate[i] = on
    gate = lowpass(gate, 200)
    add_at(total, [b * g * (1 - i / m) ** 1.5 for i, (b, g) in enumerate(zip(buzz, gate))], 0.03, 0.7)
    for _ in range(8):
        t = rng.uniform(0.05, 0.5)
        k = int(0.01 * RATE)
        add_at(total, apply(noise(k, rng), decay_env(k, 0.002, attack=0.0003)), t, rng.uniform(0.3, 0.6))
    return finish_effect(total, loudness=-16, fade_out=0.12)


def bear_reward(rng):
    """A sparkle of coins: quick rising bells over small clinks."""
    total = zeros(0.8)
    for j, name in enumerate(("E6", "G#6", "B6", "E7")):
        add_at(total, bell(hz(name), 0.6, 0.5 - 0.06 * j, rng, tau=0.22), 0.05 + j * 0.06)
    for t in (0.0, 0.03, 0.08, 0.13, 0.2):
        add_at(total, clink(rng.uniform(3300, 4800), rng, tau=0.035, n_seconds=0.12), t, 0.25)
    return finish_effect(reverb(total, wet=0.18, tail=0.2)[:int(0.75 * RATE)], loudness=-18, fade_out=0.15)


def bear_slurp(rng):
    """Drinking: a slurp rising through the mouth, then two gulps."""
    total = zeros(0.85)
    n = int(0.3 * RATE)
    slurp = bandpass(noise(n, rng), lambda t: 350 + 1500 * (t / 0.3) ** 1.5, 5.0)
    add(total, apply(slurp, adsr(n, 0.04, 0.1, 0.8, 0.1)), 0, 1.2)
    for t0, f0 in ((0.42, 170), (0.64, 150)):
        m = int(0.12 * RATE)
        ph, gulp = 0.0, [0.0] * m
        for i in range(m):
            t = i / RATE
            ph += TAU * f0 * (1 + 1.2 * t / 0.12) / RATE
            gulp[i] = math.sin(ph) * math.sin(math.pi * t / 0.12)
        add_at(total, gulp, t0, 0.8)
        add_at(total, thump(140, 80, 0.03, 0.1, rng, click=0.0), t0 + 0.02, 0.4)
    return finish_effect(total, loudness=-18, fade_out=0.08)


def bear_effect(rng):
    """A magical rising shimmer: an upward sweep, an arpeggio of bells and sparkling air."""
    total = zeros(1.4)
    n = int(1.1 * RATE)
    ph1 = ph2 = 0.0
    sweep = [0.0] * n
    for i in range(n):
        t = i / RATE
        f = 300 * 2 ** (2.2 * t / 1.1)
        ph1 += TAU * f / RATE
        ph2 += TAU * f * 1.5 / RATE
        sweep[i] = (math.sin(ph1) + 0.5 * math.sin(ph2)) * math.sin(math.pi * t / 1.1) ** 2
    add(total, sweep, 0, 0.35)
    for j, name in enumerate(("A5", "C#6", "E6", "A6", "C#7", "E7")):
        add_at(total, bell(hz(name), 0.6, 0.3, rng, tau=0.25), 0.1 + j * 0.13)
    air = highpass(noise(n, rng), 5000)
    add(total, apply(air, adsr(n, 0.5, 0.2, 0.8, 0.4)), 0, 0.1)
    return finish_effect(reverb(total, wet=0.3, room=0.85, tail=0.3)[:int(1.4 * RATE)], loudness=-18,
                         fade_out=0.3)


# ----------------------------------------------------------------------------------------------
# Enemies

def enemy_run(rng):
    """Quicker, lighter steps over grass, one second around: it loops without a seam."""
    loop = zeros(1.0)
    for j, t in enumerate((0.02, 0.27, 0.52, 0.77)):
        w = 0.8 if j % 2 == 0 else 0.7
        step = footstep(rng, w, low=rng.uniform(95, 110), dirt=0.8, length=0.14)
        add_at(loop, step, t + rng.uniform(-0.005, 0.005), wrap=True)
        m = int(0.12 * RATE)
        swish = apply(bandpass(noise(m, rng), 3500, 1.0), adsr(m, 0.03, 0.03, 0.6, 0.06))
        add_at(loop, swish, t + 0.03, 0.18, wrap=True)
    return finish_loop(lowpass(lowpass(loop, 4500), 4500), loudness=-22)


def enemy_trigger(rng):
    """An alarmed shout: a voice jumping up on an open vowel and falling off."""
    dur = 0.45
    f0 = lambda t: 230 + 140 * min(1.0, t / 0.06) - 90 * max(0.0, t - 0.15) / (dur - 0.15)
    total = voice(dur, f0, lambda t: min(1.0, t / 0.02) * (1 - t / dur) ** 0.7,
                  lambda t: vowel_mix("ae", "e", min(1.0, t / 0.3)), rng, size=0.95, rough=0.15, breath=0.15)
    return finish_effect(total, loudness=-16, fade_out=0.08)


def enemy_take(rng):
    """A hurt grunt, higher and shorter than the bear's."""
    dur = 0.26
    total = voice(dur, lambda t: 210 - 60 * t / dur, lambda t: min(1.0, t / 0.015) * math.exp(-t / 0.15),
                  lambda t: vowel_mix("a", "u", t / dur), rng, size=1.0, rough=0.35, breath=0.25)
    return finish_effect(total, loudness=-16, fade_out=0.06)


def enemy_death(rng):
    """A falling cry and a fall to the ground."""
    dur = 0.75
    cry = voice(dur, lambda t: 320 * (1 - 0.55 * (t / dur) ** 1.2),
                lambda t: min(1.0, t / 0.03) * (1 - t / dur) ** 1.1,
                lambda t: vowel_mix("a", "o", t / dur), rng, size=1.0, rough=0.3, breath=0.2)
    total = zeros(1.15)
    add(total, cry, 0)
    add_at(total, thump(120, 55, 0.1, 0.4, rng, click=0.3, skin=0.35), 0.68, 0.8)
    add_at(total, footstep(rng, 0.5, low=80, dirt=0.8, length=0.2), 0.78, 0.5)
    return finish_effect(total, loudness=-17, fade_out=0.15)


# ----------------------------------------------------------------------------------------------

SOUNDS = {
    "UI/btn": (ui_btn, 101),
    "UI/equip": (ui_equip, 102),
    "UI/buy": (ui_buy, 103),
    "Level/endWin": (level_end_win, 201),
    "Level/endFail": (level_end_fail, 202),
    "Music/map1": (music_map1, 301),
    "Music/map2": (music_map2, 302),
    "Music/hub": (music_hub, 303),
    "Bear/run": (bear_run, 401),
    "Bear/hit": (bear_hit, 402),
    "Bear/death": (bear_death, 403),
    "Bear/take": (bear_take, 404),
    "Bear/skill1": (bear_skill1, 405),
    "Bear/skill2": (bear_skill2, 406),
    "Bear/skill3": (bear_skill3, 407),
    "Bear/reward": (bear_reward, 408),
    "Bear/slurp": (bear_slurp, 409),
    "Bear/effect": (bear_effect, 410),
    "Enemy/death": (enemy_death, 501),
    "Enemy/run": (enemy_run, 502),
    "Enemy/trigger": (enemy_trigger, 503),
    "Enemy/take": (enemy_take, 504),
}


def main(args):
    names = [a for a in args if a != "--check"]
    unknown = [n for n in names if n not in SOUNDS]
    if unknown:
        sys.exit("synth_sounds: unknown sound " + ", ".join(unknown) + "; known: " + ", ".join(SOUNDS))

    if OGGENC is None:
        sys.exit("synth_sounds: oggenc is missing (Debian's vorbis-tools; scripts/deps.sh installs it)")

    def generate(folder):
        for name in names or SOUNDS:
            make, seed = SOUNDS[name]
            write_ogg(folder, name, make(random.Random(seed)), serial=seed)

    return write_or_check(OUT, generate, "--check" in args)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

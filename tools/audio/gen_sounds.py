#!/usr/bin/python3
"""Synthesises every sound effect and music loop the game plays.

All content is made here from oscillators, noise, envelopes and filters; nothing is
sampled. Every clip is deterministic: its random source is seeded from its name, so a
second run writes byte-identical files.

Output: 16-bit PCM mono WAV at 22050 Hz.
  assets/Sounds/<clip name>.wav   effects and looping effects (the audio manager's sounds)
  assets/Music/<clip name>.wav    music loops (the audio manager's musics)
The file name without ".wav" is the clip name the game plays it by.

It also rewrites tools/audio/sound_list.md from the table at the bottom of this file.

Usage: /usr/bin/python3 tools/audio/gen_sounds.py [--root DIR] [--only NAME ...]
"""

import argparse
import os
import sys
import wave
import zlib

import numpy as np

SR = 22050
NYQ = SR / 2
PEAK = 10 ** (-3 / 20)      # peak level of every clip
RMS_CAP = 10 ** (-15 / 20)  # dense sounds are turned down below the peak level to this RMS


# ---------------------------------------------------------------- basics

def ns(d):
    return max(1, int(round(d * SR)))


def tvec(n):
    return np.arange(n) / SR


def curve(v, n):
    if np.isscalar(v):
        return np.full(n, float(v))
    v = np.asarray(v, dtype=float)
    if len(v) != n:
        raise ValueError("curve length %d != %d" % (len(v), n))
    return v


def glide(a, b, n, shape="exp"):
    """A value moving from a to b over n samples."""
    x = np.linspace(0.0, 1.0, n)
    if shape == "exp":
        return a * (b / a) ** x
    return a + (b - a) * x


def midi(m):
    return 440.0 * 2 ** ((m - 69) / 12)


def rng_for(name, salt=0):
    return np.random.default_rng(zlib.crc32(name.encode("utf-8")) + salt)


# ---------------------------------------------------------------- oscillators

def phase(freq, n):
    f = curve(freq, n)
    ph = np.empty(n)
    ph[0] = 0.0
    np.cumsum(2 * np.pi * f[:-1] / SR, out=ph[1:])
    return ph, f


def osc(kind, freq, n, limit=9000.0):
    """Band-limited oscillator: sine, tri, square, saw (additive, no aliasing)."""
    ph, f = phase(freq, n)
    if kind == "sine":
        return np.sin(ph)
    fmin = max(20.0, float(np.min(f)))
    kmax = int(min(80, limit / fmin))
    out = np.zeros(n)
    for k in range(1, kmax + 1):
        if kind in ("tri", "square") and k % 2 == 0:
            continue
        mask = (k * f) < limit
        if not mask.any():
            break
        if kind == "saw":
            a = 1.0 / k
        elif kind == "square":
            a = 1.0 / k
        else:  # tri
            a = (1.0 / (k * k)) * (1 if (k // 2) % 2 == 0 else -1)
        out += mask * a * np.sin(k * ph)
    if kind == "saw":
        out *= 2 / np.pi
    elif kind == "square":
        out *= 4 / np.pi
    else:
        out *= 8 / np.pi ** 2
    return out


def vibrato(freq, n, rate, depth_cents, delay=0.0):
    f = curve(freq, n)
    t = tvec(n)
    amt = np.clip((t - delay) / 0.15, 0, 1) if delay > 0 else 1.0
    return f * 2 ** (amt * depth_cents / 1200 * np.sin(2 * np.pi * rate * t))


def noise(rng, n):
    return rng.standard_normal(n)


def smooth_noise(rng, n, rate):
    """Slow random wobble in [-1, 1], rate changes a second."""
    k = max(2, int(n / SR * rate) + 2)
    pts = rng.uniform(-1, 1, k)
    return np.interp(np.linspace(0, k - 1, n), np.arange(k), pts)


# ---------------------------------------------------------------- envelopes

def env_perc(n, attack=0.003, tau=0.1):
    t = tvec(n)
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    return a * np.exp(-np.maximum(t - attack, 0) / tau)


def env_adsr(n, a=0.01, d=0.1, s=0.7, r=0.1, gate=None):
    """Gate is the held time; the release follows it (n covers gate + release)."""
    t = tvec(n)
    gate = n / SR - r if gate is None else gate
    e = np.where(t < a, t / max(a, 1e-4), s + (1 - s) * np.exp(-(t - a) / max(d, 1e-4)))
    lvl = float(np.interp(gate, t, e)) if gate < t[-1] else e[-1]
    rel = lvl * np.exp(-(t - gate) / max(r / 3, 1e-4))
    return np.where(t < gate, e, rel)


def env_hump(n, peak_at=0.3, power=1.5):
    x = np.linspace(0, 1, n)
    up = np.clip(x / peak_at, 0, 1)
    down = np.clip((1 - x) / (1 - peak_at), 0, 1)
    return np.minimum(up, down) ** power


# ---------------------------------------------------------------- filters

def svf(x, fc, q=0.707, mode="lp"):
    """Trapezoidal state-variable filter; fc may move every sample."""
    n = len(x)
    fc = np.clip(curve(fc, n), 10, NYQ * 0.95)
    g = np.tan(np.pi * fc / SR)
    k = 1.0 / q
    a1 = 1 / (1 + g * (g + k))
    a2 = g * a1
    a3 = g * a2
    out = np.empty(n)
    ic1 = ic2 = 0.0
    xs = x.tolist()
    a1l, a2l, a3l = a1.tolist(), a2.tolist(), a3.tolist()
    if mode == "lp":
        for i in range(n):
            v3 = xs[i] - ic2
            v1 = a1l[i] * ic1 + a2l[i] * v3
            v2 = ic2 + a2l[i] * ic1 + a3l[i] * v3
            ic1 = 2 * v1 - ic1
            ic2 = 2 * v2 - ic2
            out[i] = v2
    elif mode == "bp":
        for i in range(n):
            v3 = xs[i] - ic2
            v1 = a1l[i] * ic1 + a2l[i] * v3
            v2 = ic2 + a2l[i] * ic1 + a3l[i] * v3
            ic1 = 2 * v1 - ic1
            ic2 = 2 * v2 - ic2
            out[i] = k * v1
    else:  # hp
        for i in range(n):
            v3 = xs[i] - ic2
            v1 = a1l[i] * ic1 + a2l[i] * v3
            v2 = ic2 + a2l[i] * ic1 + a3l[i] * v3
            ic1 = 2 * v1 - ic1
            ic2 = 2 * v2 - ic2
            out[i] = xs[i] - k * v1 - v2
    return out


def band(x, lo=None, hi=None, order=2, circular=False):
    """Zero-phase FFT band filter with Butterworth-like slopes.
    circular=True filters a loop in place (its end meets its start)."""
    n = len(x)
    pad = 0 if circular else ns(0.08)
    y = np.concatenate([x, np.zeros(pad)])
    f = np.fft.rfftfreq(len(y), 1 / SR)
    h = np.ones_like(f)
    if lo:
        with np.errstate(divide="ignore"):
            h *= 1 / np.sqrt(1 + (lo / np.maximum(f, 1e-9)) ** (2 * order))
        h[0] = 0
    if hi:
        h *= 1 / np.sqrt(1 + (f / hi) ** (2 * order))
    out = np.fft.irfft(np.fft.rfft(y) * h, len(y))
    return out[:n]


def reverb(x, name, tau=0.22, wet=0.14, circular=False, bright=4500):
    """Small room: convolution with decaying filtered noise."""
    rng = rng_for(name, salt=991)
    m = ns(tau * 4)
    ir = noise(rng, m) * np.exp(-tvec(m) / tau)
    ir[: ns(0.012)] *= np.linspace(0, 1, ns(0.012))
    ir = band(ir, lo=200, hi=bright)
    ir /= np.sqrt(np.sum(ir ** 2)) + 1e-12
    if circular:
        wetsig = np.fft.irfft(np.fft.rfft(x) * np.fft.rfft(ir, len(x)), len(x)) if m <= len(x) else x
        return x + wet * wetsig
    y = np.concatenate([x, np.zeros(m)])
    L = len(y)
    wetsig = np.fft.irfft(np.fft.rfft(y) * np.fft.rfft(ir, L), L)
    return y + wet * wetsig


# ---------------------------------------------------------------- building blocks

class Mix:
    """Overlay of parts at given times; grows as needed."""

    def __init__(self, dur=0.0):
        self.buf = np.zeros(ns(dur) if dur else 1)

    def add(self, sig, at=0.0, gain=1.0):
        # Each part ends on a short fade, so a part cut before it has died away never clicks.
        sig = np.array(sig, dtype=float)
        k = max(1, min(len(sig) // 5, ns(0.03)))
        sig[len(sig) - k:] *= np.linspace(1, 0, k) ** 2
        s = int(round(at * SR))
        end = s + len(sig)
        if end > len(self.buf):
            self.buf = np.concatenate([self.buf, np.zeros(end - len(self.buf))])
        self.buf[s:end] += gain * sig
        return self

    def out(self):
        return self.buf


def chime(f, dur, tau=0.15, bright=1.0, attack=0.002):
    n = ns(dur)
    t = tvec(n)
    a = np.clip(t / attack, 0, 1)
    s = np.sin(2 * np.pi * f * t) * np.exp(-t / tau)
    if 2 * f < 8000:
        s += 0.32 * bright * np.sin(2 * np.pi * 2 * f * t + 0.3) * np.exp(-t / (tau * 0.6))
    if 3 * f < 8000:
        s += 0.12 * bright * np.sin(2 * np.pi * 3 * f * t + 0.7) * np.exp(-t / (tau * 0.4))
    return a * s


def bell(f, dur, tau=0.4):
    """Inharmonic bell: strike partials at 1, 2.76, 5.4 times the pitch."""
    n = ns(dur)
    t = tvec(n)
    s = np.sin(2 * np.pi * f * t) * np.exp(-t / tau)
    for r, g, d in ((2.76, 0.4, 0.5), (5.40, 0.18, 0.3), (0.5, 0.15, 1.2)):
        if r * f < 9000:
            s += g * np.sin(2 * np.pi * r * f * t) * np.exp(-t / (tau * d))
    return s * np.clip(t / 0.0015, 0, 1)


def thump(f0, f1, dur, tau=0.08, drop=0.03):
    n = ns(dur)
    t = tvec(n)
    f = f1 + (f0 - f1) * np.exp(-t / drop)
    ph, _ = phase(f, n)
    return np.sin(ph) * env_perc(n, 0.002, tau)


def burst(rng, dur, lo=None, hi=None, tau=0.05, attack=0.001):
    n = ns(dur)
    return band(noise(rng, n), lo, hi) * env_perc(n, attack, tau)


def whoosh(rng, dur, f0, f1, q=1.2, peak_at=0.4, power=1.6):
    n = ns(dur)
    fc = glide(f0, f1, n)
    return svf(noise(rng, n), fc, q, "bp") * env_hump(n, peak_at, power)


def tone(kind, f, dur, a=0.005, d=0.12, s=0.6, r=0.06, lp=None, gate=None):
    n = ns(dur)
    sig = osc(kind, f, n)
    if lp:
        sig = band(sig, hi=lp)
    return sig * env_adsr(n, a, d, s, r, gate)


def pluck(f, dur, tau=0.18, kind="tri", lp=3500):
    n = ns(dur)
    sig = osc(kind, f, n, limit=lp * 2)
    return band(sig, hi=lp) * env_perc(n, 0.002, tau)


def voice(rng, f0, dur, formants, env, breath=0.15, scale=1.0):
    """Vowel: a glottal buzz through three formant resonators."""
    n = ns(dur)
    f0 = curve(f0, n) * (1 + 0.012 * smooth_noise(rng, n, 30))
    src = band(osc("saw", f0, n, limit=6000), hi=3000, order=1)
    src = src + breath * noise(rng, n) * 0.3
    out = np.zeros(n)
    for (F, bw, g) in formants:
        out += g * svf(src, F * scale, q=F * scale / bw, mode="bp")
    return out * env


VOWEL_UH = ((640, 90, 1.0), (1190, 110, 0.5), (2390, 160, 0.2))
VOWEL_OO = ((340, 70, 1.0), (870, 100, 0.45), (2240, 160, 0.12))
VOWEL_OH = ((480, 80, 1.0), (820, 100, 0.6), (2600, 170, 0.15))
VOWEL_AH = ((760, 100, 1.0), (1150, 120, 0.6), (2500, 170, 0.25))


# ---------------------------------------------------------------- finishing

def finish(x, loop=False, trim=True, max_len=1.5):
    x = np.asarray(x, dtype=float)
    # Remove rumble below hearing and soften the very top, where noise turns harsh.
    if loop:
        x = band(x, lo=25, hi=8500, order=1, circular=True)
        x = band(x, lo=25, order=2, circular=True)
        x = x - np.mean(x)
    else:
        x = band(x, lo=25, hi=8500, order=1)
        x = band(x, lo=25, order=2)
        if trim:
            thr = np.max(np.abs(x)) * 10 ** (-50 / 20)
            idx = np.nonzero(np.abs(x) > thr)[0]
            if len(idx):
                x = x[: min(len(x), idx[-1] + ns(0.01))]
        if len(x) > ns(max_len):
            x = x[: ns(max_len)].copy()
            k = ns(0.2)
            x[-k:] *= np.linspace(1, 0, k) ** 2
        fi, fo = min(ns(0.002), len(x) // 4), min(ns(0.012), len(x) // 3)
        x[:fi] *= np.linspace(0, 1, fi)
        x[len(x) - fo:] *= np.linspace(1, 0, fo) ** 2
    peak = np.max(np.abs(x)) + 1e-12
    x = x * (PEAK / peak)
    rms = np.sqrt(np.mean(x ** 2))
    if rms > RMS_CAP:
        x *= RMS_CAP / rms
    return x


def write_wav(path, x):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = np.clip(np.round(x * 32767), -32767, 32767).astype("<i2").tobytes()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(data)


# ================================================================ effects
# Each maker takes the clip name (for its seed) and returns raw samples; finish() levels them.

def s_coin(name):
    # One bright note; the pickup code plays it at rising pitch steps for the coin melody.
    r = rng_for(name)
    f = midi(84)  # C6 at pitch 1
    m = Mix().add(chime(f, 0.34, tau=0.085, bright=0.8))
    m.add(burst(r, 0.01, lo=5000, tau=0.002), gain=0.05)
    return reverb(m.out(), name, tau=0.07, wet=0.06)


def s_power_up(name):
    r = rng_for(name)
    m = Mix()
    for i, note in enumerate((72, 76, 79, 84, 88, 91)):
        m.add(tone("square", midi(note), 0.22, a=0.003, d=0.06, s=0.35, r=0.08, lp=4000), at=i * 0.055, gain=0.5)
        m.add(chime(midi(note + 12), 0.2, tau=0.07), at=i * 0.055 + 0.01, gain=0.25)
    n = ns(0.4)
    m.add(osc("sine", glide(400, 1700, n), n) * env_hump(n, 0.7), gain=0.25)
    m.add(whoosh(r, 0.4, 800, 5000, q=1.5, peak_at=0.8), gain=0.25)
    return reverb(m.out(), name, wet=0.16)


def s_power_down(name):
    n = ns(0.55)
    f = glide(880, 180, n)
    sig = osc("saw", vibrato(f, n, 11, 40), n, limit=6000)
    sig = svf(sig, glide(4000, 500, n), 1.2, "lp") * env_adsr(n, 0.005, 0.3, 0.6, 0.15)
    sub = osc("sine", f / 2, n) * env_adsr(n, 0.005, 0.3, 0.5, 0.15) * 0.4
    return reverb(sig + sub, name, wet=0.12)


def s_death(name):
    r = rng_for(name)
    m = Mix()
    m.add(thump(120, 38, 0.6, tau=0.2, drop=0.04), gain=1.0)
    m.add(burst(r, 0.5, lo=80, hi=2600, tau=0.12), gain=0.55)
    m.add(burst(r, 0.06, lo=2500, tau=0.015), gain=0.3)
    n = ns(0.75)
    womp = osc("saw", glide(330, 82, n), n, limit=4000)
    womp = svf(womp, glide(2200, 300, n), 2.0, "lp") * env_adsr(n, 0.01, 0.4, 0.5, 0.2)
    m.add(womp, at=0.12, gain=0.35)
    return reverb(m.out(), name, tau=0.3, wet=0.15)


def s_stumble_side(name):
    r = rng_for(name)
    m = Mix()
    m.add(thump(170, 70, 0.25, tau=0.06), gain=0.8)
    m.add(svf(noise(r, ns(0.3)), glide(3200, 1400, ns(0.3)), 1.5, "bp") * env_perc(ns(0.3), 0.004, 0.09), gain=0.6)
    for at in (0.05, 0.11, 0.2):
        m.add(burst(r, 0.03, lo=1500, hi=5000, tau=0.006), at=at, gain=0.3)
    return reverb(m.out(), name, wet=0.1)


def s_turbo_headstart(name):
    r = rng_for(name)
    m = Mix()
    m.add(burst(r, 0.15, lo=200, hi=3000, tau=0.03), gain=0.6)
    n = ns(1.25)
    env = np.clip(tvec(n) / 0.15, 0, 1) * np.exp(-np.maximum(tvec(n) - 0.5, 0) / 0.3)
    m.add(svf(noise(r, n), glide(300, 2600, n), 0.9, "bp") * env, gain=0.9)
    m.add(band(osc("saw", glide(70, 300, n), n, limit=3000), hi=1200) * env, gain=0.35)
    m.add(osc("sine", glide(200, 900, n), n) * env * 0.3)
    for i, note in enumerate((79, 84, 88)):
        m.add(chime(midi(note), 0.3, tau=0.1), at=0.25 + 0.07 * i, gain=0.2)
    return reverb(m.out(), name, wet=0.12)


def s_flypack_loop(name):
    # Seamless: everything repeats a whole number of times in the loop.
    r = rng_for(name)
    dur = 2.0
    n = ns(dur)
    t = tvec(n)
    hiss = band(noise(r, n), lo=300, hi=3500, circular=True)
    rumble = band(noise(r, n), lo=30, hi=220, circular=True) * 2.5
    am = 1 + 0.18 * np.sin(2 * np.pi * 6 / dur * t) + 0.08 * np.sin(2 * np.pi * 17 / dur * t + 1)
    hum = 0.25 * np.sin(2 * np.pi * 180 / dur * t) + 0.1 * np.sin(2 * np.pi * 360 / dur * t)
    return (0.6 * hiss + rumble) * am + hum


def fanfare_note(f, dur, gate, lp0=3500):
    n = ns(dur)
    sig = osc("saw", vibrato(f, n, 5.5, 12, delay=0.15), n, limit=7000)
    sig = svf(sig, lp0 * (0.4 + 0.6 * np.exp(-tvec(n) / 0.12)), 0.8, "lp")
    return sig * env_adsr(n, 0.012, 0.12, 0.7, 0.15, gate=gate)


def s_unlock(name):
    m = Mix()
    for i, note in enumerate((67, 72, 76)):
        m.add(fanfare_note(midi(note), 0.26, 0.1), at=i * 0.12, gain=0.45)
    m.add(fanfare_note(midi(79), 1.1, 0.8), at=0.36, gain=0.5)
    for note in (60, 64, 67):
        m.add(fanfare_note(midi(note), 1.1, 0.8, lp0=1800), at=0.36, gain=0.22)
    for i, note in enumerate((84, 88, 91, 96, 100)):
        m.add(bell(midi(note), 0.6, tau=0.25), at=0.42 + 0.06 * i, gain=0.13)
    return reverb(m.out(), name, tau=0.3, wet=0.2)


def s_chest_open(name):
    r = rng_for(name)
    m = Mix()
    m.add(thump(140, 60, 0.3, tau=0.08), gain=0.7)
    m.add(burst(r, 0.2, lo=150, hi=1500, tau=0.05), gain=0.4)
    m.add(whoosh(r, 0.7, 400, 4000, q=1.0, peak_at=0.5), at=0.05, gain=0.35)
    for i, note in enumerate((72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96)):
        m.add(bell(midi(note), 0.5, tau=0.2), at=0.12 + i * 0.045, gain=0.14)
    for note in (72, 76, 79):
        m.add(tone("tri", midi(note), 0.9, a=0.05, d=0.3, s=0.5, r=0.3, gate=0.5), at=0.6, gain=0.18)
    return reverb(m.out(), name, tau=0.3, wet=0.2)


def s_revive(name):
    r = rng_for(name)
    m = Mix()
    n = ns(0.7)
    for det in (-8, 0, 8):
        m.add(osc("sine", glide(300, 1200, n) * 2 ** (det / 1200), n) * env_hump(n, 0.8, 1.0), gain=0.25)
    for note in (72, 76, 79, 83):
        m.add(tone("tri", midi(note), 1.2, a=0.15, d=0.4, s=0.6, r=0.4, gate=0.7), at=0.4, gain=0.2)
    for i in range(6):
        m.add(bell(midi(96 + (0, 4, 7, 12, 7, 16)[i]), 0.4, tau=0.15), at=0.45 + i * 0.07, gain=0.08)
    m.add(whoosh(r, 0.8, 1000, 6000, q=0.8, peak_at=0.7), gain=0.18)
    return reverb(m.out(), name, tau=0.35, wet=0.25)


def sleigh(rng, dur=0.25):
    n = ns(dur)
    t = tvec(n)
    s = np.zeros(n)
    for f in rng.uniform(2600, 6200, 6):
        s += np.sin(2 * np.pi * f * t + rng.uniform(0, 6)) * np.exp(-t / rng.uniform(0.03, 0.08))
    s += 0.5 * band(noise(rng, n), lo=5000) * np.exp(-t / 0.02)
    return s * np.clip(t / 0.001, 0, 1)


def s_run_start(name):
    r = rng_for(name)
    m = Mix()
    for i in range(8):
        m.add(sleigh(r), at=i * 0.09 + r.uniform(0, 0.01), gain=0.12 * (0.6 + 0.4 * (i % 2)))
    for i, (note, d) in enumerate(((67, 0.12), (72, 0.12), (76, 0.12), (79, 0.5))):
        m.add(fanfare_note(midi(note), d + 0.2, d), at=0.15 + i * 0.14, gain=0.4)
        m.add(bell(midi(note + 12), 0.4, tau=0.15), at=0.15 + i * 0.14, gain=0.12)
    for note in (60, 64, 67, 72):
        m.add(tone("tri", midi(note), 0.9, a=0.01, d=0.3, s=0.5, r=0.3, gate=0.5), at=0.57, gain=0.2)
    m.add(bell(midi(96), 0.8, tau=0.3), at=0.57, gain=0.12)
    return reverb(m.out(), name, tau=0.3, wet=0.2)


def s_fall_ground(name):
    r = rng_for(name)
    m = Mix()
    m.add(thump(120, 55, 0.2, tau=0.05), gain=0.9)
    m.add(burst(r, 0.2, lo=100, hi=1400, tau=0.04), gain=0.5)
    for i in range(6):
        m.add(burst(r, 0.02, lo=1800, hi=6000, tau=0.003), at=0.01 + r.uniform(0, 0.1), gain=0.15)
    return m.out()


def s_robber_hit(name):
    r = rng_for(name)
    m = Mix()
    m.add(burst(r, 0.1, lo=150, hi=3500, tau=0.025), gain=0.8)
    m.add(thump(160, 50, 0.25, tau=0.07), gain=0.9)
    n = ns(0.55)
    wh = osc("sine", vibrato(glide(1400, 330, n), n, 9, 30), n) * env_adsr(n, 0.02, 0.3, 0.7, 0.1)
    m.add(wh, at=0.1, gain=0.28)
    return reverb(m.out(), name, wet=0.12)


def s_quake(name):
    r = rng_for(name)
    n = ns(1.6)
    t = tvec(n)
    env = np.clip(t / 0.35, 0, 1) * np.clip((1.6 - t) / 0.6, 0, 1)
    low = band(noise(r, n), lo=30, hi=160) * 3
    mid = band(noise(r, n), lo=200, hi=900) * (0.5 + 0.5 * np.abs(smooth_noise(r, n, 18)))
    wob = np.sin(2 * np.pi * 48 * t + 3 * smooth_noise(r, n, 3))
    crackle = np.zeros(n)
    for at in r.uniform(0.1, 1.2, 14):
        g = burst(r, 0.04, lo=600, hi=3500, tau=0.01)
        s = ns(at)
        crackle[s:s + len(g)] += g[: n - s] * 0.4
    return (low + 0.5 * mid + 0.5 * wob + crackle) * env


def s_magnet(name, up=True):
    n = ns(0.55)
    f = glide(300, 1000, n) if up else glide(1000, 250, n)
    f = vibrato(f, n, 24, 60)
    e = env_adsr(n, 0.02, 0.3, 0.7, 0.12) if up else env_perc(n, 0.01, 0.2)
    m = Mix()
    m.add(osc("sine", f, n) * e, gain=0.7)
    m.add(band(osc("square", f / 2, n, limit=5000), hi=2500) * e, gain=0.15)
    if up:
        m.add(chime(midi(88), 0.3, tau=0.08), at=0.42, gain=0.25)
    return reverb(m.out(), name, wet=0.12)


def click(rng, f=1800, tau=0.006, lo=1500, hi=6000):
    n = ns(0.04)
    t = tvec(n)
    return band(noise(rng, n), lo, hi) * np.exp(-t / 0.003) + 0.6 * np.sin(2 * np.pi * f * t) * np.exp(-t / tau)


def s_gear(name):
    r = rng_for(name)
    m = Mix()
    for i in range(7):
        m.add(click(r, f=1700 + 60 * i), at=0.02 + i * 0.048, gain=0.6 - 0.04 * i)
    m.add(whoosh(r, 0.35, 800, 2000, q=1.0), gain=0.12)
    return reverb(m.out(), name, tau=0.12, wet=0.1)


def s_upgrade_line(name):
    r = rng_for(name)
    m = Mix()
    n = ns(0.35)
    zap = svf(osc("saw", glide(200, 1600, n), n, limit=6000), glide(1000, 5000, n), 1.5, "lp")
    m.add(zap * env_hump(n, 0.8, 1.0), gain=0.35)
    for i, note in enumerate((76, 81, 88)):
        m.add(chime(midi(note), 0.45, tau=0.14), at=0.12 + 0.09 * i, gain=0.4)
    m.add(whoosh(r, 0.5, 2000, 6000, q=1.0, peak_at=0.6), at=0.1, gain=0.15)
    return reverb(m.out(), name, wet=0.16)


def s_show_reward(name):
    r = rng_for(name)
    m = Mix()
    m.add(whoosh(r, 0.3, 500, 3500, q=1.0, peak_at=0.8), gain=0.4)
    for note in (84, 88, 91):
        m.add(bell(midi(note), 0.8, tau=0.3), at=0.24, gain=0.22)
    for note in (60, 67, 72):
        m.add(pluck(midi(note), 0.6, tau=0.25), at=0.24, gain=0.25)
    for i in range(4):
        m.add(chime(midi(96 + 3 * i), 0.2, tau=0.05), at=0.35 + 0.06 * i, gain=0.1)
    return reverb(m.out(), name, tau=0.3, wet=0.2)


def s_get_reward(name):
    r = rng_for(name)
    m = Mix()
    for i, note in enumerate((72, 76, 79, 84)):
        m.add(tone("square", midi(note), 0.2, a=0.004, d=0.07, s=0.4, r=0.06, lp=3500), at=i * 0.08, gain=0.35)
    for note in (72, 76, 79, 84):
        m.add(tone("tri", midi(note), 0.9, a=0.01, d=0.3, s=0.5, r=0.3, gate=0.5), at=0.32, gain=0.2)
    for at in (0.35, 0.47, 0.6):
        m.add(chime(midi(int(r.choice([91, 93, 96]))), 0.3, tau=0.07), at=at, gain=0.2)
    return reverb(m.out(), name, tau=0.3, wet=0.18)


def s_prop_fly(name):
    r = rng_for(name)
    m = Mix()
    m.add(whoosh(r, 0.85, 500, 3200, q=1.3, peak_at=0.35, power=1.2), gain=0.8)
    for i in range(5):
        m.add(chime(midi(96 + (0, 2, 4, 7, 9)[i]), 0.15, tau=0.04), at=0.1 + 0.12 * i, gain=0.08)
    return m.out()


def s_prop_boom(name):
    r = rng_for(name)
    m = Mix()
    m.add(thump(320, 80, 0.2, tau=0.05, drop=0.015), gain=0.8)
    m.add(burst(r, 0.15, lo=600, hi=4000, tau=0.035), gain=0.55)
    m.add(chime(midi(91), 0.3, tau=0.08), at=0.02, gain=0.25)
    m.add(chime(midi(96), 0.3, tau=0.08), at=0.07, gain=0.2)
    return reverb(m.out(), name, tau=0.15, wet=0.12)


def wood_tick(rng, f=900):
    n = ns(0.05)
    t = tvec(n)
    return (band(noise(rng, n), 900, 3500) * np.exp(-t / 0.004)
            + 0.7 * np.sin(2 * np.pi * f * t) * np.exp(-t / 0.012)
            + 0.3 * np.sin(2 * np.pi * 2.3 * f * t) * np.exp(-t / 0.006))


def s_wheel_spin(name):
    r = rng_for(name)
    m = Mix()
    at, gap = 0.0, 0.12
    while at < 1.4:
        m.add(wood_tick(r, f=880 + r.uniform(-30, 30)), at=at, gain=0.6)
        at += gap
        gap = max(0.045, gap * 0.86)
    m.add(whoosh(r, 1.0, 600, 1800, q=0.8, peak_at=0.5), at=0.1, gain=0.15)
    m.add(osc("sine", glide(500, 1000, ns(0.3)), ns(0.3)) * env_hump(ns(0.3), 0.5), gain=0.15)
    return reverb(m.out(), name, tau=0.15, wet=0.1)


def s_box_fall(name):
    r = rng_for(name)
    m = Mix()
    n = ns(0.36)
    m.add(osc("sine", glide(1500, 500, n), n) * env_adsr(n, 0.02, 0.2, 0.8, 0.03), gain=0.25)
    for at, g in ((0.36, 1.0), (0.56, 0.4)):
        m.add(thump(150, 60, 0.2, tau=0.05), at=at, gain=0.8 * g)
        m.add(burst(r, 0.12, lo=150, hi=1600, tau=0.03), at=at, gain=0.4 * g)
        for f, gg in ((220, 0.35), (330, 0.22), (510, 0.12)):
            k = ns(0.15)
            m.add(np.sin(2 * np.pi * f * tvec(k)) * np.exp(-tvec(k) / 0.035), at=at, gain=gg * g)
    return reverb(m.out(), name, tau=0.15, wet=0.1)


def s_card_open(name):
    r = rng_for(name)
    m = Mix()
    for at in (0.0, 0.035):
        m.add(svf(noise(r, ns(0.08)), glide(2500, 6000, ns(0.08)), 1.0, "bp") * env_hump(ns(0.08), 0.3), at=at, gain=0.5)
    m.add(bell(midi(88), 0.45, tau=0.16), at=0.06, gain=0.45)
    m.add(chime(midi(95), 0.3, tau=0.08), at=0.09, gain=0.15)
    return reverb(m.out(), name, tau=0.15, wet=0.14)


# ---------------------------------------------------------------- runner moves

BODY = {"man": 1.0, "woman": 1.22}


def s_jump(name, body):
    r = rng_for(name)
    k = BODY[body]
    m = Mix()
    m.add(whoosh(r, 0.26, 400 * k, 1900 * k, q=1.4, peak_at=0.35), gain=0.7)
    n = ns(0.13)
    m.add(osc("sine", glide(190 * k, 460 * k, n), n) * env_perc(n, 0.004, 0.05), gain=0.35)
    m.add(click(r, f=1300 * k, tau=0.004, lo=1200, hi=5000), gain=0.25)
    return m.out()


def s_roll(name, body):
    r = rng_for(name)
    k = BODY[body]
    m = Mix()
    m.add(whoosh(r, 0.34, 1500 * k, 380 * k, q=1.0, peak_at=0.3), gain=0.7)
    m.add(band(noise(r, ns(0.3)), 1500, 5000) * env_hump(ns(0.3), 0.5) * (0.5 + 0.5 * np.abs(smooth_noise(r, ns(0.3), 40))), gain=0.2)
    m.add(thump(110 * k, 60 * k, 0.15, tau=0.04), at=0.22, gain=0.5)
    return m.out()


def s_dodge(name, body, right):
    r = rng_for(name)
    k = BODY[body]
    a, b = (1100 * k, 2200 * k) if right else (2200 * k, 1100 * k)
    return whoosh(r, 0.2, a, b, q=1.6, peak_at=0.3)


def s_turn(name, body, right):
    r = rng_for(name)
    k = BODY[body]
    m = Mix()
    m.add(whoosh(r, 0.24, 900 * k, 2100 * k, q=1.2, peak_at=0.3), gain=0.6)
    n = ns(0.11)
    a, b = (1700 * k, 2150 * k) if right else (2150 * k, 1700 * k)
    squeak = osc("sine", vibrato(glide(a, b, n), n, 38, 45), n) + 0.3 * osc("sine", 2 * vibrato(glide(a, b, n), n, 38, 45), n)
    m.add(squeak * env_hump(n, 0.2, 1.0), at=0.03, gain=0.22)
    return m.out()


def s_landing(name, body):
    r = rng_for(name)
    k = BODY[body]
    m = Mix()
    m.add(thump(100 * k, 50 * k, 0.16, tau=0.045), gain=0.9)
    m.add(burst(r, 0.12, lo=200, hi=2000, tau=0.03), gain=0.35)
    for i in range(4):
        m.add(burst(r, 0.015, lo=2000, hi=6000, tau=0.003), at=r.uniform(0, 0.06), gain=0.12)
    return m.out()


def s_stumble_voice(name, body, kind):
    r = rng_for(name)
    man = body == "man"
    f0a, f0b = (150, 100) if man else (265, 195)
    scale = 1.0 if man else 1.17
    vowel = {"normal": VOWEL_UH, "bush": VOWEL_AH, "side": VOWEL_OH}[kind]
    dur = 0.24
    n = ns(dur)
    env = env_adsr(n, 0.015, 0.08, 0.7, 0.08)
    m = Mix()
    m.add(band(voice(r, glide(f0a, f0b, n), dur, vowel, env, breath=0.05, scale=scale), hi=3500), at=0.02, gain=0.8)
    m.add(burst(r, 0.05, lo=500, hi=3000, tau=0.008), at=0.0, gain=0.06)  # breath onset
    if kind == "normal":
        m.add(thump(140, 70, 0.15, tau=0.04), gain=0.45)
        m.add(band(noise(r, ns(0.25)), 300, 1800) * env_perc(ns(0.25), 0.005, 0.04), gain=0.12)
    elif kind == "bush":
        for _ in range(22):
            m.add(burst(r, 0.03, lo=2200, hi=7500, tau=0.008), at=r.uniform(0, 0.3), gain=0.2)
        m.add(band(noise(r, ns(0.35)), 1500, 6000) * env_hump(ns(0.35), 0.2), gain=0.15)
    else:
        m.add(thump(200, 80, 0.15, tau=0.035), gain=0.55)
        m.add(burst(r, 0.05, lo=800, hi=3000, tau=0.012), gain=0.3)
    return m.out()


# ---------------------------------------------------------------- screens

def s_button_click(name):
    r = rng_for(name)
    n = ns(0.07)
    m = Mix()
    m.add(osc("sine", glide(950, 640, n), n) * env_perc(n, 0.001, 0.018), gain=0.8)
    m.add(burst(r, 0.01, lo=2000, hi=7000, tau=0.0015), gain=0.15)
    return m.out()


def s_button_back(name):
    n = ns(0.09)
    return osc("sine", glide(700, 420, n), n) * env_perc(n, 0.001, 0.024)


def s_score_tick(name):
    # Played every 1/16 s at pitch 1..2, so it must stay shorter than that.
    n = ns(0.045)
    t = tvec(n)
    return (np.sin(2 * np.pi * 1320 * t) + 0.25 * np.sin(2 * np.pi * 2640 * t)) * np.exp(-t / 0.011) * np.clip(t / 0.001, 0, 1)


def s_score_vip(name):
    r = rng_for(name)
    m = Mix()
    for i, note in enumerate((72, 76, 79, 84, 88)):
        m.add(fanfare_note(midi(note), 0.3, 0.12), at=i * 0.07, gain=0.35)
    for note in (72, 76, 79, 84):
        m.add(fanfare_note(midi(note), 1.0, 0.6, lp0=2200), at=0.35, gain=0.2)
    n = ns(1.1)
    m.add(band(noise(r, n), lo=5000) * env_perc(n, 0.003, 0.35), at=0.35, gain=0.12)
    for i in range(5):
        m.add(bell(midi(96 + (0, 4, 7, 12, 16)[i]), 0.5, tau=0.15), at=0.4 + 0.05 * i, gain=0.08)
    return reverb(m.out(), name, tau=0.3, wet=0.2)


def s_select_character(name):
    r = rng_for(name)
    m = Mix()
    m.add(whoosh(r, 0.18, 800, 2500, q=1.0, peak_at=0.6), gain=0.2)
    m.add(pluck(midi(79), 0.3, tau=0.12), at=0.02, gain=0.5)
    m.add(pluck(midi(84), 0.45, tau=0.2), at=0.12, gain=0.55)
    m.add(chime(midi(96), 0.3, tau=0.08), at=0.13, gain=0.12)
    return reverb(m.out(), name, tau=0.15, wet=0.14)


def clank(f, dur, tau=0.12, index=3.0, ratio=1.41):
    """Metallic strike: frequency modulation with an inharmonic ratio."""
    n = ns(dur)
    t = tvec(n)
    mod = index * np.exp(-t / (tau * 0.5)) * np.sin(2 * np.pi * f * ratio * t)
    return np.sin(2 * np.pi * f * t + mod) * env_perc(n, 0.001, tau)


def s_select_helmet(name):
    m = Mix()
    m.add(clank(620, 0.3, tau=0.07), gain=0.5)
    m.add(bell(midi(88), 0.45, tau=0.16), at=0.05, gain=0.45)
    return reverb(m.out(), name, tau=0.15, wet=0.14)


def s_level_up(name):
    r = rng_for(name)
    m = Mix()
    for i, note in enumerate((72, 74, 76, 77, 79, 81, 83, 84)):
        m.add(tone("square", midi(note), 0.14, a=0.003, d=0.05, s=0.4, r=0.05, lp=3500), at=i * 0.05, gain=0.3)
    for note in (72, 76, 79, 84, 88):
        m.add(fanfare_note(midi(note), 1.1, 0.7, lp0=2600), at=0.42, gain=0.18)
    for i in range(6):
        m.add(bell(midi(91 + (0, 5, 9, 12, 17, 21)[i]), 0.5, tau=0.18), at=0.45 + 0.06 * i, gain=0.08)
    m.add(whoosh(r, 0.5, 1500, 6000, q=0.9, peak_at=0.8), gain=0.12)
    return reverb(m.out(), name, tau=0.35, wet=0.22)


# ---------------------------------------------------------------- track objects

def s_train_loop(name):
    r = rng_for(name)
    dur = 2.4
    n = ns(dur)
    t = tvec(n)
    rumble = band(noise(r, n), lo=35, hi=300, circular=True) * 3
    hiss = band(noise(r, n), lo=700, hi=2200, circular=True) * 0.25
    engine = 0.2 * osc("saw", 55, n, limit=800)  # 55 Hz x 2.4 s = 132 whole cycles
    clacks = np.zeros(n)
    for at in (0.0, 0.16, 1.2, 1.36):  # two wheel pairs per loop
        c = Mix().add(thump(240, 120, 0.12, tau=0.025)).add(burst(r, 0.06, lo=1200, hi=5000, tau=0.01), gain=0.5).out()
        idx = (ns(at) + np.arange(len(c))) % n
        np.add.at(clacks, idx, c)
    return rumble + hiss + engine + 0.5 * clacks


def s_crocodile(name):
    r = rng_for(name)
    m = Mix()
    n = ns(0.36)
    f0 = 70 * (1 + 0.05 * smooth_noise(r, n, 20))
    growl = band(osc("saw", f0, n, limit=3000), hi=900) * (0.6 + 0.4 * np.sin(2 * np.pi * 27 * tvec(n)))
    m.add(growl * env_adsr(n, 0.05, 0.2, 0.8, 0.06), gain=0.7)
    m.add(burst(r, 0.08, lo=1500, hi=7000, tau=0.012), at=0.34, gain=0.6)
    m.add(thump(260, 90, 0.15, tau=0.03, drop=0.01), at=0.34, gain=0.8)
    return reverb(m.out(), name, tau=0.18, wet=0.12)


def s_waterfall_loop(name):
    r = rng_for(name)
    dur = 3.0
    n = ns(dur)
    t = tvec(n)
    roar = band(noise(r, n), lo=150, hi=3200, order=2, circular=True)
    low = band(noise(r, n), lo=40, hi=250, circular=True) * 1.5
    am = 1 + 0.12 * np.sin(2 * np.pi * 2 / dur * t) + 0.06 * np.sin(2 * np.pi * 7 / dur * t + 2)
    return (roar + low) * am


def s_mine_drone_loop(name):
    r = rng_for(name)
    dur = 3.0
    n = ns(dur)
    t = tvec(n)
    drone = (np.sin(2 * np.pi * (165 / dur) * t) + 0.6 * np.sin(2 * np.pi * (247 / dur) * t)
             + 0.25 * np.sin(2 * np.pi * (331 / dur) * t)) * (1 + 0.2 * np.sin(2 * np.pi * 1 / dur * t))
    air = band(noise(r, n), lo=60, hi=600, circular=True) * 0.8
    drops = np.zeros(n)
    for at, f in ((1.1, 1250), (2.45, 1480)):
        k = ns(0.12)
        d = np.sin(2 * np.pi * np.cumsum(glide(f, f * 1.6, k)) / SR) * env_perc(k, 0.001, 0.03)
        drops[ns(at):ns(at) + k] += d
    return 0.5 * drone + air + 0.5 * reverb(drops, name, tau=0.4, wet=0.5, circular=True)


def s_collapse(name):
    r = rng_for(name)
    m = Mix()
    m.add(burst(r, 0.2, lo=300, hi=6000, tau=0.03), gain=0.8)
    m.add(thump(90, 40, 0.6, tau=0.2), gain=0.9)
    n = ns(1.3)
    m.add(band(noise(r, n), 30, 250) * env_perc(n, 0.05, 0.45) * 2.0, gain=0.5)
    for i in range(26):
        at = 0.05 + (i / 26) ** 1.6 * 1.1
        m.add(thump(r.uniform(90, 220), 50, 0.15, tau=0.03), at=at, gain=0.35 * (1 - i / 30))
        m.add(burst(r, 0.05, lo=800, hi=4000, tau=0.01), at=at + r.uniform(0, 0.02), gain=0.25 * (1 - i / 30))
    return reverb(m.out(), name, tau=0.4, wet=0.2)


def s_swing(name):
    r = rng_for(name)
    m = Mix()
    n = ns(0.6)
    fc = 300 + 700 * np.sin(np.pi * np.linspace(0, 1, n))
    m.add(svf(noise(r, n), fc, 1.2, "bp") * env_hump(n, 0.5, 1.2), gain=0.8)
    k = ns(0.22)
    creak = osc("saw", 160 * (1 + 0.1 * smooth_noise(r, k, 30)), k, limit=4000)
    creak = svf(creak * (0.5 + 0.5 * np.abs(smooth_noise(r, k, 60))), 900, 3.0, "bp") * env_hump(k, 0.5, 1.0)
    m.add(creak, at=0.02, gain=0.3)
    return reverb(m.out(), name, tau=0.2, wet=0.12)


def s_creature(name):
    r = rng_for(name)
    n = ns(0.9)
    f0 = glide(120, 85, n) * (1 + 0.06 * smooth_noise(r, n, 25))
    env = env_adsr(n, 0.08, 0.3, 0.75, 0.25)
    growl = voice(r, f0, 0.9, VOWEL_AH, env, breath=0.6, scale=0.72)
    growl *= 0.7 + 0.3 * np.sin(2 * np.pi * 31 * tvec(n))
    return reverb(growl, name, tau=0.3, wet=0.2)


def s_kicked(name):
    r = rng_for(name)
    m = Mix()
    m.add(thump(200, 80, 0.15, tau=0.035), gain=0.8)
    m.add(burst(r, 0.06, lo=600, hi=4000, tau=0.012), gain=0.45)
    for i, f in enumerate((330, 470, 290)):
        k = ns(0.1)
        m.add(np.sin(2 * np.pi * f * tvec(k)) * np.exp(-tvec(k) / 0.025), at=0.06 + 0.05 * i, gain=0.25)
    return reverb(m.out(), name, tau=0.15, wet=0.1)


def s_tl_minecart(name):
    r = rng_for(name)
    dur = 1.6
    n = ns(dur)
    t = tvec(n)
    env = np.clip(t / 0.3, 0, 1) * np.clip((dur - t) / 0.3, 0, 1)
    m = Mix()
    m.add(band(noise(r, n), 40, 350) * 2.5 * env, gain=0.6)
    at, gap = 0.05, 0.28
    while at < dur - 0.1:
        g = 0.4 * float(np.interp(at, t, env)) + 0.05
        m.add(thump(230, 120, 0.1, tau=0.02), at=at, gain=g)
        m.add(burst(r, 0.05, 1500, 5000, tau=0.008), at=at, gain=0.5 * g)
        at += gap
        gap = max(0.11, gap * 0.85)
    k = ns(0.6)
    m.add(osc("sine", vibrato(glide(2100, 2600, k), k, 7, 30), k) * env_hump(k, 0.5), at=0.8, gain=0.06)
    return reverb(m.out(), name, tau=0.3, wet=0.15)


def s_tl_waterfall(name):
    r = rng_for(name)
    m = Mix()
    m.add(whoosh(r, 1.1, 2500, 300, q=0.7, peak_at=0.6, power=1.0), gain=0.7)
    m.add(burst(r, 0.5, lo=300, hi=6000, tau=0.12, attack=0.005), at=1.05, gain=0.8)
    m.add(thump(120, 50, 0.3, tau=0.08), at=1.05, gain=0.5)
    for _ in range(10):
        k = ns(0.05)
        f = r.uniform(500, 1400)
        m.add(np.sin(2 * np.pi * np.cumsum(glide(f, f * 1.8, k)) / SR) * env_perc(k, 0.001, 0.015), at=1.12 + r.uniform(0, 0.35), gain=0.12)
    return reverb(m.out(), name, tau=0.3, wet=0.18)


# ================================================================ music

class Song:
    """A loop of whole bars; notes past the end wrap to the start, so the loop is seamless."""

    def __init__(self, bpm, bars, name):
        self.spb = 60.0 / bpm
        self.n = int(round(bars * 4 * self.spb * SR))
        self.bars = bars
        self.name = name
        self.buses = {}

    def add(self, bus, beat, sig, gain=1.0):
        buf = self.buses.setdefault(bus, np.zeros(self.n))
        s = int(round(beat * self.spb * SR)) % self.n
        sig = gain * sig
        while len(sig):
            take = min(len(sig), self.n - s)
            buf[s:s + take] += sig[:take]
            sig = sig[take:]
            s = 0

    def beats(self, b):
        return b * self.spb

    def mix(self, gains, echo=None, room=0.12):
        out = np.zeros(self.n)
        for bus, sig in self.buses.items():
            g = gains.get(bus, 1.0)
            if echo and bus in echo:
                d, fb = echo[bus]
                ds = int(round(d * self.spb * SR))
                wet = np.zeros(self.n)
                tap = sig.copy()
                for _ in range(4):
                    tap = np.roll(tap, ds) * fb
                    wet += tap
                sig = sig + band(wet, lo=300, hi=3500, circular=True)
            out += g * sig
        out = reverb(out, self.name, tau=0.35, wet=room, circular=True)
        out = out / (np.max(np.abs(out)) + 1e-12)
        return np.tanh(1.3 * out) / np.tanh(1.3)


def drum_kick(tau=0.16):
    n = ns(0.4)
    t = tvec(n)
    f = 46 + 110 * np.exp(-t / 0.028)
    ph, _ = phase(f, n)
    return np.sin(ph) * env_perc(n, 0.001, tau) + 0.15 * np.sin(2 * np.pi * 1200 * t) * np.exp(-t / 0.002)


def drum_snare(rng, tone_f=190):
    n = ns(0.25)
    t = tvec(n)
    body = (np.sin(2 * np.pi * tone_f * t) + 0.5 * np.sin(2 * np.pi * tone_f * 1.72 * t)) * np.exp(-t / 0.05)
    sn = band(noise(rng, n), 1000, 6000) * np.exp(-t / 0.07)
    return (0.5 * body + sn) * np.clip(t / 0.001, 0, 1)


def drum_hat(rng, tau=0.018):
    n = ns(max(0.06, tau * 5))
    t = tvec(n)
    return band(noise(rng, n), lo=6500, hi=10000) * np.exp(-t / tau) * np.clip(t / 0.0005, 0, 1)


def drum_shaker(rng):
    n = ns(0.08)
    return band(noise(rng, n), 4000, 9000) * env_hump(n, 0.3, 1.5)


def drum_tom(f):
    return thump(f * 1.6, f, 0.3, tau=0.09, drop=0.02)


def bass_note(m, dur, kind="saw", lp=900, tau=0.25):
    n = ns(dur + 0.05)
    f = midi(m)
    sig = osc(kind, f, n, limit=4000) * 0.7 + 0.5 * osc("sine", f, n)
    sig = band(sig, hi=lp)
    return sig * env_adsr(n, 0.004, tau, 0.55, 0.05, gate=dur)


def lead_note(m, dur, timbre):
    f = midi(m)
    n = ns(dur + 0.15)
    fv = vibrato(f, n, 5.5, 14, delay=0.12)
    if timbre == "ocarina":
        sig = 0.75 * osc("tri", fv, n) + 0.25 * osc("square", fv, n, limit=5000)
        sig = band(sig, hi=3200)
        env = env_adsr(n, 0.012, 0.15, 0.65, 0.1, gate=dur)
    elif timbre == "flute":
        sig = osc("sine", fv, n) + 0.22 * osc("sine", 2 * fv, n) + 0.08 * osc("sine", 3 * fv, n)
        sig += 0.06 * band(noise(np.random.default_rng(m), n), f, 2.5 * f)
        env = env_adsr(n, 0.035, 0.2, 0.75, 0.12, gate=dur)
    else:  # chip saw for the mine
        sig = 0.6 * osc("saw", fv, n, limit=6000) + 0.4 * osc("square", fv * 1.003, n, limit=6000)
        sig = band(sig, hi=2800)
        env = env_adsr(n, 0.006, 0.12, 0.6, 0.08, gate=dur)
    return sig * env


def marimba(m, dur=0.4):
    f = midi(m)
    n = ns(dur)
    t = tvec(n)
    s = np.sin(2 * np.pi * f * t) * np.exp(-t / 0.22)
    if 4 * f < 9000:
        s += 0.3 * np.sin(2 * np.pi * 4 * f * t) * np.exp(-t / 0.04)
    return s * np.clip(t / 0.002, 0, 1)


def pad_note(m, dur):
    n = ns(dur + 0.3)
    f = midi(m)
    sig = sum(osc("saw", f * 2 ** (c / 1200), n, limit=3000) for c in (-9, 0, 9)) / 3
    return band(sig, hi=1400) * env_adsr(n, 0.2, 0.5, 0.7, 0.3, gate=dur)


CHORDS = {  # chord symbol -> root midi (octave 3) and intervals
    "C": (48, (0, 4, 7)), "Am": (45, (0, 3, 7)), "F": (41, (0, 4, 7)), "G": (43, (0, 4, 7)),
    "G7": (43, (0, 4, 7, 10)), "D": (50, (0, 4, 7)), "Em": (40, (0, 3, 7)), "E": (40, (0, 4, 7)),
}


def parse_melody(text):
    """'E5 0 .5, G5 .5 .5' per bar: note, beat in bar, length in beats."""
    names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    out = []
    for bar, line in enumerate(text):
        for item in line.split(","):
            nm, b, d = item.split()
            semis = names[nm[0]] + (1 if "#" in nm else 0)
            octave = int(nm[-1])
            out.append((12 * (octave + 1) + semis, bar * 4 + float(b), float(d)))
    return out


def m_menu(name):
    s = Song(120, 8, name)
    r = rng_for(name)
    prog = ["C", "Am", "F", "G", "C", "Am", "F", "G7"]
    melody = parse_melody([
        "E5 0 .5, G5 .5 .5, C6 1 1, B5 2 .5, G5 2.5 .5, E5 3 1",
        "A5 0 .5, G5 .5 .5, E5 1 1, C5 2 .5, D5 2.5 .5, E5 3 1",
        "F5 0 .5, A5 .5 .5, C6 1 1.5, A5 2.5 .5, G5 3 .5, F5 3.5 .5",
        "G5 0 1.5, D5 1.5 .5, E5 2 .5, F5 2.5 .5, G5 3 .5, B5 3.5 .5",
        "C6 0 .5, B5 .5 .5, G5 1 1, E5 2 .5, G5 2.5 .5, C6 3 1",
        "E6 0 1, D6 1 .5, C6 1.5 .5, A5 2 1, E5 3 1",
        "F5 0 .5, G5 .5 .5, A5 1 .5, C6 1.5 .5, D6 2 1, C6 3 1",
        "B5 0 1, A5 1 .5, G5 1.5 .5, D5 2 1, G5 3 .5",
    ])
    kick, hat, ohat = drum_kick(), drum_hat(r), drum_hat(r, tau=0.07)
    snare = drum_snare(r)
    for bar, ch in enumerate(prog):
        root, iv = CHORDS[ch]
        b0 = bar * 4
        for b in (0, 2) + ((2.5,) if bar % 2 else ()):
            s.add("drums", b0 + b, kick)
        for b in (1, 3):
            s.add("drums", b0 + b, snare, 0.4)
        for i in range(8):
            s.add("drums", b0 + i * 0.5, hat, 0.25 if i % 2 else 0.15)
        if bar % 2:
            s.add("drums", b0 + 3.5, ohat, 0.2)
        for b, deg, d in ((0, 0, .45), (.75, 0, .2), (1.5, 7, .45), (2, 0, .45), (2.75, 12, .2), (3.5, 7, .45)):
            s.add("bass", b0 + b, bass_note(root - 12 + deg, s.beats(d)))
        tones = [root + 12 + i for i in iv[:3]] + [root + 24]
        for i in range(8):
            s.add("arp", b0 + i * 0.5, pluck(midi(tones[(i * 1) % 4]), 0.3, tau=0.12), 0.5)
    for m, b, d in melody:
        s.add("lead", b, lead_note(m - 12, s.beats(d) * 0.92, "ocarina"))
    return s.mix({"drums": 0.8, "bass": 0.7, "arp": 0.22, "lead": 0.55}, echo={"lead": (0.75, 0.3)})


def m_forest(name):
    s = Song(128, 8, name)
    r = rng_for(name)
    prog = ["G", "D", "Em", "C", "G", "D", "C", "D"]
    melody = parse_melody([
        "D5 0 .5, G5 .5 .5, A5 1 .5, B5 1.5 1, A5 2.5 .5, G5 3 1",
        "F#5 0 .5, A5 .5 .5, D6 1 1, C6 2 .5, B5 2.5 .5, A5 3 1",
        "G5 0 .5, B5 .5 .5, E6 1 1.5, D6 2.5 .5, B5 3 1",
        "C6 0 .5, B5 .5 .5, A5 1 .5, G5 1.5 .5, E5 2 1, D5 3 1",
        "G5 0 .5, B5 .5 .5, D6 1 1, B5 2 .5, D6 2.5 .5, G6 3 1",
        "F#6 0 .5, E6 .5 .5, D6 1 1, A5 2 1, F#5 3 1",
        "E5 0 .5, G5 .5 .5, C6 1 1, E6 2 .5, D6 2.5 .5, C6 3 1",
        "B5 0 .5, A5 .5 .5, F#5 1 1, A5 2 .5, B5 2.5 .5, A5 3 1",
    ])
    kick, snare = drum_kick(tau=0.13), drum_snare(r, 210)
    shaker = drum_shaker(r)
    for bar, ch in enumerate(prog):
        root, iv = CHORDS[ch]
        b0 = bar * 4
        for b in range(4):
            s.add("drums", b0 + b, kick, 0.9)
        for b in (1, 3):
            s.add("drums", b0 + b, snare, 0.38)
        for i in range(16):
            s.add("drums", b0 + i * 0.25, shaker, 0.22 if i % 2 else 0.1)
        if bar == 7:
            for i, f in enumerate((220, 180, 150, 120)):
                s.add("drums", b0 + 3 + 0.25 * i, drum_tom(f), 0.5)
        for i, deg in enumerate((0, 0, 7, 0, 12, 0, 7, 12)):
            s.add("bass", b0 + i * 0.5, bass_note(root - 12 + deg, s.beats(0.4), kind="tri", lp=1200, tau=0.15))
        tones = [root + 12 + i for i in iv] + [root + 24, root + 24 + iv[1]]
        pattern = (0, 2, 4, 1, 3, 2, 4, 3)
        for i in range(8):
            s.add("marimba", b0 + i * 0.5, marimba(tones[pattern[i] % len(tones)] + 12), 0.6)
    for m, b, d in melody:
        s.add("lead", b, lead_note(m - 12, s.beats(d) * 0.95, "flute"))
    return s.mix({"drums": 0.75, "bass": 0.75, "marimba": 0.3, "lead": 0.6}, echo={"lead": (1.5, 0.22)})


def m_mine(name):
    s = Song(136, 8, name)
    r = rng_for(name)
    prog = ["Am", "F", "G", "Em", "Am", "F", "G", "E"]
    melody = parse_melody([
        "A4 0 .75, C5 .75 .75, E5 1.5 .5, A5 2 1, G5 3 .5, E5 3.5 .5",
        "F5 0 .75, E5 .75 .75, C5 1.5 .5, A4 2 1, C5 3 1",
        "B4 0 .75, D5 .75 .75, G5 1.5 .5, B5 2 1, A5 3 .5, G5 3.5 .5",
        "E5 0 1.5, G5 1.5 .5, B5 2 1, E5 3 1",
        "A5 0 .5, G5 .5 .5, A5 1 .5, C6 1.5 .5, B5 2 .5, A5 2.5 .5, E5 3 1",
        "F5 0 .5, A5 .5 .5, C6 1 1, A5 2 .5, F5 2.5 .5, C5 3 1",
        "D5 0 .5, G5 .5 .5, B5 1 1, D6 2 .5, B5 2.5 .5, G5 3 1",
        "G#5 0 1, B5 1 .5, G#5 1.5 .5, E5 2 1, B4 3 1",
    ])
    kick, snare, hat = drum_kick(tau=0.14), drum_snare(r, 170), drum_hat(r, 0.012)
    tink = clank(1250, 0.25, tau=0.06, index=2.0, ratio=2.41)
    anvil = clank(520, 0.5, tau=0.15, index=3.5)
    for bar, ch in enumerate(prog):
        root, iv = CHORDS[ch]
        b0 = bar * 4
        for b in range(4):
            s.add("drums", b0 + b, kick)
        for b in (1, 3):
            s.add("drums", b0 + b, snare, 0.4)
        for i in range(16):
            s.add("drums", b0 + i * 0.25, hat, 0.18 if i % 2 else 0.08)
        for b in (0.5, 1.5, 2.5, 3.5):
            s.add("metal", b0 + b, tink, 0.25)
        if bar % 4 == 3:
            s.add("metal", b0 + 3.5, anvil, 0.4)
        for i in range(16):
            deg = 12 if i % 4 == 2 else 0
            s.add("bass", b0 + i * 0.25, bass_note(root - 12 + deg, s.beats(0.2), kind="saw", lp=700, tau=0.08), 0.8)
        if bar % 2 == 0:
            for i in iv:
                s.add("pad", b0, pad_note(root + 12 + i, s.beats(7.5)), 0.5)
    for m, b, d in melody:
        s.add("lead", b, lead_note(m, s.beats(d) * 0.9, "chip"))
    return s.mix({"drums": 0.75, "bass": 0.6, "metal": 0.5, "pad": 0.25, "lead": 0.42}, echo={"lead": (0.75, 0.28)})


# ================================================================ the catalogue

def both(maker, *args):
    return lambda name: maker(name, *args)


# (clip name, folder, kind, maker, what it is for, where the game uses it)
CLIPS = [
    # pickups and power-ups
    ("Hr_coin", "Sounds", "sfx", s_coin,
     "Coin collected. One note at pitch 1; the coin melody is made by playing this one clip at pitch steps "
     "2^(slendro[step]/12) x 0.5 (12..28 semitones, pitch 1.0 to 2.52), or by the flight pitch curve high in the air. "
     "Pooled positional copies; its pool is filled when the audio manager starts.",
     "`PickupParticles.PickedupCoin` (through `AudioPlayer.GetAudioSource` / `PlaySoundASR`); `AudioPlayer` start-up `WarmUp`"),
    ("Hr_powerUp", "Sounds", "sfx", s_power_up, "Power-up collected; score boost fired; flypack start.",
     "`PickupParticles.PickedupPowerUp`; `CharacterAudio` on `SlideinPowerupHelper.OnScoreBoostActivated`; `CharacterAudio.FlypackOnStart`"),
    ("Hr_powerDown", "Sounds", "sfx", s_power_down, "A power-up ends: shield break, double score running out, flypack stop.",
     "`Shield` ending and second-hit break; `DoubleScoreMultiplier` ending; `CharacterAudio.FlypackOnStop`"),
    ("Hr_flyPack_mainLOOP", "Sounds", "loop", s_flypack_loop, "Flypack engine while flying; seamless, so its audio manager entry needs `loop` set (played with the music ducked).",
     "`CharacterAudio.FlypackOnStart` / `FlypackOnStop`"),
    ("Hr_turboheadstart", "Sounds", "sfx", s_turbo_headstart, "Turbo head start ignition and boost.",
     "`CharacterAudio` on `Game.OnTurboHeadstartInput`"),
    ("bmx_magnet_on", "Sounds", "sfx", s_magnet, "Coin magnet switches on.", "`CoinMagnet` first step"),
    ("bmx_magnet_off", "Sounds", "sfx", lambda n: s_magnet(n, up=False), "Coin magnet runs out.", "`CoinMagnet` ending when its timer ran out"),
    # run events
    ("ChristmasGameStart", "Sounds", "sfx", s_run_start, "Run start jingle (sleigh bells and a short fanfare), music ducked.",
     "`Game.StartNewRun`"),
    ("Hr_death", "Sounds", "sfx", s_death, "Critical hit: the runner crashes.", "`Game.OnCriticalHit`"),
    ("Hr_stumble_side", "Sounds", "sfx", s_stumble_side, "Stumble impact (every stumble type).", "`Character.HandleStumble`"),
    ("deat combo", "Sounds", "sfx", s_revive, "Revive after a save-me (the name has a space), music ducked.", "`Revive.ReviveNow`"),
    ("fall_ground", "Sounds", "sfx", s_fall_ground, "Ground contact with the dust puff.", "`CharacterRendering.OnChangeIsGrounded`"),
    ("robber_dea", "Sounds", "sfx", s_robber_hit, "A robber is knocked flying.", "`RobberTrigger.moveRobber`; `AnimationAndEventTrigger` robber mode"),
    ("dizhen", "Sounds", "sfx", s_quake, "Earth tremor when the mine cut-scene's other camera opens in the mine.", "`TimeLineCtl.SetOtherCam`"),
    # runner moves: values for the name fields of CharacterAudio
    ("Hr_jump_man", "Sounds", "sfx", both(s_jump, "man"), "Jump, male outfits.", "`CharacterAudio.jump_man` (on `OnJump`)"),
    ("Hr_jump_woman", "Sounds", "sfx", both(s_jump, "woman"), "Jump, female outfits.", "`CharacterAudio.jump_woman`"),
    ("Hr_roll_man", "Sounds", "sfx", both(s_roll, "man"), "Roll, male.", "`CharacterAudio.roll_man` (on `OnRoll`)"),
    ("Hr_roll_woman", "Sounds", "sfx", both(s_roll, "woman"), "Roll, female.", "`CharacterAudio.roll_woman`"),
    ("Hr_dodgeLeft_man", "Sounds", "sfx", both(s_dodge, "man", False), "Lane change to the left, male (positional).",
     "`CharacterAudio.dodgeLeft_man` (on `OnChangeTrack`)"),
    ("Hr_dodgeLeft_woman", "Sounds", "sfx", both(s_dodge, "woman", False), "Lane change to the left, female.", "`CharacterAudio.dodgeLeft_woman`"),
    ("Hr_dodgeRight_man", "Sounds", "sfx", both(s_dodge, "man", True), "Lane change to the right, male.", "`CharacterAudio.dodgeRight_man`"),
    ("Hr_dodgeRight_woman", "Sounds", "sfx", both(s_dodge, "woman", True), "Lane change to the right, female.", "`CharacterAudio.dodgeRight_woman`"),
    ("Hr_turnLeft_man", "Sounds", "sfx", both(s_turn, "man", False), "Turn left at a corner, male.", "`CharacterAudio.turnLeft_man` (on `OnTurn`)"),
    ("Hr_turnLeft_woman", "Sounds", "sfx", both(s_turn, "woman", False), "Turn left, female.", "`CharacterAudio.turnLeft_woman`"),
    ("Hr_turnRight_man", "Sounds", "sfx", both(s_turn, "man", True), "Turn right, male.", "`CharacterAudio.turnRight_man`"),
    ("Hr_turnRight_woman", "Sounds", "sfx", both(s_turn, "woman", True), "Turn right, female.", "`CharacterAudio.turnRight_woman`"),
    ("Hr_landing_man", "Sounds", "sfx", both(s_landing, "man"), "Landing (not while rolling), male.", "`CharacterAudio.landing_man` (on `OnLanding`)"),
    ("Hr_landing_woman", "Sounds", "sfx", both(s_landing, "woman"), "Landing, female.", "`CharacterAudio.landing_woman`"),
    ("Hr_stumble_normal_man", "Sounds", "sfx", both(s_stumble_voice, "man", "normal"), "Stumble of type Normal, male voice.",
     "`CharacterAudio.stumbles_man[0]` (on `OnStumble`)"),
    ("Hr_stumble_bush_man", "Sounds", "sfx", both(s_stumble_voice, "man", "bush"), "Stumble of type Bush (leaves), male.", "`CharacterAudio.stumbles_man[1]`"),
    ("Hr_stumble_side_man", "Sounds", "sfx", both(s_stumble_voice, "man", "side"), "Stumble of type Side, male.", "`CharacterAudio.stumbles_man[2]`"),
    ("Hr_stumble_normal_woman", "Sounds", "sfx", both(s_stumble_voice, "woman", "normal"), "Stumble of type Normal, female.", "`CharacterAudio.stumbles_woman[0]`"),
    ("Hr_stumble_bush_woman", "Sounds", "sfx", both(s_stumble_voice, "woman", "bush"), "Stumble of type Bush, female.", "`CharacterAudio.stumbles_woman[1]`"),
    ("Hr_stumble_side_woman", "Sounds", "sfx", both(s_stumble_voice, "woman", "side"), "Stumble of type Side, female.", "`CharacterAudio.stumbles_woman[2]`"),
    # track objects
    ("train_pass", "Sounds", "loop", s_train_loop, "Moving train rumble and wheel clacks (seamless loop, positional).",
     "`MovingTrain.trianPassClip`"),
    ("crocodile_attack", "Sounds", "sfx", s_crocodile, "Crocodile growl and jaw snap when it attacks.", "`MovingOCrocodile.audioClip`"),
    ("amb_waterfall", "Sounds", "loop", s_waterfall_loop, "Waterfall or river ambience inside a piece (seamless loop).",
     "`SoundActivator.clipInfo.Clip`"),
    ("amb_mine_drone", "Sounds", "loop", s_mine_drone_loop, "Mine tunnel ambience with water drops (seamless loop).", "`SoundActivator.clipInfo.Clip`"),
    ("set_collapse", "Sounds", "sfx", s_collapse, "Collapsing structure set piece.", "`AnimationAndEventTrigger.sound`"),
    ("set_swing", "Sounds", "sfx", s_swing, "Swinging obstacle set piece (swoosh and rope creak).", "`AnimationAndEventTrigger.sound`"),
    ("set_creature", "Sounds", "sfx", s_creature, "Creature roar set piece.", "`AnimationAndEventTrigger.sound`"),
    ("prop_kicked", "Sounds", "sfx", s_kicked, "A kicked prop flies off.", "`KickedInFly.kickedClip`"),
    ("tl_minecart_enter", "Sounds", "sfx", s_tl_minecart, "Mine-cart entrance cut-scene: the cart rolls in.",
     "cut-scene audio source (`TimeLineAudioCtrl.AS`)"),
    ("tl_waterfall_fall", "Sounds", "sfx", s_tl_waterfall, "Waterfall fall cut-scene: the drop and the splash.",
     "cut-scene audio source (`TimeLineAudioCtrl.AS`)"),
    # screens
    ("UI_button_click", "Sounds", "sfx", s_button_click, "Button press on screens and popups.", "toolkit button sound on the screen templates"),
    ("UI_button_back", "Sounds", "sfx", s_button_back, "Close and back buttons.", "toolkit button sound on the screen templates"),
    ("chilun", "Sounds", "sfx", s_gear, "Side menu opens or closes (gear ratchet).", "`MenuSlider.Show`"),
    ("UI_score_tick", "Sounds", "sfx", s_score_tick, "Game-over count-up tick, played every 1/16 s at pitch 2^count (1 to 2).",
     "`ScoreCounterSoundPlayer.scoreSound`"),
    ("UI_score_vip", "Sounds", "sfx", s_score_vip, "New-best fanfare of the game-over template.", "`ScoreCounterSoundPlayer.vipSound` (`PlayVipSound`)"),
    ("UI_select_character", "Sounds", "sfx", s_select_character, "A character is selected on the carousel.", "`CharacterScreen.selectSound`"),
    ("UI_select_helmet", "Sounds", "sfx", s_select_helmet, "A helmet is selected on the carousel.", "`HelmScreen.selectSound`"),
    ("UI_upgrades_props_line", "Sounds", "sfx", s_upgrade_line, "An upgrade tier was bought.", "`BuyButtonIngame.AfterUpgrade` (played at the origin)"),
    ("UI_level_up", "Sounds", "sfx", s_level_up, "Player level-up popup.", "`LevelUpPopUp.audioSource`"),
    # rewards
    ("Hr_unlock", "Sounds", "sfx", s_unlock, "Character, helmet or new-best unlock fanfare, music ducked. Also the unlock popup's sound.",
     "`CelebrationPopup` reveal; `UnlockCharacterPopup.sound`"),
    ("Hr_ChestOpen", "Sounds", "sfx", s_chest_open, "A chest opens, music ducked.", "`CelebrationPopup` reveal; `OpenBoxPopup` chest set-up"),
    ("show_reward", "Sounds", "sfx", s_show_reward, "The chest result cards appear.", "`UIFinishPanel.Show`"),
    ("kapai_open", "Sounds", "sfx", s_card_open, "A prize card turns over.", "`OpenBoxPopup` prize routine"),
    ("Get_reward_sfx", "Sounds", "sfx", s_get_reward, "A reward is granted and shown; season reward shown.",
     "`GetFreeRewardPopup.Show`; `HornorRewardPopup.Show` (season reward)"),
    ("prop_fly", "Sounds", "sfx", s_prop_fly, "A reward icon or particle stream flies to the currency bar (stopped when it lands).",
     "`FlyHelper.Flying`, `OpenBoxFlying`; `Fly.Begain`"),
    ("prop_boom", "Sounds", "sfx", s_prop_boom, "The flying reward bursts at its target.", "`FlyHelper.Flying`, `OpenBoxFlying`"),
    ("lottery_sprit", "Sounds", "sfx", s_wheel_spin, "The lottery wheel starts turning (ratchet ticks).", "`WheelSurfPopup.Roll`"),
    ("prop_box_fall_sfx", "Sounds", "sfx", s_box_fall, "The video box drops onto the menu stage.", "`FreeViewBox` drop"),
    # music
    ("Start_station_bg", "Music", "music", m_menu, "Menu music: bouncy C major loop, 120 BPM, 8 bars.", "`Game.TopMenu` (fade-in 1 s)"),
    ("Forest_run_bg", "Music", "music", m_forest, "Forest run music: G major, flute and marimba, 128 BPM, 8 bars.",
     "`SubEnv.mainMusic` of the forest's sub-environments (`TrackController.ChangeTintValueAndBackgroundMusic`)"),
    ("Mine_run_bg", "Music", "music", m_mine, "Mine run music: A minor, driving bass and metal hits, 136 BPM, 8 bars.",
     "`SubEnv.mainMusic` of the mine's sub-environments"),
]


LIST_HEAD = """# Sound and music clips

Every clip the game plays, made by `tools/audio/gen_sounds.py` (this file is rewritten by it).
The clip name is the file name without `.wav`, and it is the key the game plays the clip by, so
keep names exactly as written, spaces and letter case included ("deat combo").

- `assets/Sounds/`: the audio manager's `sounds` list (and clips set directly on components).
- `assets/Music/`: the audio manager's `musics` list (looked up among the music sources).
- Format: 16-bit PCM mono WAV, 22050 Hz, peaks at about -3 dBFS.
- Kinds: `sfx` plays once; `loop` is seamless and meant to loop; `music` is a seamless loop.
- Names in the first group are fixed by the code that plays them. The names of the second group
  (runner moves, track objects, screen fields, music of the environments) are values of scene and
  template fields, listed with the field they go into.

Regenerate: `/usr/bin/python3 tools/audio/gen_sounds.py`

"""

FIXED = {
    "Hr_coin", "Hr_powerUp", "Hr_powerDown", "Hr_flyPack_mainLOOP", "Hr_turboheadstart", "bmx_magnet_on",
    "bmx_magnet_off", "ChristmasGameStart", "Hr_death", "Hr_stumble_side", "deat combo", "fall_ground",
    "robber_dea", "dizhen", "chilun", "UI_upgrades_props_line", "Hr_unlock", "Hr_ChestOpen", "show_reward",
    "kapai_open", "Get_reward_sfx", "prop_fly", "prop_boom", "lottery_sprit", "prop_box_fall_sfx",
    "Start_station_bg",
}


def write_list(path, lengths):
    rows = {True: [], False: []}
    for name, folder, kind, _, what, where in CLIPS:
        rows[name in FIXED].append("| \"%s\" | %s | %s | %.2f s | %s | %s |" % (
            name, kind, folder, lengths.get(name, 0.0), what, where))
    head = "| clip | kind | folder | length | what it is for | where the game uses it |\n|---|---|---|---|---|---|\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(LIST_HEAD)
        f.write("## Names the code plays\n\n" + head + "\n".join(rows[True]) + "\n\n")
        f.write("## Names set in scene and template data\n\n" + head + "\n".join(rows[False]) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", default=os.path.normpath(os.path.join(here, "..", "..")),
                    help="repository root (assets/ is written below it)")
    ap.add_argument("--only", nargs="*", help="generate only these clip names")
    args = ap.parse_args()

    names = [c[0] for c in CLIPS]
    if len(set(names)) != len(names):
        sys.exit("duplicate clip names")
    lengths = {}
    for name, folder, kind, maker, _, _ in CLIPS:
        path = os.path.join(args.root, "assets", folder, name + ".wav")
        if args.only and name not in args.only:
            if os.path.exists(path):
                with wave.open(path) as w:
                    lengths[name] = w.getnframes() / w.getframerate()
            continue
        x = finish(maker(name), loop=kind in ("loop", "music"), max_len=1.6 if name.startswith("tl_") else 1.5)
        write_wav(path, x)
        lengths[name] = len(x) / SR
        print("%-26s %-6s %6.2f s  peak %5.1f dBFS" % (name, kind, len(x) / SR, 20 * np.log10(np.max(np.abs(x)))))
    write_list(os.path.join(here, "sound_list.md"), lengths)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Synthesises every sound of the game (effects, scrub loop, music) into assets/sounds/.

  python3 tools/gen_sounds.py                 # write all clips (deterministic: fixed seeds)
  python3 tools/gen_sounds.py --check         # peaks, silent edges of one-shots, loop joins
  python3 tools/gen_sounds.py --only Pop,Heart   # rewrite just these clips

Pure standard library: additive tones, filtered noise, a small reverb, 16-bit mono WAV out.
Loops are rendered on a circular buffer of their exact length, so note tails, filter state and
reverb wrap around and the last sample flows into the first.
"""
import math
import os
import random
import struct
import sys
import wave

SR = 22050
TAU = 2.0 * math.pi
PEAK = 10 ** (-1.0 / 20.0)  # -1 dBFS
NYQUIST_GUARD = SR * 0.45

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.normpath(os.path.join(HERE, "..", "assets", "sounds"))

# Clips that the game plays looped; --check tests their wrap instead of silent edges.
LOOPS = {"WashFace", "EndingBgm", "Scrub", "Music"}

# Every clip is normalised to -1 dBFS peak, except where a peak-normalised clip would sound far
# louder than the rest: a steady pure-tone beep and the two continuous noise textures.
PEAK_DB = {"CameraAutoFocus": -8.0, "WashFace": -3.0, "Scrub": -3.0}


# ---------------------------------------------------------------------------------------------
# Buffers and basic shaping
# ---------------------------------------------------------------------------------------------

def secs(t):
    return int(round(t * SR))


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


class Buf:
    """A mono mix bus; a looped bus wraps every addition around its end."""

    def __init__(self, n, loop=False):
        self.n = n
        self.loop = loop
        self.x = [0.0] * n

    def add(self, start, samples, gain=1.0):
        x, n = self.x, self.n
        if self.loop:
            for i, v in enumerate(samples):
                x[(start + i) % n] += v * gain
        else:
            end = min(n, start + len(samples))
            for i in range(max(0, start), end):
                x[i] += samples[i - start] * gain


def mix_into(dst, src, gain=1.0):
    for i, v in enumerate(src):
        dst[i] += v * gain


def fade_edges(x, fade_in=0.002, fade_out=0.015):
    """Raised-cosine fades so a one-shot starts and ends at silence."""
    n = len(x)
    a = min(n // 2, secs(fade_in))
    b = min(n // 2, secs(fade_out))
    for i in range(a):
        x[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    for i in range(b):
        x[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / b)
    if n:
        x[0] = 0.0
        x[-1] = 0.0
    return x


def trim_tail(x, floor=0.0006, keep=0.02):
    """Drops trailing near-silence (below ~-64 dBFS of a unit peak) but keeps a short pad."""
    peak = max(1e-9, max(abs(v) for v in x))
    i = len(x) - 1
    while i > 0 and abs(x[i]) < floor * peak:
        i -= 1
    return x[: min(len(x), i + secs(keep))]


def remove_dc(x, loop):
    mean = sum(x) / len(x) if x else 0.0
    if loop:
        return [v - mean for v in x]
    return x


def normalise(x, peak=PEAK):
    m = max(abs(v) for v in x)
    if m <= 0:
        return x
    g = peak / m
    return [v * g for v in x]


def ar_env(n, attack, release):
    """Linear attack, cosine release envelope of n samples."""
    a = max(1, secs(attack))
    r = max(1, secs(release))
    env = [1.0] * n
    for i in range(min(a, n)):
        env[i] = i / a
    for i in range(min(r, n)):
        env[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / r)
    return env


def apply(x, env):
    return [a * b for a, b in zip(x, env)]


# ---------------------------------------------------------------------------------------------
# Sources
# ---------------------------------------------------------------------------------------------

def partials_tone(freq, dur, partials, attack=0.003, release=0.03, phase_rand=None):
    """Sum of decaying sine partials: partials = [(ratio, amp, decay_tau_seconds)].
    Uses a rotating phasor per partial (cheap and exact enough for notes)."""
    n = max(1, secs(dur))
    out = [0.0] * n
    for ratio, amp, tau in partials:
        f = freq * ratio
        if f >= NYQUIST_GUARD or amp == 0:
            continue
        w = TAU * f / SR
        c, s = math.cos(w), math.sin(w)
        ph = phase_rand.uniform(0, TAU) if phase_rand else 0.0
        px, py = math.cos(ph), math.sin(ph)
        k = math.exp(-1.0 / (tau * SR)) if tau else 1.0
        e = amp
        for i in range(n):
            out[i] += e * py
            px, py = px * c - py * s, px * s + py * c
            e *= k
    env = ar_env(n, attack, release)
    return apply(out, env)


def glide_tone(f_of_t, dur, harmonics=((1, 1.0),), amp_env=None):
    """A tone whose frequency follows f_of_t(seconds); harmonics = [(n, amp)]."""
    n = max(1, secs(dur))
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / SR
        f = f_of_t(t)
        ph += TAU * f / SR
        v = 0.0
        for h, a in harmonics:
            if f * h < NYQUIST_GUARD:
                v += a * math.sin(ph * h)
        out[i] = v * (amp_env(t) if amp_env else 1.0)
    r = min(n // 2, secs(0.004))
    for i in range(r):
        out[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / r)
    return out


def noise(n, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def exp_env(tau, attack=0.001):
    def env(t):
        if t < attack:
            return t / attack
        return math.exp(-(t - attack) / tau)
    return env


# ---------------------------------------------------------------------------------------------
# Filters. `fc` may be a number or a function of the sample index (for sweeps).
# Loops pass `loop=True`: the filter is first run over the buffer's last part so its state at
# sample 0 is the state it would have after the end, which keeps the wrap seamless.
# ---------------------------------------------------------------------------------------------

def _prime(x, loop, seconds=1.0):
    if not loop:
        return 0
    return min(len(x), secs(seconds))


def onepole_lp(x, fc, loop=False):
    a = 1.0 - math.exp(-TAU * fc / SR)
    pre = _prime(x, loop)
    y = 0.0
    for v in x[len(x) - pre:]:
        y += a * (v - y)
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        y += a * (v - y)
        out[i] = y
    return out


def onepole_hp(x, fc, loop=False):
    lp = onepole_lp(x, fc, loop)
    return [a - b for a, b in zip(x, lp)]


def svf(x, fc, q=0.707, mode="band", loop=False):
    """Zero-delay state-variable filter (stable at any cutoff). mode: low, band, high."""
    k = 1.0 / q
    fixed = not callable(fc)
    n = len(x)

    def coeffs(f):
        f = min(max(f, 10.0), SR * 0.49)
        g = math.tan(math.pi * f / SR)
        a1 = 1.0 / (1.0 + g * (g + k))
        a2 = g * a1
        a3 = g * a2
        return a1, a2, a3

    if fixed:
        c_fixed = coeffs(fc)
    ic1 = ic2 = 0.0
    out = [0.0] * n
    pre = _prime(x, loop)
    order = list(range(n - pre, n)) + list(range(n))
    for j, i in enumerate(order):
        a1, a2, a3 = c_fixed if fixed else coeffs(fc(i))
        v0 = x[i]
        v3 = v0 - ic2
        v1 = a1 * ic1 + a2 * v3
        v2 = ic2 + a2 * ic1 + a3 * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if j >= pre:
            if mode == "low":
                out[i] = v2
            elif mode == "band":
                out[i] = v1
            else:
                out[i] = v0 - k * v1 - v2
    return out


def reverb(x, mix=0.25, room=0.78, damp=0.35, loop=False, tail=1.2):
    """A small Freeverb-style room: four damped combs into two allpasses.
    One-shots grow by `tail` seconds; loops wrap the tail onto their start."""
    combs = [557, 593, 641, 677]
    allpasses = [278, 171]
    n = len(x)
    if loop:
        pre = min(n, secs(3.0))
        src = x[n - pre:] + x
    else:
        pre = 0
        src = x + [0.0] * secs(tail)
    m = len(src)
    wet = [0.0] * m
    for d in combs:
        buf = [0.0] * d
        idx = 0
        filt = 0.0
        for i in range(m):
            y = buf[idx]
            filt = y * (1.0 - damp) + filt * damp
            buf[idx] = src[i] * 0.25 + filt * room
            idx += 1
            if idx == d:
                idx = 0
            wet[i] += y
    for d in allpasses:
        buf = [0.0] * d
        idx = 0
        for i in range(m):
            b = buf[idx]
            v = wet[i]
            buf[idx] = v + b * 0.5
            wet[i] = b - v
            idx += 1
            if idx == d:
                idx = 0
    out = [src[i] + mix * wet[i] for i in range(m)]
    return out[pre:]


# ---------------------------------------------------------------------------------------------
# Instruments (return sample lists; gains are relative, every clip is normalised at the end)
# ---------------------------------------------------------------------------------------------

def bell(freq, dur=1.2, amp=1.0, bright=1.0, rng=None):
    """Celesta / glockenspiel: a fundamental with quickly fading upper partials."""
    return [v * amp for v in partials_tone(freq, dur, [
        (1.0, 1.0, 0.45 * dur),
        (2.0, 0.28 * bright, 0.14 * dur),
        (3.0, 0.10 * bright, 0.07 * dur),
        (4.17, 0.06 * bright, 0.04 * dur),
        (1.003, 0.25, 0.35 * dur),  # a slightly detuned twin gives a gentle shimmer
    ], attack=0.002, release=0.05, phase_rand=rng)]


def marimba(freq, dur=0.6, amp=1.0):
    return [v * amp for v in partials_tone(freq, dur, [
        (1.0, 1.0, 0.22),
        (3.93, 0.22, 0.05),
        (9.2, 0.05, 0.015),
        (2.0, 0.08, 0.10),
    ], attack=0.004, release=0.06)]


def pluck(freq, dur=0.5, amp=1.0, tone=1.0):
    """A soft plucked string: harmonics decay faster the higher they are."""
    parts = []
    for h in range(1, 8):
        parts.append((h * (1.0 + 0.0004 * h * h), (1.0 / h ** 1.6) * (tone ** (h - 1)), 0.35 / h ** 0.8))
    return [v * amp for v in partials_tone(freq, dur, parts, attack=0.003, release=0.05)]


def square_lead(freq, dur, amp=1.0, vib=0.004):
    """A soft, slightly detuned square-ish lead with a short decay to a sustain."""
    n = secs(dur)
    out = [0.0] * n
    for det in (-0.0025, 0.0025):
        f0 = freq * (1.0 + det)
        ph = 0.0
        for i in range(n):
            t = i / SR
            f = f0 * (1.0 + vib * math.sin(TAU * 5.5 * t) * min(1.0, t / 0.15))
            ph += TAU * f / SR
            v = 0.0
            for h, a in ((1, 1.0), (3, 0.22), (5, 0.07), (7, 0.025)):
                if f * h < NYQUIST_GUARD:
                    v += a * math.sin(ph * h)
            out[i] += v * 0.5
    env = [0.0] * n
    a, d = secs(0.006), secs(0.12)
    for i in range(n):
        if i < a:
            env[i] = i / a
        else:
            env[i] = 0.55 + 0.45 * math.exp(-(i - a) / d)
    r = min(n, secs(0.05))
    for i in range(r):
        env[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / r)
    return [v * e * amp for v, e in zip(out, env)]


def bass(freq, dur, amp=1.0):
    return [v * amp for v in partials_tone(freq, dur, [
        (1.0, 1.0, 0.6),
        (2.0, 0.35, 0.25),
        (3.0, 0.12, 0.12),
    ], attack=0.006, release=0.06)]


def kick(amp=1.0):
    out = glide_tone(lambda t: 48.0 + 80.0 * math.exp(-t / 0.03), 0.22,
                     amp_env=lambda t: min(1.0, t / 0.002) * math.exp(-t / 0.07))
    return fade_edges([v * amp for v in out], 0.0005, 0.02)


def snap(rng, amp=1.0):
    """A finger-snap / rim tick: bright band of noise with a tiny pitched body."""
    n = secs(0.09)
    nz = svf(noise(n, rng), 2300.0, 1.4, "band")
    body = glide_tone(lambda t: 1100.0, 0.09, amp_env=lambda t: math.exp(-t / 0.01))
    out = [(a * math.exp(-i / secs(0.014)) * 1.4 + 0.25 * b) * amp for i, (a, b) in enumerate(zip(nz, body))]
    return fade_edges(out, 0.0005, 0.02)


def clap(rng, amp=1.0):
    """Hand clap: three quick bursts then a short tail."""
    n = secs(0.16)
    nz = svf(noise(n, rng), 1400.0, 1.1, "band")
    env = [0.0] * n
    for off in (0.0, 0.009, 0.018):
        o = secs(off)
        for i in range(o, n):
            env[i] = max(env[i], math.exp(-(i - o) / secs(0.004)))
    o = secs(0.022)
    for i in range(o, n):
        env[i] = max(env[i], 0.8 * math.exp(-(i - o) / secs(0.035)))
    return fade_edges([a * e * amp for a, e in zip(nz, env)], 0.0003, 0.02)


def shaker(rng, amp=1.0, length=0.06):
    n = secs(length)
    nz = svf(noise(n, rng), 6500.0, 0.9, "band")
    out = [v * amp * min(1.0, i / secs(0.004)) * math.exp(-i / secs(0.014)) for i, v in enumerate(nz)]
    return fade_edges(out, 0.0005, 0.01)


# ---------------------------------------------------------------------------------------------
# Sound effects
# ---------------------------------------------------------------------------------------------

def make_touch():
    rng = random.Random(101)
    n = secs(0.11)
    body = glide_tone(lambda t: 620.0 + 700.0 * math.exp(-t / 0.008), 0.11,
                      harmonics=((1, 1.0), (2, 0.18)),
                      amp_env=lambda t: min(1.0, t / 0.0015) * math.exp(-t / 0.022))
    click = svf(noise(n, rng), 3200.0, 1.5, "band")
    click = [v * math.exp(-i / secs(0.003)) * 0.9 for i, v in enumerate(click)]
    x = [a + b for a, b in zip(body, click)]
    return fade_edges(onepole_lp(x, 6000.0), 0.0008, 0.02)


def make_bling():
    rng = random.Random(202)
    buf = Buf(secs(0.9))
    for k, m in enumerate((88, 92, 95, 100)):  # E6 G#6 B6 E7: a rising major arpeggio
        buf.add(secs(0.045 * k), bell(midi_hz(m), 0.85 - 0.08 * k, 0.8 + 0.1 * k, 1.1, rng))
    for _ in range(14):  # tiny sparkle glints
        t = rng.uniform(0.05, 0.5)
        f = rng.uniform(4200.0, 7800.0)
        glint = partials_tone(f, 0.05, [(1.0, 1.0, 0.012)], attack=0.001, release=0.01)
        buf.add(secs(t), glint, rng.uniform(0.08, 0.2) * (1.0 - t))
    x = reverb(buf.x, mix=0.3, tail=0.5)
    return fade_edges(trim_tail(x), 0.001, 0.06)


def make_cream():
    rng = random.Random(303)
    dur = 0.34
    n = secs(dur)

    def sweep(i):
        t = i / SR
        return 380.0 + 900.0 * math.sin(math.pi * min(1.0, t / 0.26)) ** 1.5

    nz = svf(noise(n, rng), sweep, 3.0, "band")
    env = lambda t: min(1.0, t / 0.03) * math.exp(-max(0.0, t - 0.03) / 0.09)
    squish = [v * env(i / SR) * (1.0 + 0.35 * math.sin(TAU * 38.0 * i / SR)) for i, v in enumerate(nz)]
    blob = glide_tone(lambda t: 170.0 + 140.0 * t / dur, dur, harmonics=((1, 1.0), (2, 0.3)),
                      amp_env=lambda t: min(1.0, t / 0.02) * math.exp(-t / 0.07))
    x = [a * 1.2 + 0.45 * b for a, b in zip(squish, blob)]
    return fade_edges(onepole_lp(x, 3500.0), 0.004, 0.04)


def make_pop():
    rng = random.Random(404)
    dur = 0.16
    n = secs(dur)
    body = glide_tone(lambda t: 260.0 + 900.0 * (1.0 - math.exp(-t / 0.012)), dur,
                      harmonics=((1, 1.0), (2, 0.12)),
                      amp_env=lambda t: min(1.0, t / 0.001) * math.exp(-t / 0.032))
    snap_n = onepole_lp(noise(n, rng), 5000.0)
    snap_n = [v * math.exp(-i / secs(0.0025)) * 1.6 for i, v in enumerate(snap_n)]
    x = [a + b for a, b in zip(body, snap_n)]
    return fade_edges(x, 0.0005, 0.03)


def make_shooting():
    rng = random.Random(505)
    buf = Buf(secs(0.24))
    for t0, f_ping, amp in ((0.0, 3400.0, 1.0), (0.078, 2900.0, 0.8)):
        n = secs(0.09)
        raw = noise(n, rng)
        hp = onepole_hp(raw, 1800.0)
        crack = [v * math.exp(-i / secs(0.004)) for i, v in enumerate(hp)]
        ping = svf(raw, f_ping, 9.0, "band")
        ping = [v * math.exp(-i / secs(0.012)) * 0.9 for i, v in enumerate(ping)]
        thump = glide_tone(lambda t: 170.0, 0.09, amp_env=lambda t: min(1.0, t / 0.001) * math.exp(-t / 0.012))
        buf.add(secs(t0), [(a + b + 0.5 * c) * amp for a, b, c in zip(crack, ping, thump)])
    mech = svf(noise(secs(0.08), rng), 900.0, 1.2, "band")  # the curtain travelling between the clicks
    mech = [v * 0.18 * math.sin(math.pi * i / len(mech)) for i, v in enumerate(mech)]
    buf.add(secs(0.006), mech)
    return fade_edges(buf.x, 0.0003, 0.03)


def make_slime_splat():
    rng = random.Random(606)
    dur = 0.46
    buf = Buf(secs(dur))
    n = secs(0.25)
    nz = svf(noise(n, rng), lambda i: 250.0 + 3200.0 * math.exp(-i / secs(0.05)), 1.8, "low")
    splat = [v * min(1.0, i / secs(0.002)) * math.exp(-i / secs(0.06)) for i, v in enumerate(nz)]
    buf.add(0, fade_edges(splat, 0.0005, 0.06), 1.0)
    blorp = glide_tone(lambda t: 90.0 + 170.0 * math.exp(-t / 0.04), 0.2, harmonics=((1, 1.0), (2, 0.4), (3, 0.15)),
                       amp_env=lambda t: min(1.0, t / 0.003) * math.exp(-t / 0.05))
    buf.add(0, blorp, 0.7)
    t = 0.05
    amp = 0.45
    for _ in range(6):  # droplets landing after the splat
        f0 = rng.uniform(650.0, 1100.0)
        drop = glide_tone(lambda tt, f0=f0: f0 * (1.0 + 1.4 * tt / 0.03), 0.035,
                          amp_env=lambda tt: min(1.0, tt / 0.002) * math.exp(-tt / 0.009))
        buf.add(secs(t), fade_edges(drop, 0.001, 0.005), amp)
        t += rng.uniform(0.03, 0.07)
        amp *= 0.72
    return fade_edges(onepole_lp(buf.x, 5000.0), 0.0008, 0.05)


def bubble_field(buf, rng, rate, f_lo, f_hi, amp_lo, amp_hi):
    """Scatters little rising-pitch bubble blips over a (looped) buffer."""
    count = int(rate * buf.n / SR)
    for _ in range(count):
        start = rng.randrange(buf.n)
        f0 = math.exp(rng.uniform(math.log(f_lo), math.log(f_hi)))
        tau = rng.uniform(0.005, 0.016)
        rise = rng.uniform(0.2, 0.6)
        dur = tau * 5.0
        blip = glide_tone(lambda t, f0=f0, tau=tau, rise=rise: f0 * (1.0 + rise * t / (tau * 5.0)), dur,
                          amp_env=lambda t, tau=tau: min(1.0, t / 0.0015) * math.exp(-t / tau))
        buf.add(start, fade_edges(blip, 0.0005, 0.004), rng.uniform(amp_lo, amp_hi))


def make_wash_face():
    rng = random.Random(707)
    dur = 3.0
    n = secs(dur)
    buf = Buf(n, loop=True)
    # Water: a low rushing band and a soft hiss, both breathing with slow whole-cycle swells.
    water = svf(noise(n, rng), 650.0, 0.6, "band", loop=True)
    hiss = svf(noise(n, rng), 2600.0, 0.8, "band", loop=True)
    for i in range(n):
        ph = TAU * i / n
        swell = 0.75 + 0.18 * math.sin(ph * 2) + 0.07 * math.sin(ph * 5 + 1.0)
        scrub = 0.6 + 0.4 * math.sin(ph * 6 + 0.3) ** 2
        buf.x[i] += water[i] * 0.9 * swell + hiss[i] * 0.2 * scrub
    bubble_field(buf, rng, 55.0, 700.0, 2600.0, 0.06, 0.28)
    bubble_field(buf, rng, 12.0, 350.0, 800.0, 0.1, 0.3)
    return onepole_lp(buf.x, 4500.0, loop=True)


def make_wipe():
    rng = random.Random(808)
    dur = 0.34
    n = secs(dur)

    def sweep(i):
        t = i / n
        return 700.0 + 2000.0 * math.sin(math.pi * min(1.0, t * 1.2)) ** 0.8

    nz = svf(noise(n, rng), sweep, 1.3, "band")
    x = [v * math.sin(math.pi * i / n) ** 1.6 for i, v in enumerate(nz)]
    return fade_edges(x, 0.003, 0.03)


def make_camera_autofocus():
    buf = Buf(secs(0.22))
    for t0 in (0.0, 0.1):
        beep = partials_tone(1760.0, 0.065, [(1.0, 1.0, 0), (2.0, 0.12, 0), (3.0, 0.04, 0)],
                             attack=0.004, release=0.02)
        buf.add(secs(t0), beep)
    return fade_edges(buf.x, 0.001, 0.01)


def make_done():
    rng = random.Random(909)
    buf = Buf(secs(0.75))
    buf.add(0, bell(midi_hz(84), 0.7, 0.9, 0.9, rng))         # C6
    buf.add(secs(0.11), bell(midi_hz(88), 0.6, 0.6, 0.9, rng))  # E6
    buf.add(secs(0.11), bell(midi_hz(91), 0.62, 1.0, 0.9, rng))  # G6
    x = reverb(buf.x, mix=0.25, tail=0.4)
    return fade_edges(trim_tail(x), 0.001, 0.06)


def vowel_voice(rng, f_start, f_peak, dur, formants_from, formants_to):
    """A crowd voice shouting 'wooo': harmonic source shaped by gliding vowel formants."""
    n = secs(dur)
    out = [0.0] * n
    ph = 0.0
    vib_rate = rng.uniform(5.0, 6.5)
    jitter = rng.uniform(0, TAU)
    for i in range(n):
        t = i / SR
        u = t / dur
        rise = min(1.0, u / 0.35)
        f = f_start + (f_peak - f_start) * (math.sin(rise * math.pi / 2.0)) - (f_peak - f_start) * 0.15 * max(0.0, u - 0.6)
        f *= 1.0 + 0.018 * math.sin(TAU * vib_rate * t + jitter)
        ph += TAU * f / SR
        if i % 64 == 0:  # refresh the harmonic weights a few hundred times a second
            fm = [(a + (b - a) * min(1.0, u * 1.5), bw) for (a, bw), (b, _) in zip(formants_from, formants_to)]
            weights = []
            h = 1
            while f * h < 4500.0 and h < 24:
                fh = f * h
                w = sum(1.0 / (1.0 + ((fh - fc) / bw) ** 2) for fc, bw in fm)
                weights.append((h, w / h ** 0.5))
                h += 1
        v = 0.0
        for h, w in weights:
            v += w * math.sin(ph * h)
        out[i] = v
    env = [min(1.0, (i / SR) / 0.06) * (1.0 - (i / n)) ** 0.7 for i in range(n)]
    return fade_edges(apply(out, env), 0.01, 0.05)


def make_clap_and_cheer():
    rng = random.Random(1010)
    dur = 2.2
    buf = Buf(secs(dur))

    def density(t):  # claps per second: a burst that swells and dies away
        if t < 0.2:
            return 15.0 + 60.0 * t / 0.2
        if t < 1.3:
            return 75.0
        return max(0.0, 75.0 * (1.0 - (t - 1.3) / 0.75))

    t = 0.004
    while t < dur - 0.15:
        n = secs(0.05)
        fc = rng.uniform(900.0, 2400.0)
        nz = svf(noise(n, rng), fc, rng.uniform(1.0, 2.0), "band")
        tau = secs(rng.uniform(0.005, 0.011))
        one = [v * math.exp(-i / tau) for i, v in enumerate(nz)]
        buf.add(secs(t), fade_edges(one, 0.0002, 0.01), rng.uniform(0.35, 1.0) * (0.8 if t > 1.3 else 1.0))
        rate = density(t)
        if rate <= 0.5:
            break
        t += rng.expovariate(rate)
    claps = reverb(buf.x, mix=0.35, room=0.72, tail=0.0)

    voices = Buf(secs(dur))
    oo_from = [(750.0, 130.0), (1150.0, 160.0), (2600.0, 260.0)]  # "ah" opening into "oo"
    oo_to = [(380.0, 90.0), (900.0, 140.0), (2400.0, 260.0)]
    for k in range(6):
        f0 = rng.uniform(210.0, 420.0)
        vd = rng.uniform(0.8, 1.3)
        st = rng.uniform(0.02, 0.45)
        voice = vowel_voice(rng, f0, f0 * rng.uniform(1.35, 1.7), vd, oo_from, oo_to)
        voices.add(secs(st), voice, rng.uniform(0.5, 1.0))
    for st, f_lo, f_hi in ((0.15, 1500.0, 2500.0), (0.55, 1700.0, 2800.0)):  # two whistles
        wd = 0.42
        wh = glide_tone(lambda tt, a=f_lo, b=f_hi: (a + (b - a) * min(1.0, tt / 0.25))
                        * (1.0 + 0.01 * math.sin(TAU * 7.0 * tt)), wd,
                        amp_env=lambda tt: min(1.0, tt / 0.03) * max(0.0, 1.0 - tt / wd) ** 0.5)
        voices.add(secs(st), fade_edges(wh, 0.005, 0.03), 0.22)
    breath = svf(noise(secs(dur), rng), 1800.0, 0.6, "band")
    voices_wet = reverb(voices.x, mix=0.4, tail=0.0)
    vpk = max(abs(v) for v in voices_wet) or 1.0
    cpk = max(abs(v) for v in claps) or 1.0
    x = [0.0] * secs(dur)
    for i in range(len(x)):
        t = i / SR
        crowd = min(1.0, t / 0.2) * max(0.0, 1.0 - t / dur)
        x[i] = claps[i] / cpk + voices_wet[i] / vpk * 0.22 + breath[i] * 0.05 * crowd
    return fade_edges(x, 0.002, 0.12)


def make_heart():
    rng = random.Random(1111)
    buf = Buf(secs(0.65))
    f1 = midi_hz(91)  # G6
    plink = glide_tone(lambda t: f1 * (1.0 - 0.25 * math.exp(-t / 0.006)), 0.6,
                       harmonics=((1, 1.0), (2, 0.2), (3, 0.05)),
                       amp_env=lambda t: min(1.0, t / 0.0015) * (0.75 * math.exp(-t / 0.09) + 0.25 * math.exp(-t / 0.02)))
    buf.add(0, plink)
    buf.add(secs(0.055), bell(midi_hz(98), 0.35, 0.4, 0.6, rng))  # D7 sparkle on top
    x = reverb(buf.x, mix=0.18, tail=0.25)
    return fade_edges(trim_tail(x), 0.0008, 0.05)


def make_scrub():
    """Sponge rubbing back and forth: each stroke is a swell of soft foamy friction noise."""
    rng = random.Random(1212)
    dur = 2.4
    n = secs(dur)
    buf = Buf(n, loop=True)
    strokes = 8  # uneven stroke lengths that still add up to the loop exactly
    weights = [rng.uniform(0.8, 1.2) for _ in range(strokes)]
    total = sum(weights)
    edges = [0]
    acc = 0.0
    for w in weights:
        acc += w
        edges.append(int(round(acc / total * n)))
    env = [0.0] * n
    centre = [0.0] * n
    for k in range(strokes):
        a, b = edges[k], edges[k + 1]
        length = b - a
        peak = rng.uniform(0.75, 1.0)
        fc = rng.uniform(1300.0, 2100.0) * (1.15 if k % 2 else 0.9)  # push and pull sound a bit different
        for i in range(length):
            u = i / length
            env[a + i] = peak * (0.18 + 0.82 * math.sin(math.pi * u) ** 1.3)
            centre[a + i] = fc * (0.85 + 0.3 * u)
    # Smooth the envelope and the centre circularly so stroke boundaries don't step.
    env = onepole_lp(env, 18.0, loop=True)
    centre = onepole_lp(centre, 12.0, loop=True)
    fr = svf(noise(n, rng), lambda i: centre[i], 1.1, "band", loop=True)
    low = svf(noise(n, rng), 420.0, 0.7, "band", loop=True)
    for i in range(n):
        buf.x[i] = fr[i] * env[i] + low[i] * 0.35 * env[i]
    bubble_field(buf, rng, 18.0, 1200.0, 3500.0, 0.03, 0.1)  # foam crackle
    return onepole_lp(buf.x, 5500.0, loop=True)


# ---------------------------------------------------------------------------------------------
# Music
# ---------------------------------------------------------------------------------------------

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def nm(name):
    """'C#5' -> MIDI number."""
    base = NOTE[name[0]]
    i = 1
    if name[i] == "#":
        base += 1
        i += 1
    elif name[i] == "b":
        base -= 1
        i += 1
    return base + 12 * (int(name[i:]) + 1)


def parse_line(text):
    """'E5:1 G5:1 -:0.5' -> [(midi or None, beats)]"""
    out = []
    for tok in text.split():
        name, beats = tok.split(":")
        out.append((None if name == "-" else nm(name), float(beats)))
    return out


class Song:
    def __init__(self, bpm, bars, beats_per_bar=4):
        self.spb = SR * 60.0 / bpm
        self.beats = bars * beats_per_bar
        self.n = int(round(self.beats * self.spb))
        self.dry = Buf(self.n, loop=True)
        self.send = Buf(self.n, loop=True)  # goes through the reverb

    def at(self, beat):
        return int(round(beat * self.spb))

    def sec(self, beats):
        return beats * self.spb / SR

    def put(self, beat, samples, gain=1.0, send=0.0):
        pos = self.at(beat)
        self.dry.add(pos, samples, gain)
        if send:
            self.send.add(pos, samples, gain * send)

    def melody(self, bar_lines, voice, gain, send, beats_per_bar=4):
        for bar, text in enumerate(bar_lines):
            beat = bar * beats_per_bar
            for m, d in parse_line(text):
                if m is not None:
                    self.put(beat, voice(m, d), gain, send)
                beat += d

    def render(self, mix=0.3, room=0.8):
        wet = reverb(self.send.x, mix=1.0, room=room, damp=0.4, loop=True)
        wet = [w - s for w, s in zip(wet, self.send.x)]  # keep only the reverb part of the send
        x = [a + mix * b for a, b in zip(self.dry.x, wet)]
        return onepole_lp(onepole_hp(x, 30.0, loop=True), 8000.0, loop=True)


CHORDS = {
    "C": ("C3", ["C4", "E4", "G4"]),
    "Dm": ("D3", ["D4", "F4", "A4"]),
    "Em": ("E3", ["E4", "G4", "B4"]),
    "F": ("F2", ["F4", "A4", "C5"]),
    "G": ("G2", ["G4", "B4", "D5"]),
    "G7": ("G2", ["G4", "B4", "F5"]),
    "Am": ("A2", ["A3", "C4", "E4"]),
    "D": ("D3", ["D4", "F#4", "A4"]),
    "A": ("A2", ["A3", "C#4", "E4"]),
    "Bm": ("B2", ["B3", "D4", "F#4"]),
}


def make_music():
    """Home / makeover loop: 16 bars at 120 bpm in C, celesta tune over marimba arpeggios."""
    rng = random.Random(1313)
    song = Song(120, 16)
    prog = ["C", "Am", "F", "G", "C", "Am", "Dm", "G",
            "F", "G", "Em", "Am", "Dm", "G", "C", "C/G7"]
    tune = [
        "E5:1 G5:1 C6:1.5 B5:0.5",
        "A5:1 E5:1 C5:2",
        "F5:1 A5:1 C6:1 A5:1",
        "G5:1.5 F5:0.5 E5:0.5 D5:1.5",
        "E5:1 G5:1 C6:1 E6:1",
        "D6:1 C6:1 A5:2",
        "F5:1 A5:1 D6:1 C6:0.5 A5:0.5",
        "B5:1.5 A5:0.5 G5:2",
        "A5:1 C6:0.5 A5:0.5 F5:2",
        "B5:1 D6:0.5 B5:0.5 G5:2",
        "G5:1 B5:1 E6:1 D6:1",
        "C6:1.5 B5:0.5 A5:2",
        "F5:1 A5:1 C6:1 D6:1",
        "B5:1 A5:0.5 G5:0.5 F5:1 D5:1",
        "E5:1 G5:1 C6:2",
        "C6:2 G5:0.5 F5:0.5 E5:0.5 D5:0.5",
    ]
    song.melody(tune, lambda m, d: bell(midi_hz(m), max(0.9, song.sec(d) + 0.6), 1.0, 0.8, rng), 0.55, 0.6)
    # An echo of the tune an octave down, quieter, in the second half for lift.
    song.melody([""] * 8 + tune[8:], lambda m, d: pluck(midi_hz(m - 12), max(0.5, song.sec(d) + 0.3), 1.0, 0.6),
                0.16, 0.4)

    arp = [0, 1, 2, 1, 3, 1, 2, 1]  # chord tone index per eighth; 3 = root an octave up
    for bar, name in enumerate(prog):
        halves = name.split("/")
        for half, chord in enumerate(halves):
            root, tones = CHORDS[chord]
            tones_m = [nm(t) for t in tones] + [nm(tones[0]) + 12]
            span = 8 // len(halves)
            for e in range(span):
                step = half * span + e
                m = tones_m[arp[step]]
                accent = 1.0 if step % 2 == 0 else 0.75
                song.put(bar * 4 + step * 0.5, marimba(midi_hz(m), 0.55, 1.0), 0.42 * accent, 0.35)
            r = nm(root)
            if len(halves) == 1:
                song.put(bar * 4, bass(midi_hz(r), song.sec(1.8)), 0.5)
                song.put(bar * 4 + 2, bass(midi_hz(r + 7), song.sec(1.0)), 0.4)
                song.put(bar * 4 + 3, bass(midi_hz(r + 12), song.sec(0.9)), 0.32)
            else:
                song.put(bar * 4 + half * 2, bass(midi_hz(r), song.sec(1.8)), 0.5)
    for beat in range(song.beats):  # gentle groove: soft kick, snaps, shaker
        if beat % 2 == 0:
            song.put(beat, kick(), 0.45)
        else:
            song.put(beat, snap(rng), 0.35, 0.5)
        song.put(beat + 0.5, shaker(rng), 0.3)
        song.put(beat, shaker(rng), 0.15)
    return song.render(mix=0.35)


def make_ending_bgm():
    """Celebration loop for the photo and reward: 8 bars at 126 bpm in D, bright and bouncy."""
    rng = random.Random(1414)
    song = Song(126, 8)
    prog = ["D", "A", "Bm", "G", "D", "A", "G", "A"]
    tune = [
        "F#5:0.5 A5:0.5 D6:1 A5:0.5 F#5:0.5 A5:1",
        "E5:0.5 A5:0.5 C#6:1 B5:0.5 A5:0.5 E5:1",
        "F#5:0.5 B5:0.5 D6:1 C#6:0.5 B5:0.5 F#5:1",
        "G5:0.5 B5:0.5 D6:0.5 E6:0.5 D6:1 B5:1",
        "F#5:0.5 A5:0.5 D6:1 E6:0.5 F#6:0.5 E6:1",
        "C#6:1 A5:1 E6:1 C#6:1",
        "B5:0.5 D6:0.5 B5:0.5 G5:0.5 A5:0.5 B5:0.5 D6:1",
        "E6:1 C#6:1 A5:1.5 -:0.5",
    ]
    song.melody(tune, lambda m, d: square_lead(midi_hz(m), song.sec(d) * 0.92 + 0.03, 1.0), 0.6, 0.35)
    song.melody(tune, lambda m, d: bell(midi_hz(m + 12), 0.6, 1.0, 0.5, rng), 0.22, 0.5)
    for bar, chord in enumerate(prog):
        root, tones = CHORDS[chord]
        tm = [nm(t) + 12 for t in tones]
        for beat in range(4):  # off-beat chord stabs
            for m in tm:
                song.put(bar * 4 + beat + 0.5, pluck(midi_hz(m), 0.3, 1.0, 0.5), 0.11, 0.3)
        r = nm(root)
        for e, off in enumerate((0, 12, 7, 12, 0, 12, 7, 12)):  # bouncy octave bass in eighths
            song.put(bar * 4 + e * 0.5, bass(midi_hz(r + off), song.sec(0.45)), 0.36 if e % 2 == 0 else 0.25)
    for beat in range(song.beats):
        song.put(beat, kick(), 0.55)
        if beat % 2 == 1:
            song.put(beat, clap(rng), 0.8, 0.5)
        song.put(beat + 0.5, shaker(rng, length=0.05), 0.4)
        song.put(beat + 0.25, shaker(rng, length=0.03), 0.12)
        song.put(beat + 0.75, shaker(rng, length=0.03), 0.12)
    # A glockenspiel sparkle run into the loop's restart.
    for k, m in enumerate(("A6", "B6", "C#7", "D7", "E7")):
        song.put(30.5 + 0.25 * k, bell(midi_hz(nm(m)), 0.5, 1.0, 0.4, rng), 0.09, 0.6)
    return song.render(mix=0.28, room=0.75)


# ---------------------------------------------------------------------------------------------
# Output and checks
# ---------------------------------------------------------------------------------------------

CLIPS = [
    ("Touch", make_touch),
    ("Bling", make_bling),
    ("Cream", make_cream),
    ("Pop", make_pop),
    ("Shooting", make_shooting),
    ("SlimeSplat", make_slime_splat),
    ("WashFace", make_wash_face),
    ("Wipe", make_wipe),
    ("CameraAutoFocus", make_camera_autofocus),
    ("Done", make_done),
    ("ClapAndCheer", make_clap_and_cheer),
    ("Heart", make_heart),
    ("EndingBgm", make_ending_bgm),
    ("Scrub", make_scrub),
    ("Music", make_music),
]


def write_wav(path, x):
    frames = bytearray()
    for v in x:
        s = int(round(v * 32767.0))
        frames += struct.pack("<h", max(-32767, min(32767, s)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(bytes(frames))


def read_wav(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            raise ValueError("expected 16-bit mono")
        rate = w.getframerate()
        data = w.readframes(w.getnframes())
    count = len(data) // 2
    return rate, [v / 32768.0 for v in struct.unpack("<%dh" % count, data)]


def generate(only=None):
    os.makedirs(OUT_DIR, exist_ok=True)
    for name, make in CLIPS:
        if only and name not in only:
            continue
        x = make()
        loop = name in LOOPS
        x = normalise(remove_dc(x, loop), 10 ** (PEAK_DB.get(name, -1.0) / 20.0))
        path = os.path.join(OUT_DIR, name + ".wav")
        write_wav(path, x)
        print("wrote %-16s %6.2f s" % (name + ".wav", len(x) / SR))


def db(v):
    return 20.0 * math.log10(v) if v > 0 else -120.0


def check():
    ok = True
    total = 0
    print("%-20s %7s %8s %8s %8s  %s" % ("file", "secs", "KB", "peak dB", "rms dB", "edges"))
    for name, _ in CLIPS:
        path = os.path.join(OUT_DIR, name + ".wav")
        if not os.path.exists(path):
            print("%-20s MISSING" % (name + ".wav"))
            ok = False
            continue
        size = os.path.getsize(path)
        total += size
        rate, x = read_wav(path)
        peak = max(abs(v) for v in x)
        rms = math.sqrt(sum(v * v for v in x) / len(x))
        diffs = sorted(abs(x[i + 1] - x[i]) for i in range(len(x) - 1))
        max_step = diffs[-1]
        p999 = diffs[int(0.999 * (len(diffs) - 1))]
        problems = []
        if peak > 0.95:
            problems.append("peak too high")
        clipped = sum(1 for v in x if abs(v) >= 32767.0 / 32768.0)
        if clipped:
            problems.append("%d clipped samples" % clipped)
        if rate != SR:
            problems.append("rate %d" % rate)
        if name in LOOPS:
            jump = abs(x[0] - x[-1])
            # Level change across the wrap (50 ms before against 50 ms after) against the largest
            # such change at any point inside the clip: music has onsets, the wrap must be no worse.
            w = secs(0.05)
            acc = [0.0]
            for v in x:
                acc.append(acc[-1] + v * v)

            def level_at(k):
                return db(max(1e-9, math.sqrt((acc[k + w] - acc[k]) / w)))

            inner = max(abs(level_at(k) - level_at(k - w)) for k in range(w, len(x) - w, secs(0.001)))
            level = level_at(0) - level_at(len(x) - w)
            edges = "wrap jump %.4f (max step %.4f, 99.9%% %.4f), wrap level %+.1f dB (max inside %.1f)" % (
                jump, max_step, p999, level, inner)
            if jump > p999 * 1.5 + 1e-4:
                problems.append("click at the wrap")
            if abs(level) > inner + 0.5:
                problems.append("level changes at the wrap")
        else:
            edges = "first %.4f last %.4f" % (abs(x[0]), abs(x[-1]))
            if abs(x[0]) > 0.002 or abs(x[-1]) > 0.002:
                problems.append("edge not silent")
        print("%-20s %7.2f %8.1f %8.2f %8.2f  %s%s" % (
            name + ".wav", len(x) / rate, size / 1024.0, db(peak), db(rms), edges,
            ("  <-- " + ", ".join(problems)) if problems else ""))
        ok = ok and not problems
    print("total %.2f MB" % (total / (1024.0 * 1024.0)))
    if total > 6 * 1024 * 1024:
        print("sound folder is over 6 MB")
        ok = False
    print("OK" if ok else "FAILED")
    return ok


def main(argv):
    if "--check" in argv:
        return 0 if check() else 1
    only = None
    if "--only" in argv:
        i = argv.index("--only")
        only = set(argv[i + 1].split(",")) if i + 1 < len(argv) else set()
    generate(only)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

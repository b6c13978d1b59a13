#!/usr/bin/env python3
"""Writes the game's sounds as small WAVs under content/sounds/ (mono, 16-bit, 22050 Hz).

Every sound is synthesised here from noise, filters and tones with fixed seeds, so running
the tool again gives the same bytes. Usage: tools/sounds/make_sounds.py [content folder]
"""
import math
import os
import struct
import sys
import wave

RATE = 22050


class Noise:
    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF or 1

    def next(self):
        s = self.s
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.s = s
        return s / 2147483648.0 - 1.0


def lowpass(cutoff):
    return 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)


def shot(seconds, decay, cutoff, thump_hz, seed, crack=0.0):
    """A gunshot: filtered noise with a fast decay, a falling low thump and a sharp crack."""
    n = Noise(seed)
    a = lowpass(cutoff)
    lp = 0.0
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        lp += a * (n.next() - lp)
        env = math.exp(-t * decay)
        thump = math.sin(2 * math.pi * thump_hz * t * (1 - t)) * math.exp(-t * decay * 0.7)
        snap = n.next() * math.exp(-t * 400.0) * crack
        out.append((lp * 0.8 + thump * 0.6) * env + snap)
    return out


def impact(seconds, cutoff, ring_hz, ring, seed, decay=30.0):
    """A hit: a short noise burst, optionally ringing (metal) or dull (flesh, dirt)."""
    n = Noise(seed)
    a = lowpass(cutoff)
    lp = 0.0
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        lp += a * (n.next() - lp)
        s = lp * math.exp(-t * decay)
        if ring:
            s += math.sin(2 * math.pi * ring_hz * t) * math.exp(-t * 14.0) * ring
        out.append(s)
    return out


def clicks(times_pitches, seconds, seed=99):
    n = Noise(seed)
    out = [0.0] * int(seconds * RATE)
    for at, pitch in times_pitches:
        start = int(at * RATE)
        for i in range(RATE // 25):
            if start + i >= len(out):
                break
            t = i / RATE
            out[start + i] += (math.sin(2 * math.pi * pitch * t) * 0.7 + n.next() * 0.3) * math.exp(-t * 120.0)
    return out


def whoosh(seconds, seed):
    """The bullet camera's flight: band-limited noise swelling and passing, pitch rising."""
    n = Noise(seed)
    lp = bp = 0.0
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        x = t / seconds
        a = lowpass(400.0 + 2600.0 * x)
        lp += a * (n.next() - lp)
        bp += lowpass(200.0) * (lp - bp)
        env = math.sin(math.pi * x) ** 2
        out.append((lp - bp) * env)
    return out


def tone(freqs, seconds, decay):
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        f = freqs[min(len(freqs) - 1, int(t / seconds * len(freqs)))]
        out.append(math.sin(2 * math.pi * f * t) * math.exp(-t * decay))
    return out


def ambience(seconds, cutoff, seed, birds=0):
    """A quiet bed: very low filtered noise (wind, distant traffic), now and then a chirp."""
    n = Noise(seed)
    a = lowpass(cutoff)
    lp = 0.0
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        lp += a * (n.next() - lp)
        gust = 0.6 + 0.4 * math.sin(2 * math.pi * t / seconds)  # one swell a loop, so it loops cleanly
        s = lp * gust
        for k in range(birds):
            at = seconds * (k + 0.5) / birds
            dt = t - at
            if 0 <= dt < 0.12:
                s += math.sin(2 * math.pi * (3000 + 1500 * dt / 0.12) * dt) * math.exp(-dt * 30) * 0.15
        out.append(s)
    return out


def write(folder, name, samples, peak_to=0.9):
    peak = max(1e-6, max(abs(x) for x in samples))
    frames = b"".join(struct.pack("<h", int(x / peak * peak_to * 32767)) for x in samples)
    with wave.open(os.path.join(folder, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


# One shot per rifle (the weapon enumeration's names): heavier rifles are longer and lower.
RIFLES = {
    "CxAuto": (0.6, 9.0, 3200, 110, 0.3), "SkylerS2": (0.7, 8.0, 2800, 95, 0.4),
    "K210Css": (0.75, 7.5, 2600, 90, 0.5), "DsrM50": (0.9, 6.0, 2200, 70, 0.7),
    "Shadow1": (0.7, 8.0, 3000, 100, 0.4), "Shadow2": (0.72, 7.8, 2900, 96, 0.45),
    "Shadow3": (0.75, 7.4, 2700, 92, 0.5), "Shadow4": (0.78, 7.0, 2600, 88, 0.55),
    "Shadow5": (0.8, 6.8, 2500, 84, 0.6), "Shadow6": (0.85, 6.4, 2400, 80, 0.65),
    "Shadow7": (0.9, 6.0, 2300, 75, 0.7), "Offer1": (0.8, 7.0, 2700, 85, 0.6),
    "M16": (0.4, 14.0, 3800, 130, 0.2),
}

# The level ambiences: four beds, levels take them in turn.
AMBIENCES = {"wind": (2.0, 180, 11, 0), "city": (2.0, 320, 12, 0), "forest": (2.0, 220, 13, 3), "desert": (2.0, 140, 14, 1)}


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    folder = os.path.join(content, "sounds")
    os.makedirs(folder, exist_ok=True)
    for i, (name, p) in enumerate(RIFLES.items()):
        write(folder, "rifle_" + name, shot(p[0], p[1], p[2], p[3], 100 + i, p[4]))
    write(folder, "enemy_fire", shot(0.45, 11.0, 4000, 140, 2), 0.6)
    write(folder, "impact_concrete", impact(0.25, 2200, 0, 0, 31))
    write(folder, "impact_metal", impact(0.4, 5000, 2400, 0.5, 32, 40.0))
    write(folder, "impact_flesh", impact(0.2, 700, 0, 0, 33, 45.0))
    write(folder, "impact_dirt", impact(0.3, 1200, 0, 0, 34, 20.0))
    write(folder, "explosion", shot(1.6, 2.4, 600, 45, 4))
    write(folder, "reload", clicks([(0.05, 900), (0.35, 650), (0.62, 1200)], 0.8))
    write(folder, "bullet_cam_whoosh", whoosh(1.4, 41))
    write(folder, "bullet_cam_impact", shot(0.8, 5.0, 900, 60, 42, 0.4))
    write(folder, "ui_click", tone([1800], 0.05, 90.0), 0.6)
    write(folder, "ui_upgrade", tone([660, 880, 1320], 0.35, 6.0), 0.6)
    for i, (name, p) in enumerate(AMBIENCES.items()):
        write(folder, "ambience_" + name, ambience(p[0], p[1], p[2], p[3]), 0.15)


if __name__ == "__main__":
    main()

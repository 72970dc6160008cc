#!/usr/bin/env python3
"""Synthesises the game's sound clips into data/Sound/ (16-bit mono WAV), deterministically.

The hit sounds of the skill moves (PUNCH1-7, KICK1-4, BOMB1, LASER1-3), the upgrade chime (Upgrade)
and the two battle tracks named by the game configuration (NormalBattle, BossBattle).
Run: python3 tools/gen_sounds.py
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "Sound")


def write(name, samples, rate=RATE):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.85 / peak if peak > 0.85 else 1.0
    frames = b"".join(struct.pack("<h", int(max(-1, min(1, s * scale)) * 32767)) for s in samples)
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(frames)


def envelope(i, n, attack=0.005, rate=RATE):
    a = int(attack * rate)
    if i < a:
        return i / max(1, a)
    return math.exp(-5.0 * (i - a) / max(1, n - a))


def hit(seed, seconds, thump_hz, noise_mix, rate=RATE):
    rnd = random.Random(seed)
    n = int(seconds * rate)
    out = []
    low = 0.0
    for i in range(n):
        t = i / rate
        noise = rnd.uniform(-1, 1)
        low += (noise - low) * 0.2  # a softer, darker noise
        sweep = thump_hz * (1.0 + 2.0 * math.exp(-t * 40))
        thump = math.sin(2 * math.pi * sweep * t)
        out.append(envelope(i, n) * (noise_mix * low + (1 - noise_mix) * thump))
    return out


def laser(seed, seconds, start_hz, end_hz, rate=RATE):
    n = int(seconds * rate)
    out, phase = [], 0.0
    for i in range(n):
        f = start_hz + (end_hz - start_hz) * i / n
        phase += 2 * math.pi * f / rate
        out.append(envelope(i, n) * (0.6 * math.sin(phase) + 0.4 * math.copysign(1, math.sin(phase * 0.5 + seed))))
    return out


def tone(freq, seconds, rate=RATE, decay=3.0, harmonics=(1.0, 0.4, 0.2)):
    n = int(seconds * rate)
    return [math.exp(-decay * i / n) * sum(a * math.sin(2 * math.pi * freq * (k + 1) * i / rate)
                                            for k, a in enumerate(harmonics)) for i in range(n)]


def mix_into(track, start, part, gain=1.0):
    for i, s in enumerate(part):
        if start + i < len(track):
            track[start + i] += s * gain


def note(semitone_from_a4):
    return 440.0 * 2 ** (semitone_from_a4 / 12)


def music(seed, bpm, melody, bass, bars, drum_every, rate=16000):
    rnd = random.Random(seed)
    beat = 60.0 / bpm
    total = int(bars * 4 * beat * rate)
    track = [0.0] * total
    step = beat / 2
    for i in range(int(bars * 8)):
        start = int(i * step * rate)
        m = melody[i % len(melody)]
        if m is not None:
            mix_into(track, start, tone(note(m), step * 1.6, rate, decay=2.5), 0.35)
        if i % 2 == 0:
            b = bass[(i // 2) % len(bass)]
            mix_into(track, start, tone(note(b - 24), beat * 1.1, rate, decay=1.5, harmonics=(1.0, 0.5)), 0.5)
        if i % drum_every == 0:
            mix_into(track, start, hit(rnd.randint(0, 1 << 30), 0.12, 70, 0.3, rate), 0.6)
    return track, rate


def main():
    os.makedirs(OUT, exist_ok=True)
    for k in range(1, 8):
        write("PUNCH%d" % k, hit(100 + k, 0.16 + 0.02 * k, 150 + 25 * k, 0.55))
    for k in range(1, 5):
        write("KICK%d" % k, hit(200 + k, 0.22 + 0.03 * k, 80 + 12 * k, 0.4))
    write("BOMB1", hit(300, 0.9, 45, 0.8))
    for k in range(1, 4):
        write("LASER%d" % k, laser(k, 0.3 + 0.05 * k, 1800 - 200 * k, 300 + 50 * k))
    chime = [0.0] * int(0.6 * RATE)
    for j, semis in enumerate((3, 7, 10, 15)):
        mix_into(chime, int(j * 0.08 * RATE), tone(note(semis), 0.35, decay=4.0), 0.5)
    write("Upgrade", chime)
    # Pentatonic, calm: the stage ladder. Minor and driving: boss levels.
    calm = [0, 3, 5, 7, None, 10, 7, 5, 3, None, 0, 3, 5, None, 3, 0]
    track, rate = music(1, 96, calm, [0, -4, -2, -5], 4, 4)
    write("NormalBattle", track, rate)
    boss = [0, 0, 3, 0, 6, 5, 3, None, 0, 0, 3, 0, 7, 6, 5, 3]
    track, rate = music(2, 132, boss, [0, 0, -4, -2], 6, 2)
    write("BossBattle", track, rate)


if __name__ == "__main__":
    main()

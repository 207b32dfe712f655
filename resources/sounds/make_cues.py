#!/usr/bin/env python3
"""Writes the start and stop cues of each sound style as WAV files beside this
script (22050 Hz, 16-bit, mono). Every cue is synthesised here from sine
partials under a soft envelope; run it again after changing a cue."""
import math
import struct
import wave
from pathlib import Path

RATE = 22050


def tone(frequency, duration, partials, attack=0.008, decay=6.0):
    """One note: partials are (frequency ratio, level) pairs."""
    samples = []
    for n in range(int(duration * RATE)):
        t = n / RATE
        envelope = min(1.0, t / attack) * math.exp(-decay * t)
        value = sum(level * math.sin(2 * math.pi * frequency * ratio * t) for ratio, level in partials)
        samples.append(envelope * value)
    return samples


def sequence(notes, gap, partials, decay):
    """Notes starting `gap` seconds apart, each ringing over the next."""
    length = int((gap * (len(notes) - 1) + 0.35) * RATE)
    mix = [0.0] * length
    for index, frequency in enumerate(notes):
        start = int(index * gap * RATE)
        for n, value in enumerate(tone(frequency, 0.35, partials, decay=decay)):
            if start + n < length:
                mix[start + n] += value
    return mix


def write(name, samples, level=0.5):
    peak = max(abs(s) for s in samples) or 1.0
    fade = int(0.01 * RATE)  # no click at the end
    frames = bytearray()
    for n, s in enumerate(samples):
        gain = min(1.0, (len(samples) - n) / fade)
        frames += struct.pack("<h", int(32767 * level * gain * s / peak))
    with wave.open(str(Path(__file__).with_name(name + ".wav")), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))


STYLES = {
    # name: (start notes in Hz, partials, decay per second)
    "mellow": ([659.25, 880.00], [(1, 1.0), (2, 0.15)], 9.0),
    "resonant": ([1046.50, 1567.98], [(1, 1.0), (2.76, 0.35), (5.40, 0.12)], 6.0),
    "warm": ([440.00, 554.37], [(1, 1.0), (3, 0.2), (5, 0.08)], 10.0),
}

for style, (notes, partials, decay) in STYLES.items():
    write(style + "_start", sequence(notes, 0.09, partials, decay))
    write(style + "_stop", sequence(list(reversed(notes)), 0.09, partials, decay))

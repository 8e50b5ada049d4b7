#!/usr/bin/env python3
"""Synthesise the game's sound effects and music loops into assets/Sounds/.

Standard library only, plus oggenc (Debian's vorbis-tools) for the music. Output:
16-bit mono 22050 Hz WAV files for the effects, Ogg Vorbis for the two music loops
(a tenth of the WAV's size, which a web page downloads). The random generator is
seeded (and the Ogg serial fixed), so running the script again gives the same bytes.

    python3 scripts/make-sounds.py [output-dir]
"""
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
TAU = 2.0 * math.pi
rng = random.Random(20240601)


# ----------------------------------------------------------------- helpers

def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def fade(buf, fade_in=0.004, fade_out=0.006):
    """Short linear ramps at both ends so a clip never starts or stops with a click."""
    n_in = min(len(buf), int(fade_in * RATE))
    n_out = min(len(buf), int(fade_out * RATE))
    for i in range(n_in):
        buf[i] *= i / n_in
    for i in range(n_out):
        buf[len(buf) - 1 - i] *= i / n_out
    return buf


def normalise(buf, peak=0.8):
    top = max(1e-9, max(abs(s) for s in buf))
    return [s * peak / top for s in buf]


def soft_clip(buf, drive=1.0):
    return [math.tanh(s * drive) for s in buf]


def lowpass(buf, cutoff):
    """One-pole low-pass; cutoff may be a number or a function of time in seconds."""
    out, y = [], 0.0
    for i, s in enumerate(buf):
        c = cutoff(i / RATE) if callable(cutoff) else cutoff
        a = 1.0 - math.exp(-TAU * c / RATE)
        y += a * (s - y)
        out.append(y)
    return out


def noise(seconds):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(round(seconds * RATE)))]


def tone(freq, seconds, shape="sine", phase=0.0):
    """freq may be a number or a function of time. Shapes are soft (few harmonics)."""
    n = int(round(seconds * RATE))
    out = []
    ph = phase
    for i in range(n):
        f = freq(i / RATE) if callable(freq) else freq
        ph += TAU * f / RATE
        if shape == "sine":
            v = math.sin(ph)
        elif shape == "triangle":
            v = (8 / math.pi ** 2) * (math.sin(ph) - math.sin(3 * ph) / 9 + math.sin(5 * ph) / 25)
        elif shape == "square":  # rounded square: odd harmonics 1..7
            v = 0.9 * (math.sin(ph) + math.sin(3 * ph) / 3 + math.sin(5 * ph) / 5 + math.sin(7 * ph) / 7)
        elif shape == "pulse":  # 25 % pulse, band-limited to 6 harmonics
            v = sum(math.sin(k * math.pi * 0.25) / k * math.cos(k * ph) for k in range(1, 7)) * 1.2
        else:
            raise ValueError(shape)
        out.append(v)
    return out


def envelope(n, attack, decay, sustain, release, hold=None):
    """ADSR over n samples (times in seconds); hold defaults to whatever is left."""
    a, d, r = int(attack * RATE), int(decay * RATE), int(release * RATE)
    h = n - a - d - r if hold is None else int(hold * RATE)
    h = max(0, h)
    env = []
    for i in range(n):
        if i < a:
            v = i / max(1, a)
        elif i < a + d:
            v = 1.0 - (1.0 - sustain) * (i - a) / max(1, d)
        elif i < a + d + h:
            v = sustain
        else:
            v = sustain * max(0.0, 1.0 - (i - a - d - h) / max(1, r))
        env.append(v)
    return env


def exp_decay(n, tau):
    return [math.exp(-(i / RATE) / tau) for i in range(n)]


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def mix_into(dst, src, start, gain=1.0, wrap=False):
    """Add src into dst at sample index start; with wrap, tails past the end loop to the front."""
    n = len(dst)
    for i, s in enumerate(src):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dst[j] += s * gain


def note_freq(name):
    """'A4' -> 440 Hz. Sharps as 'C#5'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


def write_wav(path, buf):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        frames = bytearray()
        for s in buf:
            v = max(-1.0, min(1.0, s))
            frames += struct.pack("<h", int(round(v * 32767)))
        w.writeframes(bytes(frames))


# ----------------------------------------------------------------- effects

def make_click():
    dur = 0.06
    n = int(dur * RATE)
    body = tone(lambda t: 1500 - 5000 * t, dur, "sine")
    tick = lowpass(noise(dur), 4000)
    env = exp_decay(n, 0.012)
    buf = [(b * 0.8 + k * 0.25) * e for b, k, e in zip(body, tick, env)]
    return fade(normalise(buf, 0.45), 0.002, 0.01)


def make_hit():
    dur = 0.15
    n = int(dur * RATE)
    thump = tone(lambda t: 55 + 110 * math.exp(-t / 0.03), dur, "sine")
    thump = mul(thump, exp_decay(n, 0.06))
    cut = lambda t: 2400 * math.exp(-t / 0.04) + 300
    crunch = lowpass(lowpass(noise(dur), cut), cut)
    crunch = mul(crunch, exp_decay(n, 0.025))
    buf = [a * 1.0 + b * 0.9 for a, b in zip(thump, crunch)]
    return fade(normalise(soft_clip(buf, 1.6), 0.8), 0.002, 0.02)


def make_punch():
    dur = 0.12
    n = int(dur * RATE)
    raw = noise(dur)
    sweep = lambda t: 500 + 2200 * math.sin(math.pi * t / dur)
    hi = lowpass(lowpass(raw, sweep), sweep)
    lo = lowpass(raw, 300)
    band = [h - l for h, l in zip(hi, lo)]
    env = [math.sin(math.pi * min(1.0, i / n)) ** 1.5 for i in range(n)]
    buf = mul(band, env)
    return fade(normalise(buf, 0.6), 0.004, 0.02)


def make_die():
    dur = 0.4
    n = int(dur * RATE)
    fall = tone(lambda t: (520 * math.exp(-t / 0.18) + 90) * (1 + 0.03 * math.sin(TAU * 18 * t)), dur, "triangle")
    fall = mul(fall, envelope(n, 0.005, 0.05, 0.7, 0.18))
    poof = lowpass(noise(dur), lambda t: 1800 * math.exp(-t / 0.12) + 200)
    poof_env = [0.0 if i < int(0.16 * RATE) else math.exp(-((i / RATE) - 0.16) / 0.07) for i in range(n)]
    poof = mul(poof, poof_env)
    buf = [a * 0.9 + b * 0.7 for a, b in zip(fall, poof)]
    return fade(normalise(buf, 0.7), 0.004, 0.03)


def make_levelup():
    dur = 0.42
    buf = silence(dur)
    notes = ["C5", "E5", "G5", "C6"]
    step = 0.075
    for k, name in enumerate(notes):
        length = 0.2 if k == len(notes) - 1 else 0.12
        f = note_freq(name)
        v = tone(f, length, "pulse")
        v2 = tone(f * 2, length, "sine")
        n = len(v)
        env = envelope(n, 0.004, 0.04, 0.5, 0.06)
        voice = [(a * 0.6 + b * 0.25) * e for a, b, e in zip(v, v2, env)]
        mix_into(buf, voice, int(k * step * RATE))
    sparkle = mul(tone(lambda t: 2600 + 1500 * t, dur, "sine"), [0.06 * math.exp(-abs(i / RATE - 0.3) / 0.05) for i in range(len(buf))])
    buf = [a + b for a, b in zip(buf, sparkle)]
    return fade(normalise(buf, 0.65), 0.003, 0.04)


# ----------------------------------------------------------------- music

def kick(gain=1.0):
    dur = 0.18
    n = int(dur * RATE)
    body = tone(lambda t: 45 + 120 * math.exp(-t / 0.025), dur, "sine")
    return [s * e * gain for s, e in zip(body, exp_decay(n, 0.05))]


def snare(gain=1.0):
    dur = 0.16
    n = int(dur * RATE)
    sn = lowpass(noise(dur), 5000)
    body = tone(190, dur, "sine")
    return [(a * 0.7 + b * 0.4 * math.exp(-i / RATE / 0.03)) * math.exp(-i / RATE / 0.05) * gain
            for i, (a, b) in enumerate(zip(sn, body))]


def hat(gain=1.0):
    dur = 0.05
    raw = noise(dur)
    hp = [a - b for a, b in zip(raw, lowpass(raw, 5000))]
    return [s * math.exp(-i / RATE / 0.012) * gain for i, s in enumerate(hp)]


def voice(name, length, shape, gain, attack=0.005, decay=0.06, sustain=0.6, release=0.05):
    f = note_freq(name)
    v = tone(f, length + release, shape)
    env = envelope(len(v), attack, decay, sustain, release)
    return [a * e * gain for a, e in zip(v, env)]


def render_song(bpm, beats, chords, bass_pattern, melody, drums, arp_rate=None):
    """A small tracker: everything is placed in beats and wrapped, so the loop is seamless."""
    beat = 60.0 / bpm
    total = int(round(beats * beat * RATE))
    buf = [0.0] * total
    at = lambda b: int(round(b * beat * RATE))
    bar_beats = beats / len(chords)
    for ci, chord in enumerate(chords):
        start = ci * bar_beats
        # bass
        for off, idx, length in bass_pattern:
            mix_into(buf, voice(chord[idx], length * beat, "triangle", 0.5, decay=0.08, sustain=0.7), at(start + off), wrap=True)
        # soft pad
        for name in chord[1:]:
            mix_into(buf, voice(name, bar_beats * beat - 0.08, "sine", 0.09, attack=0.08, decay=0.2, sustain=0.8, release=0.1),
                     at(start), wrap=True)
        # arpeggio
        if arp_rate:
            steps = int(bar_beats / arp_rate)
            seq = chord[1:] + [chord[2]]
            for s in range(steps):
                name = seq[s % len(seq)]
                up = name[:-1] + str(int(name[-1]) + 1)
                mix_into(buf, voice(up, arp_rate * beat * 0.6, "sine", 0.07, decay=0.03, sustain=0.4, release=0.03),
                         at(start + s * arp_rate), wrap=True)
    for off, name, length in melody:
        mix_into(buf, voice(name, length * beat * 0.9, "pulse", 0.2, decay=0.08, sustain=0.55, release=0.06), at(off), wrap=True)
        mix_into(buf, voice(name, length * beat * 0.9, "sine", 0.08, decay=0.08, sustain=0.55, release=0.06), at(off), wrap=True)
    for off, kind in drums(beats):
        mix_into(buf, {"k": kick(0.8), "s": snare(0.35), "h": hat(0.18)}[kind], at(off), wrap=True)
    return normalise(soft_clip(buf, 1.1), 0.7)


def make_music_home():
    # 120 bpm, 16 beats (4 bars) = 8 s exactly: relaxed and sunny.
    chords = [
        ["C2", "C4", "E4", "G4"],
        ["A1", "A3", "C4", "E4"],
        ["F1", "F3", "A3", "C4"],
        ["G1", "G3", "B3", "D4"],
    ]
    bass = [(0, 0, 0.9), (1.5, 0, 0.4), (2, 0, 0.9), (3, 0, 0.4), (3.5, 0, 0.4)]
    melody = [
        (0, "E5", 1), (1, "G5", 0.5), (1.5, "E5", 0.5), (2, "C5", 1), (3, "D5", 1),
        (4, "E5", 1), (5, "C5", 0.5), (5.5, "A4", 0.5), (6, "C5", 1.5), (7.5, "E5", 0.5),
        (8, "F5", 1), (9, "E5", 0.5), (9.5, "D5", 0.5), (10, "C5", 1), (11, "A4", 1),
        (12, "B4", 1), (13, "D5", 0.5), (13.5, "G5", 0.5), (14, "F5", 1), (15, "D5", 1),
    ]

    def drums(beats):
        out = []
        for b in range(beats):
            out.append((b, "k" if b % 2 == 0 else "s"))
            out.append((b + 0.5, "h"))
        return out

    return render_song(120, 16, chords, bass, melody, drums, arp_rate=0.5)


def make_music_play():
    # 150 bpm, 20 beats (5 bars) = 8 s exactly: bouncy and faster.
    chords = [
        ["D2", "D4", "F#4", "A4"],
        ["B1", "B3", "D4", "F#4"],
        ["G1", "G3", "B3", "D4"],
        ["A1", "A3", "C#4", "E4"],
        ["A1", "A3", "C#4", "E4"],
    ]
    bass = [(0, 0, 0.4), (0.5, 0, 0.4), (1, 0, 0.4), (1.5, 0, 0.4), (2, 0, 0.4), (2.5, 0, 0.4), (3, 0, 0.4), (3.5, 0, 0.4)]
    melody = [
        (0, "A5", 0.5), (0.5, "F#5", 0.5), (1, "A5", 0.5), (1.5, "D6", 0.5), (2, "A5", 1), (3, "F#5", 1),
        (4, "F#5", 0.5), (4.5, "D5", 0.5), (5, "F#5", 0.5), (5.5, "B5", 0.5), (6, "A5", 1), (7, "F#5", 1),
        (8, "G5", 0.5), (8.5, "B5", 0.5), (9, "D6", 0.5), (9.5, "B5", 0.5), (10, "G5", 1), (11, "B5", 1),
        (12, "A5", 0.5), (12.5, "C#6", 0.5), (13, "E6", 1), (14, "C#6", 0.5), (14.5, "A5", 0.5), (15, "E5", 1),
        (16, "A5", 0.5), (16.5, "G5", 0.5), (17, "F#5", 0.5), (17.5, "E5", 0.5), (18, "C#5", 1), (19, "E5", 1),
    ]

    def drums(beats):
        out = []
        for b in range(beats):
            out.append((b, "k" if b % 2 == 0 else "s"))
            if b % 4 == 3:
                out.append((b + 0.5, "k"))
            for q in (0.25, 0.5, 0.75):
                out.append((b + q, "h"))
        return out

    return render_song(150, 20, chords, bass, melody, drums, arp_rate=0.25)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "Sounds")
    os.makedirs(out_dir, exist_ok=True)
    clips = {
        "Click.wav": make_click,
        "Hit.wav": make_hit,
        "Punch.wav": make_punch,
        "Die.wav": make_die,
        "LevelUp.wav": make_levelup,
        "MusicHome.ogg": make_music_home,
        "MusicPlay.ogg": make_music_play,
    }
    for name, make in clips.items():
        buf = make()
        path = os.path.join(out_dir, name)
        if name.endswith(".ogg"):
            write_ogg(path, buf)
        else:
            write_wav(path, buf)
        print(f"{name}: {len(buf) / RATE:.2f} s, {os.path.getsize(path) // 1024} KB")


def write_ogg(path, buf):
    """Vorbis at quality 3: music stays clean, and the loop keeps its exact length."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "music.wav")
        write_wav(wav, buf)
        subprocess.run(["oggenc", "--quiet", "-q", "3", "--serial", "1", "-o", path, wav], check=True)


if __name__ == "__main__":
    main()

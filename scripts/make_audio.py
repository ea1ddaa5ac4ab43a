#!/usr/bin/env python3
"""Synthesizes the app's sound clips into content/Audio/ as mono 16-bit 22050 Hz WAV files.

Every clip is made here from tones, chirps, noise and envelopes; nothing is recorded or fetched.
The output is deterministic (seeded noise), so running the script again rewrites the same bytes.
Usage: scripts/make_audio.py [output folder]
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def seconds(n):
    return int(RATE * n)


def tone(freq, length, amp=0.5, shape="sine", phase=0.0):
    out = []
    for i in range(seconds(length)):
        t = i / RATE
        x = (freq * t + phase) % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * x)
        elif shape == "square":
            v = 1.0 if x < 0.5 else -1.0
        elif shape == "saw":
            v = 2.0 * x - 1.0
        else:  # triangle
            v = 4.0 * abs(x - 0.5) - 1.0
        out.append(amp * v)
    return out


def chirp(f0, f1, length, amp=0.5):
    out, phase = [], 0.0
    n = seconds(length)
    for i in range(n):
        f = f0 + (f1 - f0) * i / max(n - 1, 1)
        phase += f / RATE
        out.append(amp * math.sin(2 * math.pi * phase))
    return out


def noise(length, amp=0.5, seed=1, smooth=0.0):
    rng = random.Random(seed)
    out, last = [], 0.0
    for _ in range(seconds(length)):
        v = rng.uniform(-1.0, 1.0)
        last = smooth * last + (1.0 - smooth) * v  # one-pole low-pass: higher smooth, darker noise
        out.append(amp * last)
    return out


def envelope(samples, attack=0.005, release=0.05, decay=None):
    """Linear attack and release; with `decay`, an exponential fall with that time constant."""
    n = len(samples)
    a, r = max(seconds(attack), 1), max(seconds(release), 1)
    out = []
    for i, v in enumerate(samples):
        g = min(1.0, i / a) * min(1.0, (n - i) / r)
        if decay:
            g *= math.exp(-i / RATE / decay)
        out.append(v * g)
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def silence(length):
    return [0.0] * seconds(length)


def tremolo(samples, rate, depth):
    return [v * (1.0 - depth * 0.5 * (1.0 + math.sin(2 * math.pi * rate * i / RATE))) for i, v in enumerate(samples)]


def seamless(samples, fade=0.05):
    """Cross-fades the tail into the head so a looping clip has no click at the seam."""
    f = seconds(fade)
    body = samples[: len(samples) - f]
    for i in range(f):
        w = i / f
        body[i] = body[i] * w + samples[len(samples) - f + i] * (1.0 - w)
    return body


def hum(base, length, seed, amp=0.35, rough=0.15):
    # Whole cycles of every partial in `length` seconds keep the loop seamless without a fade.
    cycles = [round(base * k * length) / length for k in (1, 2, 3)]
    body = mix(tone(cycles[0], length, amp * 0.6, "saw"), tone(cycles[1], length, amp * 0.25),
               tone(cycles[2], length, amp * 0.1), noise(length, rough, seed, 0.9))
    return seamless(body)


def jingle(notes, step, amp=0.35, shape="triangle"):
    return concat(*[envelope(tone(f, step, amp, shape), 0.005, 0.04, decay=step * 0.8) for f in notes])


def crash(length, seed, amp=0.8):
    return envelope(mix(noise(length, amp, seed, 0.6), chirp(180, 40, length, amp * 0.5)), 0.002, 0.1, decay=length / 3)


CLIPS = {
    # interface
    "Click": lambda: envelope(mix(tone(1800, 0.04, 0.4), noise(0.04, 0.2, 2)), 0.001, 0.02, decay=0.01),
    "ViewShow": lambda: envelope(chirp(500, 1100, 0.18, 0.35), 0.01, 0.06),
    "ViewHide": lambda: envelope(chirp(1100, 500, 0.18, 0.35), 0.01, 0.06),
    "ViewScroll": lambda: seamless(tremolo(noise(0.6, 0.25, 3, 0.8), 20, 0.6)),
    "ViewScrollTick": lambda: envelope(tone(2600, 0.025, 0.35, "square"), 0.001, 0.015, decay=0.006),
    "NotifyUI": lambda: jingle([880, 1320], 0.14),
    "MissionSuccessUI": lambda: jingle([523, 659, 784, 1047], 0.16, 0.4),
    # lander game
    "LanderEndGame": lambda: jingle([392, 330, 262, 196], 0.2, 0.4, "saw"),
    "LanderEngineBig": lambda: hum(55, 1.5, 4, 0.4, 0.3),
    "LanderEngineSmall": lambda: hum(90, 1.0, 5, 0.3, 0.2),
    "LanderSuccess": lambda: jingle([659, 784, 988, 1319], 0.14, 0.4),
    "LanderCrash": lambda: crash(0.8, 6),
    # orbit game
    "SkyreachEngine": lambda: hum(70, 1.2, 7, 0.3, 0.35),
    "SkyreachCrash": lambda: crash(0.7, 8),
    # exploration
    "CameraShutter": lambda: concat(envelope(noise(0.03, 0.6, 9), 0.001, 0.01), silence(0.04),
                                    envelope(noise(0.05, 0.5, 10, 0.3), 0.001, 0.03)),
    # landing sequences
    "OpportunityUnpack": lambda: concat(*[envelope(mix(tone(300 + 80 * k, 0.12, 0.3, "square"), noise(0.12, 0.1, 11 + k)),
                                                   0.003, 0.04) for k in range(4)]),
    "OpportunityBounce1": lambda: envelope(mix(chirp(140, 60, 0.3, 0.6), noise(0.3, 0.2, 21, 0.7)), 0.002, 0.08, decay=0.1),
    "OpportunityBounce2": lambda: envelope(mix(chirp(160, 70, 0.28, 0.6), noise(0.28, 0.2, 22, 0.7)), 0.002, 0.08, decay=0.1),
    "OpportunityBounce3": lambda: envelope(mix(chirp(120, 55, 0.32, 0.6), noise(0.32, 0.2, 23, 0.7)), 0.002, 0.08, decay=0.1),
    "OpportunityBounce4": lambda: envelope(mix(chirp(180, 80, 0.25, 0.6), noise(0.25, 0.2, 24, 0.7)), 0.002, 0.08, decay=0.1),
    "LandingEntry": lambda: envelope(mix(noise(0.9, 0.45, 31, 0.85), chirp(80, 200, 0.9, 0.2)), 0.2, 0.3),
    "LandingAmbient": lambda: seamless(tremolo(noise(2.0, 0.25, 32, 0.95), 0.5, 0.4), 0.2),
    "LandingHeatShield": lambda: envelope(mix(tone(600, 0.3, 0.3, "square"), noise(0.3, 0.3, 33)), 0.002, 0.1, decay=0.1),
    "LandingParachute": lambda: envelope(mix(noise(0.6, 0.5, 34, 0.5), chirp(300, 120, 0.6, 0.2)), 0.005, 0.3),
    "LandingSkyCrane": lambda: envelope(hum(110, 0.9, 35, 0.3, 0.2), 0.1, 0.2),
    "LandingTouchdown": lambda: envelope(mix(chirp(90, 40, 0.5, 0.7), noise(0.5, 0.25, 36, 0.8)), 0.002, 0.15, decay=0.15),
    "LandingInteractionBegin": lambda: jingle([660, 880], 0.1, 0.3, "sine"),
    "LandingInteractionComplete": lambda: jingle([880, 1175, 1568], 0.1, 0.3, "sine"),
    # played by scene objects on their own sources
    "RoverMovement": lambda: hum(40, 1.0, 41, 0.25, 0.25),
    "RoverCameraMovement": lambda: hum(220, 0.5, 42, 0.15, 0.05),
    "RoverScanning": lambda: seamless(tremolo(tone(1500, 0.8, 0.2), 8, 0.9)),
    "RoverSendingData": lambda: concat(*[tone(1200 if k % 2 else 1800, 0.05, 0.2, "square") for k in range(12)]),
    "HelicopterRotor": lambda: seamless(tremolo(noise(1.0, 0.4, 43, 0.7), 24, 0.85)),
    # Six seconds of Martian wind in gusts, the rover's own whir passing through the middle.
    "SoundRecording": lambda: envelope(mix(tremolo(noise(6.0, 0.4, 44, 0.97), 0.3, 0.7),
                                           concat(silence(2.5), envelope(hum(160, 1.8, 45, 0.12), 0.3, 0.4))), 0.3, 0.6),
    "ExplorerMusic": lambda: seamless(mix(tone(110, 2.0, 0.15), tone(165, 2.0, 0.1), tone(220, 2.0, 0.06, "triangle")), 0.1),
    "PortalMusicIntro": lambda: envelope(mix(chirp(110, 220, 1.0, 0.2), tone(330, 1.0, 0.08)), 0.3, 0.05),
    "PortalMusicLoop": lambda: seamless(mix(tone(220, 2.0, 0.15), tone(330, 2.0, 0.08), tone(277, 2.0, 0.06)), 0.1),
    "RocketLaunch": lambda: envelope(mix(noise(1.0, 0.6, 45, 0.8), chirp(40, 90, 1.0, 0.4)), 0.3, 0.3),
    "LandingDrop": lambda: envelope(chirp(400, 150, 0.4, 0.4), 0.005, 0.1),
    "LandingLand": lambda: envelope(mix(chirp(100, 45, 0.4, 0.6), noise(0.4, 0.2, 46, 0.8)), 0.002, 0.1, decay=0.12),
    "LandingRopesBreak": lambda: concat(envelope(noise(0.06, 0.6, 47), 0.001, 0.03), envelope(noise(0.06, 0.5, 48), 0.001, 0.03)),
    "RotationServo": lambda: hum(180, 0.5, 49, 0.15, 0.05),
}


def write(path, samples):
    peak = max(1.0, max(abs(v) for v in samples))
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v / peak)) * 32767))) for v in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "Audio")
    os.makedirs(out, exist_ok=True)
    for name, make in CLIPS.items():
        write(os.path.join(out, name + ".wav"), make())
    print(f"{len(CLIPS)} clips written to {out}")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Makes every sound of the game into assets/sounds/ and measures them (or only
the clips named on the command line, without their extensions).

The music loops and jingles are composed in tools/compose.py, rendered with
FluidSynth through the General MIDI soundfont FluidR3_GM, cut and levelled
with sox; the interface and race effects are synthesised here sample by
sample. Run it through tools/make_sounds, which installs what it needs; the
files it writes are committed (the game never needs these tools).

Checks, printed as a table and failing the run when they do not hold: no clip
reaches full scale (peaks at most -1 dBFS), every clip has the same loudness
(its loudest 400 ms, within 1 dB), and a loop's last sample runs into its
first no harder than the music moves anywhere inside it."""
import array
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compose  # noqa: E402
import race_themes  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "sounds")
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 44100
LOUDNESS = -17.0  # dBFS: RMS of each clip's loudest 400 ms
PEAK_LIMIT = -1.0  # dBFS
OGG_QUALITY = "3"
# The places' race music is long (over 90 s each, seven of them): mono, as a
# phone's speaker plays it, at 24 kHz and Vorbis's lowest quality (about
# 24 kbit/s) keep the seven at about 2.2 MB together.
THEME_MUSIC = ["channels", "1", "rate", "24000"]
THEME_QUALITY = "-1"


def run(*args):
    subprocess.run([str(a) for a in args], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def samples(path, channels=None):
    """The clip's samples as floats (interleaved when stereo), decoded by sox."""
    args = ["sox", path, "-t", "f32", "-r", str(RATE)]
    if channels:
        args += ["-c", str(channels)]
    raw = subprocess.run(args + ["-"], check=True, capture_output=True).stdout
    return array.array("f", raw)


def channel_count(path):
    return int(subprocess.run(["soxi", "-c", path], check=True, capture_output=True, text=True).stdout)


def loudness(mono):
    """RMS in dBFS over the loudest 400 ms (stepped by 10 ms), or over the whole
    clip when it is shorter."""
    window, hop = min(int(0.4 * RATE), len(mono)), int(0.01 * RATE)
    squares = [0.0]
    total = 0.0
    for x in mono:
        total += x * x
        squares.append(total)
    best = max((squares[i + window] - squares[i]) / window for i in range(0, len(mono) - window + 1, hop))
    return 10 * math.log10(max(best, 1e-12))


def correlation(path):
    """How alike the two channels are (1 for mono): a phone's single speaker plays
    their sum, in which opposite-phase content cancels."""
    if channel_count(path) < 2:
        return 1.0
    x = samples(path)
    left, right = x[0::2], x[1::2]
    lr = sum(a * b for a, b in zip(left, right))
    ll = sum(a * a for a in left)
    rr = sum(b * b for b in right)
    return lr / math.sqrt(max(ll * rr, 1e-20))


def peak_db(x):
    return 20 * math.log10(max(max(abs(v) for v in x), 1e-9))


def join_check(path):
    """For a loop: its end-to-start step against the 99.9th percentile step inside."""
    x = samples(path)
    ch = channel_count(path)
    steps = []
    for c in range(ch):
        s = x[c::ch]
        steps.extend(abs(s[i + 1] - s[i]) for i in range(0, len(s) - 1, 7))
    steps.sort()
    typical = steps[int(len(steps) * 0.999)]
    join = max(abs(x[c] - x[len(x) - ch + c]) for c in range(ch))
    return join, typical


def level(source, target, fade_out=0.0, mono=False):
    """A short fade at each end (never a step from silence), then the gain that
    brings the clip to the loudness target."""
    faded = target + ".faded.wav"
    args = ["sox", source, faded]
    if mono:
        args += ["channels", "1"]
    args += ["fade", "t", "0.002"]
    if fade_out:
        args += ["0", f"{fade_out}"]
    run(*args)
    now = loudness(samples(faded, 1))
    run("sox", faded, "-b", "16", target, "gain", f"{LOUDNESS - now:.2f}")
    os.remove(faded)


# ---------------------------------------------------------------------------
# Rendering.

def render(parts, beats, bpm, work, name, repeats=1, tail_beats=4):
    midi = os.path.join(work, name + ".mid")
    wav = os.path.join(work, name + ".wav")
    compose.write(midi, bpm, parts, beats, repeats, tail_beats)
    run("fluidsynth", "-ni", "-q", "-g", "0.25", "-r", RATE, "-O", "float", "-T", "wav", "-F", wav, SOUNDFONT, midi)
    return wav


def quiet_cut(wav, around, reach=2048):
    """The sample at or up to `reach` before `around` where the music steps least
    from one sample to the next: a loop cut there joins as smoothly as the music
    runs, even when a downbeat strikes right at the piece's start."""
    raw = subprocess.run(["sox", wav, "-t", "f32", "-", "trim", f"{around - reach - 1}s", f"{reach + 2}s"],
                         check=True, capture_output=True).stdout
    x = array.array("f", raw)
    ch = channel_count(wav)
    frames = len(x) // ch
    best, at = None, around
    for i in range(frames - 1, 0, -1):  # latest first: the nearest the downbeat wins a tie
        step = max(abs(x[i * ch + c] - x[(i - 1) * ch + c]) for c in range(ch))
        if best is None or step < best:
            best, at = step, around - reach - 1 + i
    return at


def music_loop(parts, beats, bpm, work, name):
    """A seamless loop: the piece rendered three times over, one pass's length cut
    from the middle. Its start then holds the reverb and release tails of the pass
    before it, exactly as the game hears them when the loop comes round; it starts
    a moment before the piece's first beat, where the music steps least."""
    wav = render(parts, beats, bpm, work, name, repeats=3)
    length = round(beats * 60 / bpm * RATE)
    start = quiet_cut(wav, length)
    cut = os.path.join(work, name + "_loop.wav")
    run("sox", wav, cut, "trim", f"{start}s", f"{length}s")
    return cut, length


def jingle(parts, beats, bpm, work, name):
    wav = render(parts, beats, bpm, work, name, tail_beats=8)
    trimmed = os.path.join(work, name + "_trim.wav")
    # Up to where the tail has died away (-60 dB), then faded.
    run("sox", wav, trimmed, "reverse", "silence", "1", "0.01", "-60d", "reverse")
    return trimmed


# ---------------------------------------------------------------------------
# Synthesised effects, mono, written at half scale and levelled afterwards.

def write_wav(path, values):
    peak = max(abs(v) for v in values) or 1
    data = array.array("h", (int(v / peak * 0.5 * 32767) for v in values))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def click(path):
    """A short wooden tap: two damped partials over a two-millisecond noise tick."""
    noise = random.Random(3)
    out = []
    for n in range(int(0.045 * RATE)):
        t = n / RATE
        body = math.sin(2 * math.pi * 1450 * t) * math.exp(-t / 0.007)
        ring = 0.35 * math.sin(2 * math.pi * 3900 * t) * math.exp(-t / 0.003)
        tick = 0.5 * (noise.random() * 2 - 1) * math.exp(-t / 0.0008)
        out.append(body + ring + tick)
    write_wav(path, out)


def boost(path):
    """A rising whoosh: a bright tone sweeping up two octaves over wind noise that swells."""
    noise = random.Random(5)
    length = 0.62
    phase, low = 0.0, 0.0
    out = []
    for n in range(int(length * RATE)):
        t = n / RATE
        f = 180 * 4 ** min(t / 0.42, 1)
        phase += 2 * math.pi * f / RATE
        tone = sum(math.sin(k * phase) / k for k in (1, 2, 3, 4, 5))  # a soft saw
        # Wind: noise through a one-pole low-pass that opens as the sweep climbs.
        cutoff = min(0.015 + 0.1 * t / length, 0.12)
        low += cutoff * ((noise.random() * 2 - 1) - low)
        attack = min(t / 0.03, 1)
        release = min((length - t) / 0.22, 1)
        swell = 0.6 + 0.4 * min(t / 0.35, 1)
        out.append((0.55 * tone + 1.6 * low) * attack * release * swell)
    write_wav(path, out)


def coin_tick(path):
    """A bright coin tick, shorter than the gap between two ticks of the count: a bell partial pair."""
    out = []
    for n in range(int(0.07 * RATE)):
        t = n / RATE
        attack = min(t / 0.001, 1)
        v = (math.sin(2 * math.pi * 2093 * t) * math.exp(-t / 0.018) +
             0.6 * math.sin(2 * math.pi * 3136 * t) * math.exp(-t / 0.012) +
             0.25 * math.sin(2 * math.pi * 5274 * t) * math.exp(-t / 0.006))
        out.append(v * attack)
    write_wav(path, out)


# ---------------------------------------------------------------------------

CREDITS = """Sounds of Vaultline

All music and sound effects here were made for this game by tools/sounds.py
(run it through tools/make_sounds). Nothing in them is taken from other works.

- menu_music.ogg, race_music.ogg (seamless loops), end_sound.ogg,
  unlock_fanfare.ogg: composed note by note in tools/compose.py, written as
  MIDI with mido and rendered offline with FluidSynth.
- race_music_harbour.ogg, race_music_rooftops.ogg, race_music_canyon.ogg,
  race_music_forest.ogg, race_music_ice.ogg, race_music_foundry.ogg,
  race_music_market.ogg (seamless loops, one for each place a course runs
  through): composed in tools/race_themes.py from each place's chords,
  rhythms and instruments, rendered the same way.
- click.wav, boost.wav, coin_tick.wav: synthesised sample by sample in
  tools/sounds.py.

Instruments: the General MIDI soundfont FluidR3_GM.sf2 (Debian package
fluid-soundfont-gm), by Frank Wen, released under the MIT licence:

  Copyright (c) 2000-2002, 2008 Frank Wen <getfrank@gmail.com>

  Permission is hereby granted, free of charge, to any person obtaining a copy
  of this software and associated documentation files (the "Software"), to
  deal in the Software without restriction, including without limitation the
  rights to use, copy, modify, merge, publish, distribute, sublicense, and/or
  sell copies of the Software, and to permit persons to whom the Software is
  furnished to do so, subject to the following conditions:

  The above copyright notice and this permission notice shall be included in
  all copies or substantial portions of the Software.

  THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
  IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
  FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
  AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
  LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING
  FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS
  IN THE SOFTWARE.
"""


def make(work, only):
    """Makes every clip, or those named in `only` (names without their extension)."""
    made = []  # (file, is a loop)

    def wanted(name):
        return not only or name in only

    def ogg(source, name, fade_out=0.0, quality=OGG_QUALITY, effects=()):
        levelled = os.path.join(work, name + "_level.wav")
        level(source, levelled, fade_out)
        target = os.path.join(OUT, name + ".ogg")
        run("sox", levelled, "-C", quality, target, *effects)
        return target

    if wanted("menu_music"):
        menu, _ = music_loop(*compose.menu_parts(), compose.MENU_BPM, work, "menu")
        made.append((ogg(menu, "menu_music"), True))
    if wanted("race_music"):
        race, _ = music_loop(*compose.race_parts(), compose.RACE_BPM, work, "race")
        made.append((ogg(race, "race_music"), True))
    for theme in race_themes.THEMES:
        name = "race_music_" + theme.name
        if wanted(name):
            loop, _ = music_loop(*race_themes.theme_parts(theme), theme.bpm, work, name)
            made.append((ogg(loop, name, quality=THEME_QUALITY, effects=THEME_MUSIC), True))
    if wanted("end_sound"):
        end = jingle(*compose.end_parts(), compose.END_BPM, work, "end")
        made.append((ogg(end, "end_sound", fade_out=0.3), False))
    if wanted("unlock_fanfare"):
        unlock = jingle(*compose.unlock_parts(), compose.UNLOCK_BPM, work, "unlock")
        made.append((ogg(unlock, "unlock_fanfare", fade_out=0.2), False))
    for name, synth in (("click", click), ("boost", boost), ("coin_tick", coin_tick)):
        if not wanted(name):
            continue
        raw = os.path.join(work, name + "_raw.wav")
        synth(raw)
        target = os.path.join(OUT, name + ".wav")
        level(raw, target, mono=True)
        made.append((target, False))
    with open(os.path.join(OUT, "CREDITS"), "w") as f:
        f.write(CREDITS)
    return made


def measure(made):
    print(f"{'clip':22} {'seconds':>8} {'KiB':>6} {'peak dBFS':>10} {'loudness':>9} {'L/R corr':>9}  loop join")
    ok = True
    for path, loop in made:
        x = samples(path)
        mono = samples(path, 1)
        peak, loud = peak_db(x), loudness(mono)
        seconds = len(mono) / RATE
        note = ""
        corr = correlation(path)
        if corr < 0:
            ok, note = False, "CANCELS IN MONO "
        if peak > PEAK_LIMIT:
            ok, note = False, "CLIPS "
        if abs(loud - LOUDNESS) > 1.0:
            ok, note = False, note + "LOUDNESS "
        if loop:
            join, typical = join_check(path)
            note += f"step {join:.4f} vs {typical:.4f} inside"
            if join > typical:
                ok, note = False, note + " CLICKS"
        print(f"{os.path.basename(path):22} {seconds:8.2f} {os.path.getsize(path) / 1024:6.0f} {peak:10.1f} "
              f"{loud:9.1f} {corr:9.2f}  {note}")
    return ok


def main():
    for tool in ("fluidsynth", "sox", "soxi"):
        if not shutil.which(tool):
            sys.exit(f"sounds: {tool} is missing; run tools/make_sounds")
    if not os.path.exists(SOUNDFONT):
        sys.exit(f"sounds: {SOUNDFONT} is missing; run tools/make_sounds")
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        made = make(work, set(sys.argv[1:]))
    if not measure(made):
        sys.exit("sounds: a check failed")


if __name__ == "__main__":
    main()

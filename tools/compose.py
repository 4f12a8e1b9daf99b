"""The game's music and jingles, composed here as MIDI (with mido) for
tools/sounds.py to render. Each piece is written out as notes: a melody,
chords, a bass line and drums, bar by bar.

Notes are written "pitch/beats" ("E5/1", "G#4/.5"), a rest "r/beats", and
chords are named ("Am", "G7", "F/C") one or two to a bar."""
import mido

TICKS = 480  # per beat
DRUMS = 9  # the General MIDI percussion channel
KICK, SIDE_STICK, SNARE, CLAP, CLOSED_HAT, OPEN_HAT, CRASH, RIDE = 36, 37, 38, 39, 42, 46, 49, 51
LOW_TOM, MID_TOM, HIGH_TOM = 45, 47, 50
TRIANGLE = 81

STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
QUALITIES = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
             "maj7": (0, 4, 7, 11), "sus4": (0, 5, 7), "5": (0, 7, 12)}


def pitch(name):
    """MIDI note of "C4" (middle C, 60), "G#5", "Bb3"."""
    step = STEPS[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        step += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + step


def chord_tones(symbol):
    """Root pitch class and the chord's intervals above it."""
    root = STEPS[symbol[0]]
    quality = symbol[1:]
    if quality[:1] in ("#", "b"):
        root += 1 if quality[0] == "#" else -1
        quality = quality[1:]
    return root % 12, QUALITIES[quality]


def voice(symbol, previous, low=53, high=72):
    """Close voicing of a chord nearest the previous one (smooth voice leading)."""
    root, intervals = chord_tones(symbol)
    best = None
    for base in range(low - 12, high):
        if base % 12 != root:
            continue
        tones = sorted(base + i for i in intervals)
        for inversion in range(len(tones)):
            v = sorted(tones[inversion:] + [t + 12 for t in tones[:inversion]])
            if v[0] < low or v[-1] > high:
                continue
            cost = sum(abs(a - b) for a, b in zip(v, previous)) if previous else abs(v[0] - 60)
            if best is None or cost < best[0]:
                best = (cost, v)
    return best[1]


class Part:
    """One instrument on one channel: notes placed in beats."""

    def __init__(self, name, channel, program=0, volume=100, pan=64, reverb=40, chorus=0):
        self.name, self.channel = name, channel
        self.setup = [mido.Message("control_change", channel=channel, control=7, value=volume),
                      mido.Message("control_change", channel=channel, control=10, value=pan),
                      mido.Message("control_change", channel=channel, control=91, value=reverb),
                      mido.Message("control_change", channel=channel, control=93, value=chorus)]
        if channel != DRUMS:
            self.setup.append(mido.Message("program_change", channel=channel, program=program))
        self.notes = []  # (start beat, length in beats, pitch, velocity)

    def note(self, start, pitches, beats, velocity, gate=0.92):
        for p in pitches if isinstance(pitches, (list, tuple)) else [pitches]:
            self.notes.append((start, beats * gate, p, velocity))

    def line(self, start, text, velocity, gate=0.92, transpose=0):
        """Plays a written line from `start`; returns the beat after its end."""
        at = start
        for token in text.split():
            if token == "|":
                continue
            name, beats = token.split("/")
            beats = float(beats)
            if name != "r":
                self.note(at, pitch(name) + transpose, beats, velocity, gate)
            at += beats
        return at


def bars(progression):
    """'C | G | Em Am' -> one list of (chord, beats) per bar of four beats."""
    out = []
    for bar in progression.split("|"):
        names = bar.split()
        out.append([(n, 4 / len(names)) for n in names])
    return out


def comp(part, progression, pattern, velocity, low=53, high=72, gate=0.9):
    """Chords struck on the pattern's beats [(offset, length)] within each chord's span."""
    previous = None
    at = 0.0
    for bar in bars(progression):
        for name, span in bar:
            tones = voice(name, previous, low, high)
            previous = tones
            for offset, length in pattern:
                if offset < span:
                    accent = 8 if offset == 0 else 0
                    part.note(at + offset, tones, min(length, span - offset), velocity + accent, gate)
            at += span
    return at


def bass(part, progression, pattern, velocity, octave=2):
    """Bass notes [(offset, length, interval)] on each chord's root; interval 7 is the
    fifth, 12 the octave."""
    at = 0.0
    for bar in bars(progression):
        for name, span in bar:
            root, _ = chord_tones(name)
            base = 12 * (octave + 1) + root
            for offset, length, interval in pattern:
                if offset < span:
                    accent = 10 if offset == 0 else 0
                    part.note(at + offset, base + interval, min(length, span - offset), velocity + accent, 0.85)
            at += span
    return at


def drums(part, bar, grid, velocities, step=0.25):
    """A bar of drums from strings, one per instrument: 'x' hit, 'o' soft, '.' rest."""
    for instrument, text in grid.items():
        for i, c in enumerate(text.replace(" ", "")):
            if c in "xo":
                loud, soft = velocities.get(instrument, (100, 60))
                part.note(bar * 4 + i * step, instrument, step, loud if c == "x" else soft, 1.0)


def write(path, bpm, parts, beats, repeats=1, tail_beats=0):
    """Writes the parts as a type-1 MIDI file, the whole piece `repeats` times over
    (so a renderer's tails can be cut into a seamless loop), then `tail_beats` of silence."""
    song = mido.MidiFile(type=1, ticks_per_beat=TICKS)
    tempo = mido.MidiTrack()
    tempo.append(mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(bpm), time=0))
    end = int((beats * repeats + tail_beats) * TICKS)
    tempo.append(mido.MetaMessage("end_of_track", time=end))
    song.tracks.append(tempo)
    for part in parts:
        events = []
        for r in range(repeats):
            for start, length, p, velocity in part.notes:
                on = int(round((start + r * beats) * TICKS))
                off = on + max(int(round(length * TICKS)), 1)
                events.append((on, 1, mido.Message("note_on", channel=part.channel, note=p,
                                                  velocity=max(1, min(127, velocity)))))
                events.append((off, 0, mido.Message("note_off", channel=part.channel, note=p)))
        events.sort(key=lambda e: (e[0], e[1]))  # offs before ons at the same tick
        track = mido.MidiTrack()
        track.append(mido.MetaMessage("track_name", name=part.name, time=0))
        for m in part.setup:
            track.append(m.copy(time=0))
        now = 0
        for tick, _, message in events:
            track.append(message.copy(time=tick - now))
            now = tick
        track.append(mido.MetaMessage("end_of_track", time=max(end - now, 0)))
        song.tracks.append(track)
    song.save(path)


# ---------------------------------------------------------------------------
# The menu tune: an easy-going loop in C major at 100 beats a minute, 16 bars
# (38.4 s). Marimba and vibraphone carry the tune over electric piano chords,
# a warm pad, finger bass and a light groove.

MENU_BPM, MENU_BARS = 100, 16
MENU_CHORDS = ("C | G | Am | F | C | G | F | G | "
               "Am | F | C | G | F | G | Em Am | Dm G")
MENU_TUNE = """
E5/1 G5/.5 E5/.5 D5/1 C5/1 | D5/1.5 B4/.5 G4/2 | C5/1 E5/.5 C5/.5 A4/1 C5/1 | A4/1.5 G4/.5 F4/1 r/1 |
E5/1 G5/.5 A5/.5 G5/1 E5/1 | D5/.5 E5/.5 D5/.5 B4/.5 G4/2 | A4/1 C5/1 F5/1 E5/.5 D5/.5 | D5/3 r/1 |
A5/1 G5/.5 E5/.5 C5/1 E5/1 | F5/1 E5/.5 C5/.5 A4/2 | G4/.5 C5/.5 E5/.5 G5/.5 E5/1 C5/1 | D5/1 B4/1 D5/1 G5/1 |
A5/1.5 G5/.5 F5/1 A5/1 | G5/1.5 F5/.5 D5/2 | E5/1 G5/1 C5/1 E5/1 | F5/1 D5/1 B4/1 G4/1
"""
# A counter-line for the second half, an octave below the tune's high points.
MENU_ANSWER = """
r/4 | r/4 | r/4 | r/4 | r/4 | r/4 | r/4 | r/2 G4/.5 A4/.5 B4/1 |
C5/2 E5/2 | A4/2 C5/2 | E5/2 G4/2 | B4/2 D5/2 | C5/2 A4/2 | B4/2 G4/2 | G4/2 A4/2 | A4/2 B4/2
"""


def menu_parts():
    tune = Part("Tune", 0, program=12, volume=112, pan=58, reverb=50)
    tune.line(0, MENU_TUNE, 96, gate=0.85)
    answer = Part("Answer", 1, program=11, volume=82, pan=80, reverb=70)
    answer.line(0, MENU_ANSWER, 70, gate=0.95)
    keys = Part("Keys", 2, program=4, volume=84, pan=46, reverb=50, chorus=40)
    comp(keys, MENU_CHORDS, [(0, 1.5), (1.5, 1), (2.5, 1.5)], 62)
    pad = Part("Pad", 3, program=89, volume=62, pan=64, reverb=80)
    comp(pad, MENU_CHORDS, [(0, 4)], 50, low=48, high=67, gate=1.0)
    low = Part("Bass", 4, program=33, volume=108, pan=64, reverb=10)
    bass(low, MENU_CHORDS, [(0, 1, 0), (1.5, .5, 0), (2, 1, 7), (3, .5, 12), (3.5, .5, 0)], 92)
    kit = Part("Drums", DRUMS, volume=96, reverb=30)
    loud = {KICK: (100, 70), SNARE: (84, 50), CLOSED_HAT: (62, 40), OPEN_HAT: (60, 40), CRASH: (80, 60),
            SIDE_STICK: (70, 50)}
    for b in range(MENU_BARS):
        grid = {KICK: "x... .... x.x. ....", SNARE: ".... x... .... x...",
                CLOSED_HAT: "x.o. x.o. x.o. x.o."}
        if b % 2 == 1:
            grid[CLOSED_HAT] = "x.o. x.o. x.o. x..."
            grid[OPEN_HAT] = ".... .... .... ..x."
        if b == 15:
            grid[SNARE] = ".... x... ..o. xoxo"
        if b in (0, 8):
            grid[CRASH] = "x... .... .... ...."
        drums(kit, b, grid, loud)
    return [tune, answer, keys, pad, low, kit], MENU_BARS * 4


# ---------------------------------------------------------------------------
# The race tune: a driving loop in A minor at 150 beats a minute, 16 bars
# (25.6 s). A distorted guitar lead with a rock organ under it, overdriven
# guitar chugs, strings, brass stabs, a synth bass in eighths and a
# four-on-the-floor beat with sixteenth hats. (The soundfont's synth leads are
# stereo samples in opposite phase, which a phone's single speaker would
# cancel, so the race tune does without them.)

RACE_BPM, RACE_BARS = 150, 16
RACE_CHORDS = ("Am | F | C | G | Am | F | G | E | "
               "F | G | Em | Am | F | G | E | E")
RACE_TUNE = """
A4/.5 C5/.5 E5/.5 A5/.5 G5/.5 E5/.5 C5/.5 E5/.5 | F5/1 E5/.5 C5/.5 A4/1 C5/1 |
G5/.5 E5/.5 C5/.5 E5/.5 G5/1 C6/1 | B5/1.5 A5/.5 G5/1 D5/1 |
A4/.5 C5/.5 E5/.5 A5/.5 B5/.5 A5/.5 G5/.5 E5/.5 | F5/.5 G5/.5 A5/1 G5/.5 F5/.5 E5/1 |
D5/.5 E5/.5 F5/.5 G5/.5 B5/1 D6/1 | B5/2 G#5/1 E5/1 |
C6/1 A5/1 F5/1 A5/1 | B5/1 G5/1 D5/1 G5/1 | E5/.5 G5/.5 B5/.5 E6/.5 D6/1 B5/1 | C6/1.5 B5/.5 A5/2 |
A5/.5 G5/.5 F5/.5 E5/.5 F5/1 A5/1 | G5/.5 F5/.5 E5/.5 D5/.5 E5/1 G5/1 | G#5/1 B5/1 E6/1 D6/.5 B5/.5 |
G#5/2 E5/1 r/1
"""


def race_parts():
    lead = Part("Lead", 0, program=30, volume=92, pan=60, reverb=45)
    lead.line(0, RACE_TUNE, 100, gate=0.9)
    organ = Part("Organ", 1, program=18, volume=64, pan=72, reverb=45)
    organ.line(0, RACE_TUNE, 84, gate=0.8, transpose=-12)
    guitar = Part("Guitar", 2, program=29, volume=78, pan=40, reverb=25)
    previous = None
    at = 0.0
    for bar in bars(RACE_CHORDS):
        for name, span in bar:
            root, _ = chord_tones(name)
            low_root = 40 + (root - 4) % 12  # the root from low E up
            for i in range(int(span * 2)):
                guitar.note(at + i * 0.5, [low_root, low_root + 7, low_root + 12], 0.5, 84 if i % 2 == 0 else 70, 0.55)
            at += span
    strings = Part("Strings", 3, program=48, volume=70, pan=88, reverb=70)
    comp(strings, RACE_CHORDS, [(0, 4)], 64, low=55, high=76, gate=1.0)
    # Brass stabs answer the lead on the off-beats of every second bar.
    brass = Part("Stabs", 5, program=61, volume=80, pan=76, reverb=40)
    for b in range(1, RACE_BARS, 2):
        name = bars(RACE_CHORDS)[b][-1][0]
        tones = voice(name, None, 60, 79)
        brass.note(b * 4 + 2.5, tones, 0.4, 88, 1.0)
        brass.note(b * 4 + 3.5, tones, 0.4, 96, 1.0)
    low = Part("Bass", 4, program=39, volume=104, pan=64, reverb=10)
    bass(low, RACE_CHORDS, [(i * 0.5, 0.5, [0, 0, 12, 0, 0, 0, 12, 7][i]) for i in range(8)], 96, octave=1)
    kit = Part("Drums", DRUMS, volume=104, reverb=25)
    loud = {KICK: (112, 80), SNARE: (104, 64), CLOSED_HAT: (76, 46), OPEN_HAT: (72, 50), CRASH: (92, 70),
            CLAP: (80, 60), HIGH_TOM: (100, 70), MID_TOM: (100, 70), LOW_TOM: (104, 74)}
    for b in range(RACE_BARS):
        grid = {KICK: "x... x... x... x...", SNARE: ".... x... .... x...",
                CLOSED_HAT: "xoxo xoxo xoxo xo.."}
        grid[OPEN_HAT] = ".... .... .... ..x."
        if b % 4 == 3:
            grid[KICK] = "x... x... x... x.x."
            grid[CLAP] = ".... x... .... x..."
        if b == 15:
            grid[SNARE] = ".... x... oooo xxxx"
        if b == 7:
            grid[HIGH_TOM] = ".... .... .... xx.."
            grid[MID_TOM] = ".... .... .... ..xx"
        if b in (0, 8):
            grid[CRASH] = "x... .... .... ...."
        drums(kit, b, grid, loud)
    return [lead, organ, guitar, strings, brass, low, kit], RACE_BARS * 4


# ---------------------------------------------------------------------------
# Jingles, played once: the end of a race (it fades in over the race music's
# fade-out, so it swells, then holds) and the unlock of a character.

END_BPM = 112
END_TUNE = "G4/.5 C5/.5 E5/.5 G5/1 E5/.5 G5/1 | A5/.5 G5/.5 F5/.5 A5/1 G5/.5 E5/1 | D5/.5 E5/.5 F5/.5 B5/1.5 D6/1 | C6/4 | r/4"
END_CHORDS = "C | F | G7 | C | C"


def end_parts():
    trumpet = Part("Trumpet", 0, program=56, volume=104, pan=58, reverb=60)
    trumpet.line(0, END_TUNE, 100, gate=0.9)
    brass = Part("Brass", 1, program=61, volume=90, pan=72, reverb=60)
    comp(brass, "C | F | G7 | C", [(0, 1.5), (1.5, 1), (2.5, 1.5)], 82, low=52, high=71)
    brass.note(16, voice("C", None, 52, 71), 4, 84, 1.0)
    strings = Part("Strings", 2, program=48, volume=84, pan=40, reverb=80)
    comp(strings, END_CHORDS, [(0, 4)], 70, low=55, high=79, gate=1.0)
    low = Part("Bass", 3, program=32, volume=100, reverb=30)
    bass(low, "C | F | G | C", [(0, 1.5, 0), (1.5, .5, 7), (2, 2, 12)], 90)
    low.note(16, pitch("C2"), 4, 96, 1.0)
    timpani = Part("Timpani", 4, program=47, volume=100, reverb=60)
    for b, name in enumerate(["C2", "F2", "G2", "C2"]):
        timpani.note(b * 4, pitch(name), 1, 100)
    for i in range(16):  # a roll under the last chord
        timpani.note(12 + i * 0.25, pitch("C2"), 0.25, 60 + i * 3, 1.0)
    timpani.note(16, pitch("C2"), 2, 112)
    kit = Part("Drums", DRUMS, volume=96, reverb=60)
    drums(kit, 0, {CRASH: "x... .... .... ...."}, {CRASH: (90, 60)})
    drums(kit, 3, {SNARE: "oooo oooo xxxx xxxx"}, {SNARE: (96, 60)})
    drums(kit, 4, {CRASH: "x... .... .... ....", KICK: "x... .... .... ...."}, {CRASH: (110, 60)})
    return [trumpet, brass, strings, low, timpani, kit], 20


UNLOCK_BPM = 120


def unlock_parts():
    bells = Part("Glockenspiel", 0, program=9, volume=100, pan=70, reverb=70)
    bells.line(0, "C6/.25 E6/.25 G6/.25 C7/.25 E7/.25 G7/1.75", 100, gate=1.0)
    harp = Part("Harp", 1, program=46, volume=90, pan=50, reverb=70)
    harp.line(0, "C5/.25 E5/.25 G5/.25 C6/.25 E6/.25 G6/1.75", 90, gate=1.0)
    brass = Part("Brass", 2, program=61, volume=100, pan=60, reverb=60)
    brass.line(0.75, "G4/.25", 90)
    brass.note(1.0, [pitch(n) for n in ("C4", "E4", "G4", "C5", "E5")], 2.0, 104, 1.0)
    low = Part("Bass", 3, program=32, volume=96, reverb=40)
    low.note(1.0, pitch("C2"), 2.0, 100, 1.0)
    kit = Part("Drums", DRUMS, volume=96, reverb=60)
    kit.note(1.0, CRASH, 1, 100, 1.0)
    kit.note(1.0, KICK, 1, 100, 1.0)
    kit.note(0.5, SNARE, 0.25, 70, 1.0)
    kit.note(0.75, SNARE, 0.25, 90, 1.0)
    kit.note(1.0, TRIANGLE, 1, 80, 1.0)
    return [bells, harp, brass, low, kit], 3

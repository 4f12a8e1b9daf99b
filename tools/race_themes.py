"""Race music for each of the seven places a course can run through, composed
here as MIDI for tools/sounds.py to render (with the helpers of
tools/compose.py).

A piece is four sections of 20 to 30 seconds, each with chords, a groove and a
lead of its own, played in turn before the loop comes round (over 90 seconds):
  A  the theme, on the place's own lead instrument;
  B  the answer: the theme's rhythm on other chords, a second lead, a lighter beat;
  C  the break: the theme moved up a step, half-time drums, the pad in front;
  D  the drive: the first chords again with every part in and a fill into the top.
A section's melody is written out by `melody()` from the section's chords and
a few rhythm cells of the place: on each strong beat a chord tone near the
last note, between them steps of the place's scale, every four bars a phrase
whose second half answers its first. The draws are seeded by the place's
name, so a piece is the same every time it is made."""
import random

from compose import (CLAP, CLOSED_HAT, CRASH, DRUMS, HIGH_TOM, KICK, LOW_TOM, MID_TOM, OPEN_HAT, RIDE,
                     SIDE_STICK, SNARE, Part, bars, bass, chord_tones, comp, drums, voice)

TAMBOURINE, COWBELL, HIGH_BONGO, LOW_BONGO, HIGH_CONGA, LOW_CONGA, SHAKER = 54, 56, 60, 61, 62, 64, 70

SCALES = {"major": (0, 2, 4, 5, 7, 9, 11), "minor": (0, 2, 3, 5, 7, 8, 10), "dorian": (0, 2, 3, 5, 7, 9, 10),
          "pentatonic": (0, 3, 5, 7, 10), "mixolydian": (0, 2, 4, 5, 7, 9, 10)}
NOTE = {"C": 0, "C#": 1, "Db": 1, "D": 2, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6, "G": 7, "Ab": 8, "A": 9,
        "Bb": 10, "B": 11}


class Theme:
    """One place's piece: tempo, bars per section, the key's tonic and scale,
    the four sections' chords, its instruments (General MIDI programs) and the
    rhythm cells its melodies are cut from (beats per note, a bar each; a
    negative length is a rest)."""

    def __init__(self, name, bpm, bars_per_section, tonic, scale, chords, instruments, cells, groove):
        self.name, self.bpm, self.bars = name, bpm, bars_per_section
        self.tonic, self.scale = NOTE[tonic], SCALES[scale]
        self.chords = chords  # four progressions, one bar per "|"
        self.instruments = instruments
        self.cells = cells
        self.groove = groove  # the drum style: "four", "rock", "train", "latin", "shuffle", "break"


def scale_notes(theme, shift, low, high):
    return [p for p in range(low, high + 1) if (p - theme.tonic - shift) % 12 in theme.scale]


def nearest(candidates, target, centre):
    """The candidate nearest the target; between two as near, the one nearer the centre."""
    return min(candidates, key=lambda p: (abs(p - target), abs(p - centre), p))


def melody(theme, progression, shift, rng, low, high):
    """Notes (start beat, beats, pitch) of a section's lead over `progression`,
    `shift` semitones above the theme's key."""
    notes = []
    scale = scale_notes(theme, shift, low, high)
    chord_bars = bars(progression)
    centre = (low + high) // 2
    previous = centre
    phrase = None  # the first half's rhythm, answered by the second
    for b, bar in enumerate(chord_bars):
        if b % 4 == 0:
            phrase = [rng.choice(theme.cells) for _ in range(2)]
        if b % 4 == 3:
            cell = [2, 1, -1] if b % 8 == 3 else [3, -1]  # breathe at the phrase's end
        else:
            cell = phrase[b % 2]
        at = b * 4.0
        for length in cell:
            if length < 0:
                at -= length
                continue
            # The chord under this beat, transposed with the section.
            beat_in_bar = at - b * 4
            span_at = 0.0
            chord = bar[0][0]
            for name, span in bar:
                if beat_in_bar >= span_at:
                    chord = name
                span_at += span
            root, intervals = chord_tones(chord)
            tones = [p for p in range(low, high + 1) if (p - root - shift) % 12 in [i % 12 for i in intervals]]
            strong = abs(beat_in_bar - round(beat_in_bar)) < 1e-6 and round(beat_in_bar) % 2 == 0
            if strong or length >= 1.5 or not scale:
                # A small leap, pulled back towards the middle of the range.
                target = previous + rng.choice((-4, -2, 0, 2, 4)) + round((centre - previous) * 0.3)
                pitch = nearest(tones, target, centre)
            else:
                i = scale.index(nearest(scale, previous, centre))
                step = rng.choice((-2, -1, -1, 1, 1, 2))
                if abs(previous - centre) > 5 and (previous > centre) == (step > 0):
                    step = -step  # turn back before the edge of the range
                pitch = scale[max(0, min(len(scale) - 1, i + step))]
            notes.append((at, length, pitch))
            previous = pitch
            at += length
    return notes


def play(part, notes, velocity, gate=0.9, offset=0.0, transpose=0):
    for start, length, pitch in notes:
        accent = 10 if abs(start % 4) < 1e-6 else (4 if abs(start % 1) < 1e-6 else 0)
        part.note(offset + start, pitch + transpose, length, velocity + accent, gate)


def transposed(progression, shift):
    """The progression's chord names moved up `shift` semitones."""
    names = ["C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"]
    out = []
    for bar in progression.split("|"):
        chords = []
        for symbol in bar.split():
            root, _ = chord_tones(symbol)
            quality = symbol[1:]
            if quality[:1] in ("#", "b"):
                quality = quality[1:]
            chords.append(names[(root + shift) % 12] + quality)
        out.append(" ".join(chords))
    return " | ".join(out)


def beat(kit, bar, groove, section, last):
    """One bar of the section's drums in the place's groove."""
    loud = {KICK: (112, 80), SNARE: (100, 62), CLOSED_HAT: (74, 46), OPEN_HAT: (70, 48), CRASH: (92, 70),
            CLAP: (84, 60), RIDE: (76, 54), SIDE_STICK: (80, 56), TAMBOURINE: (70, 46), COWBELL: (72, 50),
            HIGH_BONGO: (84, 60), LOW_BONGO: (86, 62), HIGH_CONGA: (84, 60), LOW_CONGA: (88, 64),
            SHAKER: (66, 44), HIGH_TOM: (100, 70), MID_TOM: (100, 70), LOW_TOM: (104, 74)}
    grids = {
        "four": {KICK: "x... x... x... x...", CLAP: ".... x... .... x...", CLOSED_HAT: "..x. ..x. ..x. ..x.",
                 SHAKER: "xoxo xoxo xoxo xoxo"},
        "rock": {KICK: "x... ..x. x... ..x.", SNARE: ".... x... .... x...", CLOSED_HAT: "x.x. x.x. x.x. x.x."},
        "train": {KICK: "x... .... x... ....", SNARE: "oxoo oxoo oxoo oxoo", CLOSED_HAT: "x... x... x... x..."},
        "latin": {KICK: "x..x ..x. x..x ..x.", SIDE_STICK: "..x. .x.. ..x. .x..", LOW_CONGA: "...x ..x. ...x ..x.",
                  HIGH_CONGA: "x.o. x.o. x.o. x.o.", COWBELL: "x... x... x... x..."},
        "shuffle": {KICK: "x... .... x.x. ....", SNARE: ".... x... .... x...", RIDE: "x.ox x.ox x.ox x.ox",
                    TAMBOURINE: ".... x... .... x..."},
        "break": {KICK: "x... ..x. ..x. ....", SNARE: ".... x... .... x..o", CLOSED_HAT: "xoxo xoxo xoxo xoxo"},
    }
    grid = dict(grids[groove])
    if section == 1:  # the answer: lighter
        grid.pop(KICK, None)
        grid[KICK] = "x... .... x... ...."
    if section == 2:  # the break: half time
        grid = {KICK: "x... .... .... ....", SNARE: ".... .... x... ....", RIDE: "x.x. x.x. x.x. x.x."}
    if section == 3 and groove != "latin":
        grid[OPEN_HAT] = ".... .... .... ..x."
    if bar == 0:
        grid[CRASH] = "x... .... .... ...."
    if last:
        grid[SNARE] = ".... x... oooo xxxx" if section != 2 else ".... .... x.o. xoxo"
        if section == 3:
            grid[HIGH_TOM] = ".... .... x.x. ...."
            grid[LOW_TOM] = ".... .... .x.x ...."
    drums(kit, bar, grid, loud)


def theme_parts(theme):
    """The piece's parts and its length in beats."""
    rng = random.Random(theme.name)
    ins = theme.instruments
    lead = Part("Lead", 0, program=ins["lead"], volume=100, pan=58, reverb=50)
    answer = Part("Answer", 1, program=ins["answer"], volume=92, pan=74, reverb=55)
    keys = Part("Keys", 2, program=ins["keys"], volume=80, pan=44, reverb=45)
    pad = Part("Pad", 3, program=ins["pad"], volume=64, pan=64, reverb=80)
    low = Part("Bass", 4, program=ins["bass"], volume=104, pan=64, reverb=10)
    kit = Part("Drums", DRUMS, volume=100, reverb=30)
    section_beats = theme.bars * 4
    assert all(len(bars(c)) == theme.bars for c in theme.chords), theme.name
    shifts = (0, 0, 2, 0)  # the break goes up a step
    theme_notes = None
    for s, progression in enumerate(theme.chords):
        start = s * section_beats
        shift = shifts[s]
        chords = transposed(progression, shift) if shift else progression
        if s == 0:
            theme_notes = melody(theme, progression, 0, rng, 62, 81)
            play(lead, theme_notes, 96, offset=start)
        elif s == 1:
            play(answer, melody(theme, progression, 0, rng, 60, 79), 92, offset=start)
        elif s == 2:
            # The theme itself, a step up, on the answering voice over the pad.
            play(answer, theme_notes, 84, gate=1.0, offset=start, transpose=2)
        else:
            play(lead, theme_notes, 100, offset=start)
            play(answer, theme_notes, 70, offset=start, transpose=-12)
        section_keys = Part("", 0)
        section_pad = Part("", 0)
        section_bass = Part("", 0)
        comp(section_keys, chords, ins["comp"] if s != 2 else [(0, 2), (2, 2)], 70)
        comp(section_pad, chords, [(0, 4)], 54 if s != 2 else 66, low=48, high=69, gate=1.0)
        bass(section_bass, chords, ins["bassline"] if s != 2 else [(0, 2, 0), (2, 2, 7)], 92, octave=ins["octave"])
        for part, section in ((keys, section_keys), (pad, section_pad), (low, section_bass)):
            part.notes.extend((start + a, length, p, v) for a, length, p, v in section.notes)
        for b in range(theme.bars):
            beat(kit, s * theme.bars + b, theme.groove, s, b == theme.bars - 1)
    return [lead, answer, keys, pad, low, kit], 4 * section_beats


# Comping patterns (offset, beats) and bass lines (offset, beats, interval).
OFFBEATS = [(0.5, 0.4), (1.5, 0.4), (2.5, 0.4), (3.5, 0.4)]
STABS = [(0, 0.5), (1.5, 0.5), (3, 0.5)]
STRUM = [(0, 1), (1, 0.5), (1.5, 1), (2.5, 0.5), (3, 1)]
ARPEGGIO = [(0, 1.5), (1.5, 1), (2.5, 1.5)]
EIGHTHS = [(i * 0.5, 0.5, (0, 0, 12, 0, 7, 0, 12, 7)[i]) for i in range(8)]
WALK = [(0, 1, 0), (1, 1, 7), (2, 1, 12), (3, 1, 7)]
PUMP = [(0, 0.5, 0), (0.5, 0.5, 0), (1, 0.5, 12), (1.5, 0.5, 0), (2, 0.5, 0), (2.5, 0.5, 7), (3, 0.5, 12),
        (3.5, 0.5, 0)]
BOUNCE = [(0, 1.5, 0), (1.5, 0.5, 7), (2, 1, 12), (3, 1, 7)]

THEMES = [
    # A sea shanty at a run: accordion and fiddle over a strummed guitar and a tuba-like bass.
    Theme("harbour", 144, 16, "D", "dorian",
          ["Dm | C | Dm | Am | Dm | C | F | A | Dm | C | Dm | Am | F | C | Dm | A",
           "F | C | Dm | A | F | C | Gm | A | Bb | F | C | Dm | Bb | C | A | A",
           "Dm | Bb | C | Dm | Dm | Bb | C | A | Gm | Dm | C | Dm | Gm | Bb | A | A",
           "Dm | C | Dm | Am | Dm | C | F | A | Dm | C | Dm | Am | F | C | A | A"],
          {"lead": 21, "answer": 40, "keys": 25, "pad": 48, "bass": 58, "octave": 2, "comp": STRUM,
           "bassline": WALK},
          [[1, 0.5, 0.5, 1, 1], [0.5, 0.5, 0.5, 0.5, 1, 1], [1.5, 0.5, 1, 1], [1, 1, 0.5, 0.5, 1]], "shuffle"),
    # City funk above the streets: brass and electric piano over slap bass and muted guitar.
    Theme("rooftops", 124, 12, "E", "dorian",
          ["Em7 | A7 | Em7 | A7 | Cmaj7 | B7 | Em7 | A7 | Cmaj7 | D | B7 | B7",
           "Am7 | D7 | Gmaj7 | Cmaj7 | Am7 | B7 | Em7 | Em7 | Am7 | D7 | B7 | B7",
           "Cmaj7 | D | Em7 | Em7 | Cmaj7 | D | B7 | B7 | Am7 | B7 | Em7 | B7",
           "Em7 | A7 | Em7 | A7 | Cmaj7 | B7 | Em7 | A7 | Cmaj7 | D | B7 | B7"],
          {"lead": 61, "answer": 4, "keys": 28, "pad": 89, "bass": 36, "octave": 2, "comp": STABS,
           "bassline": PUMP},
          [[0.5, 0.5, 1, -0.5, 0.5, 1], [1, -0.5, 0.5, 0.5, 0.5, 1], [0.5, 1, 0.5, 1, 1], [1.5, 0.5, -1, 1]],
          "break"),
    # A western gallop: twangy guitar and harmonica over a strummed acoustic and a train beat.
    Theme("canyon", 150, 16, "E", "minor",
          ["Em | Em | D | D | C | C | B7 | B7 | Em | Em | D | D | C | D | B7 | B7",
           "Am | Am | Em | Em | D | D | Em | Em | Am | C | D | B7 | Am | C | B7 | B7",
           "C | D | Em | Em | C | D | B7 | B7 | Am | Em | C | D | Am | C | B7 | B7",
           "Em | Em | D | D | C | C | B7 | B7 | Em | Em | D | D | C | D | B7 | B7"],
          {"lead": 27, "answer": 22, "keys": 25, "pad": 49, "bass": 32, "octave": 2, "comp": STRUM,
           "bassline": WALK},
          [[1.5, 0.5, 2], [1, 1, 1, 1], [0.5, 0.5, 1, 2], [1, 0.5, 0.5, 2]], "train"),
    # A reel through the trees: flute and pizzicato strings over harp and a light bodhran-like beat.
    Theme("forest", 140, 16, "G", "major",
          ["G | D | Em | C | G | D | C | D | G | D | Em | C | Am | D | G | D",
           "Em | C | G | D | Em | C | Am | D | C | G | Am | Em | C | D | D | D",
           "C | G | Am | Em | C | G | D | D | C | G | Am | Em | Am | C | D | D",
           "G | D | Em | C | G | D | C | D | G | D | Em | C | Am | D | G | D"],
          {"lead": 73, "answer": 45, "keys": 46, "pad": 48, "bass": 43, "octave": 2, "comp": ARPEGGIO,
           "bassline": BOUNCE},
          [[0.5, 0.5, 0.5, 0.5, 1, 1], [1, 0.5, 0.5, 1, 1], [0.5, 0.5, 1, 0.5, 0.5, 1], [2, 1, 1]], "rock"),
    # Glass and frost: celesta and vibraphone over a wide pad, bright piano and a clean electronic beat.
    Theme("ice", 124, 12, "F#", "minor",
          ["F#m | D | A | E | F#m | D | Bm | C#7 | D | E | F#m | C#7",
           "Bm | F#m | D | A | Bm | F#m | G | C#7 | D | A | E | C#7",
           "D | E | F#m | F#m | D | E | C#7 | C#7 | Bm | D | E | C#7",
           "F#m | D | A | E | F#m | D | Bm | C#7 | D | E | F#m | C#7"],
          {"lead": 8, "answer": 11, "keys": 1, "pad": 89, "bass": 33, "octave": 1, "comp": OFFBEATS,
           "bassline": EIGHTHS},
          [[1, 0.5, 0.5, 2], [0.5, 0.5, 0.5, 0.5, 2], [1.5, 0.5, 1, 1], [1, 1, 2]], "four"),
    # Steel and steam: distorted lead and brass over chugging guitars and a heavy backbeat.
    Theme("foundry", 152, 16, "C", "minor",
          ["Cm | Cm | Ab | Bb | Cm | Cm | Ab | G | Cm | Cm | Ab | Bb | Fm | Ab | G | G",
           "Ab | Bb | Cm | Cm | Ab | Bb | G | G | Fm | Ab | Cm | Bb | Ab | Bb | G | G",
           "Fm | Fm | Cm | Cm | Ab | Bb | G | G | Fm | Ab | Bb | Cm | Ab | Bb | G | G",
           "Cm | Cm | Ab | Bb | Cm | Cm | Ab | G | Cm | Cm | Ab | Bb | Fm | Ab | G | G"],
          {"lead": 30, "answer": 61, "keys": 29, "pad": 48, "bass": 34, "octave": 1, "comp": STABS,
           "bassline": EIGHTHS},
          [[0.5, 0.5, 1, 1, 1], [1, 0.5, 0.5, 0.5, 0.5, 1], [1.5, 0.5, 0.5, 0.5, 1], [0.5, 0.5, 0.5, 0.5, 2]],
          "rock"),
    # A night market: marimba and koto in a pentatonic run over steel drums, plucked bass and hand drums.
    Theme("market", 124, 12, "A", "pentatonic",
          ["Am | G | F | G | Am | G | F | E | Am | G | F | E",
           "Dm | Am | G | Am | Dm | Am | F | E | F | G | Am | E",
           "F | G | Am | Am | F | G | E | E | Dm | F | G | E",
           "Am | G | F | G | Am | G | F | E | Am | G | F | E"],
          {"lead": 12, "answer": 107, "keys": 114, "pad": 89, "bass": 32, "octave": 2, "comp": OFFBEATS,
           "bassline": BOUNCE},
          [[0.5, 0.5, 1, 0.5, 0.5, 1], [1, 0.5, 0.5, 2], [0.5, 0.5, 0.5, 0.5, 1, 1], [1.5, 0.5, 1, 1]], "latin"),
]

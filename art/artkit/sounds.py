"""Sound recipes: every effect and both music loops are synthesised by sox (fixed seed, -R)
and encoded by lame. A recipe is data, so a changed recipe re-renders just that sound."""

RATE = ["-r", "44100", "-c", "1", "-b", "16"]


def _sox_seq(out, notes, effects=()):
    """One sox run that plays notes one after another; each note is (seconds, synth args, extra
    effects). Effect chains joined by ":" are appended in order."""
    argv = ["-R", "-n"] + RATE + [out]
    for i, (dur, synth, extra) in enumerate(notes):
        if i:
            argv.append(":")
        argv += ["synth", f"{dur:.4f}"] + list(synth) + list(extra)
    return argv + list(effects)


def _env(dur, attack=0.005, release=None):
    release = dur * 0.8 if release is None else release
    return ["fade", "q", f"{attack:.4f}", f"{dur:.4f}", f"{min(release, dur - attack):.4f}"]


def _rest(dur):
    return (dur, ["sine", "0"], ["vol", "0"])


def _tone(dur, note, wave="sine", attack=0.005, release=None, extra=()):
    return (dur, [wave, note], _env(dur, attack, release) + list(extra))


def _mix(parts, out, tail=()):
    return ["-R", "-m"] + parts + RATE + [out] + list(tail)


def _finish(src, length, norm="-3", fade_out=0.05, extra=()):
    """Normalises and fades to silence at an absolute end, leaving room for a reverb tail."""
    tail = 0.3 if extra else 0.0
    end = length + tail
    return (["-R", src] + RATE + ["{tmp}/out.wav", "pad", "0", f"{tail:.3f}"] + list(extra)
            + ["trim", "0", f"{end:.4f}", "fade", "q", "0.002", f"{end:.4f}",
               f"{fade_out + tail:.4f}", "norm", norm])


def effect(*layers, norm="-3", fade_out=0.05, post=()):
    """Layers are note sequences mixed together; the result is normalised and faded to silence."""
    cmds, files = [], []
    for i, notes in enumerate(layers):
        f = f"{{tmp}}/l{i}.wav"
        cmds.append(_sox_seq(f, notes))
        files.append(f)
    length = max(sum(n[0] for n in notes) for notes in layers)
    src = files[0]
    if len(files) > 1:
        cmds.append(_mix(files, "{tmp}/mix.wav"))
        src = "{tmp}/mix.wav"
    cmds.append(_finish(src, length, norm, fade_out, post))
    return {"sox": cmds, "mode": "m", "kbps": 96}


def arpeggio(notes, step, last, wave="pluck", release_ratio=0.9, extra=()):
    seq = [_tone(step, n, wave, release=step * release_ratio, extra=extra) for n in notes[:-1]]
    seq.append(_tone(last, notes[-1], wave, release=last * 0.85, extra=extra))
    return seq


# --- music loops ---------------------------------------------------------------------------

CHORDS = {
    "Cmaj7": ["C3", "E3", "G3", "B3"], "Am7": ["A2", "E3", "G3", "C4"],
    "Dm7": ["D3", "F3", "A3", "C4"], "G7": ["G2", "F3", "B3", "D4"],
    "Fmaj7": ["F2", "E3", "A3", "C4"], "Em7": ["E2", "D3", "G3", "B3"],
}
SCALE = {  # chord -> melody notes that sit well over it
    "Cmaj7": ["E5", "G5", "C6", "D5"], "Am7": ["C5", "E5", "A5", "G5"],
    "Dm7": ["F5", "A5", "D5", "C5"], "G7": ["B4", "D5", "G5", "F5"],
    "Fmaj7": ["A5", "C6", "F5", "E5"], "Em7": ["G5", "B5", "E5", "D5"],
}


def music(progression, repeats, beat, melody_rhythm, hats):
    """A loop of whole bars: pads swell in and out inside each bar, so the last bar fades into
    the first one and the loop has no click."""
    bar = 4 * beat
    bars = progression * repeats
    cmds, files = [], []
    for v in range(4):
        notes = [(bar, ["sine", CHORDS[c][v]], ["fade", "t", f"{bar * 0.18:.4f}", f"{bar:.4f}",
                                               f"{bar * 0.3:.4f}", "vol", "0.5"]) for c in bars]
        f = f"{{tmp}}/pad{v}.wav"
        cmds.append(_sox_seq(f, notes, ["tremolo", "4", "10"]))
        files.append(f)
    bass = []
    for c in bars:
        root = CHORDS[c][0]
        fifth = CHORDS[c][2]
        for b in range(4):
            n = root if b % 2 == 0 else fifth
            bass.append(_tone(beat, n.replace("3", "2") if b % 2 else n, "pluck", release=beat * 0.7))
    cmds.append(_sox_seq("{tmp}/bass.wav", bass, ["lowpass", "600", "vol", "1.4"]))
    files.append("{tmp}/bass.wav")
    mel = []
    for k, c in enumerate(bars):
        tones = SCALE[c]
        for j, (frac, idx) in enumerate(melody_rhythm[k % len(melody_rhythm)]):
            d = frac * beat
            mel.append(_rest(d) if idx is None else _tone(d, tones[idx], "pluck", release=d * 0.8))
    cmds.append(_sox_seq("{tmp}/mel.wav", mel, ["vol", "0.8", "reverb", "30"]))
    files.append("{tmp}/mel.wav")
    if hats:
        hat = []
        for _ in bars:
            for _b in range(4):
                hat.append(_rest(beat / 2))
                hat.append((beat / 2, ["whitenoise"], ["highpass", "7000", "fade", "q", "0.001",
                                                       f"{beat / 2:.4f}", f"{beat / 2 - 0.03:.4f}",
                                                       "vol", "0.25"]))
        cmds.append(_sox_seq("{tmp}/hat.wav", hat))
        files.append("{tmp}/hat.wav")
    cmds.append(_mix(files, "{tmp}/mix.wav"))
    length = len(bars) * bar
    cmds.append(["-R", "{tmp}/mix.wav"] + RATE + ["{tmp}/out.wav", "trim", "0", f"{length:.4f}",
                                                    "fade", "q", "0.01", f"{length:.4f}", "0.25",
                                                    "norm", "-4"])
    return {"sox": cmds, "mode": "m", "kbps": 128}


# Rhythms as (beats, melody note index or None for a rest), one list per bar, cycling.
HOME_RHYTHM = [
    [(1.5, 0), (0.5, 1), (1, 2), (1, None)],
    [(1, 1), (1, 0), (2, None)],
    [(0.5, 0), (0.5, 1), (1, 2), (1, 3), (1, None)],
    [(2, 2), (1, 1), (1, None)],
]
INGAME_RHYTHM = [
    [(0.5, 0), (0.5, 1), (0.5, 2), (0.5, None), (1, 1), (1, None)],
    [(1, 2), (0.5, 1), (0.5, 0), (2, None)],
    [(0.5, 2), (0.5, 1), (0.5, 0), (0.5, 3), (1, 1), (1, None)],
    [(1.5, 0), (0.5, 1), (2, None)],
]


def recipes():
    s, m, b = "music/SlotsSound/", "music/Sounds/", "music/BackgroundMusic/"
    return {
        s + "TapBt.mp3": effect([(0.07, ["sine", "1500-700"], _env(0.07, 0.001, 0.06))],
                                [(0.02, ["whitenoise"], ["highpass", "4000"] + _env(0.02, 0.001, 0.018)
                                  + ["vol", "0.3"])], fade_out=0.01),
        m + "sendcard.mp3": effect([(0.26, ["pinknoise"], ["sinc", "1800-7000"]
                                     + ["fade", "t", "0.04", "0.26", "0.2"])],
                                   [(0.26, ["brownnoise"], ["lowpass", "900"]
                                     + ["fade", "t", "0.02", "0.26", "0.22", "vol", "0.5"])]),
        m + "effect.mp3": effect(
            [(0.035, ["whitenoise"], ["bandpass", "3800", "1.2q"] + _env(0.035, 0.001, 0.033)),
             _rest(0.045),
             (0.03, ["whitenoise"], ["bandpass", "4400", "1.2q"] + _env(0.03, 0.001, 0.028))],
            [(0.06, ["sine", "3100"], _env(0.06, 0.001, 0.055)), _rest(0.02),
             (0.06, ["sine", "3500"], _env(0.06, 0.001, 0.055))], fade_out=0.02),
        m + "moneyGain.mp3": effect([_tone(0.09, "B5", "sine", 0.002), _tone(0.45, "E6", "sine", 0.002)],
                                    [_tone(0.09, "B6", "sine", 0.002, extra=["vol", "0.3"]),
                                     _tone(0.45, "E7", "sine", 0.002, extra=["vol", "0.3"])]),
        m + "player_win.mp3": effect(arpeggio(["C5", "E5", "G5", "C6"], 0.11, 0.6),
                                     arpeggio(["C4", "G4", "C5", "E5"], 0.11, 0.6, "sine"),
                                     post=["reverb", "40"]),
        m + "banker_win.mp3": effect(arpeggio(["G4", "B4", "D5", "G5"], 0.13, 0.65, "square",
                                              extra=["vol", "0.5", "lowpass", "2200"]),
                                     arpeggio(["G3", "D4", "G4", "B4"], 0.13, 0.65, "pluck"),
                                     post=["reverb", "40"]),
        m + "tie.mp3": effect([_tone(0.35, "A5", "sine", 0.003), _tone(0.7, "A5", "sine", 0.003)],
                              [_tone(0.35, "E6", "sine", 0.003), _tone(0.7, "E6", "sine", 0.003)],
                              [_tone(0.35, "A4", "triangle", 0.003), _tone(0.7, "C#5", "triangle", 0.003)],
                              post=["reverb", "50"]),
        s + "ChestOpen.mp3": effect([(0.45, ["sawtooth", "80-150"], ["vol", "0.5", "tremolo", "22", "70", "lowpass", "800"]
                                      + ["fade", "t", "0.05", "0.45", "0.15"]), _rest(0.4)],
                                    [_rest(0.35)] + arpeggio(["E6", "G6", "B6", "E7"], 0.06, 0.3, "pluck"),
                                    post=["reverb", "30"]),
        s + "CoinDrop.mp3": effect([_tone(0.08, n, "sine", 0.001, 0.07)
                                    for n in ("E7", "C7", "G7", "D7", "A6", "F7", "C7", "E7")]
                                   + [_tone(0.3, "G7", "sine", 0.001)],
                                   [_rest(0.04)] + [_tone(0.08, n, "sine", 0.001, 0.07)
                                                    for n in ("G6", "E6", "B6", "F6", "C7", "A6", "E6", "G6")],
                                   post=["reverb", "25"]),
        s + "EmptyBox.mp3": effect([_tone(0.28, n, "square", 0.02, 0.1, extra=["vol", "0.5", "lowpass", "700"])
                                    for n in ("G3", "F#3", "F3")] + [(0.7, ["square", "E3"],
                                    ["vol", "0.5", "tremolo", "6", "40", "lowpass", "700"] + _env(0.7, 0.02, 0.4))],
                                  norm="-8"),
        s + "LevelUp.mp3": effect(arpeggio(["C5", "E5", "G5", "C6"], 0.12, 0.8, "pluck"),
                                  arpeggio(["C4", "G4", "E5", "G5"], 0.12, 0.8, "square",
                                           extra=["vol", "0.4", "lowpass", "2500"]),
                                  [_rest(0.36), _tone(0.8, "E6", "sine", 0.01)],
                                  post=["reverb", "40"]),
        s + "BigWin.mp3": effect(arpeggio(["C5", "E5", "G5", "C6", "E6", "G6", "C7"], 0.09, 1.0, "pluck"),
                                 arpeggio(["C4", "G4", "C5", "E5", "G5", "C6", "E6"], 0.09, 1.0, "square",
                                          extra=["vol", "0.4", "lowpass", "2400"]),
                                 post=["reverb", "50"]),
        s + "Bonus.mp3": effect(arpeggio(["C6", "D6", "E6", "G6", "A6", "C7", "D7", "E7", "G7"], 0.05, 0.5,
                                         "pluck"),
                                [_rest(0.2), _tone(0.75, "C6", "sine", 0.02)],
                                post=["reverb", "50"]),
        b + "Home.mp3": music(["Cmaj7", "Am7", "Dm7", "G7"], 3, 0.625, HOME_RHYTHM, hats=False),
        b + "Ingame.mp3": music(["Am7", "Dm7", "G7", "Cmaj7"], 4, 0.5, INGAME_RHYTHM, hats=True),
    }

#!/usr/bin/env python3
"""The verifiable shoe played end to end in the real desktop program.

usage: played_shoe.py GAME VERIFY PROFILE_TOOL REPLAY WORK CMAKE REFERENCE_SCRIPT

1. A seeded replay plays three rounds and leaves the table. Its fairness.txt line, given to
   baccarat-verify, deals an order whose first cards_dealt codes are the ledger's cards in
   dealing order (Player 1, Banker 1, Player 2, Banker 2, then the thirds), and every ledger
   line names that shoe and its commitment. The ledger and the final coins, level and
   experience are the committed ones (REFERENCE_SCRIPT, run with CMAKE, compares them).
2. The same replay cut off before the player leaves, ending with a quit at the table: the quit
   reveals the shoe ("ended=quit") with the cards dealt so far. Ended by SIGTERM instead, the
   same. Before the reveal the seed (known from run 1, since the seed source is fixed) is in
   no profile entry, in no ledger line and in nothing the program printed.
3. Killed at the table (SIGKILL): nothing is revealed and the seed is in no profile entry; the
   next start reveals the shoe with "ended=restart" and the cards dealt as of the last save,
   and its line still verifies against the ledger.
Exits non-zero on the first failure."""

import os
import re
import shutil
import signal
import subprocess
import sys
import time

GAME, VERIFY, PROFILE_TOOL, REPLAY, WORK, CMAKE, REFERENCE_SCRIPT = sys.argv[1:8]
TYPED_REPLAY = os.path.join(os.path.dirname(REPLAY), "typed-seed.replay")
LEAVE_AT = 33.5  # the replay's tap on the back button


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def play(name, replay_text, data, extra=()):
    os.makedirs(data, exist_ok=True)
    replay = os.path.join(WORK, name + ".replay")
    with open(replay, "w") as out:
        out.write(replay_text)
    ledger = os.path.join(WORK, name + "-ledger.txt")
    run = subprocess.run([GAME, "--headless", "--no-host", "--seed", "1", "--seconds", "120",
                          "--writable-dir", data, "--replay", replay, "--ledger", ledger,
                          *extra], capture_output=True, text=True)
    if run.returncode != 0:
        fail(f"{name} exited with {run.returncode}\n{run.stdout}\n{run.stderr}")
    with open(ledger) as f:
        lines = [line.strip() for line in f if line.strip()]
    return lines, run.stdout + run.stderr


def play_until_ended(name, replay_text, data, sig):
    """Plays replay_text (no quit) until its ledger holds three rounds, waits for the save
    after the last settlement and ends the process with sig."""
    os.makedirs(data, exist_ok=True)
    replay = os.path.join(WORK, name + ".replay")
    with open(replay, "w") as out:
        out.write(replay_text)
    ledger = os.path.join(WORK, name + "-ledger.txt")
    game = subprocess.Popen([GAME, "--headless", "--no-host", "--seed", "1", "--seconds", "100000",
                             "--writable-dir", data, "--replay", replay, "--ledger", ledger],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    deadline = time.time() + 120
    lines = []
    while time.time() < deadline and game.poll() is None:
        if os.path.exists(ledger):
            with open(ledger) as f:
                lines = [line.strip() for line in f if line.strip()]
        if len(lines) >= 3:
            break
        time.sleep(0.05)
    if len(lines) < 3:
        game.kill()
        fail(f"{name}: the game finished {len(lines)} rounds before the timeout")
    time.sleep(1.0)
    game.send_signal(sig)
    printed, _ = game.communicate(timeout=60)
    if sig == signal.SIGTERM and game.returncode != 0:
        fail(f"{name}: SIGTERM ended the game with {game.returncode}\n{printed}")
    return lines, printed


def revealed_lines(data):
    path = os.path.join(data, "fairness.txt")
    if not os.path.exists(path):
        return []
    with open(path) as f:
        return [line.strip() for line in f if line.strip()]


def fields(line):
    return dict(word.split("=", 1) for word in line.split())


def profile_entries(data):
    run = subprocess.run([PROFILE_TOOL, "dump", os.path.join(data, "profile.dat")],
                         capture_output=True, text=True)
    if run.returncode != 0:
        fail("cannot read the profile: " + run.stderr)
    return run.stdout


def dealing_order(line):
    f = fields(line)
    cards = []
    player = [] if f["player"] == "-" else f["player"].split(",")
    banker = [] if f["banker"] == "-" else f["banker"].split(",")
    for i in range(2):
        cards += [player[i], banker[i]]
    return cards + player[2:] + banker[2:]


shutil.rmtree(WORK, ignore_errors=True)
os.makedirs(WORK)
with open(REPLAY) as f:
    full = f.read()

def check_revealed(line, ledger, ended, what):
    """The line's order deals the ledger's cards, and it says how the shoe ended."""
    shoe = fields(line)
    if shoe.get("ended") != ended:
        fail(f"{what}: expected ended={ended}: {line}")
    if shoe.get("test_seed") != "1":
        fail(f"{what}: a --seed run's line must say test_seed=1: {line}")
    expected = [code for entry in ledger for code in dealing_order(entry)]
    if int(shoe["cards_dealt"]) != len(expected):
        fail(f"{what}: cards_dealt={shoe['cards_dealt']} but the ledger dealt {len(expected)}")
    verify = subprocess.run([VERIFY, shoe["server_seed"], shoe["client"]], capture_output=True,
                            text=True)
    out = verify.stdout.splitlines()
    if verify.returncode != 0 or len(out) != 2:
        fail(f"{what}: baccarat-verify failed: " + verify.stdout + verify.stderr)
    if out[0] != "commitment=" + shoe["commitment"]:
        fail(f"{what}: the seed's commitment {out[0]} is not the one shown")
    if out[1].split(" ")[:len(expected)] != expected:
        fail(f"{what}: the verified order is not the dealt cards {expected}")
    check = subprocess.run([VERIFY, "-"], input=line + "\n", capture_output=True, text=True)
    if check.returncode != 0:
        fail(f"{what}: baccarat-verify - refused the line: " + check.stdout + check.stderr)
    return shoe


shutil.rmtree(WORK, ignore_errors=True)
os.makedirs(WORK)
with open(REPLAY) as f:
    full = f.read()

# 1. Played, left, revealed, verified.
data_a = os.path.join(WORK, "left")
ledger, printed_a = play("left", full, data_a)
if len(ledger) < 3:
    fail(f"the replay finished {len(ledger)} rounds, expected 3")
left = [line for line in revealed_lines(data_a) if fields(line).get("ended") == "left"]
if len(left) != 1:
    fail(f"expected one shoe left at the table, fairness.txt holds {revealed_lines(data_a)}")
shoe = check_revealed(left[0], ledger, "left", "left")
seed = shoe["server_seed"]
for line in ledger:
    f = fields(line)
    if f.get("shoe") != shoe["shoe"] or f.get("commitment") != shoe["commitment"]:
        fail(f"ledger line does not name the revealed shoe {shoe['shoe']}: {line}")
name = os.path.splitext(os.path.basename(REPLAY))[0]
reference = subprocess.run([CMAKE, "-DNAME=" + name, "-DLEDGER=" + os.path.join(WORK, "left-ledger.txt"),
                            "-DDATA=" + data_a, "-DPROFILE_TOOL=" + PROFILE_TOOL,
                            "-P", REFERENCE_SCRIPT], capture_output=True, text=True)
print(reference.stdout + reference.stderr, end="")
if reference.returncode != 0:
    fail("the played shoe is not the recorded one")

# rounds.txt keeps the very lines --ledger wrote, and the tool checks the shoe against them.
with open(os.path.join(data_a, "rounds.txt")) as f:
    kept_rounds = [line.strip() for line in f if line.strip()]
if kept_rounds != ledger:
    fail(f"rounds.txt is not the ledger:\n{kept_rounds}\n{ledger}")
rounds_check = subprocess.run([VERIFY, "--rounds", os.path.join(data_a, "rounds.txt"), seed,
                               shoe["client"]], capture_output=True, text=True)
dealt_cards = sum(len(dealing_order(line)) for line in ledger)
if (rounds_check.returncode, rounds_check.stdout) != (
        0, f"rounds={len(ledger)} cards={dealt_cards} match=yes\n"):
    fail("baccarat-verify --rounds on the game's own files: " + rounds_check.stdout +
         rounds_check.stderr)
# The ledger may not be the game's own rounds.txt.
refused = subprocess.run([GAME, "--headless", "--no-host", "--seconds", "1", "--writable-dir",
                          data_a, "--ledger", os.path.join(data_a, "rounds.txt")],
                         capture_output=True, text=True)
if refused.returncode == 0 or "is the game's own rounds.txt" not in refused.stderr:
    fail("--ledger naming rounds.txt was not refused: " + refused.stderr)
# Run 1 showed its own seed only in fairness.txt, after the reveal.
for where, text in {"the ledger": "\n".join(ledger), "the program's output": printed_a,
                    "the profile's entries": profile_entries(data_a)}.items():
    if seed in text or seed.upper() in text:
        fail(f"the revealed seed is in {where} of the first run")

secrets = [seed, seed.upper(), bytes.fromhex(seed).decode("latin-1")]


def seed_stays_secret(what, data, ledger_text, printed):
    places = {"the ledger": ledger_text, "the program's output": printed,
              "the profile's entries": profile_entries(data)}
    for name in os.listdir(data):
        if name != "fairness.txt" and os.path.isfile(os.path.join(data, name)):
            with open(os.path.join(data, name), "rb") as f:
                places[name] = f.read().decode("latin-1")
    for where, text in places.items():
        for secret in secrets:
            if secret in text:
                fail(f"{what}: the seed of the shoe in play is in {where}")


# 2. The game ends at the table: a quit, then SIGTERM, each reveal the shoe.
cut = "".join(line + "\n" for line in full.splitlines()
              if not re.match(r"^\d", line) or float(line.split()[0]) < LEAVE_AT)
data_b = os.path.join(WORK, "quit")
ledger_b, printed_b = play("quit", cut + f"{LEAVE_AT - 0.5} quit\n", data_b)
if ledger_b != ledger:
    fail("the cut replay dealt other rounds than the full one")
seed_stays_secret("quit", data_b, "\n".join(ledger_b), printed_b)
quit_lines = revealed_lines(data_b)
if len(quit_lines) != 1 or check_revealed(quit_lines[0], ledger_b, "quit", "quit")["server_seed"] != seed:
    fail(f"the quit at the table did not reveal the shoe in play: {quit_lines}")

data_t = os.path.join(WORK, "sigterm")
ledger_t, printed_t = play_until_ended("sigterm", cut, data_t, signal.SIGTERM)
term_lines = revealed_lines(data_t)
if len(term_lines) != 1:
    fail(f"SIGTERM at the table did not reveal the shoe in play: {term_lines}\n{printed_t}")
check_revealed(term_lines[0], ledger_t, "quit", "sigterm")

# 3. Killed at the table: revealed at the next start, with its cards as of the last save.
data_k = os.path.join(WORK, "killed")
ledger_k, printed_k = play_until_ended("killed", cut, data_k, signal.SIGKILL)
if revealed_lines(data_k):
    fail("a killed game revealed a shoe: " + " ".join(revealed_lines(data_k)))
seed_stays_secret("killed", data_k, "\n".join(ledger_k), printed_k)
if "ShoeInPlay" in profile_entries(data_k):
    fail("the profile tool shows the kept shoe: " + profile_entries(data_k))
# The next start, in the lobby, opens the panel of nothing and quits.
_, printed_c = play("next-start", "3.5 quit\n", data_k)
restart = revealed_lines(data_k)
if len(restart) != 1:
    fail(f"the next start did not reveal the killed game's shoe: {restart}\n{printed_c}")
check_revealed(restart[0], ledger_k, "restart", "restart")
# 4. A typed client seed: taken before the first card, kept in the revealed line, recorded as
# a text line.
data_s = os.path.join(WORK, "typed")
os.makedirs(data_s, exist_ok=True)
recorded = os.path.join(WORK, "typed-record.replay")
typed = subprocess.run([GAME, "--headless", "--no-host", "--seed", "1", "--seconds", "60",
                        "--writable-dir", data_s, "--replay", TYPED_REPLAY, "--record", recorded],
                       capture_output=True, text=True)
if typed.returncode != 0:
    fail("the typed seed replay failed: " + typed.stdout + typed.stderr)
typed_lines = revealed_lines(data_s)
if len(typed_lines) != 1 or fields(typed_lines[0]).get("client") != "Lucky_Seven-7:1":
    fail(f"the typed client seed is not the revealed line's: {typed_lines}")
with open(recorded) as f:
    record_text = f.read()
if " text Lucky_Seven-7\n" not in record_text:
    fail("--record did not write the typed text: " + record_text)
print(f"shoe {shoe['shoe']}: {shoe['cards_dealt']} cards verified after a leave, a quit, "
      "SIGTERM and a kill; its seed stayed secret until revealed")

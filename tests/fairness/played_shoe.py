#!/usr/bin/env python3
"""The verifiable shoe played end to end in the real desktop program.

usage: played_shoe.py GAME VERIFY PROFILE_TOOL REPLAY WORK CMAKE REFERENCE_SCRIPT

1. A seeded replay plays three rounds and leaves the table. Its fairness.txt line, given to
   baccarat-verify, deals an order whose first cards_dealt codes are the ledger's cards in
   dealing order (Player 1, Banker 1, Player 2, Banker 2, then the thirds), and every ledger
   line names that shoe and its commitment. The ledger and the final coins, level and
   experience are the committed ones (REFERENCE_SCRIPT, run with CMAKE, compares them).
2. The same replay cut off before the player leaves: the process ends mid-shoe. The seed (known
   from run 1, since the seed source is fixed) is in no file of the writable folder, in no
   profile entry, in no ledger line and in nothing the program printed.
3. The game started again on that folder says the shoe was never revealed.
Exits non-zero on the first failure."""

import os
import re
import shutil
import subprocess
import sys

GAME, VERIFY, PROFILE_TOOL, REPLAY, WORK, CMAKE, REFERENCE_SCRIPT = sys.argv[1:8]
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

# 1. Played, left, revealed, verified.
data_a = os.path.join(WORK, "left")
ledger, printed_a = play("left", full, data_a)
if len(ledger) < 3:
    fail(f"the replay finished {len(ledger)} rounds, expected 3")
with open(os.path.join(data_a, "fairness.txt")) as f:
    revealed = [line.strip() for line in f if line.strip()]
if len(revealed) != 1:
    fail(f"expected one revealed shoe, fairness.txt holds {revealed}")
shoe = fields(revealed[0])
seed, client, dealt = shoe["server_seed"], shoe["client"], int(shoe["cards_dealt"])
for line in ledger:
    f = fields(line)
    if f.get("shoe") != shoe["shoe"] or f.get("commitment") != shoe["commitment"]:
        fail(f"ledger line does not name the revealed shoe {shoe['shoe']}: {line}")
expected = [code for line in ledger for code in dealing_order(line)]
if dealt != len(expected):
    fail(f"cards_dealt={dealt} but the ledger dealt {len(expected)} cards")
verify = subprocess.run([VERIFY, seed, client], capture_output=True, text=True)
out = verify.stdout.splitlines()
if verify.returncode != 0 or len(out) != 2:
    fail("baccarat-verify failed: " + verify.stdout + verify.stderr)
if out[0] != "commitment=" + shoe["commitment"]:
    fail(f"the seed's commitment {out[0]} is not the one shown: {shoe['commitment']}")
order = out[1].split(" ")
if order[:dealt] != expected:
    fail(f"verified order {order[:dealt]} is not the dealt cards {expected}")
check = subprocess.run([VERIFY, "-"], input=revealed[0] + "\n", capture_output=True, text=True)
if check.returncode != 0:
    fail("baccarat-verify - refused the revealed line: " + check.stdout + check.stderr)
name = os.path.splitext(os.path.basename(REPLAY))[0]
reference = subprocess.run([CMAKE, "-DNAME=" + name, "-DLEDGER=" + os.path.join(WORK, "left-ledger.txt"),
                            "-DDATA=" + data_a, "-DPROFILE_TOOL=" + PROFILE_TOOL,
                            "-P", REFERENCE_SCRIPT], capture_output=True, text=True)
print(reference.stdout + reference.stderr, end="")
if reference.returncode != 0:
    fail("the played shoe is not the recorded one")

# 2. The process ends mid-shoe: the seed must be nowhere.
cut = "".join(line + "\n" for line in full.splitlines()
              if not re.match(r"^\d", line) or float(line.split()[0]) < LEAVE_AT)
cut += f"{LEAVE_AT - 0.5} quit\n"
data_b = os.path.join(WORK, "died")
ledger_b, printed_b = play("died", cut, data_b)
if ledger_b != ledger:
    fail("the cut replay dealt other rounds than the full one")
if os.path.exists(os.path.join(data_b, "fairness.txt")):
    fail("a shoe was revealed though the player never left the table")
secrets = [seed, seed.upper(), bytes.fromhex(seed).decode("latin-1")]
places = {"the ledger": "\n".join(ledger_b), "the program's output": printed_b,
          "the profile's entries": profile_entries(data_b)}
for root, _, names in os.walk(data_b):
    for name in names:
        with open(os.path.join(root, name), "rb") as f:
            places[os.path.join(root, name)] = f.read().decode("latin-1")
for where, text in places.items():
    for secret in secrets:
        if secret in text:
            fail(f"the seed of the shoe in play is in {where}")
if f"ShoeInPlay={shoe['shoe']} {shoe['commitment']}" not in places["the profile's entries"]:
    fail("the profile does not note the shoe in play: " + places["the profile's entries"])
# Run 1 showed its own seed only in fairness.txt, after the reveal.
for where, text in {"the ledger": "\n".join(ledger), "the program's output": printed_a,
                    "the profile's entries": profile_entries(data_a)}.items():
    if seed in text or seed.upper() in text:
        fail(f"the revealed seed is in {where} of the first run")

# 3. The next start tells of the shoe that was never revealed.
panel = "3.5 down 155 368\n3.55 up 155 368\n6.0 down 1237 40\n6.05 up 1237 40\n7.5 quit\n"
_, printed_c = play("next-start", panel, data_b,
                    ["--screenshot-at", "7.0", os.path.join(WORK, "not-revealed.png")])
notice = f"shoe {shoe['shoe']} ended with the game; its seed was never revealed"
if notice not in printed_c:
    fail("the next start did not notice the unrevealed shoe:\n" + printed_c)
entries = profile_entries(data_b)
if f"ShoeNotRevealed={shoe['shoe']} {shoe['commitment']}" not in entries:
    fail("the profile does not keep the unrevealed shoe: " + entries)
if os.path.exists(os.path.join(data_b, "fairness.txt")):
    fail("the shoe that ended with the game was revealed after all")
print(f"shoe {shoe['shoe']}: {dealt} cards verified; its seed stayed secret until revealed")

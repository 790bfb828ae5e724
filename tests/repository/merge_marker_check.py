#!/usr/bin/env python3
"""The merge-marker check against planted files in scratch repositories.

usage: merge_marker_check.py CHECK WORK

Each case makes a fresh git repository under WORK holding one tracked README and the case's
file, runs CHECK on it and compares its status and the lines it names with the case's. A last
run on a plain folder (no repository) must pass and say why. Exits non-zero on a failure."""

import os
import shutil
import subprocess
import sys

CHECK, WORK = sys.argv[1:3]

# Built from counts so that this file never starts a line with a marker.
OURS = "<" * 7 + " "
THEIRS = ">" * 7 + " "
MIDDLE = "=" * 7

# name, content (bytes), tracked, expected status, the line numbers reported
CASES = [
    ("whole conflict", f"a\n{OURS}HEAD\nb\n{MIDDLE}\nc\n{THEIRS}topic\nd\n", True, 1, [2, 4, 6]),
    ("only the end kept", f"a\n{THEIRS}topic\n", True, 1, [2]),
    ("only the start kept", f"{OURS}HEAD\nkept\n", True, 1, [1]),
    ("a rule of equals signs alone", f"Title\n{MIDDLE}\ntext\n", True, 0, []),
    ("markers not at a line start", f" {OURS}x\nsee {THEIRS}y\n", True, 0, []),
    ("eight signs or no space", f"{'<' * 8} a\n{'>' * 7}b\n{MIDDLE}=\n", True, 0, []),
    ("a binary file", f"\0\x01{OURS}HEAD\n{MIDDLE}\n{THEIRS}x\n", True, 0, []),
    ("an untracked file", f"{OURS}HEAD\n{THEIRS}x\n", False, 0, []),
]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def git(repo, *args):
    subprocess.run(["git", "-C", repo, *args], check=True, capture_output=True)


if shutil.which("git") is None:
    print("no git here: the check has no repository to look at, and nothing to try")
    sys.exit(0)
shutil.rmtree(WORK, ignore_errors=True)
for number, (name, content, tracked, status, lines) in enumerate(CASES):
    repo = os.path.join(WORK, f"case{number}")
    os.makedirs(os.path.join(repo, "docs"))
    git(repo, "init", "-q")
    with open(os.path.join(repo, "README.md"), "w") as f:
        f.write(f"Notes\n{MIDDLE}\n")
    planted = os.path.join("docs", "planted file.md")
    with open(os.path.join(repo, planted), "wb") as f:
        f.write(content.encode("latin-1"))
    git(repo, "add", "README.md")
    if tracked:
        git(repo, "add", planted)
    run = subprocess.run([CHECK, repo], capture_output=True, text=True)
    said = run.stdout + run.stderr
    if run.returncode != status:
        fail(f"{name}: status {run.returncode}, expected {status}\n{said}")
    reported = sorted(int(line.split(":")[1]) for line in run.stderr.splitlines()
                      if line.startswith(planted + ":"))
    if reported != lines:
        fail(f"{name}: reported lines {reported}, expected {lines}\n{said}")
    if any(line.startswith("README.md:") for line in run.stderr.splitlines()):
        fail(f"{name}: the clean README was reported\n{said}")

plain = os.path.join(WORK, "not-a-repository")
os.makedirs(plain)
with open(os.path.join(plain, "file.md"), "w") as f:
    f.write(f"{OURS}HEAD\n{THEIRS}x\n")
run = subprocess.run([CHECK, plain], capture_output=True, text=True,
                     env={**os.environ, "GIT_CEILING_DIRECTORIES": WORK})
if run.returncode != 0 or "not in a git work tree" not in run.stdout:
    fail(f"outside a repository: status {run.returncode}\n{run.stdout}{run.stderr}")
print("every planted file judged as expected; a plain folder passes with a note")

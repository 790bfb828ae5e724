#!/usr/bin/env python3
"""An independent check of baccarat-verify, written from the published algorithm alone:
ChaCha20 in plain Python (RFC 8439), SHA-256 from hashlib, and the shoe's shuffle.

usage: independent_shoe.py PATH_TO_BACCARAT_VERIFY
Runs the tool on a few seeds and client texts, and on fairness lines, and exits non-zero on
the first difference."""

import hashlib
import re
import struct
import subprocess
import sys

MASK = 0xFFFFFFFF


def rotl(v, c):
    return ((v << c) & MASK) | (v >> (32 - c))


def quarter(s, a, b, c, d):
    s[a] = (s[a] + s[b]) & MASK; s[d] = rotl(s[d] ^ s[a], 16)
    s[c] = (s[c] + s[d]) & MASK; s[b] = rotl(s[b] ^ s[c], 12)
    s[a] = (s[a] + s[b]) & MASK; s[d] = rotl(s[d] ^ s[a], 8)
    s[c] = (s[c] + s[d]) & MASK; s[b] = rotl(s[b] ^ s[c], 7)


def chacha20_block(key, counter, nonce):
    state = [0x61707865, 0x3320646E, 0x79622D32, 0x6B206574]
    state += list(struct.unpack("<8I", key)) + [counter] + list(struct.unpack("<3I", nonce))
    s = state[:]
    for _ in range(10):
        quarter(s, 0, 4, 8, 12); quarter(s, 1, 5, 9, 13)
        quarter(s, 2, 6, 10, 14); quarter(s, 3, 7, 11, 15)
        quarter(s, 0, 5, 10, 15); quarter(s, 1, 6, 11, 12)
        quarter(s, 2, 7, 8, 13); quarter(s, 3, 4, 9, 14)
    return [(x + y) & MASK for x, y in zip(s, state)]


class Words:
    """The keystream as little-endian 32-bit words: each block's 16 state words in order."""

    def __init__(self, key):
        self.key, self.counter, self.pending = key, 0, []

    def next(self):
        if not self.pending:
            self.pending = chacha20_block(self.key, self.counter, bytes(12))
            self.counter += 1
        return self.pending.pop(0)

    def uniform(self, bound):
        if bound < 2:
            return 0
        low = (2**32 - bound) % bound
        while True:
            w = self.next()
            if w >= low:
                return w % bound


def shuffle(cards, words):
    n = len(cards)
    for _ in range(words.uniform(8) + 4):
        for i in range(n):
            j = i + words.uniform(n - i)
            cards[i], cards[j] = cards[j], cards[i]


def dealing_order(seed, client_text):
    words = Words(hashlib.sha256(seed + client_text.encode("utf-8")).digest())
    ranks = ["2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"]
    shoe = [r + s for _ in range(8) for s in "CDHS" for r in ranks]
    shuffle(shoe, words)
    first, rest = shoe[:208], shoe[208:]
    shuffle(rest, words)
    return first + rest


def run(tool, args, stdin=None):
    done = subprocess.run([tool] + args, input=stdin, capture_output=True, text=True)
    return done.returncode, done.stdout.splitlines()


def expect(condition, message):
    if not condition:
        print("MISMATCH:", message)
        sys.exit(1)


def check_readme(tool, readme):
    """The README's worked example, as printed there, against this file and the tool."""
    with open(readme, encoding="utf-8") as f:
        text = " ".join(f.read().split())
    found = re.search(r"server seed of 32 zero bytes \(commitment `([0-9a-f]{64})`\) and the "
                      r"typed client text `([^`]+)`, the order starts `([^`]+)`, and its cards "
                      r"205 to 212 .*? are `([^`]+)`", text)
    expect(found is not None, "the README's worked example is not where it was")
    commitment, client, start, middle = found.groups()
    expect(commitment == hashlib.sha256(bytes(32)).hexdigest(), "the README's commitment")
    order = dealing_order(bytes(32), client)
    expect(start.split(" ") == order[:len(start.split(" "))], "the README's first cards")
    expect(middle.split(" ") == order[204:212], "the README's cards 205 to 212")
    code, lines = run(tool, [bytes(32).hex(), client])
    expect(code == 0 and lines[1].split(" ") == order, "the tool on the README's example")


def main():
    tool = sys.argv[1]
    if len(sys.argv) > 2:
        check_readme(tool, sys.argv[2])
    # The stream itself against RFC 8439's first ChaCha20 test vector.
    expect(chacha20_block(bytes(32), 0, bytes(12))[0] == 0xADE0B876, "RFC 8439 vector")

    seeds = [bytes(32), bytes(range(32)), hashlib.sha256(b"another").digest()]
    texts = ["a1b2c3d4e5f60718:17", "0000000000000000:1", "caf\u00e9 au lait:2", ""]
    for seed in seeds:
        for text in texts:
            code, lines = run(tool, [seed.hex(), text])
            expect(code == 0, f"exit {code} for {text!r}")
            expect(lines[0] == "commitment=" + hashlib.sha256(seed).hexdigest(), "commitment")
            expect(lines[1].split(" ") == dealing_order(seed, text), f"order for {text!r}")

    seed = bytes(range(32))
    client = "a1b2c3d4e5f60718:17"
    line = "shoe=17 commitment=%s server_seed=%s client=%s cards_dealt=76\n" % (
        hashlib.sha256(seed).hexdigest(), seed.hex(), client)
    code, lines = run(tool, ["-"], line)
    expect(code == 0 and lines[1].split(" ") == dealing_order(seed, client), "fairness line")
    print("baccarat-verify agrees with the independent implementation")


if __name__ == "__main__":
    main()

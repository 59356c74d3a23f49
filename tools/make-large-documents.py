#!/usr/bin/env python3
"""Writes documents at the limits Wordloom accepts, for trying its speed by hand.

usage: make-large-documents.py FOLDER [ENTRIES] [SIDE]

  entries.wlz  ENTRIES clue/answer entries (100,000 unless told), none placed, on the new
               document's 24 x 16 grid
  grid.wlz     the largest grid (SIDE x SIDE, 1000 unless told) with 40 entries and a mask that
               fixes every cell: a letter, or blocked

The same arguments always give the same bytes (a fixed seed).
"""
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TEMPLATE = os.path.join(HERE, "..", "resources", "Wordloom New.wlz")
LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"


def word(rng):
    return "".join(rng.choice(LETTERS) for _ in range(rng.randint(3, 12)))


# Only the clue and the answer: the rest of an unplaced entry takes its usual setting, and the
# saved form of 100,000 entries would pass the largest file the program reads.
def entry(clue, answer):
    return "<ClueAnswerPair>\n<Clue>%s</Clue>\n<Answer>%s</Answer>\n</ClueAnswerPair>\n" % (clue, answer)


def document(entries, side=None, mask_rows=None):
    with open(TEMPLATE, encoding="utf-8") as template:
        text = template.read()
    if side:
        for element, value in (("DesiredPuzzleWidth", side), ("DesiredPuzzleHeight", side),
                               ("XPuzzleDim", side - 1), ("YPuzzleDim", side - 1)):
            start = text.index("<%s>" % element) + len(element) + 2
            text = text[:start] + str(value) + text[text.index("</", start):]
    parts = [text]
    parts.extend(entries)
    if mask_rows is not None:
        parts.append('<GridMask hBound="%d" vBounds="%d">\r' % (side - 1, side - 1))
        parts.extend(row + "\r" for row in mask_rows)
        parts.append("</GridMask>\n")
    return "".join(parts)


def main():
    if len(sys.argv) < 2 or sys.argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        return 0 if len(sys.argv) > 1 else 2
    folder = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 100000
    side = int(sys.argv[3]) if len(sys.argv) > 3 else 1000
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(70)
    entries = [entry("Clue %d" % (k + 1), word(rng)) for k in range(count)]
    with open(os.path.join(folder, "entries.wlz"), "w", encoding="utf-8", newline="") as out:
        out.write(document(entries))
    few = [entry("Clue %d" % (k + 1), word(rng)) for k in range(40)]
    # A blocked cell is "1", a fixed letter "3" and its letter; every row ends with the separating
    # blank.
    rows = ["".join(("1" if rng.random() < 0.2 else "3" + rng.choice(LETTERS)) + " " for _ in range(side))
            for _ in range(side)]
    with open(os.path.join(folder, "grid.wlz"), "w", encoding="utf-8", newline="") as out:
        out.write(document(few, side, rows))
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Writes the binary puzzle fixtures of this folder from the .puz and zip descriptions.

Run from this folder; the text fixtures beside it are written by hand.
"""
import zipfile


def checksum(data, sum_=0):
    for byte in data:
        sum_ = ((sum_ >> 1) | 0x8000) if sum_ & 1 else sum_ >> 1
        sum_ = (sum_ + byte) & 0xFFFF
    return sum_


def texts_checksum(title, author, copyright_, clues, notes, sum_):
    for text in (title, author, copyright_):
        if text:
            sum_ = checksum(text + b"\0", sum_)
    for clue in clues:
        sum_ = checksum(clue, sum_)
    if notes:
        sum_ = checksum(notes + b"\0", sum_)
    return sum_


def section(name, data):
    return name + len(data).to_bytes(2, "little") + checksum(data).to_bytes(2, "little") + data + b"\0"


def puz(width, height, solution, title, author, copyright_, clues, notes=b"", extra=b""):
    grid = bytes(ord(".") if c == ord(".") else ord("-") for c in solution)
    header_part = bytes([width, height]) + len(clues).to_bytes(2, "little") + (1).to_bytes(2, "little") + bytes(2)
    cib = checksum(header_part)
    c_sol = checksum(solution)
    c_grid = checksum(grid)
    c_text = texts_checksum(title, author, copyright_, clues, notes, 0)
    overall = texts_checksum(title, author, copyright_, clues, notes, checksum(grid, checksum(solution, cib)))
    low = bytes(m ^ (p & 0xFF) for m, p in zip(b"ICHE", (cib, c_sol, c_grid, c_text)))
    high = bytes(m ^ (p >> 8) for m, p in zip(b"ATED", (cib, c_sol, c_grid, c_text)))
    header = (overall.to_bytes(2, "little") + b"ACROSS&DOWN\0" + cib.to_bytes(2, "little") + low + high +
              b"1.3\0" + bytes(2) + bytes(2) + bytes(12) + header_part)
    assert len(header) == 0x34
    body = solution + grid + title + b"\0" + author + b"\0" + copyright_ + b"\0"
    body += b"".join(c + b"\0" for c in clues) + notes + b"\0"
    return header + body + extra


def numbered_runs(width, height, solution):
    def letter(x, y):
        return 0 <= x < width and 0 <= y < height and solution[y * width + x] != ord(".")
    runs, number = [], 1
    for y in range(height):
        for x in range(width):
            if not letter(x, y):
                continue
            across = not letter(x - 1, y) and letter(x + 1, y)
            down = not letter(x, y - 1) and letter(x, y + 1)
            if across:
                runs.append((number, "Across"))
            if down:
                runs.append((number, "Down"))
            if across or down:
                number += 1
    return runs


# A 15x15 grid with a block at every fourth row and column crossing.
W = H = 15
blocked = bytearray()
for y in range(H):
    for x in range(W):
        blocked += b"." if x % 4 == 3 and y % 4 == 3 else bytes([65 + (x * 7 + y * 3) % 26])
runs = numbered_runs(W, H, blocked)
clues = [f"{direction} {number}".encode() for number, direction in runs]
blocked_puz = puz(W, H, bytes(blocked), b"Blocked", b"A. Setter", b"(c) nobody", clues, b"Fifteen square")
open("blocked15.puz", "wb").write(blocked_puz)

# Damaged copies: cut inside the clues, and one letter of the solution changed after the sums.
open("cut.puz", "wb").write(blocked_puz[: len(blocked_puz) - 200])
wrong = bytearray(blocked_puz)
wrong[0x34] = ord("Z") if wrong[0x34] != ord("Z") else ord("Y")
open("wrong-checksum.puz", "wb").write(bytes(wrong))

# 3x3 with a circled corner and a rebus centre: CAT / O.A / WET read HEART in the middle? The
# centre cell holds the rebus ONE.
small = b"CAT" + b"ORE" + b"WET"
small_runs = numbered_runs(3, 3, small)
small_clues = [f"{d} {n}".encode() for n, d in small_runs]
gext = bytes([0x80] + [0] * 8)
grbs = bytes([0, 0, 0, 0, 1, 0, 0, 0, 0])
rtbl = b" 0:ONE;"
circles_puz = puz(3, 3, small, b"Circles and rebus", b"", b"", small_clues, b"",
                  section(b"GEXT", gext) + section(b"GRBS", grbs) + section(b"RTBL", rtbl))
open("circles-rebus.puz", "wb").write(circles_puz)

# The freeform crossword zipped as a .jpz, and a cut copy of the archive.
with zipfile.ZipFile("freeform.jpz", "w", zipfile.ZIP_DEFLATED) as archive:
    archive.write("freeform-plain.jpz", "puzzle.xml")
zipped = open("freeform.jpz", "rb").read()
open("cut-zip.jpz", "wb").write(zipped[: len(zipped) // 2])

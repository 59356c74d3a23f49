#!/usr/bin/python3
"""What the orca screen reader says as a user works the program.

Runs the program and orca on a desktop of the test's own (ProgramOnBus), orca with its speech
off and its debug output on, where it writes each thing it would say. Each case does what a user
does (moves the focus, presses a key, makes the puzzle) and waits for orca to say the case's
phrases, in order: popups with their label or name and then their choice, the choice a key
changes, a row of the clue list, the end of a make. Ends with status 77 (skipped) where orca,
the display, the buses or pyatspi cannot be had.
Usage: OrcaSpeechTest.py PATH/TO/wordloom
"""
import os
import re
import shutil
import subprocess
import sys
import time

from ProgramOnBus import choose_file, menu, press, run_test, skip

IMPORT_LIST = "A bird of the night,OWL\nIt croaks,FROG\nSlow mover,SNAIL\n"

# How long orca is given to say a case's phrases, in seconds: it speaks what the program told it
# a moment later, and a make takes a few seconds.
SPEECH_PATIENCE = 30
NUDGE_SECONDS = 2


def focus(role, name, page=None):
    """A step that shows a page of the document window and moves the keyboard's focus to one of
    its controls, as a reader's focus command does."""
    def step(session):
        document = session.document()
        session.activate(document.name)
        if page:
            session.press(document, "page tab", page)
        session.act(session.find(document, role, name), "SetFocus")
    return step


def key(name):
    """A step that presses a key in the window in front."""
    return lambda session: subprocess.call(["xdotool", "key", name])


def click_clue_row(row):
    """A step that clicks a row of the clue list, shown as a list first."""
    def step(session):
        document = session.document()
        session.activate(document.name)
        session.press(document, "page tab", "Clues")
        session.press(document, "push button", "List View")
        time.sleep(0.5)
        # The number's column: a click on a text of a chosen row would start to edit it.
        cell = session.find(document, "table", "Clue List").queryTable().getAccessibleAt(row, 0)
        x, y, width, height = cell.queryComponent().getExtents(0)
        subprocess.call(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2), "click", "1"])
    return step


# (what the user does, the steps, what orca must say in that order). In order: the import gives the
# later cases clues.
CASES = [
    ("a popup named by its label takes the focus", [focus("combo box", "Language", "Advanced")],
     ["Language: combo box", "English"]),
    ("Down changes that popup's choice", [key("Down")], ["Español"]),
    ("Up changes it back", [key("Up")], ["English"]),
    ("a popup named by its accessible name takes the focus", [focus("combo box", "Primary Alignment", "Titles")],
     ["Primary Alignment combo box", "Center"]),
    ("a row of the clue list is clicked",
     [menu("Import..."), choose_file("words.csv"), press("Import", "push button", "Import"), click_clue_row(0)],
     ["1", "A bird of the night", "OWL"]),
    ("Down moves to the next row", [key("Down")], ["2", "It croaks", "FROG"]),
    ("the puzzle is made", [press("Untitled*", "push button", "Make Puzzle")], ["notification The puzzle is made"]),
]


class Orca:
    """orca on the desktop, its speech off, what it would say read from its debug output."""

    # A line of its debug output: "SPEECH OUTPUT: 'Language: combo box.'{'established': False}".
    SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(?:\{[^{}]*\})?\s*$", re.MULTILINE)

    def __init__(self, desktop, scratch):
        self.log = os.path.join(scratch, "orca.log")
        if os.path.exists(self.log):
            os.remove(self.log)
        self.process = desktop.run(["orca", "--disable", "speech", "--user-prefs", os.path.join(scratch, "orca"),
                                    "--debug-file", self.log])

    def said(self):
        """Everything orca said so far, each as it was said, without the closing full stop."""
        try:
            with open(self.log, errors="replace") as log:
                return [match.group(1).strip().rstrip(".") for match in self.SPOKEN.finditer(log.read())]
        except FileNotFoundError:
            return []

    def wait_for(self, start, phrases, patience):
        """Waits until orca has said the phrases in that order after its first `start` sayings;
        what it said after them. orca may hold what it heard from the program until the next
        input comes: while it says nothing a Shift, which changes nothing, is pressed now and then."""
        deadline = time.monotonic() + patience
        nudge = time.monotonic() + NUDGE_SECONDS
        while True:
            heard = self.said()[start:]
            if said_in_order(heard, phrases) or time.monotonic() > deadline or self.process.poll() is not None:
                return heard
            if time.monotonic() > nudge:
                subprocess.call(["xdotool", "key", "shift"])
                nudge = time.monotonic() + NUDGE_SECONDS
            time.sleep(0.3)


def said_in_order(heard, phrases):
    position = 0
    for phrase in phrases:
        while position < len(heard) and heard[position] != phrase:
            position += 1
        if position == len(heard):
            return False
        position += 1
    return True


def check_speech(desktop, session, app):
    session.document()
    # orca greets the user once it is ready; it ends itself where its start takes over ten
    # seconds, as it may on a loaded machine: it is started once more then.
    for _ in range(2):
        orca = Orca(desktop, desktop.scratch)
        orca.wait_for(0, ["Screen reader on"], SPEECH_PATIENCE)
        if orca.process.poll() is None:
            break
        print("orca ended with status %d as it started" % orca.process.returncode)
    else:
        return 1
    passed = True
    for what, steps, phrases in CASES:
        start = len(orca.said())
        try:
            for step in steps:
                step(session)
        except Exception as error:
            print("%s: could not be done: %s" % (what, error))
            passed = False
            continue
        heard = orca.wait_for(start, phrases, SPEECH_PATIENCE)
        if said_in_order(heard, phrases):
            print("%s: orca says %s" % (what, heard))
        else:
            print("%s: orca says %s, not %s" % (what, heard, phrases))
            passed = False
    return 0 if passed else 1


if __name__ == "__main__":
    if not shutil.which("orca"):
        skip("orca is not installed")
    sys.exit(run_test(__doc__, __file__, IMPORT_LIST, check_speech))

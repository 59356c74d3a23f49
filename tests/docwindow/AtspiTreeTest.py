#!/usr/bin/python3
"""Every window of the program as a screen reader reads it over the accessibility bus (AT-SPI).

Starts its own virtual display with a window manager, session bus and accessibility bus, runs the
program there and reads the new document window's tree with pyatspi: the controls a user must be
told of are there with their names and roles. Then it opens each of the program's other windows
as a screen reader's user would, through the menus and buttons the bus offers, and reads each
of them in turn: a window reads as a window, every control a user works with has a name, and
every popup reads with its name and, apart from it, its choice. Ends with status 77 (skipped)
where the display, the buses, the window manager or pyatspi cannot be had.
Usage: AtspiTreeTest.py PATH/TO/wordloom
"""
import sys
import time

from ProgramOnBus import alt_click, choose_file, menu, press, run_test, skip

# (role, name) pairs the document window must hold somewhere in its tree.
EXPECTED = [
    ("canvas", "Puzzle Preview"),
    ("push button", "Make Puzzle"),
    ("push button", "Print"),
    ("page tab", "Clues"),
    ("text", "Clue Number"),
    ("text", "Clue"),
    ("text", "Answer"),
    ("push button", "Set Clue Type"),
    ("push button", "Delete Clue"),
    ("push button", "List View"),
    ("list", "Font"),
    ("text", "Size"),
    ("list", "Sizes"),
    ("check box", "Bold"),
    ("color chooser", "Color"),
    ("push button", "Plain Text"),
    ("table", "Clue List"),
]

# Popups of the document window that must read with their name and, as their value, the choice
# selected in their list: (name, value).
POPUPS = [
    ("Language", "English"),
    ("Primary Alignment", "Center"),
    ("Secondary Alignment", "Right"),
]

# The roles of the controls a user works with, each of which must have a name. A filler counts
# only where it has nothing inside: a control the program paints itself, not a container.
INTERACTIVE = {"push button", "toggle button", "check box", "radio button", "text", "password text", "combo box", "list",
               "table", "page tab", "page tab list", "slider", "spin button", "color chooser", "canvas", "filler"}

# The roles a window may read with; a "filler" or a "panel" is no window to a reader.
WINDOW_ROLES = {"frame", "dialog", "window", "alert", "file chooser"}

# A list fixture for the Import window, written into the test's scratch folder; its misspelled
# word brings up the spelling window.
IMPORT_LIST = "A bird of the nihgt,OWL\nIt croaks,FROG\nSlow mover,SNAIL\n"


class Window:
    """One window of the table: its name on the bus, the steps that open it from the document
    window, the steps that each show another of its pages (the window is read after each), the
    button that closes it (None: it is left open) and the steps that then close the windows it
    was opened from."""

    def __init__(self, name, opens, pages=(), closes="Cancel", then=()):
        self.name = name
        self.opens = opens
        self.pages = list(pages)
        self.closes = closes
        self.then = list(then)


# In order: the import gives the later windows clues to show.
WINDOWS = [
    Window("Preferences", [menu("Preferences...")],
           [press("Preferences", "page tab", tab) for tab in ("General", "Languages", "Advanced")]),
    # The file the Import window reads is chosen in the toolkit's own file dialog.
    Window("Import", [menu("Import...")]),
    Window("Import", [menu("Import..."), choose_file("words.csv")], closes="Import"),
    Window("Export", [menu("Export...")],
           [press("Export", "list item", page) for page in ("Image", "Text", "PDF", "Web", "Puzzle File")]),
    Window("Print", [menu("Print...")]),
    Window("Page Margins...", [menu("Page Margins...")]),
    Window("Preview", [menu("Web Puzzle Preview...")]),
    Window("Configure Hint Menu", [menu("Web Puzzle Preview..."), press("Preview", "push button", "Configure Hint Menu")],
           then=[press("Preview", "push button", "Cancel")]),
    Window("Set clue type", [press("Untitled*", "push button", "Set Clue Type")]),
    Window("About Wordloom", [menu("About Wordloom...")], closes=None),
    Window("Batch Services Access", [alt_click("About Wordloom", [0, 0])], closes=None),
    Window("Word Ideas", [menu("Word Ideas")], closes=None),
    Window("English Alphabet", [menu("Alphabet")], closes=None),
    Window("Puzzle Info", [menu("Puzzle Info")], closes=None),
    Window("Puzzle Mask Editor (Untitled)", [menu("Edit Puzzle Mask...")], closes=None),
    Window("Spelling", [menu("Check Spelling...")], closes=None),
    # A question: closing the changed document.
    Window("Wordloom", [menu("Close")]),
]


def popup_value(node, pyatspi):
    """What a reader reads as a popup's value: the one item selected in its list, "" where its list
    is empty, or None."""
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is None or child.getRoleName() not in ("list", "menu"):
            continue
        if child.childCount == 0:
            return ""
        items = [child.getChildAtIndex(i) for i in range(child.childCount)]
        selected = [item.name for item in items if item is not None and item.getState().contains(pyatspi.STATE_SELECTED)]
        if len(selected) == 1:
            return selected[0]
    return None


def read_tree(frame, pyatspi):
    """Every (role, name) pair under the frame; every popup's (name, value); the focusable
    controls a user works with that have no name, each as (role, where)."""
    found = set()
    popups = set()
    unnamed = []
    pending = [(frame, None)]
    while pending:
        node, parent_role = pending.pop()
        try:
            role = node.getRoleName()
            found.add((role, node.name))
            if role == "combo box":
                popups.add((node.name, popup_value(node, pyatspi)))
            # A popup's own list is read as its value, not as a control of its own.
            focusable = node.getState().contains(pyatspi.STATE_FOCUSABLE)
            control = role in INTERACTIVE and (role != "filler" or node.childCount == 0)
            if focusable and control and not node.name and parent_role != "combo box":
                unnamed.append((role, "under a %s" % parent_role))
            pending.extend((node.getChildAtIndex(i), role) for i in range(node.childCount))
        except Exception:
            continue
    return found, popups, unnamed


def faults(window, pyatspi):
    """What a reader would miss in the window: its role, its nameless controls, its popups that
    read without a name or without a choice apart from it."""
    role = window.getRoleName()
    problems = [] if role in WINDOW_ROLES else ["it reads as a %s, not as a window" % role]
    _, popups, unnamed = read_tree(window, pyatspi)
    problems += ["a %s %s has no name" % control for control in unnamed]
    for name, value in sorted(popups, key=str):
        if value is None:
            problems.append("the popup %r reads no choice" % name)
        elif not name or (value and name == value):
            problems.append("the popup reading %r has no name of its own" % value)
    return problems


def check_document(session, app):
    """The document window's controls, waited for: a loaded machine may show the window before
    all of its controls are on the bus."""
    pyatspi = session.pyatspi
    frame = None
    found = set()
    missing = list(EXPECTED)
    deadline = time.monotonic() + 60
    while missing and time.monotonic() < deadline:
        time.sleep(0.5)
        try:
            frame = session.window("Untitled", patience=0)
        except LookupError:
            continue
        found, popups, _ = read_tree(frame, pyatspi)
        missing = [pair for pair in EXPECTED if pair not in found]
        missing += ["popup %s reading %s" % pair for pair in POPUPS if pair not in popups]
        missing += faults(frame, pyatspi)
    if frame is None:
        if app.poll() is not None:
            print("the program ended with status %d" % app.returncode)
            sys.exit(1)
        skip("the program never appeared on the accessibility bus")
    for role, name in sorted(found, key=str):
        print("%s: %s" % (role, name))
    if missing:
        print("the document window misses: %s" % missing)
        return False
    print("the document window reads all %d controls with their names and roles" % len(EXPECTED))
    return True


def check_window(session, case):
    """Opens the window, reads it on each of its pages and closes it; its faults, or none."""
    try:
        for step in case.opens:
            step(session)
        window = session.window(case.name)
        problems = []
        for page in [None] + case.pages:
            if page is not None:
                page(session)
                window = session.window(case.name)
            # A window shows its controls on the bus a moment after itself.
            time.sleep(0.5)
            problems += [problem for problem in faults(window, session.pyatspi) if problem not in problems]
        if case.closes is not None:
            session.press(window, "push button", case.closes)
            session.wait_gone(window)
        for step in case.then:
            step(session)
        return problems
    except Exception as error:
        return ["it could not be read: %s" % error]


def check_every_window(desktop, session, app):
    passed = check_document(session, app)
    for case in WINDOWS:
        problems = check_window(session, case)
        if problems:
            passed = False
            print("%s: %s" % (case.name, "; ".join(problems)))
        else:
            print("%s reads as a window with every control named" % case.name)
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(run_test(__doc__, __file__, IMPORT_LIST, check_every_window))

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
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77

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

# How long a call to the program is waited for, in milliseconds: a press briefly, any other call
# (and any call while the program starts) as long as the accessibility library's own defaults.
PRESS_PATIENCE_MS = 1500
CALL_PATIENCE_MS = 800
STARTUP_PATIENCE_MS = 15000

# A list fixture for the Import window, written into the test's scratch folder; its misspelled
# word brings up the spelling window.
IMPORT_LIST = "OWL,A bird of the nihgt\nFROG,It croaks\nSNAIL,Slow mover\n"


def menu(item):
    """A step that chooses a menu item of the document window, brought to the front first as the
    user would: the commands of its menus go to the active window."""
    def step(session):
        document = session.document()
        session.activate(document.name)
        session.press(document, "menu item", item)
    return step


def press(window, role, name):
    """A step that presses (or toggles) a control of a window of that name."""
    return lambda session: session.press(session.window(window), role, name)


def alt_click(window, path):
    """A step that clicks the part of a window found by a path of child indexes with Alt held as
    the button comes up, as the About box's hidden door to the batch window asks."""
    def step(session):
        node = session.window(window)
        session.activate(window)
        time.sleep(0.5)
        for index in path:
            node = node.getChildAtIndex(index)
        x, y, width, height = node.queryComponent().getExtents(0)
        subprocess.call(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2),
                         "mousedown", "1", "keydown", "alt", "mouseup", "1", "sleep", "0.5", "keyup", "alt"])
    return step


def choose_file(name):
    """A step that types a file of the scratch folder into the open dialog and opens it."""
    def step(session):
        chooser = session.window("Import")
        session.type_text(chooser, "text", "File name:", os.path.join(session.scratch, name))
        session.press(chooser, "push button", "Open")
        session.wait_gone(chooser)
    return step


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


def skip(reason):
    print("skipped: " + reason)
    sys.exit(SKIP)


class Session:
    """The program on the test's display and buses, read and worked through pyatspi."""

    def __init__(self, pyatspi, scratch):
        self.pyatspi = pyatspi
        self.scratch = scratch

    def application(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            candidate = desktop.getChildAtIndex(index)
            if candidate is not None and candidate.name == "Wordloom":
                return candidate
        return None

    def windows(self):
        application = self.application()
        if application is None:
            return []
        return [application.getChildAtIndex(i) for i in range(application.childCount)]

    def window(self, name, patience=20):
        """The program's window of that name, waited for; the last one shown where there are more."""
        deadline = time.monotonic() + patience
        while True:
            try:
                found = [window for window in self.windows() if window is not None and window.name == name and
                         window.getState().contains(self.pyatspi.STATE_SHOWING)]
                if found:
                    return found[-1]
            except Exception:
                pass
            if time.monotonic() > deadline:
                raise LookupError("no window named %r; the windows are %s" % (name, self.window_names()))
            time.sleep(0.3)

    def window_names(self):
        try:
            return [window.name for window in self.windows() if window is not None]
        except Exception:
            return []

    def document(self):
        """The document window, its name marked with a star once it is changed."""
        try:
            return self.window("Untitled", patience=0)
        except LookupError:
            return self.window("Untitled*")

    def wait_gone(self, window, patience=20):
        """Waits until the window is closed: no longer shown, or gone from the bus."""
        deadline = time.monotonic() + patience
        while time.monotonic() < deadline:
            try:
                if not window.getState().contains(self.pyatspi.STATE_SHOWING):
                    return
            except Exception:
                return
            time.sleep(0.3)
        raise LookupError("the window %r stays open" % window.name)

    def activate(self, name):
        subprocess.call(["xdotool", "search", "--name", "^%s$" % re.escape(name), "windowactivate", "--sync"],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def find(self, root, role, name):
        pending = [root]
        while pending:
            node = pending.pop(0)
            if node is None:
                continue
            if node.getRoleName() == role and node.name == name:
                return node
            pending.extend(node.getChildAtIndex(i) for i in range(node.childCount))
        raise LookupError("no %s named %r in %r" % (role, name, root.name))

    def press(self, root, role, name):
        """Presses the control. The program answers a press only once what it does is done, which
        for a modal window is when the window closes: the answer is waited for a moment only."""
        from gi.repository import Atspi, GLib
        control = self.find(root, role, name)
        Atspi.set_timeout(PRESS_PATIENCE_MS, PRESS_PATIENCE_MS)
        try:
            control.queryAction().doAction(0)
        except GLib.Error as error:
            if "reply" not in str(error):
                raise
        finally:
            Atspi.set_timeout(CALL_PATIENCE_MS, STARTUP_PATIENCE_MS)

    def type_text(self, root, role, name, text):
        field = self.find(root, role, name)
        field.queryEditableText().setTextContents(text)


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


def inner(program):
    try:
        import pyatspi
    except ImportError:
        skip("pyatspi is not installed")
    launcher = "/usr/libexec/at-spi-bus-launcher"
    if not os.path.exists(launcher) or not shutil.which("Xvfb"):
        skip("no at-spi-bus-launcher or Xvfb")
    # Menu commands go to the active window, which only a window manager makes active (xdotool
    # asks it to).
    window_manager = shutil.which("openbox")
    if not window_manager or not shutil.which("xdotool"):
        skip("no openbox or xdotool")
    scratch = tempfile.mkdtemp()
    with open(os.path.join(scratch, "words.csv"), "w") as words:
        words.write(IMPORT_LIST)
    env = dict(os.environ)
    env.update({"XDG_CONFIG_HOME": os.path.join(scratch, "config"),
                "XDG_RUNTIME_DIR": os.path.join(scratch, "run"),
                "HOME": scratch,
                "QT_QPA_PLATFORM": "xcb",
                "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                "QT_ACCESSIBILITY": "1"})
    os.makedirs(env["XDG_CONFIG_HOME"])
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    # Xvfb writes the number and its line end apart, and ends itself if the pipe is closed
    # between the two: the whole line is read before the pipe is closed.
    number = b""
    while not number.endswith(b"\n"):
        piece = os.read(read_end, 64)
        if not piece:
            break
        number += piece
    display = number.decode().strip()
    os.close(read_end)
    processes = [xvfb]
    try:
        if not display:
            skip("Xvfb did not start")
        env["DISPLAY"] = ":" + display
        os.environ["DISPLAY"] = env["DISPLAY"]
        processes.append(subprocess.Popen([window_manager], env=env,
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        bus = subprocess.Popen([launcher, "--launch-immediately"], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        processes.append(bus)
        time.sleep(1)
        if bus.poll() is not None:
            skip("the accessibility bus did not start")
        app = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        processes.append(app)
        session = Session(pyatspi, scratch)
        passed = check_document(session, app)
        for case in WINDOWS:
            problems = check_window(session, case)
            if problems:
                passed = False
                print("%s: %s" % (case.name, "; ".join(problems)))
            else:
                print("%s reads as a window with every control named" % case.name)
        return 0 if passed else 1
    finally:
        for process in reversed(processes):
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(scratch, ignore_errors=True)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    program = os.path.abspath(sys.argv[1])
    if os.environ.get("WL_ATSPI_INNER"):
        return inner(program)
    # A session bus of its own, so no bus of the user's desktop is read or changed.
    runner = shutil.which("dbus-run-session")
    if not runner or subprocess.call([runner, "--", "true"], stderr=subprocess.DEVNULL) != 0:
        skip("no session bus can be started")
    env = dict(os.environ, WL_ATSPI_INNER="1")
    return subprocess.call([runner, "--", sys.executable, os.path.abspath(__file__), program], env=env)


if __name__ == "__main__":
    sys.exit(main())

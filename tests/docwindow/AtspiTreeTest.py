#!/usr/bin/python3
"""The document window as a screen reader reads it over the accessibility bus (AT-SPI).

Starts its own virtual display, session bus and accessibility bus, runs the program there and
reads the new document window's tree with pyatspi: the controls a user must be told of are there
with their names and roles. Ends with status 77 (skipped) where the display, the buses or
pyatspi cannot be had. Usage: AtspiTreeTest.py PATH/TO/wordloom
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77

# (role, name) pairs the window must hold somewhere in its tree.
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

# Popups that must read with their name and, as their value, the choice selected in their list:
# (name, value).
POPUPS = [
    ("Language", "English"),
    ("Primary Alignment", "Center"),
    ("Secondary Alignment", "Right"),
]

# The roles of the controls a user works with, each of which must have a name.
INTERACTIVE = {"push button", "toggle button", "check box", "radio button", "text", "combo box", "list",
               "table", "page tab", "page tab list", "slider", "spin button", "color chooser", "canvas", "filler"}


def skip(reason):
    print("skipped: " + reason)
    sys.exit(SKIP)


def inner(program):
    try:
        import pyatspi
    except ImportError:
        skip("pyatspi is not installed")
    launcher = "/usr/libexec/at-spi-bus-launcher"
    if not os.path.exists(launcher) or not shutil.which("Xvfb"):
        skip("no at-spi-bus-launcher or Xvfb")
    scratch = tempfile.mkdtemp()
    env = dict(os.environ)
    env.update({"XDG_CONFIG_HOME": os.path.join(scratch, "config"),
                "XDG_RUNTIME_DIR": os.path.join(scratch, "run"),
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
        bus = subprocess.Popen([launcher, "--launch-immediately"], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        processes.append(bus)
        time.sleep(1)
        if bus.poll() is not None:
            skip("the accessibility bus did not start")
        app = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        processes.append(app)
        # A loaded machine may show the window before all of its controls are on the bus: the
        # tree is read again until every control is there or the patience is spent.
        frame = None
        found = set()
        missing = list(EXPECTED)
        deadline = time.monotonic() + 60
        while missing and time.monotonic() < deadline:
            time.sleep(0.5)
            frame = find_frame(pyatspi)
            if frame is None:
                continue
            found, popups, unnamed = read_tree(frame, pyatspi)
            missing = [pair for pair in EXPECTED if pair not in found]
            missing += ["popup %s reading %s" % pair for pair in POPUPS if pair not in popups]
            missing += ["a name for the %s %s" % control for control in unnamed]
        if frame is None:
            if app.poll() is not None:
                print("the program ended with status %d" % app.returncode)
                return 1
            skip("the program never appeared on the accessibility bus")
        for role, name in sorted(found, key=str):
            print("%s: %s" % (role, name))
        if missing:
            print("missing: %s" % missing)
            return 1
        print("all %d controls read with their names and roles" % len(EXPECTED))
        return 0
    finally:
        for process in reversed(processes):
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(scratch, ignore_errors=True)


def find_frame(pyatspi):
    """The program's document window on the bus, or None while it is not there yet."""
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            candidate = desktop.getChildAtIndex(index)
            if candidate is not None and candidate.name == "Wordloom" and candidate.childCount > 0:
                return candidate.getChildAtIndex(0)
    except Exception:
        pass
    return None


def popup_value(node, pyatspi):
    """What a reader reads as a popup's value: the one item selected in its list, or None."""
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is None or child.getRoleName() not in ("list", "menu"):
            continue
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
            if focusable and role in INTERACTIVE and not node.name and parent_role != "combo box":
                unnamed.append((role, "under a %s" % parent_role))
            pending.extend((node.getChildAtIndex(i), role) for i in range(node.childCount))
        except Exception:
            continue
    return found, popups, unnamed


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

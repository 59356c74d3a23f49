"""The program in a desktop of its own, as a screen reader meets it: a virtual display with a
window manager, a session bus and an accessibility bus of the test's own, the program on them,
and what a screen reader's user does in it, worked through pyatspi. Shared by the tests that read
the program over the accessibility bus; each ends with status 77 (skipped) where the display, the
buses, the window manager or pyatspi cannot be had.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77

# How long a call to the program is waited for, in milliseconds: a press briefly, any other call
# (and any call while the program starts) as long as the accessibility library's own defaults.
PRESS_PATIENCE_MS = 1500
CALL_PATIENCE_MS = 800
STARTUP_PATIENCE_MS = 15000


def skip(reason):
    print("skipped: " + reason)
    sys.exit(SKIP)


def in_session_bus(main_file, program, inner):
    """Runs inner(program) inside a session bus of its own, so no bus of the user's desktop is
    read or changed: the script starts itself again under dbus-run-session."""
    if os.environ.get("WL_ATSPI_INNER"):
        return inner(program)
    runner = shutil.which("dbus-run-session")
    if not runner or subprocess.call([runner, "--", "true"], stderr=subprocess.DEVNULL) != 0:
        skip("no session bus can be started")
    env = dict(os.environ, WL_ATSPI_INNER="1")
    return subprocess.call([runner, "--", sys.executable, os.path.abspath(main_file), program], env=env)


def run_test(usage, main_file, words, body):
    """A test's whole run: with the program given on the command line started on a desktop of its
    own, inside a session bus of its own, and words as the words.csv of its scratch folder, returns
    body(desktop, session, the program's process); usage is printed for a wrong command line."""
    if len(sys.argv) != 2:
        print(usage)
        return 2
    return in_session_bus(main_file, os.path.abspath(sys.argv[1]),
                          lambda program: _on_desktop(program, words, body))


def _on_desktop(program, words, body):
    try:
        import pyatspi
    except ImportError:
        skip("pyatspi is not installed")
    scratch = tempfile.mkdtemp()
    desktop = Desktop(scratch)
    try:
        desktop.start()
        with open(os.path.join(scratch, "words.csv"), "w") as listed:
            listed.write(words)
        running = desktop.run([program])
        return body(desktop, Session(pyatspi, scratch), running)
    finally:
        desktop.stop()
        shutil.rmtree(scratch, ignore_errors=True)


class Desktop:
    """The display, its window manager and the accessibility bus, and the program started on them
    with its settings in a scratch folder; stop() ends them all."""

    def __init__(self, scratch):
        self.scratch = scratch
        self.processes = []
        self.env = dict(os.environ)
        self.env.update({"XDG_CONFIG_HOME": os.path.join(scratch, "config"),
                         "XDG_RUNTIME_DIR": os.path.join(scratch, "run"),
                         "HOME": scratch,
                         "QT_QPA_PLATFORM": "xcb",
                         "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                         "QT_ACCESSIBILITY": "1"})

    def start(self):
        """Starts the display, the window manager and the bus; skips where one cannot be had."""
        launcher = "/usr/libexec/at-spi-bus-launcher"
        if not os.path.exists(launcher) or not shutil.which("Xvfb"):
            skip("no at-spi-bus-launcher or Xvfb")
        # Menu commands go to the active window, which only a window manager makes active (xdotool
        # asks it to).
        window_manager = shutil.which("openbox")
        if not window_manager or not shutil.which("xdotool"):
            skip("no openbox or xdotool")
        os.makedirs(self.env["XDG_CONFIG_HOME"])
        os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700)
        read_end, write_end = os.pipe()
        self.processes.append(subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                                                "-nolisten", "tcp"], pass_fds=[write_end], stderr=subprocess.DEVNULL))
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
        if not display:
            skip("Xvfb did not start")
        self.env["DISPLAY"] = ":" + display
        os.environ["DISPLAY"] = self.env["DISPLAY"]
        self.run([window_manager])
        bus = self.run([launcher, "--launch-immediately"])
        time.sleep(1)
        if bus.poll() is not None:
            skip("the accessibility bus did not start")

    def run(self, command, **options):
        """Starts a process on the desktop, ended with it."""
        options.setdefault("stdout", subprocess.DEVNULL)
        options.setdefault("stderr", subprocess.DEVNULL)
        process = subprocess.Popen(command, env=self.env, **options)
        self.processes.append(process)
        return process

    def stop(self):
        for process in reversed(self.processes):
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()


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
        """The program's window of that name (or of one of a tuple of names), waited for; the last
        one shown where there are more."""
        names = name if isinstance(name, tuple) else (name,)
        deadline = time.monotonic() + patience
        while True:
            try:
                found = [window for window in self.windows() if window is not None and window.name in names and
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
        return self.window(("Untitled", "Untitled*"))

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

    def act(self, control, action):
        """Does the control's action of that name (a press, a reader's focus command)."""
        actions = control.queryAction()
        for index in range(actions.nActions):
            if actions.getName(index) == action:
                actions.doAction(index)
                return
        raise LookupError("the %s %r has no action %r" % (control.getRoleName(), control.name, action))

    def type_text(self, root, role, name, text):
        field = self.find(root, role, name)
        field.queryEditableText().setTextContents(text)



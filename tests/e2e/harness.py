"""Drives a real X11 program on a private Xvfb server with xdotool, xwininfo and import.

    with Session(name="demo") as session:
        program = session.launch("/path/to/program")
        main = program.wait_window("Main title")
        program.menu(main, 0, 1)              # Alt, Down, Down, Return
        dialog = program.wait_window("Dialog")
        session.key(dialog, "Return")
        program.close_window(main)            # the close box
        assert program.wait_exit() == 0

Every wait polls until its condition holds or its timeout passes; nothing
sleeps for a fixed time. Only standard-library Python, so CI needs no pip.
"""

import contextlib
import ctypes
import ctypes.util
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass

# Generous enough for a loaded two-core CI machine; every wait ends as soon as
# its condition holds, so the happy path never pays for it.
DEFAULT_TIMEOUT = 15.0
POLL_INTERVAL = 0.03

REQUIRED_TOOLS = ("Xvfb", "xdotool", "xwininfo", "import")


class E2EError(AssertionError):
    """A wait that timed out or a tool that failed; fails the test, not the run."""


@dataclass(frozen=True)
class Window:
    id: int
    name: str
    mapped: bool
    override_redirect: bool
    x: int
    y: int
    width: int
    height: int

    @property
    def is_popup(self):
        # Menus and tooltips bypass the window manager; boxes and windows do not.
        return self.override_redirect

    def __str__(self):
        kind = "popup" if self.is_popup else "window"
        state = "mapped" if self.mapped else "unmapped"
        return (f"{kind} 0x{self.id:x} {self.name!r} {state} "
                f"{self.width}x{self.height}+{self.x}+{self.y}")


def _id(window):
    return window.id if isinstance(window, Window) else int(window)


def wait_until(condition, timeout=DEFAULT_TIMEOUT, what="condition"):
    """Polls condition() until it returns something truthy, and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() >= deadline:
            raise E2EError(f"timed out after {timeout:.1f}s waiting for {what}")
        time.sleep(POLL_INTERVAL)


class _Xlib:
    """The requests no command-line tool here makes: the close box's
    WM_DELETE_WINDOW, the _NET_WM_PING round trip and reading a selection."""

    _CLIENT_MESSAGE = 33
    _SELECTION_NOTIFY = 31
    _STRUCTURE_NOTIFY_MASK = 1 << 17

    class _ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class _Event(ctypes.Union):
        pass

    class _SelectionNotify(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("requestor", ctypes.c_ulong), ("selection", ctypes.c_ulong),
                    ("target", ctypes.c_ulong), ("property", ctypes.c_ulong),
                    ("time", ctypes.c_ulong)]

    _Event._fields_ = [("type", ctypes.c_int), ("xclient", _ClientMessage),
                       ("xselection", _SelectionNotify), ("pad", ctypes.c_long * 24)]

    def __init__(self, display):
        lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XDefaultRootWindow.restype = ctypes.c_ulong
        lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        lib.XInternAtom.restype = ctypes.c_ulong
        lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                   ctypes.c_long, ctypes.c_void_p]
        lib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        lib.XFlush.argtypes = [ctypes.c_void_p]
        lib.XPending.argtypes = [ctypes.c_void_p]
        lib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        lib.XConnectionNumber.argtypes = [ctypes.c_void_p]
        lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        lib.XCreateSimpleWindow.restype = ctypes.c_ulong
        lib.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 \
            + [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
        lib.XGetSelectionOwner.restype = ctypes.c_ulong
        lib.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        lib.XSetSelectionOwner.argtypes = [ctypes.c_void_p] + [ctypes.c_ulong] * 3
        lib.XConvertSelection.argtypes = [ctypes.c_void_p] + [ctypes.c_ulong] * 5
        lib.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
            ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
        lib.XFree.argtypes = [ctypes.c_void_p]
        self._lib = lib
        self._dpy = lib.XOpenDisplay(display.encode())
        if not self._dpy:
            raise E2EError(f"cannot open display {display}")
        self._root = lib.XDefaultRootWindow(self._dpy)
        self._atoms = {name: lib.XInternAtom(self._dpy, name.encode(), 0)
                       for name in ("WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                                    "PRIMARY", "CLIPBOARD", "UTF8_STRING", "E2E_SELECTION")}
        # Qt sends the answer to the root window for StructureNotify listeners.
        lib.XSelectInput(self._dpy, self._root, self._STRUCTURE_NOTIFY_MASK)
        self._stamp = 0
        self._requestor = None

    def close(self):
        if self._dpy:
            self._lib.XCloseDisplay(self._dpy)
            self._dpy = None

    def _send_protocol(self, window, protocol, *rest):
        event = self._Event()
        message = event.xclient
        message.type = self._CLIENT_MESSAGE
        message.window = window
        message.message_type = self._atoms["WM_PROTOCOLS"]
        message.format = 32
        message.data[0] = self._atoms[protocol]
        for index, value in enumerate(rest, start=1):
            message.data[index] = value
        self._lib.XSendEvent(self._dpy, window, 0, 0, ctypes.byref(event))
        self._lib.XFlush(self._dpy)

    def delete_window(self, window):
        self._send_protocol(window, "WM_DELETE_WINDOW", 0)

    def ping(self, window, timeout):
        self._stamp += 1
        stamp = self._stamp
        self._send_protocol(window, "_NET_WM_PING", stamp, window)
        deadline = time.monotonic() + timeout
        fd = self._lib.XConnectionNumber(self._dpy)
        event = self._Event()
        while True:
            while self._lib.XPending(self._dpy):
                self._lib.XNextEvent(self._dpy, ctypes.byref(event))
                message = event.xclient
                if (event.type == self._CLIENT_MESSAGE
                        and message.data[0] == self._atoms["_NET_WM_PING"]
                        and message.data[1] == stamp):
                    return
            left = deadline - time.monotonic()
            if left <= 0:
                raise E2EError(f"window 0x{window:x} did not answer a ping in {timeout:.1f}s")
            select.select([fd], [], [], left)

    def _own_window(self):
        if self._requestor is None:
            # An unmapped window of our own that receives the text.
            self._requestor = self._lib.XCreateSimpleWindow(
                self._dpy, self._root, 0, 0, 1, 1, 0, 0, 0)
        return self._requestor

    def clear_selection(self, name):
        """Takes the selection `name` away from whoever holds it, so that only
        a later selection gives it a text again."""
        self._lib.XSetSelectionOwner(self._dpy, self._atoms[name], self._own_window(), 0)
        self._lib.XFlush(self._dpy)

    def selection(self, name, timeout):
        """The text that the selection `name` (PRIMARY, CLIPBOARD) holds, as
        its owner hands it over in UTF-8; None when nobody or we own it."""
        lib, dpy = self._lib, self._dpy
        selection = self._atoms[name]
        if lib.XGetSelectionOwner(dpy, selection) in (0, self._own_window()):
            return None
        target, prop = self._atoms["UTF8_STRING"], self._atoms["E2E_SELECTION"]
        lib.XConvertSelection(dpy, selection, target, prop, self._requestor, 0)
        lib.XFlush(dpy)
        deadline = time.monotonic() + timeout
        fd = lib.XConnectionNumber(dpy)
        event = self._Event()
        while True:
            while lib.XPending(dpy):
                lib.XNextEvent(dpy, ctypes.byref(event))
                notify = event.xselection
                if (event.type == self._SELECTION_NOTIFY
                        and notify.requestor == self._requestor
                        and notify.selection == selection):
                    if not notify.property:
                        return None  # the owner could not give it as text
                    return self._take_property(prop)
            left = deadline - time.monotonic()
            if left <= 0:
                raise E2EError(f"the owner of {name} did not answer in {timeout:.1f}s")
            select.select([fd], [], [], left)

    def _take_property(self, prop):
        kind, fmt = ctypes.c_ulong(), ctypes.c_int()
        count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        self._lib.XGetWindowProperty(self._dpy, self._requestor, prop, 0, 1 << 20, 1, 0,
                                     ctypes.byref(kind), ctypes.byref(fmt), ctypes.byref(count),
                                     ctypes.byref(after), ctypes.byref(data))
        if not data:
            return ""
        try:
            return ctypes.string_at(data, count.value * max(fmt.value // 8, 1)).decode("utf-8")
        finally:
            self._lib.XFree(data)


def _run(args, check=True, env=None):
    result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            stdin=subprocess.DEVNULL, env=env, timeout=DEFAULT_TIMEOUT)
    if check and result.returncode != 0:
        raise E2EError(f"{' '.join(map(str, args))} failed ({result.returncode}): "
                       f"{result.stderr.decode(errors='replace').strip()}")
    return result


class Program:
    """One launched program: its process, its output and its windows."""

    def __init__(self, session, process, log_path, name):
        self.session = session
        self.process = process
        self.log_path = log_path
        self.name = name

    @property
    def pid(self):
        return self.process.pid

    def running(self):
        return self.process.poll() is None

    def log(self):
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            return log.read()

    def windows(self, mapped_only=True):
        """The program's top-level windows, mapped ones only unless told otherwise."""
        return self.session.windows(pid=self.pid, mapped_only=mapped_only)

    def wait_window(self, name, timeout=DEFAULT_TIMEOUT, popup=False):
        """Waits until a window captioned exactly `name` is mapped and returns it."""
        def find():
            self._check_alive(f"window {name!r}")
            for window in self.windows():
                if window.name == name and window.is_popup == popup:
                    return window
            return None
        try:
            return wait_until(find, timeout, f"window {name!r} of {self.name} to be mapped")
        except E2EError as error:
            mapped = ", ".join(str(w) for w in self.windows()) or "none"
            raise E2EError(f"{error}; mapped: {mapped}") from None

    def wait_window_gone(self, window, timeout=DEFAULT_TIMEOUT):
        """Waits until `window` (a Window or its id) is no longer mapped."""
        window_id = _id(window)
        wait_until(lambda: all(w.id != window_id for w in self.windows()), timeout,
                   f"window 0x{window_id:x} to be unmapped")

    def wait_popup(self, timeout=DEFAULT_TIMEOUT):
        """Waits until a menu (an override-redirect window) is mapped and returns it."""
        def find():
            self._check_alive("a popup")
            return next((w for w in self.windows() if w.is_popup), None)
        return wait_until(find, timeout, "a popup menu to be mapped")

    def sync(self, window, timeout=DEFAULT_TIMEOUT):
        """Returns once the program has handled every event sent before this call.

        The program answers _NET_WM_PING from its event loop, one pass of the
        loop per answer at least. The first answer may come while the input
        read in the same pass still waits for delivery; what that delivery
        posts for later (a repaint after an expose, a deferred update) runs
        one or two passes on. The fourth answer comes after all of it, and
        after what it drew or mapped has reached the server. Use it before
        asserting that something did *not* happen, or before reading pixels."""
        window_id = _id(window)
        for _ in range(4):
            self.session.xlib.ping(window_id, timeout)

    def pixels(self, window):
        """The window's pixels once it has drawn itself; see Session.pixels."""
        self.sync(window)
        return self.session.pixels(window)

    def close_window(self, window):
        """What the title bar's close box does: asks the program by WM_DELETE_WINDOW."""
        window_id = _id(window)
        self.session.xlib.delete_window(window_id)

    def menu(self, window, menu_index, item_index):
        """Chooses a menu bar command from the keyboard: Alt, arrows, Return.

        Indices count from 0 in display order; separators are not items."""
        self.session.key(window, "alt")
        self.session.key(window, *(["Right"] * menu_index), "Down")
        self.wait_popup()
        # The drop-down opens with its first item current.
        self.session.key(None, *(["Down"] * item_index), "Return")

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        """Waits for the process to end and returns its exit status."""
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise E2EError(f"{self.name} still runs {timeout:.1f}s later") from None

    def kill(self):
        if self.running():
            self.process.kill()
            self.process.wait()

    def _check_alive(self, what):
        status = self.process.poll()
        if status is not None:
            raise E2EError(f"{self.name} ended with status {status} while waiting for "
                           f"{what}; its output:\n{self.log()}")


class Session:
    """A private X server and the programs launched on it; a context manager.

    On an exception inside the `with` block it saves a screenshot and the
    programs' output under `artifacts` before tearing everything down."""

    def __init__(self, name="e2e", screen="1024x768x24", artifacts=None):
        missing = [tool for tool in REQUIRED_TOOLS if shutil.which(tool) is None]
        if missing:
            raise E2EError(f"missing tools: {', '.join(missing)} "
                           "(scripts/install-deps installs them)")
        self.name = name
        self.screen = screen
        self.artifacts = artifacts or os.environ.get("E2E_ARTIFACTS") or os.path.join(
            tempfile.gettempdir(), "e2e-artifacts")
        self.tmp = tempfile.mkdtemp(prefix=f"{name}-")
        self.display = None
        self.xlib = None
        self.programs = []
        self._xvfb = None

    def __enter__(self):
        # CTest ends a test that runs over its time with SIGTERM; leave no
        # X server or program behind then either.
        if signal.getsignal(signal.SIGTERM) is signal.SIG_DFL:
            with contextlib.suppress(ValueError):  # not the main thread
                signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))
        try:
            self._start_x()
        except BaseException:
            self._teardown()
            raise
        return self

    def __exit__(self, exc_type, exc, tb):
        try:
            if exc_type is not None:
                self._save_artifacts()
        finally:
            self._teardown()
        return False

    def _start_x(self):
        # -displayfd lets the server pick a free display and tell us which.
        read_end, write_end = os.pipe()
        with open(os.path.join(self.tmp, "xvfb.log"), "wb") as log:
            self._xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen,
                 "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                stdout=subprocess.DEVNULL, stderr=log)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + DEFAULT_TIMEOUT
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([read_end], [], [], left)[0]:
                break
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip():
            raise E2EError("Xvfb did not start: " + self._read("xvfb.log"))
        self.display = ":" + number.decode().strip()
        self.xlib = _Xlib(self.display)

    def _read(self, name):
        try:
            with open(os.path.join(self.tmp, name), encoding="utf-8", errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def env(self, extra=None):
        """The environment for programs and tools on this session's display."""
        env = dict(os.environ)
        env.pop("QT_QPA_PLATFORM", None)  # an inherited offscreen would show nothing
        runtime = os.path.join(self.tmp, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env.update(DISPLAY=self.display, XDG_RUNTIME_DIR=runtime, LC_ALL="C.UTF-8")
        env.update(extra or {})
        return env

    def launch(self, program, args=(), env=None, name=None):
        """Starts `program` on this display, without input, output to a log file."""
        name = name or os.path.basename(program)
        log_path = os.path.join(self.tmp, f"{len(self.programs)}-{name}.log")
        with open(log_path, "wb") as log:
            process = subprocess.Popen([program, *args], env=self.env(env),
                                       stdin=subprocess.DEVNULL, stdout=log,
                                       stderr=subprocess.STDOUT, start_new_session=True)
        launched = Program(self, process, log_path, name)
        self.programs.append(launched)
        return launched

    def launch_window(self, program, title, args=(), env=None, name=None, attempts=3):
        """Starts `program` and waits for its window `title`; returns both.

        Xvfb here refuses a share of new connections when clients connect in
        quick succession, and Qt then ends at once; such a start is tried
        again rather than taken for the program's fault."""
        for attempt in range(1, attempts + 1):
            launched = self.launch(program, args, env, name)
            try:
                return launched, launched.wait_window(title)
            except E2EError:
                if launched.running() or "could not connect to display" not in launched.log() \
                        or attempt == attempts:
                    raise
                print(f"e2e: {launched.name} could not connect to {self.display} "
                      f"(attempt {attempt}), started again", file=sys.stderr)

    def tool(self, *args, check=True):
        """Runs an X client (xdotool, xwininfo, xprop...) on this display; returns stdout."""
        return _run(list(args), check=check, env=self.env()).stdout.decode("utf-8", "replace")

    def windows(self, pid=None, mapped_only=True):
        """Top-level windows of the display, or of the process `pid`."""
        if pid is None:
            tree = self.tool("xwininfo", "-root", "-children")
            ids = [int(line.split()[0], 16) for line in tree.splitlines()
                   if line.strip().startswith("0x")]
        else:
            # Qt, GTK and most toolkits set _NET_WM_PID on their top-level windows.
            ids = map(int, self.tool("xdotool", "search", "--pid", str(pid), check=False).split())
        found = []
        for window_id in ids:
            window = self.window_info(window_id)
            if window and (window.mapped or not mapped_only):
                found.append(window)
        return found

    def window_info(self, window_id):
        """A Window for `window_id`, or None when it is gone already."""
        info = _run(["xwininfo", "-id", str(window_id)], check=False, env=self.env())
        if info.returncode != 0:
            return None
        fields = {}
        for line in info.stdout.decode("utf-8", "replace").splitlines():
            key, sep, value = line.strip().partition(":")
            if sep:
                fields[key] = value.strip()
        name = _run(["xdotool", "getwindowname", str(window_id)], check=False, env=self.env())
        try:
            return Window(id=window_id,
                          name=name.stdout.decode("utf-8", "replace").rstrip("\n"),
                          mapped=fields.get("Map State") == "IsViewable",
                          override_redirect=fields.get("Override Redirect State") == "yes",
                          x=int(fields["Absolute upper-left X"]),
                          y=int(fields["Absolute upper-left Y"]),
                          width=int(fields["Width"]), height=int(fields["Height"]))
        except (KeyError, ValueError):
            return None

    def focus(self, window):
        """Gives `window` the keyboard focus; without a window manager nobody else does."""
        window_id = _id(window)
        self.tool("xdotool", "windowfocus", "--sync", str(window_id))

    def raise_window(self, window):
        """Puts `window` above the others, as clicking its title bar would;
        without a window manager a click lands on whatever lies on top."""
        self.tool("xdotool", "windowraise", str(_id(window)))

    def key(self, window, *keys):
        """Presses keys (xdotool key names, e.g. "Return", "alt", "shift+End"),
        first focusing `window` unless it is None."""
        if window is not None:
            self.focus(window)
        if keys:
            self.tool("xdotool", "key", "--clearmodifiers", "--delay", "15", *keys)

    def type(self, window, text):
        """Types `text` character by character into the focused control of `window`."""
        if window is not None:
            self.focus(window)
        self.tool("xdotool", "type", "--clearmodifiers", "--delay", "15", "--", text)

    def click(self, window, x, y, button=1):
        """Clicks at (x, y) of `window`'s client area."""
        window_id = _id(window)
        # No --sync: it waits forever when the pointer is already there, and the
        # server handles the move before the click anyway.
        self.tool("xdotool", "mousemove", "--window", str(window_id),
                  str(x), str(y), "click", str(button))

    def selection(self, name="PRIMARY", timeout=DEFAULT_TIMEOUT):
        """The text of an X selection: PRIMARY is what was last selected (with
        the mouse, Shift and the arrows, Ctrl+A), CLIPBOARD what was last
        copied. None when no program owns it, or none has since clear_selection."""
        return self.xlib.selection(name, timeout)

    def clear_selection(self, name="PRIMARY"):
        """Empties an X selection, so that a stale text cannot pass for new."""
        self.xlib.clear_selection(name)

    def pixels(self, window):
        """The window's pixels as bytes, three (red, green, blue) per pixel, row by row."""
        window_id = _id(window)
        return _run(["import", "-window", str(window_id), "-depth", "8", "rgb:-"],
                    env=self.env()).stdout

    def screenshot(self, path):
        """Saves the whole screen as an image; the format follows the file name."""
        self.tool("import", "-window", "root", path)
        return path

    def _save_artifacts(self):
        try:
            os.makedirs(self.artifacts, exist_ok=True)
            stem = os.path.join(self.artifacts, self.name)
            if self._xvfb and self._xvfb.poll() is None:
                self.screenshot(stem + ".png")
                print(f"e2e: screenshot in {stem}.png", file=sys.stderr)
                print("e2e: windows:\n  " + "\n  ".join(
                    str(w) for w in self.windows(mapped_only=False)), file=sys.stderr)
            for program in self.programs:
                print(f"e2e: output of {program.name}:\n{program.log()}", file=sys.stderr)
        except Exception as error:  # the test's own failure matters more
            print(f"e2e: could not save artifacts: {error}", file=sys.stderr)

    def _teardown(self):
        for program in self.programs:
            with contextlib.suppress(Exception):
                program.kill()
        if self.xlib:
            with contextlib.suppress(Exception):
                self.xlib.close()
            self.xlib = None
        if self._xvfb and self._xvfb.poll() is None:
            self._xvfb.send_signal(signal.SIGTERM)
            try:
                self._xvfb.wait(5)
            except subprocess.TimeoutExpired:
                self._xvfb.kill()
                self._xvfb.wait()
        shutil.rmtree(self.tmp, ignore_errors=True)

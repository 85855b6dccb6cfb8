"""What the end-to-end tests of tamvel-practice share: the binary, a start
with a home of its own, Russian letters on the keyboard, menus by their
mnemonics and Qt's file dialog answered by a typed path."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness  # noqa: E402


def program_path():
    """--program PATH (taken out of argv, unittest must not see it), or build/."""
    if "--program" in sys.argv:
        index = sys.argv.index("--program")
        path = sys.argv[index + 1]
        del sys.argv[index:index + 2]
        return os.path.abspath(path)
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    return os.path.join(root, "build", "practice", "tamvel-practice")


PROGRAM = program_path()
FIRST_TITLE = "Разбор уравнения"
# «Окно» of the first window, in display order.
WINDOW_MENU = 1
WINDOW_ITEMS = {"Карточки": 0, "Тренажёр": 1, "Итоги класса": 2}


def home_env(home):
    """A home of its own: no remembered settings come in, nothing is left behind."""
    return {"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config")}


def map_letters(session, *texts):
    """Puts every letter of `texts` beyond ASCII on a free key of its own,
    both cases on one key as on a Russian layout.

    Done before the program starts, as it reads the key map once: xdotool
    otherwise remaps a key for each such character as it types, and a busy
    program may read the key after the map changed back."""
    letters = sorted({c.lower() for text in texts for c in text if ord(c) > 0x7f})
    free = [int(line.split()[1]) for line in session.tool("xmodmap", "-pke").splitlines()
            if line.split("=")[1].strip() == ""]
    free = [code for code in free if code >= 100]  # the low ones are the keyboard's own
    if len(letters) > len(free):
        raise harness.E2EError(f"{len(letters)} letters to map, {len(free)} free keys")
    expressions = []
    for code, letter in zip(free, letters):
        keysyms = [f"U{ord(letter):04X}"]
        if letter.upper() != letter:
            keysyms.append(f"U{ord(letter.upper()):04X}")
        expressions += ["-e", f"keycode {code} = {' '.join(keysyms)}"]
    session.tool("xmodmap", *expressions)


def open_window(session, program, first, title):
    """Opens `title` from the menu «Окно» of the first window."""
    program.menu(first, WINDOW_MENU, WINDOW_ITEMS[title])
    return program.wait_window(title)


def choose_by_mnemonic(session, program, window, menu_index, letter, opened,
                       attempts=5, timeout=3.0):
    """Opens the menu `menu_index` of `window` and presses the underlined
    `letter` of a command; returns what `opened()` finds once it holds.

    A disabled command ignores its letter, so the menu is closed and opened
    again until the command is there (a folder read away from the window's
    thread enables its commands only once it is read)."""
    for _ in range(attempts):
        session.key(window, "alt")
        session.key(window, *(["Right"] * menu_index), "Down")
        program.wait_popup()
        session.key(None, letter)
        try:
            return harness.wait_until(opened, timeout, f"the command «{letter}» to take effect")
        except harness.E2EError:
            session.key(None, "Escape", "Escape")
            program.sync(window)
    raise harness.E2EError(f"the command «{letter}» of menu {menu_index} never took effect")


def new_window(program, *known):
    """The first mapped window of `program` that is none of `known`."""
    ids = {window.id for window in known}
    return next((w for w in program.windows() if w.id not in ids and not w.is_popup), None)


def answer_file_dialog(session, program, dialog, path, owner):
    """Types `path` into Qt's file dialog and presses Return until it closes.

    The completer's list may take the first Return; typing again over the
    selected name is harmless."""
    for _ in range(3):
        session.key(dialog, "ctrl+a")
        session.type(None, path)
        session.key(None, "Return")
        program.sync(owner)
        if all(w.id != dialog.id for w in program.windows()):
            return
    raise harness.E2EError(f"the file dialog did not take {path}")


def keep_screenshot(session, program, window, name):
    """Leaves a picture of `window` in the artifacts folder to look at."""
    os.makedirs(session.artifacts, exist_ok=True)
    program.sync(window)
    path = os.path.join(session.artifacts, name)
    session.tool("import", "-window", str(window.id), path)
    return path

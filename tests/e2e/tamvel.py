"""What the end-to-end tests know about Tamvel01: where it is, its menu, its windows."""

import os
import sys
import unittest

import harness

# The main window's menu bar in display order; Program.menu takes indices.
MAIN_MENU = {
    "Решение уравнений": ["неполное уравнение", "полное уравнение"],
    "Подбор коеффициентов": ["Неполное уравнение", "Полное уравнение"],
    "Память": ["Запись результатов", "Чтение ранее решенного"],
    "Помощь": ["О квадратичный уравнениях", "Работа с программой", "О программе"],
}

MAIN_TITLE = "Form1"

# The caption of the window that each menu command shows.
WINDOW_TITLES = {
    ("Решение уравнений", "неполное уравнение"): "B",
    ("Решение уравнений", "полное уравнение"): "решение полного уравнения",
    ("Подбор коеффициентов", "Неполное уравнение"): "подбор коефф. неполного квадратного уравнения",
    ("Подбор коеффициентов", "Полное уравнение"):
        "подбор коеффициентов полного квадратного уравнения",
    ("Память", "Запись результатов"): "запись решения и подобранных коефф. в файл",
    ("Память", "Чтение ранее решенного"): "чтение",
}
REDUCED, COMPLETE, FIT_REDUCED, FIT_COMPLETE, RECORD, VIEWER = WINDOW_TITLES.values()

# Client-area points of the controls the tests use, from the windows' designs
# (a control in a group box or panel is offset by the box's position). Where
# fields overlap, the point lies in the part that stays visible.
POINTS = {
    REDUCED: {"Edit1": (148, 76), "Edit2": (148, 102), "Button1": (296, 244),
              "Button2": (92, 204), "Button3": (273, 196)},
    COMPLETE: {"Edit1": (148, 68), "Edit2": (148, 92), "Edit3": (148, 118),
               "Button1": (332, 264), "Button2": (92, 236), "Button3": (293, 204)},
    FIT_REDUCED: {"Edit1": (172, 86), "Edit2": (172, 118), "Button1": (360, 308),
                  "Button2": (108, 260), "Button3": (320, 260)},
    FIT_COMPLETE: {"Edit1": (172, 85), "Edit2": (172, 117), "Edit3": (368, 237),
                   "Button1": (396, 368), "Button2": (100, 308), "Button3": (349, 308)},
    RECORD: {"Memo1": (264, 72), "Button4": (120, 122), "Button1": (336, 122),
             "Button3": (477, 122)},
    VIEWER: {"RichEdit1": (231, 27), "Button1": (45, 75), "Button2": (317, 75),
             "Button3": (413, 75)},
}

# Qt's own file dialogs, which the program gets under Xvfb (no desktop, so no
# native ones); they have no caption of their own, so Qt's default shows, in
# the user's language (the tests run in C.UTF-8 unless they set a locale).
SAVE_DIALOG_TITLE = "Save As"
OPEN_DIALOG_TITLE = "Open"
RUSSIAN = {"LC_ALL": "ru_RU.UTF-8", "LANG": "ru_RU.UTF-8", "LANGUAGE": "ru"}
RUSSIAN_SAVE_DIALOG_TITLE = "Сохранить как"
RUSSIAN_OPEN_DIALOG_TITLE = "Открыть"


def _program_path():
    """The binary under test: --program PATH (taken out of argv), $TAMVEL01, or build/."""
    for index, arg in enumerate(sys.argv):
        if arg == "--program" and index + 1 < len(sys.argv):
            path = sys.argv[index + 1]
            del sys.argv[index:index + 2]
            return os.path.abspath(path)
    if os.environ.get("TAMVEL01"):
        return os.path.abspath(os.environ["TAMVEL01"])
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    return os.path.join(root, "build", "app", "Tamvel01")


PROGRAM = _program_path()


def choose(program, main_window, menu, item):
    """Chooses `menu` → `item` of the main window by their captions."""
    menus = list(MAIN_MENU)
    program.menu(main_window, menus.index(menu), MAIN_MENU[menu].index(item))


def open_window(program, main_window, menu, item):
    """Chooses a menu command and returns the window it shows, once mapped."""
    choose(program, main_window, menu, item)
    return program.wait_window(WINDOW_TITLES[(menu, item)])


def click(session, window, control):
    """Clicks a control of `window` (a button, a field) by its designer name."""
    session.click(window, *POINTS[window.name][control])


def fill(session, window, control, text):
    """Replaces the text of a field as a user does: click, select it, type."""
    click(session, window, control)
    session.key(window, "Home", "shift+End")  # a click does not select
    if text:
        session.type(None, text)
    else:
        session.key(None, "BackSpace")


def selected_text(session, program, window, point, *keys):
    """The text that a click at `point` of `window` and then `keys` select,
    as the X selection carries it (the user's way of copying a text out);
    None when they select nothing."""
    session.clear_selection()
    session.click(window, *point)
    session.key(window, *keys)
    program.sync(window)
    return session.selection()


def field_text(session, program, window, control):
    """A field's text, selected with the keys as a user would; None when empty."""
    return selected_text(session, program, window, POINTS[window.name][control],
                         "Home", "shift+End")


def text_area_text(session, program, window, control):
    """All the text of a memo or a rich-text area, selected with Ctrl+A."""
    return selected_text(session, program, window, POINTS[window.name][control], "ctrl+a")


def dark(raw, i):
    """Whether the pixel at byte `i` of `raw` is dark, as text is."""
    return max(raw[i], raw[i + 1], raw[i + 2]) < 90


def region(program, window, rect):
    """The pixels of a client-area rectangle, row by row, three bytes each."""
    raw = program.pixels(window)
    x, y, width, height = rect
    stride = window.width * 3
    return b"".join(raw[(y + row) * stride + x * 3:(y + row) * stride + (x + width) * 3]
                    for row in range(height))


def ink(pixels):
    """How many of `pixels` are dark, as text is."""
    return sum(1 for i in range(0, len(pixels) - 2, 3) if dark(pixels, i))


def box_text(session, program, box, raw):
    """The text of a message box whose pixels are `raw`, as a user copies it:
    a click into the text gives it the focus, Ctrl+A selects it all.

    The text is the rightmost dark ink above the button row (an icon, when
    there is one, sits left of it)."""
    width = box.width
    upper = max(box.height - 38, 1)  # the button row takes the bottom 38 pixels
    right = max(((i // 3) % width for i in range(0, upper * width * 3, 3) if dark(raw, i)),
                default=None)
    if right is None:
        raise harness.E2EError(f"no text in {box}")
    rows = [y for y in range(upper) for x in range(max(right - 8, 0), right + 1)
            if dark(raw, (y * width + x) * 3)]
    return selected_text(session, program, box, (right - 1, rows[len(rows) // 2]), "ctrl+a")


def icon_of(raw):
    """"stop" or "information" by the colour of a box's icon, None for none;
    `raw` are the box's pixels."""
    red = blue = 0
    for i in range(0, len(raw) - 2, 3):
        r, g, b = raw[i], raw[i + 1], raw[i + 2]
        red += r > 170 and g < 90 and b < 90
        blue += b > 200 and r < 60 and g < 60  # not the default button's blue frame
    return "stop" if red > 20 else "information" if blue > 20 else None


def answer_box(session, program, caption):
    """Waits for the modal box captioned `caption` and closes it with Enter.

    Returns its text and its icon (see icon_of)."""
    box = program.wait_window(caption)

    def painted():
        raw = program.pixels(box)
        return raw if ink(raw) else None

    raw = harness.wait_until(painted, what=f"{box} to show its text")
    icon = icon_of(raw)  # before the selection's highlight colours the box
    text = box_text(session, program, box, raw)
    session.key(box, "Return")
    program.wait_window_gone(box)
    return text, icon


def choose_file(session, program, title, path, owner):
    """In Qt's own file dialog: the full path into its file-name field, Enter.

    `owner` is the window that opened the dialog. On a loaded machine Qt's
    dialog now and then stays open after Enter, showing the typed file's
    folder; a user types the name again then, and so does this."""
    dialog = program.wait_window(title)
    for attempt in range(3):
        session.key(dialog, "ctrl+a")  # the field has the focus and the proposed name
        session.type(None, path)
        session.key(None, "Return")
        program.sync(owner)
        if all(w.id != dialog.id for w in program.windows()):
            return
        print(f"e2e: {title!r} stayed open after Enter (attempt {attempt + 1})", file=sys.stderr)
    raise harness.E2EError(f"{title!r} did not take {path}")


def record_path(session, name="data.txt"):
    """A result file that exists, with old contents the write must replace."""
    path = os.path.join(session.tmp, name)
    with open(path, "wb") as f:
        f.write(b"old record that is longer than any new one\r\nand a second line\r\n" * 3)
    return path


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def write_record(session, program, main_window, path, show=True, save_title=SAVE_DIALOG_TITLE):
    """"Память" → "Запись результатов", "посмотрим результаты?" (unless not
    `show`), "файл записи" into `path`; returns the confirmation's text and
    icon, and leaves the record window open."""
    record = open_window(program, main_window, "Память", "Запись результатов")
    session.raise_window(record)
    if show:
        click(session, record, "Button4")
    click(session, record, "Button1")
    choose_file(session, program, save_title, path, record)
    return answer_box(session, program, "Information")


class TamvelTest(unittest.TestCase):
    """Gives each test its own X server; `self.start()` launches the program."""

    def session(self):
        return harness.Session(name=self.id().rsplit(".", 1)[-1])

    def start(self, session, program=None, env=None):
        """Launches the program (with `env` added to its environment) and
        returns (program, its mapped main window)."""
        path = program or PROGRAM
        if not os.access(path, os.X_OK):
            self.fail(f"no program at {path}: build it first")
        launched = session.launch(path, env=env)
        return launched, launched.wait_window(MAIN_TITLE)

    def assertMapped(self, program, *names):
        """Exactly the windows captioned `names` are mapped (popups aside)."""
        mapped = sorted(w.name for w in program.windows() if not w.is_popup)
        self.assertEqual(mapped, sorted(names))

    def assertRecordWritten(self, session, program, main_window, line,
                            save_title=SAVE_DIALOG_TITLE):
        """"файл записи" writes `line` exactly, in cp1251 with CR LF, after
        "посмотрим результаты?" has shown it in the memo. Returns the file's
        path and the record window, which stays open."""
        path = record_path(session)
        self.assertEqual(write_record(session, program, main_window, path, save_title=save_title),
                         ("Данные записаны в файл", "information"))
        self.assertEqual(read_bytes(path), line.encode("cp1251") + b"\r\n")
        record = program.wait_window(RECORD)
        self.assertEqual(text_area_text(session, program, record, "Memo1"), line + "\n")
        return path, record


def main():
    """unittest's main, but a run that selected no test fails."""
    result = unittest.main(verbosity=2, exit=False).result
    sys.exit(0 if result.wasSuccessful() and result.testsRun else 1)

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


class TamvelTest(unittest.TestCase):
    """Gives each test its own X server; `self.start()` launches the program."""

    def session(self):
        return harness.Session(name=self.id().rsplit(".", 1)[-1])

    def start(self, session, program=None):
        """Launches the program and returns (program, its mapped main window)."""
        path = program or PROGRAM
        if not os.access(path, os.X_OK):
            self.fail(f"no program at {path}: build it first")
        launched = session.launch(path)
        return launched, launched.wait_window(MAIN_TITLE)

    def assertMapped(self, program, *names):
        """Exactly the windows captioned `names` are mapped (popups aside)."""
        mapped = sorted(w.name for w in program.windows() if not w.is_popup)
        self.assertEqual(mapped, sorted(names))


def main():
    """unittest's main, but a run that selected no test fails."""
    result = unittest.main(verbosity=2, exit=False).result
    sys.exit(0 if result.wasSuccessful() and result.testsRun else 1)

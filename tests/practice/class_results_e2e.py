"""The real tamvel-practice on a private Xvfb: a teacher opens «Итоги класса»
from «Разбор», chooses the class's folder in the real folder dialog, saves
the table as CSV through the menu, and the window follows the folder as
another pupil's result arrives.

    python3 -B tests/practice/class_results_e2e.py --program build/practice/tamvel-practice

A screenshot of the window stays in $E2E_ARTIFACTS (class_results.png) to look at.
"""

import os
import subprocess
import tempfile
import unittest

import practice_e2e
from practice_e2e import harness

TASK = "2x^2 - 7x + 3 = 0"
# A pupil, their working, and what the class's table says of it.
PUPILS = [
    ("Орлова Вера", "D = 49 - 24 = 25\nx1,2 = (7 ± 5)/4\nОтвет: 1/2; 3", "верно;1"),
    ("Петров Иван", "D = 49 + 24 = 73\nОтвет: 1/2; 3", "sign-4ac;0"),
    ("Ким Олег", "D = 49 - 24 = 25\nx1,2 = (-7 ± 5)/4\nОтвет: -3; -1/2", "sign-minus-b;0"),
]
LATE = ("Белов Глеб", "x1 = 1/2; x2 = 3\nОтвет: 1/2; 3", "верно;1")
HEADER = "\ufeffУченик;Класс;1;Решено без ошибок"


def save_checked(folder, pupil, working):
    """A pupil's working saved into the folder as `check --save` does."""
    result = subprocess.run(
        [practice_e2e.PROGRAM, "check", "--pupil", pupil, "--class", "8 Б", "--save", folder],
        input=f"{TASK}\n{working}\n".encode(), capture_output=True, timeout=60,
        env={k: v for k, v in os.environ.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM")})
    if result.returncode not in (0, 3):
        raise AssertionError(f"check for {pupil} ended with {result.returncode}: {result.stderr.decode()}")


def expected_csv(pupils):
    rows = sorted(f"{pupil};8 Б;{cells}" for pupil, _, cells in pupils)
    return "\n".join([HEADER, *rows]) + "\n"


class ClassResultsTest(unittest.TestCase):
    def test_a_folder_chosen_saved_as_csv_and_followed(self):
        with harness.Session(name="class_results") as session, tempfile.TemporaryDirectory() as home:
            folder = os.path.join(home, "class")
            os.mkdir(folder)
            for pupil, working, _ in PUPILS:
                save_checked(folder, pupil, working)
            # A file the trainer never finished writing: skipped, not fatal.
            open(os.path.join(folder, "empty.tamvel-result"), "wb").close()

            program, first = session.launch_window(practice_e2e.PROGRAM, practice_e2e.FIRST_TITLE,
                                                   env=practice_e2e.home_env(home))
            window = practice_e2e.open_window(session, program, first, "Итоги класса")

            session.key(window, "ctrl+o")
            dialog = harness.wait_until(lambda: practice_e2e.new_window(program, first, window),
                                        what="the folder dialog")
            practice_e2e.answer_file_dialog(session, program, dialog, folder, window)

            def save_csv(path):
                # «Сохранить CSV…» is on only once the folder is read.
                dialog = practice_e2e.choose_by_mnemonic(
                    session, program, window, 0, "c", lambda: practice_e2e.new_window(program, first, window))
                practice_e2e.answer_file_dialog(session, program, dialog, path, window)
                harness.wait_until(lambda: os.path.exists(path), what=f"{path} to be written")
                with open(path, encoding="utf-8", newline="") as file:
                    return file.read()

            self.assertEqual(save_csv(os.path.join(home, "first.csv")), expected_csv(PUPILS))

            # One more pupil hands in: the open window reads the folder again.
            save_checked(folder, *LATE[:2])
            saves = iter(range(1, 100))
            harness.wait_until(
                lambda: save_csv(os.path.join(home, f"again-{next(saves)}.csv")) == expected_csv(PUPILS + [LATE]),
                timeout=3 * 5.0, what="the late pupil in the CSV")

            practice_e2e.keep_screenshot(session, program, window, "class_results.png")
            program.close_window(window)
            program.wait_window_gone(window)
            program.close_window(first)
            self.assertEqual(program.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()

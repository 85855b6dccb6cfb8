"""The real tamvel-practice on a private Xvfb: a pupil opens «Тренажёр» from
«Разбор», types a name in Russian, an equation and the working with slips
put right by Backspace and Delete, inserts symbols with the buttons, and
saves the result as PDF through the menu and the real file dialog.

    python3 -B tests/practice/trainer_e2e.py --program build/practice/tamvel-practice

A screenshot of the window stays in $E2E_ARTIFACTS (trainer.png) to look at.
"""

import os
import re
import subprocess
import tempfile
import unittest

import practice_e2e
from practice_e2e import harness

PUPIL = "Котова Вера"
CLASS = "8 В"
ANSWER = "Ответ: 1/2; 3"
# What each symbol button puts into the line, left to right.
SYMBOLS = ["√", "±", "²", "x₁", "x₂", "D", "D₁", "≠", "∅"]


def button_row(raw, width, left, count):
    """The centres of the first row of `count` small framed buttons side by
    side right of column `left`: the symbol buttons (the action buttons
    below them are wider)."""
    def grey(i):
        return raw[i] == raw[i + 1] == raw[i + 2]

    def boxes(y):
        found, x, start = [], left, None
        row = y * width * 3
        while x < width:
            i = row + x * 3
            value = raw[i]
            if grey(i) and 140 <= value <= 200:  # a frame
                if start is not None and 24 <= x - start <= 64:
                    found.append((start, x))
                start = x
            elif not (grey(i) and value >= 235):  # neither frame nor the button's face
                start = None
            x += 1
        return found

    rows = {}
    for y in range(len(raw) // (width * 3)):
        found = boxes(y)
        if len(found) >= count:
            rows.setdefault(tuple(found[:count]), []).append(y)
    if not rows:
        raise harness.E2EError(f"no row of {count} buttons in the window")
    # The frames' columns are the same on every row of the buttons, glyphs aside.
    frames, ys = max(rows.items(), key=lambda item: len(item[1]))
    y = (min(ys) + max(ys)) // 2
    return [((start + end) // 2, y) for start, end in frames]


class TrainerTest(unittest.TestCase):
    def test_a_typed_task_solved_with_slips_put_right_and_saved_as_pdf(self):
        with harness.Session(name="trainer", screen="1280x1024x24") as session, \
                tempfile.TemporaryDirectory() as home:
            practice_e2e.map_letters(session, PUPIL, CLASS, ANSWER)
            program, first = session.launch_window(practice_e2e.PROGRAM, practice_e2e.FIRST_TITLE,
                                                   env=practice_e2e.home_env(home))
            trainer = practice_e2e.open_window(session, program, first, "Тренажёр")

            # The focus starts in the task line; the field for the input of
            # lines is off until there is a task, so Tab twice is the pupil.
            session.key(trainer, "Tab", "Tab")
            session.type(None, PUPIL)
            session.key(None, "Tab")
            session.type(None, CLASS)
            session.key(None, "shift+Tab", "shift+Tab", "shift+Tab")
            session.type(None, "2x^2 - 7x + 3 = 0")
            session.key(None, "Return")
            program.sync(trainer)

            def line_text():
                session.clear_selection("CLIPBOARD")
                session.key(trainer, "ctrl+a", "ctrl+c")
                program.sync(trainer)
                return session.selection("CLIPBOARD")

            # Each symbol button types into the line and leaves the keyboard there.
            points = button_row(program.pixels(trainer), trainer.width, trainer.width // 3, len(SYMBOLS))
            for x, y in points:
                session.click(trainer, x, y)
            session.tool("xdotool", "mousemove", "0", "1000")  # no tooltip in the way
            session.type(trainer, "!")
            self.assertEqual(line_text(), "".join(SYMBOLS) + "!")
            session.key(trainer, "ctrl+a", "BackSpace")

            # A sign slip left in, to be explained.
            session.type(trainer, "D = b^2 - 4ac = 49 + 24 = 73")
            session.key(None, "Return")
            # "94" for "49", put right with Delete in the middle of the line.
            session.type(None, "D = 94 - 24 = 25")
            session.key(None, "Home", *["Right"] * 4, "Delete", "Delete")
            session.type(None, "49")
            self.assertEqual(line_text(), "D = 49 - 24 = 25")
            session.key(trainer, "Return")
            # ± from its button in the middle of the line, and "55" put right with Backspace.
            session.type(None, "x1,2 = (7 ")
            session.click(trainer, *points[SYMBOLS.index("±")])
            session.tool("xdotool", "mousemove", "0", "1000")
            session.type(trainer, " 55)/4")
            session.key(None, "Left", "Left", "Left", "BackSpace")
            self.assertEqual(line_text(), "x1,2 = (7 ± 5)/4")
            session.key(trainer, "Return")
            session.type(None, "x1 = 3; x2 = 1/2")
            session.key(None, "Return")
            session.type(None, ANSWER)
            session.key(None, "Return")
            program.sync(trainer)
            # The task is solved: the keyboard is back in the task line, for the next one.
            self.assertEqual(line_text(), "2x^2 - 7x + 3 = 0")

            path = os.path.join(home, "trainer.pdf")
            dialog = practice_e2e.choose_by_mnemonic(
                session, program, trainer, 0, "p", lambda: practice_e2e.new_window(program, first, trainer))
            practice_e2e.answer_file_dialog(session, program, dialog, path, trainer)
            harness.wait_until(lambda: os.path.exists(path), what="the PDF")
            text = subprocess.run(["pdftotext", path, "-"], capture_output=True, check=True).stdout.decode()
            # Whether a right line after a wrong one says it follows the
            # pupil's own values is the checker's business, not this test's.
            lines = [re.sub(r"\s+", " ", line).strip().removesuffix(" (по вашим значениям)")
                     for line in text.splitlines() if line.strip()]
            self.assertEqual(lines[0], "Тренажёр")
            self.assertRegex(lines[1], rf"^{PUPIL}, {CLASS} класс, \d+ ")
            self.assertEqual(lines[2:12], [
                "Задание 1. 2x^2 - 7x + 3 = 0",
                "✗ D = b^2 - 4ac = 49 + 24 = 73",
                "Когда a и c одного знака, −4ac — отрицательное число: −4·2·3 = −24.",
                "Верно: D = 49 − 24 = 25",
                "✓ D = 49 - 24 = 25",
                "✓ x1,2 = (7 ± 5)/4",
                "✓ x1 = 3; x2 = 1/2",
                f"✓ {ANSWER}",
                "Ответ верный.",
                "Итог",
            ], text)

            practice_e2e.keep_screenshot(session, program, trainer, "trainer.png")
            program.close_window(trainer)
            program.wait_window_gone(trainer)
            program.close_window(first)
            self.assertEqual(program.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()

"""The real program under Xvfb: start-up, the menu, typing, the boxes, the title, closing."""

import os
import shutil

import tamvel
from tamvel import TamvelTest

# Client-area point inside the reduced-equation window's p field (Edit1 of
# GroupBox1, which sits at 16,40).
P_FIELD = (16 + 72 + 60, 40 + 24 + 14)


def open_reduced(program, main_window):
    tamvel.choose(program, main_window, "Решение уравнений", "неполное уравнение")
    return program.wait_window("B")


def compute(session, window, p, q):
    """Types p and q as a user would and presses "счет" with Enter."""
    session.click(window, *P_FIELD)
    session.key(window, "Home", "shift+End")  # a click does not select
    session.type(None, p)
    session.key(None, "Return")  # on to q, whose text Enter selects
    session.type(None, q)
    session.key(None, "Return", "Return")  # on to "счет", then press it


def red_pixels(program, window):
    """Pixels of the stop icon's red in `window`; the plain box shows no icon."""
    raw = program.pixels(window)
    return sum(1 for i in range(0, len(raw) - 2, 3)
               if raw[i] > 170 and raw[i + 1] < 90 and raw[i + 2] < 90)


class Smoke(TamvelTest):
    def test_menu_typing_and_closing_main_window(self):
        with self.session() as session:
            program, form1 = self.start(session)
            program.sync(form1)
            self.assertMapped(program, "Form1")

            b = open_reduced(program, form1)
            self.assertMapped(program, "Form1", "B")

            compute(session, b, "4", "3")
            box = program.wait_window("Tamvel01")
            self.assertEqual(red_pixels(program, box), 0, "a plain box has no icon")
            session.key(box, "Return")
            program.wait_window_gone(box)
            program.sync(b)
            self.assertMapped(program, "Form1", "B")

            # The close box of the main window, with "B" still open.
            program.close_window(form1)
            self.assertEqual(program.wait_exit(), 0)

    def test_error_box_ends_only_the_command(self):
        with self.session() as session:
            program, form1 = self.start(session)
            b = open_reduced(program, form1)

            compute(session, b, "-", "3")
            box = program.wait_window("Tamvel01")
            self.assertGreater(red_pixels(program, box), 0, "the error box shows the stop icon")
            session.key(box, "Return")
            program.wait_window_gone(box)
            program.sync(b)
            self.assertMapped(program, "Form1", "B")

            # "счет" is still there: the failed command changed nothing.
            compute(session, b, "4", "3")
            box = program.wait_window("Tamvel01")
            self.assertEqual(red_pixels(program, box), 0)
            session.key(box, "Return")
            program.wait_window_gone(box)

            program.close_window(form1)
            self.assertEqual(program.wait_exit(), 0)

    def test_box_caption_follows_program_file_name(self):
        cases = [("SAMPLE.EXE", "Sample"), ("sample.exe", "sample")]
        with self.session() as session:
            for file_name, caption in cases:
                with self.subTest(file_name=file_name):
                    copy = os.path.join(session.tmp, file_name)
                    shutil.copy2(tamvel.PROGRAM, copy)
                    program, form1 = self.start(session, copy)
                    b = open_reduced(program, form1)
                    compute(session, b, "-", "0")
                    box = program.wait_window(caption)
                    session.key(box, "Return")
                    program.wait_window_gone(box)
                    program.close_window(form1)
                    self.assertEqual(program.wait_exit(), 0)


if __name__ == "__main__":
    tamvel.main()

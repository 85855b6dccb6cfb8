"""The solving windows: their real boxes, their results in the record file, errors, closing."""

import tamvel
from tamvel import COMPLETE, REDUCED, TamvelTest, ink, region

# The labels that show the discriminant and the roots, with room for longer
# numbers; the captions beside them never change, the buttons stay outside.
RESULTS_REGION = {REDUCED: (88, 112, 145, 68), COMPLETE: (88, 136, 135, 68)}
COMPUTE_BUTTON = {REDUCED: (8, 192, 169, 25), COMPLETE: (16, 224, 153, 25)}


class SolvingWindows(TamvelTest):
    def assertRecord(self, session, program, form1, line):
        """The last equation's record line is `line`; the record window closes again."""
        _, record = self.assertRecordWritten(session, program, form1, line)
        tamvel.click(session, record, "Button3")  # "EXIT"
        program.wait_window_gone(record)

    def assertComputed(self, program, window, initial):
        """Results shown, the compute button gone; `initial` is the results
        region as it was before."""
        self.assertNotEqual(region(program, window, RESULTS_REGION[window.name]), initial,
                            "the labels show the results")
        self.assertEqual(ink(region(program, window, COMPUTE_BUTTON[window.name])), 0,
                         "the compute button is hidden")

    def assertReady(self, program, window, initial):
        """The labels' words back and the compute button shown again."""
        self.assertEqual(region(program, window, RESULTS_REGION[window.name]), initial)
        self.assertGreater(ink(region(program, window, COMPUTE_BUTTON[window.name])), 0,
                           "the compute button is back")

    def test_reduced_equation(self):
        # p, q, the box's text, the record line of CurrentResult.
        cases = [
            ("two roots", "-3", "2",
             "ITs SOLUTION! EC\u0422\u042c РЕШЕНИЯ!",  # Latin E and C, then Cyrillic ТЬ
             " a  = 0.00;  b = -3.00;  c = 2.00;  x1 = 2.00;  x2 = 1.00;   Дискриминант = 0.25"),
            ("no root", "0", "1", "NO SOLUTION! НЕТ РЕШЕНИЙ!",
             " a  = 0.00;  b = 0.00;  c = 1.00;  x1 = 0.00;  x2 = 0.00;   Дискриминант = -1.00"),
        ]
        with self.session() as session:
            program, form1 = self.start(session)
            b = tamvel.open_window(program, form1, "Решение уравнений", "неполное уравнение")
            initial = region(program, b, RESULTS_REGION[REDUCED])
            for name, p, q, message, line in cases:
                with self.subTest(name):
                    tamvel.fill(session, b, "Edit1", p)
                    session.key(None, "Return")  # on to q, its text selected
                    session.type(None, q)
                    session.key(None, "Return", "Return")  # on to "счет", and press it
                    self.assertEqual(tamvel.answer_box(session, program, "Tamvel01"),
                                     (message, None))
                    program.sync(b)
                    self.assertMapped(program, "Form1", REDUCED)
                    self.assertComputed(program, b, initial)

                    self.assertRecord(session, program, form1, line)
                    session.raise_window(b)
                    tamvel.click(session, b, "Button3")  # "считаем еще?"
                    self.assertReady(program, b, initial)
                    self.assertEqual(tamvel.field_text(session, program, b, "Edit1"), "0")
                    self.assertEqual(tamvel.field_text(session, program, b, "Edit2"), "0")

            program.close_window(form1)
            self.assertEqual(program.wait_exit(), 0)

    def test_complete_equation(self):
        # a, b, c, the boxes' texts in order, the record line of CurrentResult.
        cases = [
            ("two roots", "1", "-3", "2", ["ITs SOLUTION! Есть решения!"],
             " a  = 1.00;  b = -3.00;  c = 2.00;  x1 = 1.00;  x2 = 2.00;   Дискриминант = 1.00"),
            ("a = 0", "0", "3", "7",
             ["ITs SOLUTION! Есть решения!", "NO SOLUTION! Это неполное уравнение!"],
             " a  = 0.00;  b = 3.00;  c = 7.00;  x1 = 0.00;  x2 = 0.00;   Дискриминант = 9.00"),
            ("no root", "1", "0", "1", ["NO SOLUTION! Нет решений!"],
             " a  = 1.00;  b = 0.00;  c = 1.00;  x1 = 0.00;  x2 = 0.00;   Дискриминант = -4.00"),
        ]
        with self.session() as session:
            program, form1 = self.start(session)
            window = tamvel.open_window(program, form1, "Решение уравнений", "полное уравнение")
            initial = region(program, window, RESULTS_REGION[COMPLETE])
            for name, a, b, c, messages, line in cases:
                with self.subTest(name):
                    tamvel.fill(session, window, "Edit1", a)
                    session.key(None, "Return")
                    session.type(None, b)
                    session.key(None, "Return")
                    session.type(None, c)
                    session.key(None, "Return", "Return")
                    shown = [tamvel.answer_box(session, program, "Tamvel01") for _ in messages]
                    self.assertEqual(shown, [(message, None) for message in messages])
                    program.sync(window)
                    self.assertMapped(program, "Form1", COMPLETE)
                    self.assertComputed(program, window, initial)

                    self.assertRecord(session, program, form1, line)
                    session.raise_window(window)
                    tamvel.click(session, window, "Button3")  # "считаем еще ?"
                    self.assertReady(program, window, initial)

            program.close_window(form1)
            self.assertEqual(program.wait_exit(), 0)

    def test_error_box_ends_only_the_command(self):
        with self.session() as session:
            program, form1 = self.start(session)
            window = tamvel.open_window(program, form1, "Решение уравнений", "полное уравнение")
            initial = region(program, window, RESULTS_REGION[COMPLETE])

            tamvel.fill(session, window, "Edit1", "-")
            tamvel.click(session, window, "Button2")
            self.assertEqual(tamvel.answer_box(session, program, "Tamvel01"),
                             ("'-' is not a valid floating point value.", "stop"))
            program.sync(window)
            self.assertMapped(program, "Form1", COMPLETE)
            self.assertReady(program, window, initial)  # nothing was computed
            self.assertEqual(tamvel.field_text(session, program, window, "Edit1"), "-")

            # The program goes on: the same window computes once a is a number.
            tamvel.fill(session, window, "Edit1", "1")
            tamvel.fill(session, window, "Edit2", "-3")
            tamvel.fill(session, window, "Edit3", "2")
            session.key(None, "Return", "Return")
            self.assertEqual(tamvel.answer_box(session, program, "Tamvel01"),
                             ("ITs SOLUTION! Есть решения!", None))
            program.sync(window)
            self.assertComputed(program, window, initial)

            # Enter in c leads to the hidden compute button.
            tamvel.click(session, window, "Edit3")
            session.key(window, "Return")
            self.assertEqual(tamvel.answer_box(session, program, "Tamvel01"),
                             ("Cannot focus a disabled or invisible window.", "stop"))
            program.sync(window)
            self.assertMapped(program, "Form1", COMPLETE)

            program.close_window(form1)
            self.assertEqual(program.wait_exit(), 0)

    def test_closing_main_window_with_every_window_open(self):
        with self.session() as session:
            program, form1 = self.start(session)
            b = tamvel.open_window(program, form1, "Решение уравнений", "неполное уравнение")
            tamvel.fill(session, b, "Edit1", "-3")

            # The close box of a secondary window only hides it, fields intact.
            program.close_window(b)
            program.wait_window_gone(b)
            program.sync(form1)
            self.assertMapped(program, "Form1")
            b = tamvel.open_window(program, form1, "Решение уравнений", "неполное уравнение")
            self.assertEqual(tamvel.field_text(session, program, b, "Edit1"), "-3")

            for menu, item in tamvel.WINDOW_TITLES:
                tamvel.open_window(program, form1, menu, item)
            program.sync(form1)
            self.assertMapped(program, "Form1", *tamvel.WINDOW_TITLES.values())

            program.close_window(form1)
            self.assertEqual(program.wait_exit(), 0)
            self.assertEqual(program.windows(mapped_only=False), [])


if __name__ == "__main__":
    tamvel.main()

"""tamvel-practice's command line: output, messages and exit codes, run as a
script would run it, with no display at all."""
import argparse
import os
import subprocess
import sys
import unittest

PROGRAM = None
MINUS = "\u2212"


def run(*args):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    return subprocess.run([PROGRAM, *args], capture_output=True, env=env,
                          stdin=subprocess.DEVNULL, timeout=30)


class SolveTest(unittest.TestCase):
    def lines(self, *coefficients):
        result = run("solve", *coefficients)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stderr, b"")
        return result.stdout.decode("utf-8").splitlines()

    def test_answer_is_the_last_line(self):
        cases = [
            (("2", "-7", "3"), "Ответ: 1/2; 3."),
            (("-1", "5", "-6"), "Ответ: 2; 3."),
            (("2", "-7/2", "0,5"), "Ответ: (7 ± √33)/8."),
            (("1", MINUS + "6", "7"), "Ответ: 3 ± √2."),
            (("1", "1", "1"), "Ответ: корней нет."),
            (("0", "0", "0"), "Ответ: x — любое число."),
            (("0", "0", "3"), "Ответ: корней нет."),
            (("0", "3", "7"), f"Ответ: {MINUS}7/3."),
            (("--", "-1", "0", "4"), f"Ответ: {MINUS}2; 2."),
        ]
        for args, answer in cases:
            with self.subTest(args=args):
                self.assertEqual(self.lines(*args)[-1], answer)

    def test_working_starts_with_the_equation_one_step_a_line(self):
        lines = self.lines("2", "-7", "3")
        self.assertEqual(lines[0], f"2x² {MINUS} 7x + 3 = 0")
        self.assertIn(f"D = b² {MINUS} 4ac = ({MINUS}7)² {MINUS} 4·2·3 = 49 {MINUS} 24 = 25;", lines)
        self.assertNotIn("", lines)

    def test_bad_coefficient_is_refused_with_its_field(self):
        cases = [
            (("abc", "1", "1"), "Коэффициент a: «abc» — не число."),
            (("1", "1e5", "1"), "Коэффициент b: «1e5» — не число."),
            (("1", "1", "3/0"), "Коэффициент c: «3/0» — знаменатель дроби не может быть равен нулю."),
            (("1", "", "1"), "Коэффициент b: поле пустое."),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                result = run("solve", *args)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertTrue(result.stderr.decode().startswith(message), result.stderr.decode())

    def test_wrong_arguments_exit_2(self):
        for args in (("solve", "1", "2"), ("solve", "1", "2", "3", "4"), ("frobnicate",), ("--bogus",)):
            with self.subTest(args=args):
                result = run(*args)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertIn("tamvel-practice --help", result.stderr.decode())

    def test_unwritable_output_exits_1(self):
        if not os.path.exists("/dev/full"):
            self.skipTest("no /dev/full")
        with open("/dev/full", "wb") as full:
            result = subprocess.run([PROGRAM, "solve", "1", "2", "1"], stdout=full,
                                    stderr=subprocess.PIPE, timeout=30)
        self.assertEqual(result.returncode, 1)
        self.assertIn("не удалось записать", result.stderr.decode())


class SolveEquationTest(unittest.TestCase):
    """solve "EQUATION": one argument, the working of any kind of the chapter."""

    def test_answer_line_of_every_kind(self):
        cases = [
            ("(2x - 1)(x + 3) = 0", f"Ответ: {MINUS}3; 1/2."),
            ("x(x+4) = 12", f"Ответ: {MINUS}6; 2."),
            ("x³ − 4x = 0", f"Ответ: {MINUS}2; 0; 2."),
            ("x^3 + 2x^2 - x - 2 = 0", f"Ответ: {MINUS}2; {MINUS}1; 1."),
            ("x^4 - 5x^2 + 6 = 0", "Ответ: ±√2; ±√3."),
            ("(x^2 - 5x)^2 - 2(x^2 - 5x) - 24 = 0", f"Ответ: {MINUS}1; 1; 4; 6."),
            ("(x^2 - 4)/(x - 2) = 0", f"Ответ: {MINUS}2."),
        ]
        for equation, answer in cases:
            with self.subTest(equation=equation):
                result = run("solve", equation)
                self.assertEqual(result.returncode, 0, result.stderr.decode())
                self.assertEqual(result.stderr, b"")
                self.assertEqual(result.stdout.decode().splitlines()[-1], answer)

    def test_standard_form_prints_what_three_coefficients_print(self):
        for equation, coefficients in (("2x² − 7x + 3 = 0", ("2", "-7", "3")),
                                       ("-x^2 + 5x - 6 = 0", ("-1", "5", "-6")),
                                       ("0,5x² − 2 = 0", ("0,5", "0", "-2"))):
            with self.subTest(equation=equation):
                one = run("solve", equation)
                three = run("solve", "--", *coefficients)
                self.assertEqual(one.returncode, 0)
                self.assertEqual(one.stdout, three.stdout)

    def test_extraneous_root_is_rejected_in_the_working(self):
        result = run("solve", "x/(x-2) = 2/(x-2)")
        self.assertEqual(result.returncode, 0)
        lines = result.stdout.decode().splitlines()
        self.assertIn("x = 2 не входит в ОДЗ: знаменатель обращается в нуль, это посторонний корень.", lines)
        self.assertEqual(lines[-1], "Ответ: корней нет.")

    def test_unreadable_or_outside_the_chapter_exits_2(self):
        cases = [
            ("2x + = 3", "Позиция"),
            ("x^3 + x + 1 = 0", "не сводится к линейному или квадратному"),
            ("2 = 3", "нет неизвестного x"),
            ("√x = 2", "под знаком корня или модуля"),
            ("", ""),
        ]
        for equation, message in cases:
            with self.subTest(equation=equation):
                result = run("solve", equation)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertIn(message, result.stderr.decode())


class SolveInequalityTest(unittest.TestCase):
    """solve "INEQUALITY": the working by the parabola or by intervals, the answer line for scripts."""

    def test_answer_line_of_every_shape(self):
        cases = [
            ("2x^2 - 7x + 3 > 0", f"Ответ: ({MINUS}∞; 1/2) ∪ (3; +∞)."),
            ("x^2 < 5x - 6", "Ответ: (2; 3)."),
            ("-2x² + 7x - 3 ≥ 0", "Ответ: [1/2; 3]."),
            ("x^2 - 6x + 9 > 0", f"Ответ: ({MINUS}∞; 3) ∪ (3; +∞)."),
            ("x^2 - 6x + 9 >= 0", "Ответ: x — любое число."),
            ("x^2 - 6x + 9 < 0", "Ответ: решений нет."),
            ("x^2 - 6x + 9 <= 0", "Ответ: 3."),
            ("x^2 + x + 1 < 0", "Ответ: решений нет."),
            ("2x^2 - 7x + 2 <= 0", f"Ответ: [(7 {MINUS} √33)/4; (7 + √33)/4]."),
            ("-3x + 6 > 0", f"Ответ: ({MINUS}∞; 2)."),
            ("(x - 1)(x + 2)(x - 5) < 0", f"Ответ: ({MINUS}∞; {MINUS}2) ∪ (1; 5)."),
            ("(x + 3)/(x - 2) >= 0", f"Ответ: ({MINUS}∞; {MINUS}3] ∪ (2; +∞)."),
            ("(x - 1)^2(x + 2) <= 0", f"Ответ: ({MINUS}∞; {MINUS}2] ∪ {{1}}."),
            ("x^3 - 4x > 0", f"Ответ: ({MINUS}2; 0) ∪ (2; +∞)."),
        ]
        for inequality, answer in cases:
            with self.subTest(inequality=inequality):
                result = run("solve", inequality)
                self.assertEqual(result.returncode, 0, result.stderr.decode())
                self.assertEqual(result.stderr, b"")
                self.assertEqual(result.stdout.decode().splitlines()[-1], answer)

    def test_excluded_point_is_hollow_in_the_working(self):
        lines = run("solve", "(x + 3)/(x - 2) >= 0").stdout.decode().splitlines()
        self.assertIn(f"Отметим на координатной прямой точки {MINUS}3 и 2: точка {MINUS}3 закрашенная, "
                      "так как неравенство нестрогое, а точка 2 выколотая: в ней знаменатель обращается в нуль.",
                      lines)

    def test_outside_the_chapter_exits_2(self):
        cases = [
            ("x^3 + x + 1 > 0", "не раскладывается на множители"),
            ("2 < 3", "В неравенстве нет неизвестного x"),
            ("|x| < 2", "Неравенства с x под знаком корня или модуля"),
            ("x < 1 < 2", "Позиция"),
        ]
        for inequality, message in cases:
            with self.subTest(inequality=inequality):
                result = run("solve", inequality)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertIn(message, result.stderr.decode())


class FactorTest(unittest.TestCase):
    """factor "EXPRESSION": a trinomial factorised, a fraction reduced."""

    def test_answer_lines(self):
        cases = [
            ("2x^2 - 7x + 3", f"Ответ: 2x² {MINUS} 7x + 3 = (2x {MINUS} 1)(x {MINUS} 3)."),
            ("x^2 - 6x + 9", f"Ответ: x² {MINUS} 6x + 9 = (x {MINUS} 3)²."),
            ("x^2 + x + 1", "Ответ: x² + x + 1 не раскладывается на линейные множители."),
            ("(x^2 - 9)/(x^2 + x - 6)",
             f"Ответ: (x² {MINUS} 9)/(x² + x {MINUS} 6) = (x {MINUS} 3)/(x {MINUS} 2), x ≠ {MINUS}3."),
            ("(x + 1)/(x - 2)", f"Ответ: дробь (x + 1)/(x {MINUS} 2) несократима."),
        ]
        for expression, answer in cases:
            with self.subTest(expression=expression):
                result = run("factor", expression)
                self.assertEqual(result.returncode, 0, result.stderr.decode())
                self.assertEqual(result.stdout.decode().splitlines()[-1], answer)
                # solve with an expression alone does the same.
                self.assertEqual(run("solve", expression).stdout, result.stdout)

    def test_refusals_exit_2(self):
        cases = [
            (("factor", "x^2 < 1"), "здесь нужно выражение, без знака «<»"),
            (("factor", "x^3 - 1"), "многочлен степени 3"),
            (("factor", "1/x + 1/(x + 1)"), "сложение и вычитание дробей"),
            (("factor",), "tamvel-practice --help"),
            (("factor", "x^2", "x"), "tamvel-practice --help"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                result = run(*args)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertIn(message, result.stderr.decode())

    def test_help(self):
        result = run("factor", "--help")
        self.assertEqual(result.returncode, 0)
        self.assertIn('tamvel-practice factor "ВЫРАЖЕНИЕ"', result.stdout.decode())


class OptionsTest(unittest.TestCase):
    def test_help(self):
        result = run("--help")
        self.assertEqual(result.returncode, 0)
        text = result.stdout.decode()
        self.assertIn("tamvel-practice solve A B C", text)
        self.assertIn('tamvel-practice solve "УРАВНЕНИЕ"', text)
        self.assertIn('tamvel-practice solve "НЕРАВЕНСТВО"', text)
        self.assertIn('tamvel-practice factor "ВЫРАЖЕНИЕ"', text)
        self.assertIn("Коды выхода", text)

    def test_version(self):
        result = run("--version")
        self.assertEqual(result.returncode, 0)
        self.assertRegex(result.stdout.decode(), r"^tamvel-practice \d+\.\d+")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    options, rest = parser.parse_known_args()
    PROGRAM = options.program
    unittest.main(argv=[sys.argv[0], *rest])

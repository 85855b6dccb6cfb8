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


class OptionsTest(unittest.TestCase):
    def test_help(self):
        result = run("--help")
        self.assertEqual(result.returncode, 0)
        text = result.stdout.decode()
        self.assertIn("tamvel-practice solve A B C", text)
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

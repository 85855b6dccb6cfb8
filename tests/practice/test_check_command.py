"""tamvel-practice check: a task and a pupil's working on standard input, a
verdict a line and one for the answer on standard output, tab-separated, and
the exit codes; run as a script runs it, with no display."""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

PROGRAM = None
MINUS = "\u2212"


def check(text, *args, stdin=None):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    data = text.encode("utf-8") if isinstance(text, str) else text
    return subprocess.run([PROGRAM, "check", *args], input=data if stdin is None else None,
                          stdin=stdin, capture_output=True, env=env, timeout=60)


def rows(result):
    return [line.split("\t") for line in result.stdout.decode("utf-8").splitlines()]


class VerdictsTest(unittest.TestCase):
    def test_right_working_exits_0_with_a_line_for_each_line(self):
        result = check("2x^2 - 7x + 3 = 0\n"
                       "a = 2, b = -7, c = 3\n"
                       "D = b^2 - 4ac = 49 - 24 = 25\n"
                       "x1,2 = (7 +- 5)/4\n"
                       "x1 = 1/2, x2 = 3\n"
                       "Ответ: 3; 1/2\n")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stderr, b"")
        self.assertEqual(rows(result), [
            ["1", "ok", "-", ""], ["2", "ok", "-", ""], ["3", "ok", "-", ""], ["4", "ok", "-", ""],
            ["5", "ok", "-", ""], ["answer", "right", "-", "Ответ верный."],
        ])

    def test_error_names_the_rule_explains_and_gives_the_right_line(self):
        result = check("2x^2 + 3x - 5 = 0\nD = 9 - 40 = -31\nкорней нет\nОтвет: корней нет\n")
        self.assertEqual(result.returncode, 3)
        self.assertEqual(rows(result), [
            ["1", "error", "sign-4ac",
             f"Когда a и c разных знаков, {MINUS}4ac — положительное число: {MINUS}4·2·({MINUS}5) = 40. "
             "Верно: D = 9 + 40 = 49"],
            ["2", "ok", "-", ""],
            ["3", "ok", "-", ""],
            ["answer", "wrong", "sign-4ac",
             f"Ответ неверен из-за ошибки в строке 1. Верно: Ответ: {MINUS}5/2; 1."],
        ])

    def test_note_unreadable_and_a_missing_answer(self):
        result = check("2x^2 - 7x + 3 = 0\nx1 = 12/4\nx2 = y\n")
        self.assertEqual(result.returncode, 3)
        self.assertEqual(rows(result), [
            ["1", "note", "not-simplified",
             "Значение верное, но его можно упростить: x₁ = 3. Верно: x₁ = 3"],
            ["2", "unreadable", "-",
             "Позиция 6: буквы «y» в решении нет: пишут x, t и буквы формул a, b, c, k, D."],
            ["answer", "missing", "-", "Нет строки «Ответ: …». Верно: Ответ: 1/2; 3."],
        ])

    def test_only_a_wrong_answer_exits_3(self):
        result = check("x^2 - 9 = 0\nОтвет: 3\n")
        self.assertEqual(result.returncode, 3)
        self.assertEqual(rows(result)[-1][:3], ["answer", "wrong", "missing-root"])

    def test_a_right_answer_after_an_error_still_exits_3(self):
        result = check("2x^2 - 7x + 3 = 0\nD = 26\nОтвет: 1/2; 3\n")
        self.assertEqual(result.returncode, 3)
        self.assertEqual(rows(result)[0][:3], ["1", "error", "arithmetic"])
        self.assertEqual(rows(result)[-1][:2], ["answer", "right"])


class InputTest(unittest.TestCase):
    def test_empty_lines_are_skipped_and_counted(self):
        result = check("x^2 - 9 = 0\n\nx^2 = 9\n   \nx = ±3\nОтвет: −3; 3")
        self.assertEqual(result.returncode, 0, result.stdout.decode())
        self.assertEqual([r[0] for r in rows(result)], ["2", "4", "5", "answer"])

    def test_crlf_and_a_byte_order_mark(self):
        result = check(b"\xef\xbb\xbfx^2 - 9 = 0\r\nx = \xc2\xb13\r\n\xd0\x9e\xd1\x82\xd0\xb2\xd0\xb5\xd1\x82: -3; 3\r\n")
        self.assertEqual(result.returncode, 0, result.stdout.decode())
        self.assertEqual(rows(result)[-1][:2], ["answer", "right"])

    def test_a_working_line_that_is_not_utf8_is_unreadable(self):
        result = check(b"x^2 - 9 = 0\nx = \xff3\n")
        self.assertEqual(result.returncode, 3)
        self.assertEqual(rows(result)[0], ["1", "unreadable", "-", "Позиция 5: текст не в кодировке UTF-8."])

    def test_tasks_it_cannot_take_exit_2(self):
        cases = [
            ("2x^2 - = 0\nD = 1\n", "задание не прочитано. Позиция"),
            (b"x^2 \xff= 0\n", "не в кодировке UTF-8"),
            ("x^5 + x + 1 = 0\n", "не сводится к линейному или квадратному"),
            ("", "на вводе нет задания"),
            ("\n\nx = 1\n", "на вводе нет задания"),
        ]
        for text, message in cases:
            with self.subTest(text=text):
                result = check(text)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertIn(message, result.stderr.decode())

    def test_no_standard_input_at_all(self):
        result = check("", stdin=subprocess.DEVNULL)
        self.assertEqual(result.returncode, 2)
        self.assertIn("на вводе нет задания", result.stderr.decode())

    def test_huge_inputs_are_refused_with_exit_2(self):
        cases = [
            ("x^2 = 1\n" + "x = 1\n" * 301, "больше 300 строк"),
            ("x^2 = 1\n" + "1" * 1001 + "\n", "строка 1 решения длиннее 1000 знаков"),
            ("x^2 = 1\n" + ("x = 1" + " " * 995 + "\n") * 300 + "y" * (1 << 20), "больше 1 МиБ"),
        ]
        for text, message in cases:
            with self.subTest(message=message):
                result = check(text)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertIn(message, result.stderr.decode())
        # Exactly at the limits it is read.
        result = check("x^2 = 1\n" + ("1" * 1000 + "\n") * 300)
        self.assertEqual(result.returncode, 3)
        self.assertEqual(len(rows(result)), 301)

    def test_arguments_are_refused_and_help_is_given(self):
        result = check("x^2 = 1\n", "extra")
        self.assertEqual(result.returncode, 2)
        self.assertIn("аргументы не нужны", result.stderr.decode())
        help = check("", "--help")
        self.assertEqual(help.returncode, 0)
        text = help.stdout.decode()
        self.assertIn("первая строка — задание", text)
        self.assertIn("3 — в решении есть ошибка", text)

    def test_unwritable_output_exits_1(self):
        if not os.path.exists("/dev/full"):
            self.skipTest("no /dev/full")
        with open("/dev/full", "wb") as full:
            result = subprocess.run([PROGRAM, "check"], input=b"x^2 = 1\nx = 1\n", stdout=full,
                                    stderr=subprocess.PIPE, timeout=30)
        self.assertEqual(result.returncode, 1)
        self.assertIn("не удалось записать", result.stderr.decode())

    def test_listed_in_the_programs_help(self):
        result = subprocess.run([PROGRAM, "--help"], capture_output=True, timeout=30)
        self.assertIn("tamvel-practice check", result.stdout.decode())


class SaveTest(unittest.TestCase):
    """--pupil, --class and --save: the same verdicts, and a result file for the class view."""

    WORKING = "2x^2 + 3x - 5 = 0\nD = 9 - 40 = -31  \n\nкорней нет\r\nОтвет: корней нет\n"

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def save(self, text, pupil="Иванова Анна", klass="8 Б", folder=None):
        return check(text, "--pupil", pupil, "--class", klass, "--save", folder or self.folder.name)

    def files(self):
        return sorted(os.listdir(self.folder.name))

    def test_the_result_of_one_task_as_the_trainer_writes_it(self):
        plain = check(self.WORKING)
        result = self.save(self.WORKING)
        self.assertEqual(result.returncode, 3, result.stderr.decode())
        self.assertEqual(result.stdout, plain.stdout)
        self.assertEqual(result.stderr, b"")
        [name] = self.files()
        self.assertRegex(name, r"^8 Б Иванова Анна — 2x² \+ 3x − 5 = 0 — "
                               r"\d{4}-\d\d-\d\d \d\d-\d\d-\d\d\.tamvel-result$")
        with open(os.path.join(self.folder.name, name), encoding="utf-8") as file:
            saved = json.load(file)
        self.assertEqual(saved["format"], "tamvel-result")
        self.assertEqual(saved["version"], 1)
        self.assertEqual((saved["pupil"], saved["class"]), ("Иванова Анна", "8 Б"))
        self.assertRegex(saved["series"]["id"], r"^[0-9a-f]{32}$")
        self.assertEqual({k: v for k, v in saved["series"].items() if k != "id"},
                         {"title": "2x² + 3x − 5 = 0", "mode": "training", "variant": 1})
        self.assertEqual(saved["started"], saved["finished"])
        self.assertRegex(saved["started"], r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(Z|[+-]\d\d:\d\d)$")
        self.assertRegex(saved["program"], r"^tamvel-practice \d+\.\d+")
        # Lines as typed (trailing spaces kept, the line end not), empty ones dropped.
        self.assertEqual(saved["tasks"], [{
            "task": "2x^2 + 3x - 5 = 0",
            "lines": ["D = 9 - 40 = -31  ", "корней нет", "Ответ: корней нет"],
            "verdicts": ["error sign-4ac", "ok", "ok"],
            "hints": [],
            "answer": "wrong",
        }])

    def test_one_task_is_one_series_for_every_pupil(self):
        self.assertEqual(self.save("x^2 - 9 = 0\nОтвет: -3; 3\n", pupil="Петров Иван").returncode, 0)
        self.assertEqual(self.save(" x^2 - 9 = 0 \nОтвет: 3\n", pupil="Сидоров Олег").returncode, 3)
        self.assertEqual(self.save("x^2 - 4 = 0\nОтвет: -2; 2\n", pupil="Орлова Вера").returncode, 0)
        ids = {}
        for name in self.files():
            with open(os.path.join(self.folder.name, name), encoding="utf-8") as file:
                saved = json.load(file)
            ids[saved["pupil"]] = saved["series"]["id"]
        self.assertEqual(ids["Петров Иван"], ids["Сидоров Олег"])
        self.assertNotEqual(ids["Петров Иван"], ids["Орлова Вера"])

    def test_the_same_pupil_twice_is_two_files(self):
        for _ in range(2):
            self.assertEqual(self.save("x^2 - 9 = 0\nОтвет: -3; 3\n").returncode, 0)
        names = self.files()
        self.assertEqual(len(names), 2, names)

    def test_bad_options_exit_2_and_write_nothing(self):
        folder = self.folder.name
        cases = [
            (["--pupil", "Иванова Анна"], "указывают вместе"),
            (["--pupil", "Иванова Анна", "--class", "8 Б"], "указывают вместе"),
            (["--pupil", "А", "--class", "8 Б", "--save"], "параметру --save нужно значение"),
            (["--pupil", "  ", "--class", "8 Б", "--save", folder], "значение параметра --pupil пусто"),
            (["--pupil", "А", "--pupil", "Б", "--class", "8 Б", "--save", folder], "--pupil указан дважды"),
            (["--pupil", "Я" * 101, "--class", "8 Б", "--save", folder], "--pupil длиннее 100 знаков"),
            (["--pupil", "А", "--class", "8 Б", "--save", folder, "--seed", "1"], "неизвестный параметр команды check «--seed»"),
        ]
        for args, message in cases:
            with self.subTest(args=args[:4]):
                result = check("x^2 - 9 = 0\nОтвет: -3; 3\n", *args)
                self.assertEqual(result.returncode, 2)
                self.assertIn(message, result.stderr.decode())
                self.assertEqual(result.stdout, b"")
        self.assertEqual(self.files(), [])

    def test_an_unreadable_task_saves_nothing(self):
        result = self.save("x^2 - = 0\nОтвет: 1\n")
        self.assertEqual(result.returncode, 2)
        self.assertEqual(self.files(), [])

    def test_a_save_that_fails_exits_1_after_the_verdicts(self):
        missing = os.path.join(self.folder.name, "нет такой")
        result = self.save("x^2 - 9 = 0\nОтвет: -3; 3\n", folder=missing)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(rows(result)[-1][:2], ["answer", "right"])
        self.assertIn(f"папки «{missing}» нет", result.stderr.decode())
        self.assertEqual(self.files(), [])

    def test_help_names_the_options(self):
        text = check("", "--help").stdout.decode()
        for option in ("--pupil ИМЯ", "--class КЛАСС", "--save ПАПКА"):
            self.assertIn(option, text)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    options, rest = parser.parse_known_args()
    PROGRAM = options.program
    unittest.main(argv=[sys.argv[0], *rest])

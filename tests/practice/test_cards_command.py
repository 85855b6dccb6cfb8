"""`tamvel-practice sheet`: the text format byte for byte, refused settings
with their messages and no file written, the PDF, ODT and DOCX holding every
equation and answer of the text, a document's file replaced only by a whole
new one, and the PDF's pages: every line once and inside the margins, no card
split. Run as a script runs it, with no display."""
import argparse
import fractions
import html
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
import zipfile

PROGRAM = None
HERE = os.path.dirname(os.path.abspath(__file__))
GOLDEN_ARGS = ["--variants", "3", "--tasks", "no-b,no-c,reduced,integer,rational,even-b,double,no-roots,irrational",
               "--roots", "-9..9", "--leading", "-4..4", "--seed", "2026"]
EVERY_KIND = "no-b,no-c,reduced,integer,rational,even-b,double,no-roots,irrational"
# The kinds drawn as text, the fractional twice: its first task has an
# extraneous root, its second none.
TEXT_KINDS = "standard-form,product,common-factor,grouping,biquadratic,substitution,fractional,fractional"
TEXT_GOLDEN_ARGS = ["--variants", "3", "--tasks", TEXT_KINDS, "--roots", "-9..9", "--seed", "2026"]
LINE_KINDS = "inequality,intervals,factor,reduce-fraction,inequality,intervals,inequality,inequality"
LINE_GOLDEN_ARGS = ["--variants", "3", "--tasks", LINE_KINDS, "--roots", "-9..9", "--seed", "2026"]


def run(*args):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    return subprocess.run([PROGRAM, "sheet", *args], capture_output=True, env=env,
                          stdin=subprocess.DEVNULL, timeout=60)


def squeeze(text):
    return re.sub(r"\s+", "", text)


def comparable(text):
    """What a formula written on one line and the same formula stacked
    (fractions with a bar, the root's bar drawn, scripts raised) have in
    common, read in drawing order: no blanks, no brackets a one-line
    fraction needs, no slash or root sign, digits for raised or lowered
    ones."""
    text = text.translate(str.maketrans("⁰¹²³⁴⁵⁶⁷⁸⁹₀₁₂₃₄₅₆₇₈₉", "01234567890123456789"))
    return re.sub(r"[\s()/√\u00a0]", "", text)


class TextTest(unittest.TestCase):
    def test_the_same_settings_and_seed_give_the_same_bytes_as_ever(self):
        # The golden file pins the generator: a change of compiler, standard
        # library or machine must not change a teacher's sheet.
        with open(os.path.join(HERE, "cards_golden.txt"), "rb") as golden:
            expected = golden.read()
        for _ in range(2):
            result = run(*GOLDEN_ARGS, "--text")
            self.assertEqual(result.returncode, 0, result.stderr.decode())
            self.assertEqual(result.stdout, expected)

    def test_one_task_a_line_then_the_answers(self):
        result = run("--variants", "5", "--tasks", EVERY_KIND, "--seed", "77", "--text")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        lines = result.stdout.decode("utf-8").split("\n")
        self.assertEqual(lines[-1], "")
        lines = lines[:-1]
        self.assertEqual(len(lines), 2 * 5 * 9 + 1)
        tasks, answers = lines[:45], lines[46:]
        self.assertEqual(lines[45], "Ответы")
        labels = [f"Вариант {v}. {k}) " for v in range(1, 6) for k in range(1, 10)]
        for label, task, answer in zip(labels, tasks, answers):
            self.assertTrue(task.startswith(label), task)
            self.assertTrue(answer.startswith(label), answer)
            self.assertRegex(task[len(label):], r"^−?\d*x² .*= 0$")
            self.assertNotIn("-", task, "the minus sign is U+2212")
            self.assertRegex(answer[len(label):], r"^(корней нет|.+)\.$")

    def test_each_answer_is_what_solve_answers(self):
        result = run("--variants", "2", "--tasks", EVERY_KIND, "--seed", "9", "--text")
        lines = result.stdout.decode("utf-8").splitlines()
        tasks, answers = lines[:18], lines[19:]
        for task, answer in zip(tasks, answers):
            equation = task.split(") ", 1)[1]
            a, b, c = coefficients(equation)
            solved = subprocess.run([PROGRAM, "solve", "--", a, b, c], capture_output=True, timeout=30)
            self.assertEqual(solved.stdout.decode().splitlines()[-1], "Ответ: " + answer.split(") ", 1)[1])

    def test_no_equation_is_another_times_a_number_and_every_root_is_in_range(self):
        # Sheets that once broke these rules; the exact checks over many
        # settings are the generator's own tests.
        cases = [
            (["--seed", "113", "--variants", "1", "--tasks", "reduced,integer,integer"], -10, 10),
            (["--seed", "4", "--variants", "40", "--tasks", "irrational,irrational"], -10, 10),
            (["--seed", "4", "--variants", "40", "--tasks", "rational,double", "--roots", "5..10",
              "--leading", "1..100"], 5, 10),
        ]
        for args, low, high in cases:
            with self.subTest(args=args):
                result = run(*args, "--text")
                self.assertEqual(result.returncode, 0, result.stderr.decode())
                lines = result.stdout.decode("utf-8").splitlines()
                answers = lines.index("Ответы")
                seen = set()
                for task in lines[:answers]:
                    a, b, c = (int(x) for x in coefficients(task.split(") ", 1)[1]))
                    common = math.gcd(a, b, c) * (1 if a > 0 else -1)
                    lowest = (a // common, b // common, c // common)
                    self.assertNotIn(lowest, seen, task)
                    seen.add(lowest)
                    for root in real_roots(a, b, c):
                        self.assertTrue(low <= root <= high, f"{task}: {root}")

    def test_help_says_where_the_roots_lie(self):
        result = subprocess.run([PROGRAM, "--help"], capture_output=True, timeout=30)
        help_text = result.stdout.decode()
        roots = help_text[help_text.index("--roots MIN..MAX  "):help_text.index("--leading MIN..MAX  ")]
        roots = " ".join(roots.split())
        for words in ("все корни, и иррациональные тоже", "кроме корня 0 уравнения ax² + bx = 0",
                      "у ax² + c = 0 — положительный корень"):
            self.assertIn(words, roots)

    def test_every_option_of_the_help_is_taken_and_its_default_is_the_real_one(self):
        help_text = subprocess.run([PROGRAM, "--help"], capture_output=True, timeout=30).stdout.decode()
        usage = help_text[help_text.index("tamvel-practice sheet ["):help_text.index("(--pdf ФАЙЛ")]
        options = re.findall(r"\[(--[a-z-]+)(?: ([^\]]+))?\]", usage)
        self.assertEqual([name for name, _ in options],
                         ["--variants", "--tasks", "--roots", "--leading", "--seed", "--title", "--no-key", "--working"])
        samples = {"N": "3", "ВИД,ВИД,…": "reduced,irrational", "MIN..MAX": "2..9", "S": "7", "ТЕКСТ": "Зачёт"}
        plain = run("--seed", "3", "--text")
        self.assertEqual(plain.returncode, 0, plain.stderr.decode())
        for name, placeholder in options:
            start = help_text.index("\n  " + (name + " " + placeholder if placeholder else name) + "  ")
            explained = " ".join(help_text[start:help_text.index("\n  -", start + 1)].split())
            default = re.search(r"по умолчанию ([^ );]+)", explained)
            if default:
                given = run(name, default.group(1), "--seed", "3", "--text")
                self.assertEqual(given.stdout, plain.stdout, name)
            else:
                given = run(name, *([samples[placeholder]] if placeholder else []), "--text")
                self.assertEqual(given.returncode, 0, f"{name}: {given.stderr.decode()}")

    def test_a_title_of_two_hundred_characters_is_accepted(self):
        result = run("--title", "Ж" * 200, "--seed", "1", "--text")
        self.assertEqual(result.returncode, 0, result.stderr.decode())

    def test_no_key_leaves_out_the_answers(self):
        result = run("--variants", "2", "--seed", "1", "--no-key", "--text")
        self.assertEqual(result.returncode, 0)
        self.assertNotIn("Ответы", result.stdout.decode())
        self.assertEqual(len(result.stdout.decode().splitlines()), 12)


class TextKindsTest(unittest.TestCase):
    """The chapter's other equations, printed as the reader reads them."""

    def test_the_same_settings_and_seed_give_the_same_bytes_as_ever(self):
        with open(os.path.join(HERE, "cards_text_kinds_golden.txt"), "rb") as golden:
            expected = golden.read()
        result = run(*TEXT_GOLDEN_ARGS, "--text")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stdout, expected)

    def test_each_answer_is_what_solve_answers_for_the_printed_equation(self):
        for seed in ("1", "2"):
            result = run("--variants", "2", "--tasks", TEXT_KINDS, "--seed", seed, "--text")
            self.assertEqual(result.returncode, 0, result.stderr.decode())
            lines = result.stdout.decode("utf-8").splitlines()
            answers = lines.index("Ответы")
            for task, answer in zip(lines[:answers], lines[answers + 1:]):
                with self.subTest(task=task):
                    equation = task.split(") ", 1)[1]
                    self.assertNotIn("-", equation, "the minus sign is U+2212")
                    solved = subprocess.run([PROGRAM, "solve", equation], capture_output=True, timeout=30)
                    self.assertEqual(solved.returncode, 0, solved.stderr.decode())
                    working = solved.stdout.decode().splitlines()
                    # solve shows the equation as it read it: the very line of the card.
                    self.assertEqual(working[0], equation)
                    self.assertEqual(working[-1], "Ответ: " + answer.split(") ", 1)[1])

    def test_documents_hold_every_equation_and_name_the_extraneous_roots(self):
        text = run(*TEXT_GOLDEN_ARGS, "--text").stdout.decode()
        tasks = [line.split(") ", 1)[1] for line in text.split("Ответы\n")[0].splitlines()]
        answers = [line.split(") ", 1)[1] for line in text.split("Ответы\n")[1].splitlines()]
        rejected = r"\(x=−?\d+невходитвОДЗ\)"
        with tempfile.TemporaryDirectory() as folder:
            pdf, odt, docx = (os.path.join(folder, "sheet." + kind) for kind in ("pdf", "odt", "docx"))
            for output, path in (("--pdf", pdf), ("--odt", odt), ("--docx", docx)):
                result = run(*TEXT_GOLDEN_ARGS, output, path)
                self.assertEqual(result.returncode, 0, result.stderr.decode())
            shown = {}
            if shutil.which("pdftotext"):
                shown["pdf"] = subprocess.run(["pdftotext", "-raw", pdf, "-"], capture_output=True,
                                              check=True).stdout.decode()
            shown["odt"] = odt_text(odt)
            with zipfile.ZipFile(docx) as document:
                shown["docx"] = html.unescape(re.sub(r"<[^>]+>", "", document.read("word/document.xml").decode()))
            for kind, page in shown.items():
                with self.subTest(kind=kind):
                    # Fractions with a bar read numerator, then denominator.
                    missing = [line for line in tasks + answers if comparable(line) not in comparable(page)]
                    self.assertEqual(missing, [])
                    # The first fractional task of each of the 3 variants, and no other.
                    self.assertEqual(len(re.findall(rejected, squeeze(page))), 3, page)


class LineKindsTest(unittest.TestCase):
    """Inequalities, trinomials and fractions, printed as the reader reads them."""

    def test_the_same_settings_and_seed_give_the_same_bytes_as_ever(self):
        with open(os.path.join(HERE, "cards_line_kinds_golden.txt"), "rb") as golden:
            expected = golden.read()
        result = run(*LINE_GOLDEN_ARGS, "--text")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stdout, expected)

    def test_each_answer_is_what_solve_or_factor_answers_for_the_printed_line(self):
        for seed in ("1", "2"):
            result = run("--variants", "2", "--tasks", LINE_KINDS, "--seed", seed, "--text")
            self.assertEqual(result.returncode, 0, result.stderr.decode())
            lines = result.stdout.decode("utf-8").splitlines()
            answers = lines.index("Ответы")
            for task, answer in zip(lines[:answers], lines[answers + 1:]):
                with self.subTest(task=task):
                    line = task.split(") ", 1)[1]
                    self.assertNotIn("-", line, "the minus sign is U+2212")
                    command = "solve" if re.search("[<>≤≥]", line) else "factor"
                    solved = subprocess.run([PROGRAM, command, line], capture_output=True, timeout=30)
                    self.assertEqual(solved.returncode, 0, solved.stderr.decode())
                    self.assertEqual(solved.stdout.decode().splitlines()[-1], "Ответ: " + answer.split(") ", 1)[1])

    def test_documents_say_what_to_do_with_each_line(self):
        text = run(*LINE_GOLDEN_ARGS, "--text").stdout.decode()
        tasks = [line.split(") ", 1)[1] for line in text.split("Ответы\n")[0].splitlines()]
        answers = [line.split(") ", 1)[1] for line in text.split("Ответы\n")[1].splitlines()]
        with tempfile.TemporaryDirectory() as folder:
            pdf, odt, docx = (os.path.join(folder, "sheet." + kind) for kind in ("pdf", "odt", "docx"))
            for output, path in (("--pdf", pdf), ("--odt", odt), ("--docx", docx)):
                result = run(*LINE_GOLDEN_ARGS, output, path)
                self.assertEqual(result.returncode, 0, result.stderr.decode())
            shown = {}
            if shutil.which("pdftotext"):
                shown["pdf"] = subprocess.run(["pdftotext", "-raw", pdf, "-"], capture_output=True,
                                              check=True).stdout.decode()
            shown["odt"] = odt_text(odt)
            with zipfile.ZipFile(docx) as document:
                shown["docx"] = html.unescape(re.sub(r"<[^>]+>", "", document.read("word/document.xml").decode()))
            for kind, page in shown.items():
                with self.subTest(kind=kind):
                    # Word keeps an interval's brackets as the delimiter's characters, not as text.
                    def bare(text):
                        return re.sub(r"[\[\]]", "", comparable(text))
                    missing = [line for line in tasks + answers if bare(line) not in bare(page)]
                    self.assertEqual(missing, [])
                    # Each of the 3 cards: six inequalities, a trinomial, a fraction; no equation.
                    self.assertEqual(squeeze(page).count("Решитенеравенство"), 18)
                    self.assertEqual(squeeze(page).count("Разложитенамножители"), 3)
                    self.assertEqual(squeeze(page).count("Сократитедробь"), 3)
                    self.assertNotIn("Решитеуравнения", squeeze(page))


def real_roots(a, b, c):
    """The roots as fractions where they are rational, close enough for a
    range of whole numbers otherwise."""
    d = b * b - 4 * a * c
    if d < 0:
        return []
    r = math.isqrt(d)
    if r * r == d:
        return [fractions.Fraction(-b - r, 2 * a), fractions.Fraction(-b + r, 2 * a)]
    return [(-b - math.sqrt(d)) / (2 * a), (-b + math.sqrt(d)) / (2 * a)]


def coefficients(equation):
    """a, b, c of "−4x² − 44x − 121 = 0", as ASCII for solve."""
    text = equation.replace("−", "-").replace(" ", "")[:-2]
    match = re.fullmatch(r"(-?\d*)x²(?:([+-]\d*)x(?!²))?([+-]\d+)?", text)
    assert match, equation
    a, b, c = match.groups()
    a = {"": "1", "-": "-1"}.get(a, a)
    b = "0" if b is None else {"+": "1", "-": "-1"}.get(b, b)
    return a, b, c or "0"


REFUSED = [
    (["--variants", "41", "--text"], "Вариантов может быть от 1 до 40, а задано 41."),
    (["--variants", "0", "--text"], "Вариантов может быть от 1 до 40, а задано 0."),
    (["--variants", "many", "--text"], "Число вариантов: «many» — не целое число."),
    (["--tasks", "reduced,cubic", "--text"], "Неизвестный вид задания «cubic». Виды перечислены в tamvel-practice --help."),
    (["--tasks", ",".join(["reduced"] * 31), "--text"], "Заданий в варианте может быть от 1 до 30, а задано 31."),
    (["--roots", "10..-10", "--text"], "Диапазон корней 10..−10: начало больше конца."),
    (["--roots", "1-10", "--text"], "Корни: «1-10» — не диапазон вида MIN..MAX из целых чисел."),
    (["--roots", "-1..1", "--text"],
     "В диапазоне корней −1..1 слишком мало чисел: нужно хотя бы три целых числа, не считая нуля."),
    (["--leading", "0..5", "--text"],
     "Старший коэффициент по модулю должен быть от 1 до 100, а задан диапазон 0..5."),
    (["--leading", "-3..5", "--text"],
     "Старший коэффициент: «-3..5» — диапазон с отрицательными значениями задаётся симметрично, например −5..5."),
    (["--leading", "2..3", "--text"],
     "Для вида «Неполное ax² + c = 0» старший коэффициент должен быть точным квадратом (1, 4, 9, …), "
     "а в диапазоне 2..3 такого нет."),
    (["--seed", "-4", "--text"], "Зерно: «-4» — не целое число от 0 до 18446744073709551615."),
    (["--title", "Ж" * 201, "--text"], "В заголовке может быть до 200 символов, а задано 201."),
    (["--title", "T" * 100000, "--text"], "В заголовке может быть до 200 символов, а задано 100000."),
    (["--variants", "40", "--roots", "1..3", "--tasks", "inequality", "--text"],
     "Не удалось составить 40 различных неравенств вида «Квадратное неравенство» для задания 1: "
     "расширьте диапазон корней."),
    (["--variants", "21", "--roots", "1..3", "--tasks", "factor", "--text"],
     "Не удалось составить 21 различное выражение вида «Разложение квадратного трёхчлена на множители» "
     "для задания 1: расширьте диапазон корней."),
    (["--variants", "40", "--roots", "1..3", "--tasks", "reduced", "--text"],
     "Не удалось составить 40 различных уравнений вида «Приведённое x² + px + q = 0, целые корни» для задания 1: "
     "расширьте диапазон корней."),
    # 1, 2 and 3 make three equations with whole roots, whatever the leading
    # coefficient: 3x² − 9x + 6 = 0 is x² − 3x + 2 = 0 again.
    (["--seed", "5", "--variants", "4", "--roots", "1..3", "--tasks", "integer", "--text"],
     "Не удалось составить 4 различных уравнения вида «Полное, целые корни» для задания 1: "
     "расширьте диапазон корней."),
    (["--seed", "5", "--variants", "10", "--roots", "1..3", "--tasks", "integer", "--text"],
     "Не удалось составить 10 различных уравнений вида «Полное, целые корни» для задания 1: "
     "расширьте диапазон корней."),
    (["--seed", "5", "--variants", "21", "--roots", "1..3", "--leading", "1..1", "--tasks", "no-b", "--text"],
     "Не удалось составить 21 различное уравнение вида «Неполное ax² + c = 0» для задания 1: "
     "расширьте диапазон корней или старшего коэффициента."),
    (["--variants", "40", "--roots", "1..3", "--tasks", "substitution", "--text"],
     "Не удалось составить 40 различных уравнений вида «Замена переменной» для задания 1: "
     "расширьте диапазон корней."),
    (["--variants", "30", "--roots", "2..5", "--tasks", "fractional", "--text"],
     "Не удалось составить 30 различных уравнений вида «Дробное рациональное уравнение» для задания 1: "
     "расширьте диапазон корней."),
    (["--seed", "1"], "укажите, куда вывести лист: --pdf ФАЙЛ, --odt ФАЙЛ, --docx ФАЙЛ, --text или --series ФАЙЛ."),
    (["--text", "--pdf", "x.pdf"],
     "выберите один вывод: --pdf ФАЙЛ, --odt ФАЙЛ, --docx ФАЙЛ, --text или --series ФАЙЛ."),
    (["--text", "--docx", "x.docx"],
     "выберите один вывод: --pdf ФАЙЛ, --odt ФАЙЛ, --docx ФАЙЛ, --text или --series ФАЙЛ."),
    (["--text", "--test"], "--test относится только к серии: --series ФАЙЛ --test."),
    (["--text", "--colour"], "неизвестный параметр команды sheet «--colour»."),
    (["--text", "--seed"], "параметру --seed нужно значение."),
]


class RefusedTest(unittest.TestCase):
    def test_bad_settings_exit_2_with_a_russian_message_and_write_nothing(self):
        with tempfile.TemporaryDirectory() as folder:
            for given, message in REFUSED:
                for output in (["--text"], ["--pdf", os.path.join(folder, "sheet.pdf")],
                               ["--odt", os.path.join(folder, "sheet.odt")],
                               ["--docx", os.path.join(folder, "sheet.docx")],
                               ["--series", os.path.join(folder, "sheet.tamvel-series")]):
                    if output[0] == "--series" and "--test" in given:
                        continue
                    # The same refusal whatever the output, and no file.
                    args = [part for a in given for part in (output if a == "--text" else [a])]
                    with self.subTest(args=args):
                        result = run(*args)
                        self.assertEqual(result.returncode, 2, result.stderr.decode())
                        self.assertEqual(result.stdout, b"")
                        self.assertEqual(result.stderr.decode().splitlines()[0], "tamvel-practice: " + message)
                        self.assertEqual(os.listdir(folder), [])

    def test_an_unwritable_file_exits_1_and_names_it(self):
        for output in ("--pdf", "--odt", "--docx"):
            name = "sheet." + output[2:]
            with self.subTest(output=output):
                result = run("--seed", "1", output, "/nonexistent-folder/" + name)
                self.assertEqual(result.returncode, 1)
                self.assertIn(name, result.stderr.decode())


class SeriesTest(unittest.TestCase):
    """--series: the sheet's equations as a series file for the trainer."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.path = os.path.join(self.folder.name, "серия.tamvel-series")

    def series(self):
        with open(self.path, encoding="utf-8") as file:
            return json.load(file)

    @staticmethod
    def cards(*args):
        """The tasks of each variant as the text output prints them."""
        text = run(*args, "--no-key", "--text").stdout.decode()
        variants = {}
        for number, task in re.findall(r"^Вариант (\d+)\. \d+\) (.*)$", text, re.M):
            variants.setdefault(int(number), []).append(task)
        return [variants[n] for n in sorted(variants)]

    def test_the_equations_of_every_variant_as_the_cards_print_them(self):
        args = ["--seed", "3", "--variants", "3"]
        result = run(*args, "--series", self.path)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual((result.stdout, result.stderr), (b"", b""))
        series = self.series()
        self.assertEqual((series["format"], series["version"], series["mode"]), ("tamvel-series", 1, "training"))
        self.assertEqual(series["title"], "Самостоятельная работа. Квадратные уравнения")
        self.assertRegex(series["id"], r"^[0-9a-f]{32}$")
        self.assertIn("--variants 3", series["recipe"])
        self.assertIn("--seed 3", series["recipe"])
        self.assertEqual(series["variants"], self.cards(*args))

        # Each run is a new series, «Контрольная» when asked.
        again = run(*args, "--title", "Зачёт", "--test", "--series", self.path)
        self.assertEqual(again.returncode, 0, again.stderr.decode())
        second = self.series()
        self.assertEqual((second["title"], second["mode"]), ("Зачёт", "test"))
        self.assertNotEqual(second["id"], series["id"])

    def test_what_the_checker_cannot_take_is_left_out_and_named(self):
        args = ["--seed", "3", "--variants", "2", "--tasks", "reduced,inequality,factor,fractional"]
        result = run(*args, "--series", self.path)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stderr.decode(),
                         "tamvel-practice: Задания 2 и 3 в серию не вошли: тренажёр проверяет решения уравнений, "
                         "а не неравенства, разложение на множители и сокращение дробей.\n")
        self.assertEqual(self.series()["variants"], [[v[0], v[3]] for v in self.cards(*args)])

    def test_a_sheet_without_equations_is_refused(self):
        result = run("--seed", "3", "--tasks", "inequality,intervals,reduce-fraction", "--series", self.path)
        self.assertEqual(result.returncode, 2)
        self.assertIn("на листе нет уравнений", result.stderr.decode())
        self.assertEqual(os.listdir(self.folder.name), [])


def run_limited(*args, file_size):
    """run() with writes beyond `file_size` bytes refused, as a full disk refuses them."""
    import resource
    import signal

    def limit():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (file_size, file_size))
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    return subprocess.run([PROGRAM, "sheet", *args], capture_output=True, env=env,
                          stdin=subprocess.DEVNULL, timeout=60, preexec_fn=limit)


class DocumentFileTest(unittest.TestCase):
    """Where a document may go: a teacher's file is replaced only by a whole
    new one, and never by a folder's name or half a file."""

    def setUp(self):
        self.folder = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.folder)

    def test_a_folder_is_refused(self):
        for output in ("--odt", "--docx"):
            with self.subTest(output=output):
                target = os.path.join(self.folder, "папка" + output)
                os.mkdir(target)
                result = run("--seed", "1", output, target)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stderr.decode(),
                                 f"tamvel-practice: Не удалось записать файл «{target}»: это папка, а не файл.\n")
                self.assertEqual(os.listdir(target), [])

    def test_an_existing_file_is_replaced_by_a_whole_document(self):
        for output in ("--odt", "--docx"):
            with self.subTest(output=output):
                path = os.path.join(self.folder, "работа" + output.replace("--", "."))
                with open(path, "w") as old:
                    old.write("старая работа")
                result = run("--seed", "1", output, path)
                self.assertEqual(result.returncode, 0, result.stderr.decode())
                with zipfile.ZipFile(path) as document:
                    self.assertIsNone(document.testzip())
                self.assertEqual(sorted(os.listdir(self.folder)), [os.path.basename(path)])
                os.remove(path)

    def test_a_write_that_fails_keeps_the_old_file(self):
        for output in ("--odt", "--docx"):
            with self.subTest(output=output):
                path = os.path.join(self.folder, "работа" + output.replace("--", "."))
                with open(path, "w") as old:
                    old.write("старая работа")
                result = run_limited("--seed", "1", "--working", output, path, file_size=4096)
                self.assertEqual(result.returncode, 1, result.stderr.decode())
                self.assertIn(os.path.basename(path), result.stderr.decode())
                with open(path) as kept:
                    self.assertEqual(kept.read(), "старая работа")
                # Nor is the half-written new one left behind.
                self.assertEqual(os.listdir(self.folder), [os.path.basename(path)])
                os.remove(path)


class DocumentTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp()
        args = ["--variants", "6", "--tasks", EVERY_KIND, "--seed", "31", "--working"]
        text = run(*args, "--text")
        cls.lines = [line.split(") ", 1)[1] for line in text.stdout.decode().splitlines() if ") " in line]
        cls.pdf = os.path.join(cls.folder, "sheet.pdf")
        cls.odt = os.path.join(cls.folder, "sheet.odt")
        cls.docx = os.path.join(cls.folder, "sheet.docx")
        cls.results = [run(*args, "--pdf", cls.pdf), run(*args, "--odt", cls.odt), run(*args, "--docx", cls.docx)]

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def test_written(self):
        for result in self.results:
            self.assertEqual(result.returncode, 0, result.stderr.decode())
            self.assertEqual(result.stdout, b"")

    def test_pdf_holds_every_equation_and_answer(self):
        if not shutil.which("pdftotext"):
            self.skipTest("pdftotext (poppler-utils) is missing")
        text = subprocess.run(["pdftotext", self.pdf, "-"], capture_output=True, check=True).stdout.decode()
        page = squeeze(text)
        for line in self.lines:
            self.assertIn(squeeze(line), page)
        self.assertIn("Вариант6", page)
        self.assertIn("Фамилия,имя", page)
        self.assertIn("Зерно31", page)
        self.assertIn("Ответы", page)
        info = subprocess.run(["pdfinfo", self.pdf], capture_output=True, check=True).stdout.decode()
        self.assertRegex(info, r"Page size:\s+595(\.\d+)? x 84[12](\.\d+)? pts \(A4\)")
        self.assertRegex(info, r"Title:\s+Самостоятельная работа\. Квадратные уравнения")

    def test_key_begins_on_a_page_of_its_own(self):
        if not shutil.which("pdftotext"):
            self.skipTest("pdftotext (poppler-utils) is missing")
        text = subprocess.run(["pdftotext", self.pdf, "-"], capture_output=True, check=True).stdout.decode()
        pages = text.split("\f")
        first_key = next(i for i, page in enumerate(pages) if "Ответы" in page)
        self.assertGreater(first_key, 0)
        self.assertTrue(pages[first_key].lstrip().startswith("Ответы"))
        self.assertTrue(all("Фамилия" not in page for page in pages[first_key:]))

    def test_odt_holds_every_equation_as_a_formula_object(self):
        with zipfile.ZipFile(self.odt) as odt:
            self.assertEqual(odt.infolist()[0].filename, "mimetype")
            self.assertEqual(odt.read("mimetype"), b"application/vnd.oasis.opendocument.text")
            content = odt.read("content.xml").decode("utf-8")
            objects = re.findall(r'<draw:object xlink:href="\./(Object \d+)"', content)
            formulas = [odt.read(name + "/content.xml").decode("utf-8") for name in objects]
        # Words are runs of the text; equations are objects of their own.
        self.assertIn("Вариант 6", content)
        self.assertNotIn("x²", re.sub(r"<[^>]+>", "", content))
        # The annotation says the same in LibreOffice's notation; the MathML is read here.
        shown = {squeeze(re.sub(r"<[^>]+>", "", re.sub(r"<annotation.*</annotation>", "", formula)))
                 for formula in formulas}
        for formula in formulas:
            self.assertTrue(formula.startswith('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<math '))
        for line in self.lines[:len(self.lines) // 2]:
            # x² is msup(x, 2) in MathML: its characters read "x2".
            self.assertIn(squeeze(line).replace("²", "2"), shown)
        if shutil.which("odt2txt"):
            converted = subprocess.run(["odt2txt", self.odt], capture_output=True, check=True).stdout.decode()
            self.assertIn("Вариант 6", converted)

    def test_docx_holds_every_equation_as_a_word_equation(self):
        with zipfile.ZipFile(self.docx) as docx:
            self.assertIn("word/document.xml", docx.namelist())
            document = docx.read("word/document.xml").decode("utf-8")
        equations = [squeeze(re.sub(r"<[^>]+>", "", m)) for m in re.findall(r"<m:oMath>.*?</m:oMath>", document)]
        for line in self.lines[:len(self.lines) // 2]:
            self.assertIn(squeeze(line).replace("²", "2"), equations)
        self.assertIn("Вариант 6", re.sub(r"<[^>]+>", "", document))

THIRTY_TASKS = ",".join((["no-b", "no-c", "reduced", "integer", "rational", "even-b", "irrational"] * 5)[:30])
# Sheets whose pages are checked: (name, settings).
PAGED_SHEETS = [
    ("two variants with working, seed 7", ["--seed", "7", "--variants", "2", "--working"]),
    ("thirty tasks a card", ["--variants", "5", "--tasks", THIRTY_TASKS, "--roots", "-30..30", "--seed", "3"]),
    ("long equations with working",
     ["--variants", "12", "--tasks", EVERY_KIND, "--roots", "-1000..1000", "--leading", "-100..100", "--seed", "5",
      "--working"]),
    ("the biggest: 40 variants of 30 tasks with working",
     ["--variants", "40", "--tasks", THIRTY_TASKS, "--roots", "-30..30", "--leading", "1..9", "--seed", "1",
      "--working"]),
]
# A4 in points, and the margins the PDF is made with: 15 mm left and right,
# 12 mm top and bottom.
PAGE_WIDTH, PAGE_HEIGHT = 595.0, 842.0
SIDE_MARGIN, TOP_MARGIN = 15 * 72 / 25.4, 12 * 72 / 25.4
# pdftotext's boxes come from the font's ascent and descent, not the ink.
SLACK = 0.5


def pdf_pages(path):
    """Each page as a list of its lines: (text, x_min, y_min, x_max, y_max)."""
    xhtml = subprocess.run(["pdftotext", "-bbox-layout", path, "-"], capture_output=True, check=True).stdout
    pages = []
    for page in ElementTree.fromstring(xhtml).iter("{http://www.w3.org/1999/xhtml}page"):
        lines = []
        for line in page.iter("{http://www.w3.org/1999/xhtml}line"):
            text = " ".join(word.text or "" for word in line.iter("{http://www.w3.org/1999/xhtml}word"))
            lines.append((text, *(float(line.get(k)) for k in ("xMin", "yMin", "xMax", "yMax"))))
        pages.append(lines)
    return pages


def odt_text(path):
    """The ODT's text in reading order, each formula object's MathML read in
    the place of its frame (its StarMath annotation left out)."""
    with zipfile.ZipFile(path) as odt:
        def formula(match):
            xml = odt.read(match.group(1) + "/content.xml").decode("utf-8")
            return re.sub(r"<annotation.*?</annotation>", "", xml, flags=re.S)
        content = re.sub(r'<draw:frame[^>]*><draw:object xlink:href="\./([^"]+)"[^>]*/></draw:frame>', formula,
                         odt.read("content.xml").decode("utf-8"))
    return html.unescape(re.sub(r"<[^>]+>", "", content))


@unittest.skipUnless(shutil.which("pdftotext"), "pdftotext (poppler-utils) is missing")
class PagesTest(unittest.TestCase):
    """The printed pages are composed, not cut from one long page: every line
    once and whole, inside the margins, each card on one page."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp()
        cls.sheets = []
        for number, (name, args) in enumerate(PAGED_SHEETS):
            pdf, odt = os.path.join(cls.folder, f"{number}.pdf"), os.path.join(cls.folder, f"{number}.odt")
            results = [run(*args, "--text"), run(*args, "--pdf", pdf), run(*args, "--odt", odt)]
            for result in results:
                assert result.returncode == 0, (name, result.stderr.decode())
            tasks = [line for line in results[0].stdout.decode().split("Ответы\n")[0].splitlines()]
            plain = subprocess.run(["pdftotext", "-raw", pdf, "-"], capture_output=True, check=True).stdout.decode()
            cls.sheets.append((name, tasks, pdf_pages(pdf), plain.split("\f"), odt_text(odt)))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def test_every_line_is_inside_the_margins(self):
        for name, _, pages, _, _ in self.sheets:
            for number, lines in enumerate(pages, 1):
                for text, left, top, right, bottom in lines:
                    with self.subTest(sheet=name, page=number, line=text):
                        self.assertGreaterEqual(left, SIDE_MARGIN - SLACK)
                        self.assertLessEqual(right, PAGE_WIDTH - SIDE_MARGIN + SLACK)
                        self.assertGreaterEqual(top, TOP_MARGIN - SLACK)
                        self.assertLessEqual(bottom, PAGE_HEIGHT - TOP_MARGIN + SLACK)

    def test_each_task_is_one_line_on_the_page_of_its_card(self):
        for name, tasks, pages, _, _ in self.sheets:
            key_page = next(i for i, lines in enumerate(pages) if lines and lines[0][0] == "Ответы")
            where = {}
            for number, lines in enumerate(pages[:key_page], 1):
                for text, *_ in lines:
                    where.setdefault(squeeze(text), []).append(number)
            for task in tasks:
                label, equation = task.split(". ", 1)
                with self.subTest(sheet=name, task=task):
                    # Never two lines, never twice, never on another page than the card's name.
                    self.assertEqual(len(where.get(squeeze(equation), [])), 1)
                    self.assertEqual(where[squeeze(equation)], where[squeeze(label)][:1])

    def test_the_key_is_printed_as_written_each_line_once(self):
        for name, _, _, plain, odt in self.sheets:
            with self.subTest(sheet=name):
                # The continuous document (the ODT) holds the key in the order
                # the pages are painted (-raw: in the order of the PDF); its
                # formulas are stacked, the PDF's on one line.
                key_page = next(i for i, page in enumerate(plain) if page.lstrip().startswith("Ответы"))
                printed = comparable("".join(plain[key_page:]))
                written = comparable(odt[odt.index("Ответы"):])
                self.assertEqual(printed, written)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    options, rest = parser.parse_known_args()
    PROGRAM = options.program
    unittest.main(argv=[sys.argv[0], *rest])

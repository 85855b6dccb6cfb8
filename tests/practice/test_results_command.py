"""tamvel-practice results: a class folder of trainer results judged again and
given as CSV, XLSX and PDF; skipped files named with their note; exit codes."""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
import zipfile

PROGRAM = None

RIGHT = ("2x^2 - 7x + 3 = 0",
         ["a = 2, b = -7, c = 3", "D = b^2 - 4ac = 49 - 24 = 25", "x1,2 = (7 +- 5)/4",
          "x1 = 1/2, x2 = 3", "Ответ: 3; 1/2"])
# The error carried forward: «корней нет» follows from the pupil's own D.
SIGN_4AC = ("2x^2 + 3x - 5 = 0", ["D = 9 - 40 = -31", "корней нет", "Ответ: корней нет"])
MISSING_ROOT = ("x^2 - 9 = 0", ["Ответ: 3"])
SQUARE_RIGHT = ("x^2 - 9 = 0", ["x^2 = 9", "x = ±3", "Ответ: −3; 3"])
ARITHMETIC = ("2x^2 - 7x + 3 = 0", ["D = 26", "Ответ: 1/2; 3"])
NO_ANSWER = ("x^2 - 9 = 0", ["x^2 = 9"])


def task(working, hints=(), verdicts=None, answer="right"):
    text, lines = working
    return {"task": text, "lines": lines, "verdicts": verdicts or ["ok"] * len(lines),
            "hints": list(hints), "answer": answer}


def result(pupil, klass, tasks, finished="2026-12-16T10:20:00+03:00", series="s1",
           title="Квадратные уравнения", version=1):
    return {"format": "tamvel-result", "version": version, "pupil": pupil, "class": klass,
            "series": {"id": series, "title": title, "mode": "training", "variant": 1},
            "started": "2026-12-16T10:00:00+03:00", "finished": finished,
            "program": "tamvel-practice 1.0", "tasks": tasks}


def write(folder, name, content):
    path = os.path.join(folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(content if isinstance(content, bytes) else json.dumps(content, ensure_ascii=False).encode())
    return path


def make_class(folder):
    """Three tasks a pupil; Сидорова twice; every way a file can be bad."""
    write(folder, "8Б/Иванов Пётр.tamvel-result",
          result("Иванов Пётр", "8 Б", [task(RIGHT), task(SQUARE_RIGHT), task(MISSING_ROOT, answer="wrong")]))
    # Hand-edited: the verdicts say right, the lines are not.
    write(folder, "8Б/Петров Олег.tamvel-result",
          result("Петров Олег", "8 Б", [task(SIGN_4AC), task(SQUARE_RIGHT, hints=[1]), task(NO_ANSWER)]))
    write(folder, "8Б/Сидорова Анна.tamvel-result",
          result("Сидорова Анна", "8 Б", [task(ARITHMETIC), task(SQUARE_RIGHT), task(RIGHT)],
                 finished="2026-12-16T10:30:00+03:00"))
    write(folder, "8Б/sub/Сидорова Анна (2).tamvel-result",
          result("Сидорова Анна", "8 Б", [task(RIGHT), task(SQUARE_RIGHT), task(MISSING_ROOT)],
                 finished="2026-12-16T11:00:00+03:00"))
    write(folder, "пустой.tamvel-result", b"")
    good = json.dumps(result("Обрезан Иван", "8 Б", [task(RIGHT)]), ensure_ascii=False).encode()
    write(folder, "обрезан.tamvel-result", good[:len(good) // 2])
    write(folder, "повреждён.tamvel-result", b"\x00\x01garbage{{")
    write(folder, "чужой.tamvel-result", json.dumps({"format": "something-else", "version": 1}).encode())
    write(folder, "новый.tamvel-result", result("Новиков Ян", "8 Б", [task(RIGHT)], version=99))
    write(folder, "заметки.txt", b"not a result")
    # A loop through a link is read once.
    os.symlink("..", os.path.join(folder, "8Б", "sub", "назад"))


EXPECTED_CSV = (
    "\ufeffУченик;Класс;1;2;3;Решено без ошибок\n"
    "Иванов Пётр;8 Б;верно;верно;missing-root;2\n"
    "Петров Олег;8 Б;sign-4ac;верно с подсказкой;нет ответа;0\n"
    "Сидорова Анна;8 Б;arithmetic;верно;верно;2\n"
    "Сидорова Анна;8 Б;верно;верно;missing-root;2\n")


def run(*args):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    return subprocess.run([PROGRAM, "results", *args], capture_output=True, env=env, timeout=120,
                          stdin=subprocess.DEVNULL)


class ResultsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.folder = os.path.join(cls.tmp.name, "класс")
        make_class(cls.folder)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def listing(self):
        return sorted(os.path.join(d, f) for d, _, fs in os.walk(self.folder) for f in fs)

    def test_csv_judges_again_and_names_skipped_files(self):
        before = self.listing()
        result = run(self.folder, "--csv")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stdout.decode("utf-8"), EXPECTED_CSV)
        notes = result.stderr.decode().splitlines()
        self.assertEqual(len(notes), 5, notes)
        expected = {"пустой": "файл пуст", "обрезан": "обрезан", "повреждён": "",
                    "чужой": "не файл результата", "новый": "99"}
        for name, note in expected.items():
            line = [n for n in notes if f"/{name}.tamvel-result: " in n]
            self.assertEqual(len(line), 1, (name, notes))
            self.assertIn(note, line[0])
        self.assertEqual(self.listing(), before, "nothing is written into the folder")

    def test_several_series_are_named_blocks_by_title(self):
        with tempfile.TemporaryDirectory() as folder:
            write(folder, "a.tamvel-result", result("Б", "8", [task(RIGHT)], series="x", title="Первая"))
            write(folder, "b.tamvel-result",
                  result("А", "8", [task(RIGHT), task(MISSING_ROOT)], series="y", title="Вторая"))
            result_ = run(folder, "--csv")
            self.assertEqual(result_.returncode, 0, result_.stderr.decode())
            self.assertEqual(result_.stdout.decode(),
                             "\ufeffСерия;Вторая\nУченик;Класс;1;2;Решено без ошибок\nА;8;верно;missing-root;1\n\n"
                             "Серия;Первая\nУченик;Класс;1;Решено без ошибок\nБ;8;верно;1\n")

    def test_results_saved_by_check_are_gathered(self):
        with tempfile.TemporaryDirectory() as folder:
            for pupil, working in [("Иванова Анна", "x^2-9=0\nОтвет: 3\n"),
                                   ("Петров Олег", "x^2-9=0\nx = ±3\nОтвет: -3; 3\n")]:
                subprocess.run([PROGRAM, "check", "--pupil", pupil, "--class", "8 Б", "--save", folder],
                               input=working.encode(), capture_output=True, timeout=60)
            result_ = run(folder, "--csv")
            self.assertEqual(result_.returncode, 0, result_.stderr.decode())
            self.assertEqual(result_.stdout.decode(), "\ufeffУченик;Класс;1;Решено без ошибок\n"
                             "Иванова Анна;8 Б;missing-root;0\nПетров Олег;8 Б;верно;1\n")

    def test_fields_with_separators_are_quoted(self):
        with tempfile.TemporaryDirectory() as folder:
            write(folder, "a.tamvel-result", result('Ким "Ли"; мл.', "8;А", [task(RIGHT)]))
            out = run(folder, "--csv").stdout.decode()
            self.assertIn('"Ким ""Ли""; мл.";"8;А";верно;1\n', out)

    def test_xlsx_holds_the_table_with_marks_and_the_error_map(self):
        path = os.path.join(self.tmp.name, "итоги.xlsx")
        result = run(self.folder, "--xlsx", path, "--marks", "90,60,30")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        sheets = read_xlsx(path)
        self.assertEqual(list(sheets), ["Итоги", "Ошибки"])
        rows = sheets["Итоги"]
        self.assertEqual(rows[0], ["Квадратные уравнения"])
        self.assertEqual(rows[1], ["Ученик", "Класс", "Вариант", "Завершено", "1", "2", "3",
                                   "Без ошибок", "С подсказкой", "С ошибками", "Оценка"])
        self.assertEqual(rows[2], ["Иванов Пётр", "8 Б", "1", "16.12.2026 10:20", "верно", "верно",
                                   "missing-root", "2", "0", "1", "4"])
        self.assertEqual(rows[3][-4:], ["0", "1", "2", "2"])
        self.assertEqual(rows[6], ["Решили без ошибок", "", "", "", "2", "3", "1"])
        errors = sheets["Ошибки"]
        self.assertEqual(errors[0], ["Ошибка", "Код", "Учеников", "Пример", "Ученик"])
        # Сидорова twice with missing-root counts once; most pupils first.
        self.assertEqual([(r[1], r[2]) for r in errors[1:]],
                         [("missing-root", "2"), ("sign-4ac", "1"), ("arithmetic", "1")])
        self.assertEqual(errors[1][3:], ["Ответ: 3", "Иванов Пётр"])
        self.assertEqual(errors[2][3:], ["D = 9 - 40 = -31", "Петров Олег"])

    def test_pdf_turns_landscape_for_a_wide_table(self):
        with tempfile.TemporaryDirectory() as wide:
            write(wide, "a.tamvel-result", result("А", "8", [task(RIGHT)] * 8))
            for folder, size in [(self.folder, "595 x 842"), (wide, "842 x 595")]:
                with self.subTest(size=size):
                    path = os.path.join(self.tmp.name, "итоги.pdf")
                    result_ = run(folder, "--pdf", path)
                    self.assertEqual(result_.returncode, 0, result_.stderr.decode())
                    info = subprocess.run(["pdfinfo", path], capture_output=True, timeout=30).stdout.decode()
                    self.assertIn(f"Page size:       {size} pts", info)
                    text = subprocess.run(["pdftotext", path, "-"], capture_output=True, timeout=30).stdout.decode()
                    self.assertIn("Итоги класса", text)

    def test_refusals_exit_2(self):
        cases = [
            ((os.path.join(self.tmp.name, "нет"), "--csv"), "нет."),
            ((os.path.join(self.folder, "заметки.txt"), "--csv"), "не папка"),
            ((self.folder,), "укажите, куда вывести итоги"),
            (("--csv",), "укажите папку"),
            ((self.folder, "--csv", "--pdf", "x.pdf"), "выберите один вывод"),
            ((self.folder, "--xlsx"), "после --xlsx нужно значение"),
            ((self.folder, "--csv", "--marks", "50,75,90"), "по убыванию"),
            ((self.folder, "--csv", "--frobnicate"), "«--frobnicate»"),
            ((self.folder, self.folder, "--csv"), "лишний аргумент"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                result = run(*args)
                self.assertEqual(result.returncode, 2, result.stderr.decode())
                self.assertEqual(result.stdout, b"")
                self.assertIn(message, result.stderr.decode())

    def test_an_unwritable_target_exits_1(self):
        result = run(self.folder, "--xlsx", self.tmp.name)
        self.assertEqual(result.returncode, 1)
        self.assertIn(self.tmp.name, result.stderr.decode())

    def test_help(self):
        result = run("--help")
        self.assertEqual(result.returncode, 0)
        self.assertIn("Решено без ошибок", result.stdout.decode())
        main = subprocess.run([PROGRAM, "--help"], capture_output=True, timeout=30)
        self.assertIn("tamvel-practice results ПАПКА", main.stdout.decode())


def read_xlsx(path):
    """Each sheet's rows as lists of strings, by sheet name, in order."""
    ns = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
          "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships"}
    with zipfile.ZipFile(path) as z:
        shared = []
        if "xl/sharedStrings.xml" in z.namelist():
            for si in ET.fromstring(z.read("xl/sharedStrings.xml")).findall("m:si", ns):
                shared.append("".join(t.text or "" for t in si.iter(f"{{{ns['m']}}}t")))
        rels = {r.get("Id"): r.get("Target") for r in ET.fromstring(z.read("xl/_rels/workbook.xml.rels"))}
        sheets = {}
        for sheet in ET.fromstring(z.read("xl/workbook.xml")).find("m:sheets", ns):
            target = rels[sheet.get(f"{{{ns['r']}}}id")]
            rows = []
            for row in ET.fromstring(z.read("xl/" + target)).iter(f"{{{ns['m']}}}row"):
                cells = {}
                for c in row.findall("m:c", ns):
                    ref = "".join(ch for ch in c.get("r") if ch.isalpha())
                    column = 0
                    for ch in ref:
                        column = column * 26 + ord(ch) - 64
                    v = c.find("m:v", ns)
                    value = v.text if v is not None else ""
                    if c.get("t") == "s":
                        value = shared[int(value)]
                    elif value.endswith(".0"):
                        value = value[:-2]
                    cells[column - 1] = value
                rows.append([cells.get(i, "") for i in range(max(cells) + 1)] if cells else [])
            sheets[sheet.get("name")] = rows
        return sheets


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    options, rest = parser.parse_known_args()
    PROGRAM = options.program
    unittest.main(argv=[sys.argv[0]] + rest)

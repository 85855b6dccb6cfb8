"""The DOCX and ODT of `tamvel-practice sheet` opened in a real office suite:
LibreOffice converts them to PDF, and the PDF's text holds every equation and
every key answer of the `--text` sheet, the key from a page of its own.

LibreOffice needs seconds to start, so every document goes through one
conversion, with a profile of its own so that parallel runs do not collide."""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

# pdftotext -raw gives a formula's pieces in the order they are drawn
# (numerator, then denominator; base, then exponent), so the text sheet's
# one-line formulas compare with the documents' stacked ones once both are
# comparable().
from test_cards_command import comparable

PROGRAM = None
EVERY_KIND = "no-b,no-c,reduced,integer,rational,even-b,double,no-roots,irrational"
SHEETS = {
    # name: the sheet's settings
    "working": ["--variants", "3", "--tasks", EVERY_KIND, "--roots", "-9..9", "--leading", "-4..4",
                "--seed", "31", "--working"],
    "cards": ["--variants", "2", "--seed", "8", "--no-key"],
    "text kinds": ["--variants", "2", "--tasks",
                   "standard-form,product,common-factor,grouping,biquadratic,substitution,fractional",
                   "--seed", "12", "--working"],
}


def run(*args):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    return subprocess.run([PROGRAM, "sheet", *args], capture_output=True, env=env,
                          stdin=subprocess.DEVNULL, timeout=60)


@unittest.skipUnless(shutil.which("soffice") and shutil.which("pdftotext"),
                     "LibreOffice (libreoffice-writer-nogui) or pdftotext (poppler-utils) is missing")
class LibreOfficeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp()
        cls.texts = {}
        documents = []
        for name, args in SHEETS.items():
            text = run(*args, "--text")
            assert text.returncode == 0, text.stderr.decode()
            cls.texts[name] = text.stdout.decode()
            for kind in ("docx", "odt"):
                path = os.path.join(cls.folder, f"{name}-{kind}.{kind}")
                result = run(*args, "--" + kind, path)
                assert result.returncode == 0, result.stderr.decode()
                documents.append(path)
        profile = "file://" + os.path.join(cls.folder, "profile")
        cls.conversion = subprocess.run(
            ["soffice", "-env:UserInstallation=" + profile, "--headless", "--norestore",
             "--convert-to", "pdf", "--outdir", cls.folder, *documents],
            capture_output=True, stdin=subprocess.DEVNULL, timeout=240)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def pdf(self, name, kind):
        path = os.path.join(self.folder, f"{name}-{kind}.pdf")
        self.assertTrue(os.path.exists(path), self.conversion.stdout.decode() + self.conversion.stderr.decode())
        return path

    def pdf_text(self, name, kind, *options):
        return subprocess.run(["pdftotext", *options, self.pdf(name, kind), "-"],
                              capture_output=True, check=True).stdout.decode()

    def test_every_equation_and_every_answer_is_in_the_pdf(self):
        for name in SHEETS:
            lines = [line.split(") ", 1)[1] for line in self.texts[name].splitlines() if ") " in line]
            self.assertGreater(len(lines), 10)
            for kind in ("docx", "odt"):
                with self.subTest(sheet=name, kind=kind):
                    page = comparable(self.pdf_text(name, kind, "-raw"))
                    missing = [line for line in lines if comparable(line) not in page]
                    self.assertEqual(missing, [])
                    self.assertIn("Вариант2", page)
                    self.assertIn("Фамилия,имя", page)
                    self.assertIn("Решитеуравнения:", page)

    def test_the_key_starts_a_page_of_its_own(self):
        for kind in ("docx", "odt"):
            with self.subTest(kind=kind):
                pages = self.pdf_text("working", kind).split("\f")
                first_key = next(i for i, page in enumerate(pages) if "Ответы" in page)
                self.assertGreater(first_key, 0)
                self.assertTrue(pages[first_key].lstrip().startswith("Ответы"))
                self.assertTrue(all("Фамилия" not in page for page in pages[first_key:]))
                self.assertNotIn("Ответы", self.pdf_text("cards", kind))

    def test_a4_portrait_with_the_sheet_title(self):
        for name in SHEETS:
            for kind in ("docx", "odt"):
                with self.subTest(sheet=name, kind=kind):
                    info = subprocess.run(["pdfinfo", self.pdf(name, kind)], capture_output=True,
                                          check=True).stdout.decode()
                    self.assertRegex(info, r"Page size:\s+595(\.\d+)? x 84[12](\.\d+)? pts \(A4\)")
                    self.assertRegex(info, r"Title:\s+Самостоятельная работа\. Квадратные уравнения")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    options, rest = parser.parse_known_args()
    PROGRAM = options.program
    unittest.main(argv=[sys.argv[0], *rest])

"""The real tamvel-practice on a private Xvfb: a teacher opens «Карточки»
from «Разбор», asks for two variants, saves the sheet as PDF through the
real file dialog, and the PDF holds exactly those two cards and their key.

    python3 -B tests/practice/cards_e2e.py --program build/practice/tamvel-practice

A screenshot of the window stays in $E2E_ARTIFACTS (cards.png) to look at.
"""

import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness  # noqa: E402


# CTest passes the binary as --program PATH; unittest must not see it.
PROGRAM = os.path.abspath(sys.argv.pop(sys.argv.index("--program") + 1))
sys.argv.remove("--program")


class CardsTest(unittest.TestCase):
    def test_two_variants_saved_as_pdf(self):
        with harness.Session(name="cards") as session, tempfile.TemporaryDirectory() as home:
            # A home of its own: no remembered settings, nothing left behind.
            program = session.launch(PROGRAM, env={"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config")})
            razbor = program.wait_window("Разбор уравнения")
            program.menu(razbor, 1, 0)  # Окно → Карточки
            cards = program.wait_window("Карточки")

            # The focus starts in the title; Tab selects the number of variants.
            session.key(cards, "Tab")
            session.type(None, "2")
            program.sync(cards)

            path = os.path.join(home, "sheet.pdf")
            session.key(cards, "ctrl+s")
            dialog = harness.wait_until(
                lambda: next((w for w in program.windows() if w.id not in (cards.id, razbor.id)), None),
                what="the save dialog")
            for _ in range(3):
                session.key(dialog, "ctrl+a")
                session.type(None, path)
                session.key(None, "Return")
                program.sync(cards)
                if all(w.id != dialog.id for w in program.windows()):
                    break
            harness.wait_until(lambda: os.path.exists(path), what="the PDF")

            text = subprocess.run(["pdftotext", path, "-"], capture_output=True, check=True).stdout.decode()
            cards_text, _, key_text = text.partition("Ответы")
            self.assertEqual(re.findall(r"Вариант \d+", cards_text), ["Вариант 1", "Вариант 2"])
            self.assertEqual(re.findall(r"Вариант \d+", key_text), ["Вариант 1", "Вариант 2"])
            self.assertEqual(len(re.findall(r"\d\)\s+\S*x²", cards_text)), 12, cards_text)
            self.assertIn("вариантов 2", re.sub(r"\s+", " ", cards_text))

            os.makedirs(session.artifacts, exist_ok=True)
            program.sync(cards)
            session.tool("import", "-window", str(cards.id), os.path.join(session.artifacts, "cards.png"))

            program.close_window(cards)
            program.wait_window_gone(cards)
            program.close_window(razbor)
            self.assertEqual(program.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()

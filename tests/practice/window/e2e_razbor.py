"""The real tamvel-practice on a private Xvfb: a pupil types an equation into
«Разбор уравнения», by its coefficients and on its line, copies the working
and looks at the graph.

    python3 -B tests/practice/window/e2e_razbor.py --program build/practice/tamvel-practice

Screenshots of the window stay in $E2E_ARTIFACTS (razbor.png, razbor-line.png) to look at.
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "e2e"))
import harness  # noqa: E402

TITLE = "Разбор уравнения"


def program_path():
    for index, arg in enumerate(sys.argv):
        if arg == "--program" and index + 1 < len(sys.argv):
            path = sys.argv[index + 1]
            del sys.argv[index:index + 2]
            return os.path.abspath(path)
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
    return os.path.join(root, "build", "practice", "tamvel-practice")


PROGRAM = program_path()


def colour_counts(raw, width, left):
    """Pixels right of column `left` in the curve's blue, the roots' red and
    the vertex's green."""
    counts = {"curve": 0, "root": 0, "vertex": 0}
    for i in range(0, len(raw) - 2, 3):
        if (i // 3) % width < left:
            continue
        r, g, b = raw[i], raw[i + 1], raw[i + 2]
        if r < 90 and 70 < g < 130 and b > 160:
            counts["curve"] += 1
        elif r > 180 and g < 90 and b < 80:
            counts["root"] += 1
        elif r < 90 and g > 110 and b < 110:
            counts["vertex"] += 1
    return counts


class RazborTest(unittest.TestCase):
    def test_typing_an_equation_shows_its_working_and_parabola(self):
        with harness.Session(name="razbor") as session:
            # Keys for what a pupil types beyond ASCII, as a Russian layout
            # has them, in place before the program reads the key map:
            # xdotool otherwise remaps a key for each such character as it
            # types, and a busy program may read the key after the map changed back.
            session.tool("xmodmap", "-e", "keycode 200 = Cyrillic_ha", "-e", "keycode 201 = twosuperior",
                         "-e", "keycode 202 = U2212")
            program = session.launch(PROGRAM)
            window = program.wait_window(TITLE)
            # The focus starts in the line; Tab goes on to a, b and c.
            # Negative numbers and fractions are typed as on paper.
            session.key(window, "Tab")
            session.type(None, "2")
            session.key(None, "Tab")
            session.type(None, "-7")
            session.key(None, "Tab")
            session.type(None, "3")

            # The working as a user takes it away: copied as text. It is
            # made off the window's thread, so it is copied again until it
            # is the one of what was typed last.
            def copied():
                program.sync(window)
                session.clear_selection("CLIPBOARD")
                session.key(window, "ctrl+shift+c")
                program.sync(window)
                return (session.selection("CLIPBOARD") or "").splitlines()

            harness.wait_until(lambda: copied()[:1] == ["2x² − 7x + 3 = 0"], what="the working of the fields")
            lines = copied()
            self.assertIn("D = b² − 4ac = (−7)² − 4·2·3 = 49 − 24 = 25;", lines)
            self.assertEqual(lines[-1], "Ответ: 1/2; 3.")

            # The parabola: its curve, two roots and the vertex, right of the working.
            window = program.wait_window(TITLE)
            raw = program.pixels(window)
            artifacts = session.artifacts
            os.makedirs(artifacts, exist_ok=True)
            session.tool("import", "-window", str(window.id), os.path.join(artifacts, "razbor.png"))
            counts = colour_counts(raw, window.width, window.width // 2)
            self.assertGreater(counts["curve"], 400, counts)
            self.assertGreater(counts["root"], 40, counts)
            self.assertGreater(counts["vertex"], 20, counts)

            # A slip in a field: the message, and the working stays.
            session.key(window, "shift+Tab")
            session.type(None, "x")
            program.sync(window)
            session.clear_selection("CLIPBOARD")
            session.key(window, "ctrl+shift+c")
            program.sync(window)
            self.assertEqual(session.selection("CLIPBOARD").splitlines()[-1], "Ответ: 1/2; 3.")

            # The line, with a Cyrillic х, a superscript and a real minus: the
            # fields empty, the extraneous root rejected, the curve broken.
            session.key(window, "shift+Tab", "shift+Tab")
            typed = "(х² − 4)/(x − 2) = 0"
            session.key(None, "ctrl+a")
            session.type(None, typed)
            program.sync(window)
            # What the line holds, as its own copy gives it.
            session.clear_selection("CLIPBOARD")
            session.key(None, "ctrl+a", "ctrl+c")
            program.sync(window)
            self.assertEqual(session.selection("CLIPBOARD"), typed)

            harness.wait_until(lambda: copied()[-1:] == ["Ответ: −2."], what="the working of the typed line")
            lines = copied()
            self.assertEqual(lines[0], "(x² − 4)/(x − 2) = 0")
            self.assertIn("x = 2 не входит в ОДЗ: знаменатель обращается в нуль, это посторонний корень.", lines)
            self.assertEqual(lines[-1], "Ответ: −2.")
            raw = program.pixels(window)
            session.tool("import", "-window", str(window.id), os.path.join(artifacts, "razbor-line.png"))
            counts = colour_counts(raw, window.width, window.width // 2)
            self.assertGreater(counts["curve"], 300, counts)
            self.assertGreater(counts["root"], 20, counts)
            self.assertEqual(counts["vertex"], 0, counts)

            program.close_window(window)
            self.assertEqual(program.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()

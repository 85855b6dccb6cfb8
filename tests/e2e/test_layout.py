"""Where the equations' raised 2 lands on screen: over the blanks after the x, clear of letters."""

import tamvel
from tamvel import TamvelTest

# Each window with an equation label: its menu command and the client-area
# rectangle that holds the equation and its raised "2", with room for labels
# that size themselves to their text.
EQUATIONS = [
    (("Решение уравнений", "неполное уравнение"), (0, 0, 357, 34)),
    (("Решение уравнений", "полное уравнение"), (0, 0, 395, 30)),
    (("Подбор коеффициентов", "Неполное уравнение"), (0, 0, 421, 38)),
    (("Подбор коеффициентов", "Полное уравнение"), (0, 0, 457, 37)),
    (("Память", "Запись результатов"), (0, 0, 532, 30)),
]


def glyphs(pixels, width, rect):
    """The dark ink inside `rect`, split into connected pieces (glyphs or
    parts of glyphs), each as a set of (x, y)."""
    x0, y0, w, h = rect
    ink = {(x, y) for y in range(y0, y0 + h) for x in range(x0, x0 + w)
           if tamvel.dark(pixels, (y * width + x) * 3)}
    pieces = []
    while ink:
        piece, todo = set(), [ink.pop()]
        while todo:
            x, y = todo.pop()
            piece.add((x, y))
            for near in ((x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                if near in ink:
                    ink.remove(near)
                    todo.append(near)
        pieces.append(piece)
    return pieces


def columns(piece):
    return {x for x, _ in piece}


class Layout(TamvelTest):
    def test_exponent_sits_over_the_blanks_after_the_x(self):
        with self.session() as session:
            program, form1 = self.start(session)
            for command, rect in EQUATIONS:
                with self.subTest(window=tamvel.WINDOW_TITLES[command]):
                    window = tamvel.open_window(program, form1, *command)
                    session.raise_window(window)
                    pieces = glyphs(program.pixels(window), window.width, rect)
                    # The raised 2 holds the topmost ink; it is one small piece
                    # unless it touches a letter.
                    exponent = min(pieces, key=lambda piece: min(y for _, y in piece))
                    others = [columns(piece) for piece in pieces if piece is not exponent]
                    self.assertLess(len(columns(exponent)), 16, "the 2 touches no letter")
                    self.assertFalse([c for c in others if c & columns(exponent)],
                                     "the 2 stands over no letter")
                    left = min(columns(exponent))
                    self.assertTrue(any(max(c) < left for c in others)
                                    and any(min(c) > max(columns(exponent)) for c in others),
                                    "the 2 stands within the equation")
            program.close_window(form1)
            self.assertEqual(program.wait_exit(), 0)


if __name__ == "__main__":
    tamvel.main()

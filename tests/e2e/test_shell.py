"""The shell as a user meets it on X11: editing keys in a field, a command line
that changes nothing, a long message shown whole, Qt's dialogs in Russian."""

import harness
import tamvel
from tamvel import TamvelTest

# What Qt's own options on a command line would do to the main window if the
# program passed them on: a caption, a place and size, a mirrored layout,
# another style, another display or platform.
ARGUMENTS = [
    ["-title", "X"],
    ["-qwindowtitle", "X"],
    ["-geometry", "300x200+10+10"],
    ["-qwindowgeometry", "300x200+10+10"],
    ["-reverse"],
    ["-style", "windows"],
    ["-platform", "offscreen"],
    ["-display", ":9999"],
    ["-qwindowicon", "/nonexistent.png", "-session", "x"],
]


def main_window_of(program):
    """The first top-level window the program maps, whatever its caption."""
    def find():
        program._check_alive("its main window")
        return next((w for w in program.windows() if not w.is_popup), None)
    return harness.wait_until(find, what=f"a window of {program.name}")


def error_message(text):
    return f"'{text}' is not a valid floating point value."


class Shell(TamvelTest):
    def test_delete_and_ctrl_h_edit_a_field(self):
        with self.session() as session:
            program, form1 = self.start(session)
            window = tamvel.open_window(program, form1, "Решение уравнений", "неполное уравнение")
            tamvel.fill(session, window, "Edit1", "1234")
            session.key(window, "Home", "Delete")
            self.assertEqual(tamvel.field_text(session, program, window, "Edit1"), "234")
            session.key(window, "End", "Left", "ctrl+h")
            self.assertEqual(tamvel.field_text(session, program, window, "Edit1"), "24")
            session.key(window, "End", "BackSpace", "Escape")
            self.assertEqual(tamvel.field_text(session, program, window, "Edit1"), "2")
            program.close_window(form1)
            self.assertEqual(program.wait_exit(), 0)

    def test_the_command_line_changes_nothing(self):
        with self.session() as session:
            program, form1 = self.start(session)
            expected = program.pixels(form1)
            program.close_window(form1)
            self.assertEqual(program.wait_exit(), 0)
            for args in ARGUMENTS:
                with self.subTest(args=" ".join(args)):
                    program = session.launch(tamvel.PROGRAM, args=args)
                    window = main_window_of(program)
                    self.assertEqual(window.name, tamvel.MAIN_TITLE)
                    self.assertEqual((window.x, window.y, window.width, window.height),
                                     (form1.x, form1.y, form1.width, form1.height))
                    self.assertTrue(program.pixels(window) == expected, "the window looks different")
                    program.close_window(window)
                    self.assertEqual(program.wait_exit(), 0)

    def test_a_long_message_lies_wholly_in_its_box(self):
        number = "1" * 300 + "-"
        with self.session() as session:
            program, form1 = self.start(session)
            window = tamvel.open_window(program, form1, "Решение уравнений", "неполное уравнение")
            tamvel.fill(session, window, "Edit1", number)
            session.key(window, "Return", "Return", "Return")  # on to q, "счет", press it
            box = program.wait_window("Tamvel01")
            raw = program.pixels(box)
            screen_width, screen_height = map(int, session.screen.split("x")[:2])

            # On the screen, and centred on it.
            self.assertTrue(0 <= box.x and box.x + box.width <= screen_width, str(box))
            self.assertTrue(0 <= box.y and box.y + box.height <= screen_height, str(box))
            self.assertLessEqual(abs(2 * box.x + box.width - screen_width), 2, str(box))
            self.assertLessEqual(abs(2 * box.y + box.height - screen_height), 2, str(box))

            # The text wraps onto several lines, and no ink comes near the
            # box's edges, where a cut line would end.
            dark_rows = [y for y in range(box.height)
                         if any(tamvel.dark(raw, (y * box.width + x) * 3) for x in range(box.width))]
            dark_columns = [x for x in range(box.width)
                            if any(tamvel.dark(raw, (y * box.width + x) * 3) for y in dark_rows)]
            self.assertGreaterEqual(min(dark_columns), 6)
            self.assertLessEqual(max(dark_columns), box.width - 7)
            self.assertGreaterEqual(min(dark_rows), 6)
            text_rows = [y for y in dark_rows if y < box.height - 40]
            self.assertGreater(max(text_rows) - min(text_rows), 3 * 12, "the text fills several lines")

            # And it is the whole message, every character of it.
            self.assertEqual(tamvel.box_text(session, program, box, raw), error_message(number))
            session.key(box, "Return")
            program.wait_window_gone(box)
            program.close_window(form1)
            self.assertEqual(program.wait_exit(), 0)

    def test_qt_dialogs_speak_russian_and_the_boxes_keep_their_texts(self):
        with self.session() as session:
            program, form1 = self.start(session, env=tamvel.RUSSIAN)
            viewer = tamvel.open_window(program, form1, "Память", "Чтение ранее решенного")
            session.raise_window(viewer)
            tamvel.click(session, viewer, "Button1")
            dialog = program.wait_window(tamvel.RUSSIAN_OPEN_DIALOG_TITLE)
            session.key(dialog, "Escape")
            program.wait_window_gone(dialog)

            self.assertEqual(tamvel.write_record(session, program, form1, tamvel.record_path(session),
                                                 save_title=tamvel.RUSSIAN_SAVE_DIALOG_TITLE),
                             ("Данные записаны в файл", "information"))
            program.close_window(form1)
            self.assertEqual(program.wait_exit(), 0)


if __name__ == "__main__":
    tamvel.main()

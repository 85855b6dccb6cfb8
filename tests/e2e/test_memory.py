"""Records written through the real save dialog, the file's bytes, the viewer reading them."""

import os

import tamvel
from tamvel import TamvelTest, ink, read_bytes, record_path, region

# The viewer's text area, inside the frame of its panel, and its most dark
# pixels when blank: the blinking text cursor may show.
TEXT_AREA = (4, 4, 455, 47)
BLANK = 40

FIT_REDUCED_COMMAND = ("Подбор коеффициентов", "Неполное уравнение")
FIT_COMPLETE_COMMAND = ("Подбор коеффициентов", "Полное уравнение")


def fit_reduced(session, window, x1, x2):
    tamvel.fill(session, window, "Edit1", x1)
    session.key(None, "Return")  # on to x2, its text selected
    session.type(None, x2)
    session.key(None, "Return", "Return")  # on to "подбор", and press it


def fit_complete(session, window, x1, x2, a):
    tamvel.fill(session, window, "Edit1", x1)
    tamvel.fill(session, window, "Edit2", x2)
    session.key(None, "Return")  # on to a, its text selected
    session.type(None, a)
    session.key(None, "Return", "Return")  # on to "счет", and press it


class Memory(TamvelTest):
    def test_selection_windows_write_their_records(self):
        with self.session() as session:
            program, form1 = self.start(session)
            window = tamvel.open_window(program, form1, *FIT_REDUCED_COMMAND)
            fit_reduced(session, window, "2", "3")
            self.assertRecordWritten(
                session, program, form1,
                " a  = 0.00;  b = -5.00;  c = 6.00;  x1 = 2.00;  x2 = 3.00;   Дискриминант = 0.25")

            # a, then the record line; "считаем еще?" between selections.
            cases = [("1", " a  = 1.00;  b = -5.00;  c = 6.00;  x1 = 2.00;  x2 = 3.00;"
                           "   Дискриминант = 1.00"),
                     ("-2", " a  = -2.00;  b = 10.00;  c = -12.00;  x1 = 2.00;  x2 = 3.00;"
                            "   Дискриминант = 4.00")]
            window = tamvel.open_window(program, form1, *FIT_COMPLETE_COMMAND)
            for a, line in cases:
                with self.subTest(a=a):
                    session.raise_window(window)
                    fit_complete(session, window, "2", "3", a)
                    self.assertRecordWritten(session, program, form1, line)
                    session.raise_window(window)
                    tamvel.click(session, window, "Button3")  # "считаем еще?"

            program.close_window(form1)
            self.assertEqual(program.wait_exit(), 0)

    def test_decimal_comma_of_russian_locale(self):
        with self.session() as session:
            program, form1 = self.start(session, env=tamvel.RUSSIAN)
            window = tamvel.open_window(program, form1, *FIT_COMPLETE_COMMAND)
            fit_complete(session, window, "2", "3", "1")
            self.assertRecordWritten(
                session, program, form1,
                " a  = 1,00;  b = -5,00;  c = 6,00;  x1 = 2,00;  x2 = 3,00;   Дискриминант = 1,00",
                save_title=tamvel.RUSSIAN_SAVE_DIALOG_TITLE)
            program.close_window(form1)
            self.assertEqual(program.wait_exit(), 0)

    def test_result_file_must_exist_and_is_replaced_whole(self):
        with self.session() as session:
            program, form1 = self.start(session)

            # Before "посмотрим результаты?" the memo is empty: an empty line.
            path = record_path(session)
            self.assertEqual(tamvel.write_record(session, program, form1, path, show=False),
                             ("Данные записаны в файл", "information"))
            self.assertEqual(read_bytes(path), b"\r\n")

            missing = os.path.join(session.tmp, "missing.txt")
            record = program.wait_window(tamvel.RECORD)
            tamvel.click(session, record, "Button1")
            tamvel.choose_file(session, program, tamvel.SAVE_DIALOG_TITLE, missing, record)
            self.assertEqual(tamvel.answer_box(session, program, "Tamvel01"),
                             ("File not found.", "stop"))
            program.sync(record)
            self.assertFalse(os.path.exists(missing), "nothing is created")
            self.assertMapped(program, "Form1", tamvel.RECORD)  # and no confirmation

            # CurrentResult at start-up: zero in every place.
            self.assertRecordWritten(
                session, program, form1,
                " a  = 0.00;  b = 0.00;  c = 0.00;  x1 = 0.00;  x2 = 0.00;   Дискриминант = 0.00")

            program.close_window(form1)
            self.assertEqual(program.wait_exit(), 0)

    def test_viewer_reads_the_record_back(self):
        line = " a  = 0.00;  b = -5.00;  c = 6.00;  x1 = 2.00;  x2 = 3.00;   Дискриминант = 0.25"
        with self.session() as session:
            program, form1 = self.start(session)
            window = tamvel.open_window(program, form1, *FIT_REDUCED_COMMAND)
            fit_reduced(session, window, "2", "3")
            path, _ = self.assertRecordWritten(session, program, form1, line)

            viewer = tamvel.open_window(program, form1, "Память", "Чтение ранее решенного")
            session.raise_window(viewer)
            self.assertLess(ink(region(program, viewer, TEXT_AREA)), BLANK, "the text starts blank")

            # A cancelled dialog reads nothing.
            tamvel.click(session, viewer, "Button1")
            dialog = program.wait_window(tamvel.OPEN_DIALOG_TITLE)
            session.key(dialog, "Escape")
            program.wait_window_gone(dialog)
            self.assertLess(ink(region(program, viewer, TEXT_AREA)), BLANK)

            tamvel.click(session, viewer, "Button1")  # "поиск"
            tamvel.choose_file(session, program, tamvel.OPEN_DIALOG_TITLE, path, viewer)
            program.sync(viewer)
            self.assertMapped(program, "Form1", tamvel.FIT_REDUCED, tamvel.RECORD, tamvel.VIEWER)
            self.assertGreater(ink(region(program, viewer, TEXT_AREA)), 5 * BLANK, "a line shows")
            self.assertEqual(tamvel.text_area_text(session, program, viewer, "RichEdit1"), line)

            tamvel.click(session, viewer, "Button3")  # "выход"
            program.wait_window_gone(viewer)
            program.close_window(form1)
            self.assertEqual(program.wait_exit(), 0)


if __name__ == "__main__":
    tamvel.main()

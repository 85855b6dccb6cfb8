"""Where tamvel-practice writes and what it says, one case a row: devices,
pipes, folders and full or read-only disks as targets, closed pipes, help,
no display, the length limit of a coefficient, the seed of a sheet.

Rows that need a /dev or a mount of their own run in a private mount
namespace, so that a writer that replaces /dev/full harms only the test;
they are skipped, with the reason printed, where that cannot be had."""
import argparse
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest
import zipfile
from dataclasses import dataclass, field
from typing import Callable, Optional, Union

PROGRAM = None
WRITE_FAILED = "tamvel-practice: не удалось записать результат.\n"

# Runs the program given as $0 with its arguments in a /dev of its own:
# the devices are ours, made in a small tmpfs.
NAMESPACE_SCRIPT = """set -e
mount -t tmpfs -o size=64k,mode=755 tamvel-dev /dev
mknod -m 666 /dev/null c 1 3
mknod -m 666 /dev/full c 1 7
{setup}
set +e
"$0" "$@"
code=$?
{after}
exit $code
"""


def refusal(path, reason):
    return f"tamvel-practice: Не удалось записать файл «{path}»: {reason}.\n"


@dataclass
class Case:
    name: str
    args: list  # "{dir}" stands for the case's own folder
    code: int
    stderr: Union[str, re.Pattern, None] = ""  # the whole of it; None: not judged
    stdout: Union[bytes, re.Pattern, None] = None
    stdout_to: str = "pipe"  # "pipe", "closed pipe" or "file"
    namespace: bool = False  # in a private mount namespace with its own /dev
    setup: str = ""  # shell lines run there before the program
    after: str = ""  # and after it
    prepare: Optional[Callable] = None  # prepare(folder) before the run
    check: Optional[Callable] = None  # check(test, folder, result) after it
    env: dict = field(default_factory=dict)


def kind_of(path):
    mode = os.lstat(path).st_mode
    return "fifo" if stat.S_ISFIFO(mode) else "folder" if stat.S_ISDIR(mode) else "file"


def saved_type(device):
    """The namespace's own /dev is gone after the run: the type is saved."""
    return f"stat -c %F /dev/{device} > {{dir}}/{device}.type"


def device_stays(device):
    def check(test, folder, result):
        with open(os.path.join(folder, f"{device}.type")) as saved:
            test.assertEqual(saved.read(), "character special file\n")
    return check


def odt_on_stdout(test, folder, result):
    with zipfile.ZipFile(os.path.join(folder, "stdout")) as odt:
        test.assertEqual(odt.read("mimetype"), b"application/vnd.oasis.opendocument.text")


def same_sheet_from_named_seed(test, folder, result):
    seed = re.fullmatch(r"Зерно: (\d+)\n", result.stderr.decode()).group(1)
    again = run_plain(["sheet", "--variants", "2", "--seed", seed, "--text"])
    test.assertEqual(again.stdout, result.stdout)
    test.assertEqual(again.stderr, b"")


def old_file_kept(test, folder, result):
    with open(os.path.join(folder, "kept"), "rb") as kept:
        test.assertEqual(kept.read(), b"old sheet")
    with open(os.path.join(folder, "listing")) as listing:
        test.assertEqual(listing.read(), "sheet.pdf\n", "no temporary file is left behind")


SOLVE_HELP = re.compile(r"Использование: tamvel-practice solve A B C\n.*\nКоды выхода: [^\n]*\n".encode(), re.S)
SHEET_HELP = re.compile(r"Карточки для класса:\n  tamvel-practice sheet .*no-b.*\nКоды выхода: [^\n]*\n".encode(), re.S)
SHEET = ["sheet", "--seed", "1"]
# 100 000 characters: U+2212 counts as one, though UTF-8 gives it three bytes.
LONGEST_B = "\u22122," + "0" * 99997

CASES = [
    Case("PDF onto /dev/full is refused and /dev/full stays a device", [*SHEET, "--pdf", "/dev/full"], 1,
         refusal("/dev/full", "на устройстве не осталось места"), namespace=True,
         after=saved_type("full"), check=device_stays("full")),
    Case("PDF onto /dev/null is written through", [*SHEET, "--pdf", "/dev/null"], 0, namespace=True,
         after=saved_type("null"), check=device_stays("null")),
    Case("ODT onto /dev/null is written through", [*SHEET, "--odt", "/dev/null"], 0, namespace=True,
         after=saved_type("null"), check=device_stays("null")),
    Case("a full disk leaves the old file whole", [*SHEET, "--pdf", "{dir}/small/sheet.pdf"], 1,
         refusal("{dir}/small/sheet.pdf", "на устройстве не осталось места"), namespace=True,
         setup="mkdir {dir}/small && mount -t tmpfs -o size=12k tamvel-small {dir}/small\n"
               "printf 'old sheet' > {dir}/small/sheet.pdf",
         after="cp {dir}/small/sheet.pdf {dir}/kept; ls -A {dir}/small > {dir}/listing",
         check=old_file_kept),
    Case("a read-only file system, which root cannot write either", [*SHEET, "--odt", "{dir}/ro/sheet.odt"], 1,
         refusal("{dir}/ro/sheet.odt", "файловая система доступна только для чтения"), namespace=True,
         setup="mkdir {dir}/ro && mount --bind {dir}/ro {dir}/ro && mount -o remount,bind,ro {dir}/ro",
         check=lambda test, folder, result: test.assertEqual(os.listdir(os.path.join(folder, "ro")), [])),
    Case("PDF onto /dev/stdout, a pipe", [*SHEET, "--pdf", "/dev/stdout"], 0,
         stdout=re.compile(rb"%PDF-1\.\d.*%%EOF\s*", re.S)),
    Case("ODT onto /dev/stdout, a file", [*SHEET, "--odt", "/dev/stdout"], 0, stdout_to="file",
         check=odt_on_stdout),
    Case("a FIFO nobody reads: refused at once, still a FIFO", [*SHEET, "--pdf", "{dir}/fifo"], 1,
         refusal("{dir}/fifo", "канал никто не читает"),
         prepare=lambda folder: os.mkfifo(os.path.join(folder, "fifo")),
         check=lambda test, folder, result: test.assertEqual(kind_of(os.path.join(folder, "fifo")), "fifo")),
    Case("a folder", [*SHEET, "--pdf", "{dir}"], 1, refusal("{dir}", "это папка, а не файл"),
         check=lambda test, folder, result: test.assertEqual(kind_of(folder), "folder")),
    Case("a missing folder", [*SHEET, "--odt", "{dir}/absent/sheet.odt"], 1,
         refusal("{dir}/absent/sheet.odt", "нет такого файла или папки")),
    Case("solve into a closed pipe", ["solve", "1", "2", "1"], 1, WRITE_FAILED, stdout_to="closed pipe"),
    Case("sheet --text into a closed pipe", [*SHEET, "--text"], 1, WRITE_FAILED, stdout_to="closed pipe"),
    Case("solve --help", ["solve", "--help"], 0, stdout=SOLVE_HELP),
    Case("solve -h", ["solve", "-h"], 0, stdout=SOLVE_HELP),
    Case("sheet --help", ["sheet", "--help"], 0, stdout=SHEET_HELP),
    Case("sheet -h after other options", ["sheet", "--seed", "1", "-h"], 0, stdout=SHEET_HELP),
    Case("no display: the window is not tried", [], 1,
         re.compile(r"tamvel-practice: окну нужен графический сеанс[^\n]*\n[^\n]*solve[^\n]*sheet[^\n]*\n")),
    Case("a display variable set but empty is no display", [], 1, re.compile(r"[^\n]*графический сеанс.*", re.S),
         env={"DISPLAY": "", "WAYLAND_DISPLAY": "", "QT_QPA_PLATFORM": ""}),
    Case("100 000 characters, one of them U+2212, are read", ["solve", "1", LONGEST_B, "1"], 0,
         stdout=re.compile(".*\nОтвет: 1\\.\n".encode(), re.S)),
    Case("100 001 characters are refused", ["solve", "1", LONGEST_B + "0", "1"], 2,
         re.compile(r"Коэффициент b: слишком длинная запись \(больше 100 000 знаков\)\..*", re.S)),
    Case("a sheet without --seed names its seed on standard error", ["sheet", "--variants", "2", "--text"], 0,
         re.compile(r"Зерно: \d+\n"), check=same_sheet_from_named_seed),
    Case("a sheet with --seed says nothing more", ["sheet", "--variants", "2", "--seed", "5", "--text"], 0, ""),
]


def environment(changes):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(changes)
    return env


def run_plain(args):
    return subprocess.run([PROGRAM, *args], capture_output=True, env=environment({}),
                          stdin=subprocess.DEVNULL, timeout=60)


def namespace_problem():
    """Why rows in a namespace of their own cannot run here, or None."""
    if os.geteuid() != 0:
        return "a private mount namespace needs root"
    if not shutil.which("unshare"):
        return "unshare (util-linux) is missing"
    with tempfile.TemporaryDirectory() as folder:
        probe = subprocess.run(["unshare", "--mount", "--propagation", "private", "sh", "-c",
                                f"mount -t tmpfs tamvel-probe {folder} && mknod {folder}/null c 1 3"],
                               capture_output=True, stdin=subprocess.DEVNULL, timeout=30)
    if probe.returncode != 0:
        return "no private mount namespace with device files here: " + probe.stderr.decode().strip()
    return None


class Result:
    def __init__(self, code, stdout, stderr):
        self.returncode, self.stdout, self.stderr = code, stdout, stderr


def run_case(case, folder):
    def fill(text):
        return text.replace("{dir}", folder)
    args = [fill(a) for a in case.args]
    command = [PROGRAM, *args]
    if case.namespace:
        script = NAMESPACE_SCRIPT.format(setup=fill(case.setup), after=fill(case.after))
        command = ["unshare", "--mount", "--propagation", "private", "sh", "-c", script, PROGRAM, *args]
    if case.prepare:
        case.prepare(folder)
    stdout_path = os.path.join(folder, "stdout")
    if case.stdout_to == "pipe":
        completed = subprocess.run(command, capture_output=True, env=environment(case.env),
                                   stdin=subprocess.DEVNULL, timeout=60)
        return Result(completed.returncode, completed.stdout, completed.stderr)
    if case.stdout_to == "closed pipe":
        read_end, write_end = os.pipe()
        os.close(read_end)
        try:
            completed = subprocess.run(command, stdout=write_end, stderr=subprocess.PIPE,
                                       env=environment(case.env), stdin=subprocess.DEVNULL, timeout=60)
        finally:
            os.close(write_end)
        return Result(completed.returncode, b"", completed.stderr)
    with open(stdout_path, "wb") as out:
        completed = subprocess.run(command, stdout=out, stderr=subprocess.PIPE,
                                   env=environment(case.env), stdin=subprocess.DEVNULL, timeout=60)
    with open(stdout_path, "rb") as out:
        return Result(completed.returncode, out.read(), completed.stderr)


def judge(test, expected, actual):
    if isinstance(expected, re.Pattern):
        test.assertTrue(expected.fullmatch(actual), f"{actual[:300]!r} does not match {expected.pattern[:100]!r}")
    else:
        test.assertEqual(actual, expected)


class WritingAndMessagesTest(unittest.TestCase):
    def test_cases(self):
        problem = namespace_problem()
        for case in CASES:
            with self.subTest(case.name):
                if case.namespace and problem:
                    print(f"skipped «{case.name}»: {problem}", file=sys.stderr)
                    self.skipTest(problem)
                with tempfile.TemporaryDirectory() as folder:
                    result = run_case(case, folder)
                    stderr = result.stderr.decode()
                    self.assertEqual(result.returncode, case.code, stderr)
                    if case.stderr is not None:
                        expected = case.stderr
                        judge(self, expected.replace("{dir}", folder) if isinstance(expected, str) else expected,
                              stderr)
                    if case.stdout is not None:
                        judge(self, case.stdout, result.stdout)
                    if case.check:
                        case.check(self, folder, result)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    options, rest = parser.parse_known_args()
    PROGRAM = options.program
    unittest.main(argv=[sys.argv[0], *rest])

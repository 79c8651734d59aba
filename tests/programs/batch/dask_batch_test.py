#!/usr/bin/python3
"""tools/dask_batch.py: its record finder against hand-cut texts, and whole
runs on a LocalCluster of two worker processes against one run of the
program.

    python3 tests/programs/batch/dask_batch_test.py PATH/TO/tensorquadrantix-batch
"""
import contextlib
import io
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools"))
import dask_batch  # noqa: E402  (the script under test, from tools/)

PROGRAM = None  # from the command line


class RecordEnds(unittest.TestCase):
    # Each case: the text, the targets, the record ends found by hand.
    CASES = [
        ("plain lines", b"a,b\nc,d\ne,f\n", [0, 4, 9], [4, 8, 12]),
        ("a target on a record's first byte ends that record", b"a\nb\nc\n", [2], [4]),
        ("targets in one record share its end", b"aaaa\nb\n", [1, 2, 3], [5]),
        ("a quoted line feed is text", b'1,"x\ny",2\n3\n', [0], [10]),
        ("a doubled quote does not close the cell", b'1,"x""\n""y"\n2\n', [0], [12]),
        ("blanks before the opening quote", b'1, "x\ny"\n2\n', [0], [9]),
        ("a quote inside a cell is text", b'1,ab"c\n2,"d\ne"\n', [0, 7], [7, 15]),
        ("a target inside a quoted cell", b'1,"x\ny\nz"\n2\n', [4], [10]),
        ("a quote left open runs to the end", b'1,"x\n2\n3\n', [0], []),
        ("no line feed after the target", b"a\nbcd", [3], []),
    ]

    def test_cases(self):
        for name, text, targets, ends in self.CASES:
            with self.subTest(name):
                self.assertEqual(dask_batch.record_ends(text, 0, targets), ends)

    def test_delimiter(self):
        # With ";" a quote after a comma is inside a cell: text.
        self.assertEqual(dask_batch.record_ends(b'1;a,"x\n2;"y\nz"\n', 0, [0, 7], ord(";")), [7, 15])


def csv_with(rows, bad_row=None, stray_row=None):
    """Rows with multi-line quoted cells and doubled quotes, every third."""
    lines = ["id,note,sx,sy,txy,angle\n"]
    for i in range(rows):
        note = '"first\nsecond ""%d"""' % i if i % 3 == 0 else "plain %d" % i
        if i == stray_row:
            note = 'a 2" pipe'
        sy = "x" if i == bad_row else str(i % 13)
        lines.append("%d,%s,%d.5,%s,%d.25,%d\n" % (i, note, i % 97 - 40, sy, -(i % 29), i % 360))
    return "".join(lines).encode()


class OnACluster(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        from dask.distributed import Client, LocalCluster
        cls.cluster = LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None)
        cls.client = Client(cls.cluster)
        assert len(cls.client.scheduler_info()["workers"]) == 2

    @classmethod
    def tearDownClass(cls):
        cls.client.close()
        cls.cluster.close()

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="tq-dask-")
        self.cwd = os.getcwd()
        os.chdir(self.dir)

    def tearDown(self):
        os.chdir(self.cwd)
        shutil.rmtree(self.dir)

    def one_run(self, options):
        return subprocess.run([PROGRAM] + options + ["in.csv"], capture_output=True)

    def sharded(self, options):
        err = io.StringIO()
        with contextlib.redirect_stderr(err):
            status = dask_batch.main(["in.csv", "out.csv", "--scheduler", self.cluster.scheduler_address,
                                      "--part-bytes", "8K", "--program", PROGRAM, "--"] + options)
        return status, err.getvalue()

    def test_same_bytes_as_one_run(self):
        with open("in.csv", "wb") as f:
            f.write(csv_with(1500))
        one = self.one_run(["-j1"])
        self.assertEqual(one.returncode, 0, one.stderr)
        status, err = self.sharded(["-j1"])
        self.assertEqual((status, err), (0, ""))
        with open("out.csv", "rb") as f:
            self.assertEqual(f.read(), one.stdout)
        self.assertEqual(sorted(os.listdir(".")), ["in.csv", "out.csv"])

    def test_a_stray_quote_is_that_rows_alone(self):
        with open("in.csv", "wb") as f:
            f.write(csv_with(1500, stray_row=700))
        one = self.one_run(["-j1", "--keep-going"])
        self.assertEqual(one.returncode, 2, one.stderr)
        status, err = self.sharded(["-j1", "--keep-going"])
        self.assertEqual(status, 2)
        self.assertEqual(err, one.stderr.decode())
        with open("out.csv", "rb") as f:
            self.assertEqual(f.read(), one.stdout)

    def test_a_failing_row_fails_the_run_with_its_message(self):
        with open("in.csv", "wb") as f:
            f.write(csv_with(1500, bad_row=900))
        with open("out.csv", "wb") as f:
            f.write(b"keep me\n")
        one = self.one_run(["-j1"])
        self.assertEqual(one.returncode, 1)
        status, err = self.sharded(["-j1"])
        self.assertEqual(status, 1)
        self.assertEqual(err, one.stderr.decode())  # the same line, counted in the whole file
        with open("out.csv", "rb") as f:
            self.assertEqual(f.read(), b"keep me\n")
        self.assertEqual(sorted(os.listdir(".")), ["in.csv", "out.csv"])


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main()

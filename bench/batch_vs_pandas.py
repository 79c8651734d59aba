#!/usr/bin/python3
"""Times tensorquadrantix-batch file to file against the same columns worked
out by pandas and numpy, on a plane-stress CSV of a million rows, and reports
the medians; with --big, also the program's peak memory on a 2 GB input.

The program is timed twice: its standard output into a file, which like
pandas' to_csv leaves the bytes to the system to put on disk, and with -o,
which also waits until they are on disk before putting the file in place.
Every output file is removed before each run, so no run pays for freeing the
last one's.

    python3 bench/batch_vs_pandas.py [--program build/batch/tensorquadrantix-batch]
                                     [--rows 1000000] [--runs 5] [--big] [--dir /tmp]
"""
import argparse
import os
import random
import statistics
import subprocess
import sys
import time

PANDAS = r'''
import sys
import numpy as np
import pandas as pd

PI = 3.1415926535897  # the window's 13 decimals
df = pd.read_csv(sys.argv[1])
sx, sy, txy = (df[c].to_numpy(dtype=float) for c in ("sx", "sy", "txy"))
angle = df["angle"].to_numpy(dtype=float) if "angle" in df else np.zeros(len(df))
average = (sx + sy) * 0.5
d = sx - average
radius = np.sqrt(d * d + txy * txy)
max_normal, min_normal = average + radius, average - radius
a = np.arctan2(txy, d) * 180 / PI
a = np.where(d < 0, np.where(txy >= 0, a - 180, a + 180), a)
principal = a * 0.5
max_shear_angle = principal + 45
max_shear_angle = np.where(max_shear_angle > 90, max_shear_angle * 2 - 180 - 180, max_shear_angle)
degenerate = radius == 0
t = angle * PI / 180
c, s = np.cos(2 * t), np.sin(2 * t)
half_sum, half_diff = (sx + sy) * 0.5, (sx - sy) * 0.5
rx = half_sum + half_diff * c + txy * s
ry = half_sum - half_diff * c - txy * s
rs = -half_diff * s + txy * c
p = np.sort(np.stack([max_normal, min_normal, np.zeros(len(df))]), axis=0)[::-1]
s1, s2, s3 = p
df["average"] = average
df["max_normal"] = max_normal
df["min_normal"] = min_normal
df["max_shear"] = radius
df["principal_angle"] = np.where(degenerate, np.nan, principal)
df["max_shear_angle"] = np.where(degenerate, np.nan, max_shear_angle)
df["rotated_normal_x"] = np.where(degenerate, sx, rx)
df["rotated_normal_y"] = np.where(degenerate, sy, ry)
df["rotated_shear"] = np.where(degenerate, txy, rs)
df["s1"], df["s2"], df["s3"] = s1, s2, s3
df["abs_max_shear"] = (s1 - s3) * 0.5
df["von_mises"] = np.sqrt(0.5 * ((s1 - s2) ** 2 + (s2 - s3) ** 2 + (s3 - s1) ** 2))
df["tresca"] = s1 - s3
df.to_csv(sys.argv[2], index=False)
'''


def make_csv(path, rows):
    rnd = random.Random(20261217)
    with open(path, "w") as f:
        f.write("id,sx,sy,txy,angle\n")
        lines = []
        for i in range(rows):
            lines.append("%d,%.3f,%.3f,%.3f,%.1f\n" % (i, rnd.uniform(-500, 500), rnd.uniform(-500, 500),
                                                        rnd.uniform(-300, 300), rnd.uniform(-90, 90)))
            if len(lines) == 100000:
                f.writelines(lines)
                lines = []
        f.writelines(lines)


def fresh(path):
    if os.path.exists(path):
        os.remove(path)
    return path


def timed(command, output=None):
    """Wall seconds and peak RSS in kB of one run (GNU time); standard output
    into the file output, new, if given."""
    sink = open(fresh(output), "wb") if output is not None else subprocess.DEVNULL
    start = time.perf_counter()
    done = subprocess.run(["/usr/bin/time", "-f", "%M"] + command, stdout=sink, stderr=subprocess.PIPE, text=True)
    seconds = time.perf_counter() - start
    if output is not None:
        sink.close()
    if done.returncode != 0:
        sys.exit("failed: %s\n%s" % (" ".join(command), done.stderr))
    return seconds, int(done.stderr.strip().splitlines()[-1])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", default="build/batch/tensorquadrantix-batch")
    parser.add_argument("--rows", type=int, default=1000000)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--big", action="store_true", help="also peak memory on a 2 GB input")
    parser.add_argument("--dir", default="/tmp")
    # Debian's Python, whose pandas and numpy come from python3-pandas.
    parser.add_argument("--python", default="/usr/bin/python3")
    args = parser.parse_args()

    source = os.path.join(args.dir, "tq-bench-%d.csv" % args.rows)
    if not os.path.exists(source):
        make_csv(source, args.rows)
    script = os.path.join(args.dir, "tq-bench-pandas.py")
    with open(script, "w") as f:
        f.write(PANDAS)
    out = os.path.join(args.dir, "tq-bench-out.csv")

    streamed, whole, pandas = [], [], []
    for _ in range(args.runs):  # interleaved, so a busy spell hits all three
        streamed.append(timed([args.program, source], output=out + ".streamed"))
        whole.append(timed([args.program, "-o", fresh(out), source]))
        pandas.append(timed([args.python, script, source, fresh(out + ".pandas")]))
    q = statistics.median(s for s, _ in pandas)
    print("rows                       %d (%.1f MB), %d runs each, medians" % (args.rows, os.path.getsize(source) / 1e6,
                                                                             args.runs))
    for label, runs in (("batch > file", streamed), ("batch -o file (synced)", whole), ("pandas + numpy", pandas)):
        p = statistics.median(s for s, _ in runs)
        print("%-26s %.3f s  %5.2f million rows/s  peak RSS %5.1f MB  %5.1fx pandas" %
              (label, p, args.rows / p / 1e6, max(m for _, m in runs) / 1024, q / p))

    if args.big:
        big = os.path.join(args.dir, "tq-bench-2GB.csv")
        if not os.path.exists(big):
            with open(source, "rb") as f:
                header = f.readline()
                body = f.read()
            with open(big, "wb") as f:
                f.write(header)
                while f.tell() < 2 * 1024 ** 3:
                    f.write(body)
        seconds, rss = timed([args.program, big])  # streamed to /dev/null
        size = os.path.getsize(big)
        print("2 GB input               %.1f GB in %.1f s, peak RSS %.1f MB" % (size / 1e9, seconds, rss / 1024))


if __name__ == "__main__":
    main()

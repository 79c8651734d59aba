#!/usr/bin/python3
"""Times tensorquadrantix-batch file to file against the same columns worked
out by pandas and numpy and by DuckDB, on a plane-stress CSV of a million
rows, beside the time it takes only to write as many bytes into a file (head
-c N /dev/zero > f, the floor of any program that writes them), and reports
the medians; with --big, also the program's peak memory on a 2 GB input; with --options,
the program on the same rows written other ways (semicolons and decimal
commas, CR line ends, blank-separated columns, gzip), with --select and with
every criterion's factor of safety, each against the plain run, interleaved,
and the last against the floor of writing its own bytes.

The program is timed three ways: its standard output into a file, which
like pandas' to_csv and DuckDB's COPY leaves the bytes to the system to put
on disk; the same from the rows gzip-compressed (made once beside the CSV),
whose median over the plain input's is printed last; and with -o, which also
waits until the bytes are on disk before putting the file in place. DuckDB runs through its npm package @duckdb/node-api,
installed into --dir on first use when npm is there, and is left out quietly
when it is not. Every output file is removed before each run, so no run pays
for freeing the last one's.

    python3 bench/batch_vs_pandas.py [--program build/programs/batch/tensorquadrantix-batch]
                                     [--rows 1000000] [--runs 5] [--big] [--options] [--dir /tmp]
"""
import argparse
import os
import random
import shutil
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


# The same columns in one COPY: DuckDB reads, computes and writes in its own
# threads. Pandas' formulas (the window's), with DuckDB's pi.
DUCKDB = r'''
const { DuckDBInstance } = require("@duckdb/node-api");
const [source, target] = process.argv.slice(2);
const sql = `COPY (
  WITH a AS (SELECT *, (sx + sy) * 0.5 AS c_, (sx - sy) * 0.5 AS h_, sx - (sx + sy) * 0.5 AS d_,
                    radians(angle) * 2 AS t_ FROM read_csv('${source}')),
  b AS (SELECT *, sqrt(d_ * d_ + txy * txy) AS r_, degrees(atan2(txy, d_)) AS a_ FROM a),
  p AS (SELECT *, CASE WHEN d_ < 0 THEN CASE WHEN txy >= 0 THEN a_ - 180 ELSE a_ + 180 END ELSE a_ END * 0.5 AS p_,
               c_ + r_ AS hi_, c_ - r_ AS lo_ FROM b),
  s AS (SELECT *, greatest(hi_, 0) AS s1_, CASE WHEN lo_ > 0 THEN lo_ WHEN hi_ < 0 THEN hi_ ELSE 0 END AS s2_,
               least(lo_, 0) AS s3_ FROM p)
  SELECT id, sx, sy, txy, angle, c_ AS average, hi_ AS max_normal, lo_ AS min_normal, r_ AS max_shear,
    CASE WHEN r_ = 0 THEN NULL ELSE p_ END AS principal_angle,
    CASE WHEN r_ = 0 THEN NULL WHEN p_ + 45 > 90 THEN (p_ + 45) * 2 - 360 ELSE p_ + 45 END AS max_shear_angle,
    CASE WHEN r_ = 0 THEN sx ELSE c_ + h_ * cos(t_) + txy * sin(t_) END AS rotated_normal_x,
    CASE WHEN r_ = 0 THEN sy ELSE c_ - h_ * cos(t_) - txy * sin(t_) END AS rotated_normal_y,
    CASE WHEN r_ = 0 THEN txy ELSE -h_ * sin(t_) + txy * cos(t_) END AS rotated_shear,
    s1_ AS s1, s2_ AS s2, s3_ AS s3, (s1_ - s3_) * 0.5 AS abs_max_shear,
    sqrt(0.5 * ((s1_ - s2_) * (s1_ - s2_) + (s2_ - s3_) * (s2_ - s3_) + (s3_ - s1_) * (s3_ - s1_))) AS von_mises,
    s1_ - s3_ AS tresca
  FROM s) TO '${target}' (HEADER, DELIMITER ',')`;
(async () => {
  const instance = await DuckDBInstance.create(":memory:");
  const connection = await instance.connect();
  await connection.run(sql);
})().catch((e) => { console.error(e.message); process.exit(1); });
'''


def duckdb_script(folder):
    """The DuckDB script beside its npm package in folder, installed there on
    first use; None when npm is not there or the install fails."""
    node, npm = shutil.which("node"), shutil.which("npm")
    if node is None or npm is None:
        return None
    home = os.path.join(folder, "tq-bench-duckdb")
    if not os.path.isdir(os.path.join(home, "node_modules", "@duckdb", "node-api")):
        os.makedirs(home, exist_ok=True)
        done = subprocess.run([npm, "install", "--prefix", home, "--no-audit", "--no-fund", "@duckdb/node-api"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if done.returncode != 0:
            return None
    script = os.path.join(home, "copy.js")
    with open(script, "w") as f:
        f.write(DUCKDB)
    return [node, script]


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


def variant_files(source):
    """The rows of source written as other exports are: each path beside it,
    made once."""
    base = source[:-len(".csv")]
    files = {"semicolons": base + "-semicolons.csv", "cr": base + "-cr.csv", "blanks": base + "-blanks.txt",
             "gzip": source + ".gz"}
    if all(os.path.exists(f) for f in files.values()):
        return files
    with open(source, "rb") as f:
        text = f.read()
    with open(files["semicolons"], "wb") as f:
        f.write(text.replace(b",", b";").replace(b".", b","))
    with open(files["cr"], "wb") as f:
        f.write(text.replace(b"\n", b"\r"))
    with open(files["blanks"], "wb") as f:
        f.write(b"# a solver's table\n" + text.replace(b",", b"   "))
    subprocess.run(["gzip", "-k", "-f", "-6", source], check=True)
    return files


# Every strength, so every factor-of-safety column and the governing one.
STRENGTHS = ["--sy", "250", "--sut", "150", "--suc", "500", "--cohesion", "20", "--friction-angle", "30"]


def options_table(args, source, out):
    """The program with each reading or writing option against the plain
    run on the same rows, interleaved, medians and ratios."""
    files = variant_files(source)
    runs = [("plain", [source]),
            ("--select von_mises", ["--select", "von_mises", source]),
            ("-d ';' --decimal-comma", ["-d", ";", "--decimal-comma", files["semicolons"]]),
            ("CR line ends", [files["cr"]]),
            ("--whitespace --comment '#'", ["--whitespace", "--comment", "#", files["blanks"]]),
            ("gzip input", [files["gzip"]]),
            ("every criterion (fos_*)", STRENGTHS + [source])]
    # The floor of the run with the criteria's columns: writing its bytes.
    timed([args.program] + STRENGTHS + [source], output=out + ".variant")
    runs.append(("write floor of fos_* output", ["head", "-c", str(os.path.getsize(out + ".variant")), "/dev/zero"]))
    times = {label: [] for label, _ in runs}
    for _ in range(args.runs):
        for label, arguments in runs:
            command = arguments if arguments[0] == "head" else [args.program] + arguments
            times[label].append(timed(command, output=out + ".variant")[0])
    plain = statistics.median(times["plain"])
    for label, _ in runs:
        p = statistics.median(times[label])
        print("%-30s %.3f s  %5.2fx plain" % (label, p, p / plain))
    criteria = statistics.median(times["every criterion (fos_*)"])
    print("every criterion over the floor of its bytes: %.2fx" %
          (criteria / statistics.median(times["write floor of fos_* output"])))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", default="build/programs/batch/tensorquadrantix-batch")
    parser.add_argument("--rows", type=int, default=1000000)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--big", action="store_true", help="also peak memory on a 2 GB input")
    parser.add_argument("--options", action="store_true", help="only the program with its options against plain")
    parser.add_argument("--dir", default="/tmp")
    # Debian's Python, whose pandas and numpy come from python3-pandas.
    parser.add_argument("--python", default="/usr/bin/python3")
    args = parser.parse_args()

    source = os.path.join(args.dir, "tq-bench-%d.csv" % args.rows)
    if not os.path.exists(source):
        make_csv(source, args.rows)
    packed = source + ".gz"  # the same rows as gzip input, as exports come
    if not os.path.exists(packed):
        with open(packed, "wb") as f:
            subprocess.run(["gzip", "-6", "-c", source], stdout=f, check=True)
    script = os.path.join(args.dir, "tq-bench-pandas.py")
    with open(script, "w") as f:
        f.write(PANDAS)
    out = os.path.join(args.dir, "tq-bench-out.csv")

    if args.options:
        options_table(args, source, out)
        return

    # The bytes the program writes, for the floor.
    timed([args.program, source], output=out + ".streamed")
    out_bytes = os.path.getsize(out + ".streamed")
    duckdb = duckdb_script(args.dir)

    streamed, whole, pandas, floor, duck, gzipped = [], [], [], [], [], []
    for _ in range(args.runs):  # interleaved, so a busy spell hits all of them
        floor.append(timed(["head", "-c", str(out_bytes), "/dev/zero"], output=out + ".floor"))
        streamed.append(timed([args.program, source], output=out + ".streamed"))
        gzipped.append(timed([args.program, packed], output=out + ".gzip"))
        whole.append(timed([args.program, "-o", fresh(out), source]))
        pandas.append(timed([args.python, script, source, fresh(out + ".pandas")]))
        if duckdb:
            duck.append(timed(duckdb + [source, fresh(out + ".duckdb")]))
    q = statistics.median(s for s, _ in pandas)
    f = statistics.median(s for s, _ in floor)
    print("rows                       %d (%.1f MB in, %.1f MB out), %d runs each, medians" %
          (args.rows, os.path.getsize(source) / 1e6, out_bytes / 1e6, args.runs))
    lines = [("write floor (head -c)", floor, out + ".floor"), ("batch > file", streamed, out + ".streamed"),
             ("batch gzip input > file", gzipped, out + ".gzip"), ("batch -o file (synced)", whole, out),
             ("pandas + numpy", pandas, out + ".pandas")]
    if duckdb:
        lines.append(("DuckDB (node-api)", duck, out + ".duckdb"))
    else:
        print("(DuckDB left out: no npm, or @duckdb/node-api did not install)")
    for label, runs, written in lines:
        p = statistics.median(s for s, _ in runs)
        print("%-26s %.3f s  %5.2f million rows/s  peak RSS %6.1f MB  %5.2fx the floor  %5.1fx pandas  %6.1f MB" %
              (label, p, args.rows / p / 1e6, max(m for _, m in runs) / 1024, p / f, q / p,
               os.path.getsize(written) / 1e6))

    print("gzip input over plain      %.2fx" %
          (statistics.median(s for s, _ in gzipped) / statistics.median(s for s, _ in streamed)))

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

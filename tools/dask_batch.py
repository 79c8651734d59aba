#!/usr/bin/python3
"""tensorquadrantix-batch past one machine, on Dask's distributed scheduler.

    python3 tools/dask_batch.py IN.csv OUT.csv [--scheduler HOST:PORT | --workers N]
                                [--part-bytes 64M] [--program PATH] [-- PROGRAM OPTIONS]

Cuts IN.csv into byte ranges that end on record boundaries, pipes each range,
behind the header, through the program on a worker, and puts the parts
together in OUT.csv: the same bytes as one run. OUT.csv is replaced whole or
not at all. When a part fails, the others are cancelled, OUT.csv is left as it
was, and the program's message is shown with the line counted in IN.csv; the
exit status is the part's (1; 2 when --keep-going passed over rows, and then
OUT.csv is written).

The records are found as the program finds them: a double quote opens a
quoted cell only at a cell's start (after any blanks), where line feeds are
text; a quote elsewhere is text, so a stray one cannot swallow the records
after it. Finding them reads IN.csv once on this machine, at the speed of
bytes.find; the workers read and write their own ranges, so IN.csv and the
folder of OUT.csv must be where every worker sees them (a shared file system
on a cluster). Without --scheduler a LocalCluster of --workers processes on
this machine runs the parts.
"""
import argparse
import mmap
import os
import re
import shutil
import subprocess
import sys
import tempfile

PROGRAM = "tensorquadrantix-batch"


def blank(byte, delimiter):
    return byte in (0x20, 0x09) and byte != delimiter


def record_ends(data, start, targets, delimiter=ord(",")):
    """For each target offset, in ascending order, the offset just past the
    first record end (a line feed outside quoted cells) at or after it;
    targets that fall into one record share its end. data may be an mmap;
    start is the offset of a record's start."""
    ends = []
    size = len(data)
    pos = start
    for target in targets:
        if ends and target < ends[-1]:
            continue
        while True:
            quote = data.find(b'"', pos)
            if quote < 0:
                quote = size
            # Every line feed before the next quote ends a record.
            feed = data.find(b"\n", max(pos, target), quote)
            if feed >= 0:
                pos = feed + 1
                ends.append(pos)
                break
            if quote == size:
                return ends
            # The quote opens a cell only at a cell's start, after blanks.
            before = quote - 1
            while before >= 0 and blank(data[before], delimiter):
                before -= 1
            if before >= 0 and data[before] not in (delimiter, 0x0A):
                pos = quote + 1
                continue
            pos = quote + 1
            while True:  # to the closing quote; "" is a quote in the text
                close = data.find(b'"', pos)
                if close < 0:
                    return ends  # never closed: the rest is one record
                if data[close + 1:close + 2] == b'"':
                    pos = close + 2
                    continue
                pos = close + 1
                break
    return ends


def cut(path, part_bytes, delimiter):
    """The header's bytes (with any empty lines before it) and the body's
    byte ranges, each ending on a record boundary."""
    with open(path, "rb") as f:
        size = os.fstat(f.fileno()).st_size
        if size == 0:
            return b"", []
        with mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ) as data:
            if data[:2] == b"\x1f\x8b":
                sys.exit("%s: %s: a compressed file cannot be cut into byte ranges; decompress it first" %
                         (os.path.basename(sys.argv[0]), path))
            # The header: the first record that is not an empty line.
            start = 0
            while True:
                end = (record_ends(data, start, [start], delimiter) or [size])[0]
                if data[start:end].strip(b"\r\n") or end == size:
                    break
                start = end
            header = data[:end]
            body = end
            targets = list(range(body + part_bytes, size, part_bytes))
            bounds = [body] + [e for e in record_ends(data, body, targets, delimiter) if e < size] + [size]
            ranges = [(a, b) for a, b in zip(bounds, bounds[1:]) if b > a]
            return header, ranges


def run_part(program, options, path, header, start, end, first, part_path):
    """On a worker: the range behind the header through the program, its
    output into part_path. Returns the exit status and the messages."""
    with open(path, "rb") as f:
        f.seek(start)
        data = f.read(end - start)
    args = [program] + options + ([] if first else ["--no-header-out"])
    with open(part_path, "wb") as out:
        done = subprocess.run(args, input=header + data, stdout=out, stderr=subprocess.PIPE)
    return done.returncode, done.stderr.decode("utf-8", "replace")


def relined(messages, name, lines_before):
    """The program's messages about its standard input, with the input's
    name and the lines counted in the whole file: the part's lines follow
    the header there as they follow it in the file, after lines_before."""
    def line(match):
        return "%s:%d:" % (name, int(match.group(1)) + lines_before)
    text = re.sub(r"^\(standard input\):(\d+):", line, messages, flags=re.M)
    return re.sub(r"^\(standard input\):", name + ":", text, flags=re.M)


def byte_count(text):
    units = {"": 1, "K": 1 << 10, "M": 1 << 20, "G": 1 << 30}
    match = re.fullmatch(r"(\d+)([KMG]?)", text.strip().upper())
    if not match or int(match.group(1)) == 0:
        raise argparse.ArgumentTypeError("%r is not a size such as 64M" % text)
    return int(match.group(1)) * units[match.group(2)]


def put_together(parts, output):
    """The parts, in order, into output, replaced whole or not at all."""
    folder = os.path.dirname(os.path.abspath(output))
    fd, temporary = tempfile.mkstemp(dir=folder, prefix="." + os.path.basename(output) + ".")
    try:
        with os.fdopen(fd, "wb") as out:
            for part in parts:
                with open(part, "rb") as f:
                    size = os.fstat(f.fileno()).st_size
                    copied = 0
                    while copied < size:
                        n = os.copy_file_range(f.fileno(), out.fileno(), size - copied)
                        if n == 0:
                            break
                        copied += n
            out.flush()
            os.fsync(out.fileno())
        if os.path.exists(output):
            os.chmod(temporary, os.stat(output).st_mode & 0o7777)
        else:
            mask = os.umask(0)
            os.umask(mask)
            os.chmod(temporary, 0o666 & ~mask)
        os.replace(temporary, output)
    except BaseException:
        os.unlink(temporary)
        raise


def main(argv=None):
    argv = sys.argv[1:] if argv is None else argv
    options = []
    if "--" in argv:
        at = argv.index("--")
        argv, options = argv[:at], argv[at + 1:]
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("input")
    parser.add_argument("output")
    parser.add_argument("--scheduler", help="address of a running scheduler; default: a LocalCluster")
    parser.add_argument("--workers", type=int, default=os.cpu_count(), help="LocalCluster worker processes")
    parser.add_argument("--part-bytes", type=byte_count, default=64 << 20, help="input bytes a part (default 64M)")
    parser.add_argument("--program", default=PROGRAM)
    args = parser.parse_args(argv)

    delimiter = ord(",")
    for i, option in enumerate(options):  # the program's own -d, if given
        value = None
        if option in ("-d", "--delimiter") and i + 1 < len(options):
            value = options[i + 1]
        elif option.startswith("--delimiter="):
            value = option.split("=", 1)[1]
        if value is not None:
            delimiter = 9 if value == "\\t" else ord(value[0])

    from dask.distributed import Client, LocalCluster, as_completed

    header, ranges = cut(args.input, args.part_bytes, delimiter)
    if not ranges:  # a header alone, or nothing: one run says what it gives
        with open(args.input, "rb") as f:
            done = subprocess.run([args.program] + options + ["-o", args.output], stdin=f)
        return done.returncode

    # The parts beside the output, in a folder of this run's own.
    folder = os.path.dirname(os.path.abspath(args.output))
    run_folder = tempfile.mkdtemp(dir=folder, prefix="." + os.path.basename(args.output) + ".parts-")
    parts = [os.path.join(run_folder, "%06d" % i) for i in range(len(ranges))]
    cluster = None
    client = None
    try:
        if args.scheduler:
            client = Client(args.scheduler)
        else:
            cluster = LocalCluster(n_workers=args.workers, threads_per_worker=1, processes=True,
                                   dashboard_address=None)
            client = Client(cluster)
        source = os.path.abspath(args.input)
        futures = [client.submit(run_part, args.program, options, source, header, a, b, i == 0, part, pure=False)
                   for i, ((a, b), part) in enumerate(zip(ranges, parts))]
        index = {future.key: i for i, future in enumerate(futures)}
        results = [None] * len(futures)
        failed = None
        for future in as_completed(futures):
            i = index[future.key]
            results[i] = future.result()
            if results[i][0] not in (0, 2):
                failed = i
                client.cancel(futures)
                break
        if failed is not None:
            status, messages = results[failed]
            # The line feeds of the parts before it.
            before = 0
            with open(args.input, "rb") as f:
                f.seek(ranges[0][0])
                while f.tell() < ranges[failed][0]:
                    before += f.read(min(1 << 24, ranges[failed][0] - f.tell())).count(b"\n")
            sys.stderr.write(relined(messages, args.input, before))
            return status
        put_together(parts, args.output)
        kept_going = [i for i, r in enumerate(results) if r[0] == 2]
        if kept_going:
            rows = sum(int(m.group(1)) for i in kept_going
                       for m in [re.search(r"(\d+) rows? failed", results[i][1])] if m)
            sys.stderr.write('%s: %d %s failed; see the column "error"\n' %
                             (args.input, rows, "row" if rows == 1 else "rows"))
            return 2
        return 0
    finally:
        # A part cancelled while running goes on until its worker stops:
        # the workers first, then their folder.
        if client is not None:
            client.close()
        if cluster is not None:
            cluster.close()
        shutil.rmtree(run_folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

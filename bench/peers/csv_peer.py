#!/usr/bin/env python3
# SPDX-FileCopyrightText: the WordSwarm authors
# SPDX-License-Identifier: MIT
"""Loading peer: Python's csv module doing the work of the control's LoadFromFile
for the "20 000 items" data set (caption in column 0, value in column 1, ';' as
separator, no header, keep rows whose value is > 0, sort by caption with the
locale's collation).

Timed per run, from opening the file to the sorted list of (caption, value):
read and decode UTF-8 (a byte-order mark is skipped), split the rows with
csv.reader, convert the value with int() (rows whose value is missing or not
an integer are dropped, as the loader drops them), keep value > 0, sort by
locale.strxfrm(caption).

The collation locale is the first of --locale, en_US.UTF-8, C.UTF-8 that the
system has; the one used is reported (under C.UTF-8 the "locale-aware" sort
is plain code point order, which is cheaper than a real collation).

Usage: csv_peer.py --out RESULTS.jsonl [--runs 15] [--locale NAME] FILE
"""
import argparse
import csv
import json
import locale
import os
import statistics
import sys
import time


def load(path):
    records = []
    append = records.append
    with open(path, encoding="utf-8-sig", newline="") as f:
        for row in csv.reader(f, delimiter=";"):
            if len(row) < 2:
                continue
            try:
                value = int(row[1])
            except ValueError:
                continue
            if value > 0:
                append((row[0], value))
    strxfrm = locale.strxfrm
    records.sort(key=lambda r: strxfrm(r[0]))
    return records


def pick_locale(wanted):
    for name in ([wanted] if wanted else []) + ["en_US.UTF-8", "C.UTF-8"]:
        try:
            locale.setlocale(locale.LC_COLLATE, name)
            return name
        except locale.Error:
            pass
    sys.exit("csv_peer: no UTF-8 collation locale available")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--runs", type=int, default=15)
    ap.add_argument("--locale", default=None)
    ap.add_argument("file")
    args = ap.parse_args()
    used = pick_locale(args.locale)

    samples, cpu, kept = [], [], 0
    rows = sum(1 for _ in open(args.file, encoding="utf-8-sig", newline=""))
    for _ in range(args.runs):
        c0 = time.process_time()
        t0 = time.perf_counter()
        records = load(args.file)
        t1 = time.perf_counter()
        c1 = time.process_time()
        samples.append((t1 - t0) * 1000.0)
        cpu.append((c1 - c0) * 1000.0)
        kept = len(records)
    rec = {"peer": "python_csv", "case": "load", "n": rows, "kept": kept, "locale": used,
           "file": os.path.basename(args.file), "python": sys.version.split()[0],
           "median_ms": statistics.median(samples), "min_ms": min(samples), "reps": len(samples),
           "cpu_median_ms": statistics.median(cpu), "samples_ms": [round(x, 3) for x in samples]}
    with open(args.out, "a", encoding="utf-8") as out:
        out.write(json.dumps(rec) + "\n")
    print("python_csv load   N=%-7d median %10.3f ms  (min %.3f, %d reps, kept %d, collation %s)"
          % (rows, rec["median_ms"], rec["min_ms"], len(samples), kept, used), flush=True)


if __name__ == "__main__":
    main()

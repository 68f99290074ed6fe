#!/usr/bin/env python3
# SPDX-FileCopyrightText: the WordSwarm authors
# SPDX-License-Identifier: MIT
"""RTF-reading peer: `unrtf --text` on the generated RTF document.

Timed per run: the whole `unrtf --text FILE` process (start, reading, the
conversion, writing the text), its output thrown away. unrtf writes the
pictures it finds into its current folder, so it runs in a temporary one. The first run longer
than --limit seconds ends the runs (a first run over the limit is recorded as
skipped), and a run longer than a minute is not repeated.

Usage: unrtf_peer.py --out RESULTS.jsonl [--runs 3] [--limit 3600] RTF_FILE
"""
import argparse
import json
import os
import statistics
import subprocess
import tempfile
import time


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--limit", type=float, default=3600.0)
    ap.add_argument("file")
    args = ap.parse_args()
    size = os.path.getsize(args.file)
    version = subprocess.run(["unrtf", "--version"], capture_output=True, text=True)
    version = (version.stdout + version.stderr).split()[0] if (version.stdout + version.stderr).split() else ""

    samples = []
    rec = {"peer": "unrtf", "case": "rtf_to_text", "n": size, "unrtf": version}
    path = os.path.abspath(args.file)
    for _ in range(args.runs):
        with tempfile.TemporaryDirectory() as scratch:
            t0 = time.perf_counter()
            try:
                subprocess.run(["unrtf", "--text", path], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               cwd=scratch, timeout=args.limit, check=True)
            except subprocess.TimeoutExpired:
                timed_out = True
            else:
                timed_out = False
            elapsed = (time.perf_counter() - t0) * 1000.0
        if timed_out:
            if not samples:
                rec["skipped"] = "over %d s" % args.limit
            break
        samples.append(elapsed)
        # A run of minutes is measured once.
        if samples[-1] > 60000.0:
            break
    if samples:
        med = statistics.median(samples)
        rec.update({"median_ms": med, "min_ms": min(samples), "reps": len(samples),
                    "mb_per_s": size / 1e6 / (med / 1000.0), "samples_ms": [round(x, 1) for x in samples]})
    with open(args.out, "a", encoding="utf-8") as out:
        out.write(json.dumps(rec) + "\n")
    if samples:
        print("unrtf             bytes=%-9d median %10.1f ms  (min %.1f, %d reps, %.2f MB/s)"
              % (size, rec["median_ms"], rec["min_ms"], len(samples), rec["mb_per_s"]), flush=True)
    else:
        print("unrtf             bytes=%-9d skipped: %s" % (size, rec.get("skipped")), flush=True)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
# SPDX-FileCopyrightText: the WordSwarm authors
# SPDX-License-Identifier: MIT
"""Word-frequency peer: collections.Counter over the letter runs of a text.

The text (from gen_words text) is read once, outside the timing. Timed per
run: lower-case the text, re.findall of maximal letter runs ([^\\W\\d_]+, so
digits, blanks, punctuation, apostrophes, hyphens and underscores all separate
words, and letters of any script count), Counter over the words, then the 20
default stop words of the demo are removed from the counts.

Usage: counter_peer.py --out RESULTS.jsonl [--runs 7] [--case word_frequency] TEXT_FILE
(--case names the result: word_frequency for the generated text,
rtf_keywords for the text of the generated RTF document)
"""
import argparse
import collections
import json
import re
import statistics
import sys
import time

WORD = re.compile(r"[^\W\d_]+")
STOP_WORDS = ("a", "an", "and", "are", "as", "be", "can", "for", "from", "has", "in", "into", "of", "or",
              "that", "the", "to", "what", "where", "which")


def count_words(text):
    counts = collections.Counter(WORD.findall(text.lower()))
    for w in STOP_WORDS:
        counts.pop(w, None)
    return counts


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--case", default="word_frequency")
    ap.add_argument("file")
    args = ap.parse_args()
    with open(args.file, "rb") as f:
        data = f.read()
    text = data.decode("utf-8")

    samples, cpu = [], []
    for _ in range(args.runs):
        c0 = time.process_time()
        t0 = time.perf_counter()
        counts = count_words(text)
        t1 = time.perf_counter()
        c1 = time.process_time()
        samples.append((t1 - t0) * 1000.0)
        cpu.append((c1 - c0) * 1000.0)
    med = statistics.median(samples)
    rec = {"peer": "python_counter", "case": args.case, "n": len(data),
           "distinct_words": len(counts), "total_words": sum(counts.values()),
           "python": sys.version.split()[0], "median_ms": med, "min_ms": min(samples),
           "reps": len(samples), "mb_per_s": len(data) / 1e6 / (med / 1000.0),
           "cpu_median_ms": statistics.median(cpu),
           "samples_ms": [round(x, 3) for x in samples]}
    with open(args.out, "a", encoding="utf-8") as out:
        out.write(json.dumps(rec) + "\n")
    print("python_counter    %s bytes=%-9d median %10.1f ms  (min %.1f, %d reps, %.1f MB/s, %d distinct words)"
          % (args.case, len(data), med, rec["min_ms"], len(samples), rec["mb_per_s"], len(counts)), flush=True)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
# SPDX-FileCopyrightText: the WordSwarm authors
# SPDX-License-Identifier: MIT
"""word_cloud peer: WordCloud.generate_from_frequencies on the generated words.

WordCloud(width=800, height=600, min_font_size=11, max_font_size=56 (8 pt and
42 pt at 96 dpi), prefer_horizontal=1.0, max_words=N, font DejaVu Sans,
random_state fixed), other settings at their defaults (relative_scaling
'auto', i.e. 0.5 for frequencies). max_words is raised to N because its
default (200) would silently drop the rest of the words. word_cloud stops at the
first word that no longer fits at min_font_size, so it may place fewer than N
words; the number placed (len(wc.layout_)) is reported.

Each N runs in a child process with a time limit; an N whose first run does
not finish within the limit is skipped and noted in the results.

Usage: wordcloud_peer.py --out RESULTS.jsonl [--limit SECONDS] WORDS_FILE...
"""
import argparse
import json
import multiprocessing as mp
import os
import statistics
import sys
import time

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def read_freqs(path):
    freqs = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            w, v = line.rstrip("\n").split("\t")
            freqs[w] = int(v)
    return freqs


def one_run(freqs, queue):
    from wordcloud import WordCloud

    wc = WordCloud(width=800, height=600, min_font_size=11, max_font_size=56, prefer_horizontal=1.0,
                   max_words=len(freqs), font_path=FONT, random_state=20261216)
    t0 = time.perf_counter()
    wc.generate_from_frequencies(freqs)
    t1 = time.perf_counter()
    queue.put(((t1 - t0) * 1000.0, len(wc.layout_)))


def timed_run(freqs, limit):
    queue = mp.Queue()
    proc = mp.Process(target=one_run, args=(freqs, queue))
    proc.start()
    proc.join(limit)
    if proc.is_alive():
        proc.terminate()
        proc.join()
        return None
    if proc.exitcode != 0:
        raise RuntimeError("word_cloud run failed (exit %s)" % proc.exitcode)
    return queue.get()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--limit", type=float, default=60.0, help="seconds allowed for one run")
    ap.add_argument("--budget", type=float, default=90.0,
                    help="seconds of repetitions per N after the first run")
    ap.add_argument("files", nargs="+")
    args = ap.parse_args()
    if not os.path.exists(FONT):
        sys.exit("wordcloud_peer: %s missing (apt-get install fonts-dejavu-core)" % FONT)
    import wordcloud

    for path in args.files:
        freqs = read_freqs(path)
        n = len(freqs)
        first = timed_run(freqs, args.limit)
        rec = {"peer": "word_cloud", "case": "generate_from_frequencies", "n": n,
               "version": wordcloud.__version__}
        if first is None:
            rec.update(median_ms=None, skipped="one run took longer than %g s" % args.limit)
            print("word_cloud N=%-7d skipped: one run took longer than %g s" % (n, args.limit), flush=True)
        else:
            samples, placed = [first[0]], first[1]
            reps = 7 if n <= 100 else 5
            spent = first[0] / 1000.0
            while len(samples) < reps and spent + first[0] / 1000.0 <= args.budget:
                again = timed_run(freqs, args.limit)
                if again is None:
                    break
                ms, placed = again
                samples.append(ms)
                spent += ms / 1000.0
            rec.update(median_ms=statistics.median(samples), min_ms=min(samples), reps=len(samples),
                       placed=placed, samples_ms=[round(x, 3) for x in samples])
            print("word_cloud N=%-7d median %10.1f ms  (min %.1f, %d reps, placed %d of %d words)"
                  % (n, rec["median_ms"], rec["min_ms"], len(samples), placed, n), flush=True)
        with open(args.out, "a", encoding="utf-8") as out:
            out.write(json.dumps(rec) + "\n")


if __name__ == "__main__":
    main()

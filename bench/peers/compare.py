#!/usr/bin/env python3
# SPDX-FileCopyrightText: the WordSwarm authors
# SPDX-License-Identifier: MIT
"""Side-by-side table of our benchmarks and the peers.

Reads one or more Google Benchmark JSON files (--benchmark_format=json or
--benchmark_out=FILE) and the JSON-lines results of run_peers.sh, and prints
for each comparison: case, N, ours (ms), peer (ms), ratio (peer / ours, so
larger means we are faster), the target ratio and whether it is met.

Usage: compare.py OURS.json [OURS2.json ...] --peers results.jsonl [--markdown] [--check]
  --markdown  print a Markdown table (for bench/README.md)
  --check     exit 1 when a comparison with a target misses it or lacks a figure
"""
import argparse
import json
import statistics
import sys

SIZES = [64, 2000, 20000, 200000]

# The mapping from our benchmark names to the peers' figures; adjust here.
# ours:   our benchmark name; "{n}" is replaced by N. A name matches exactly or
#         with further "/..." parts (e.g. "/real_time"), and the aggregate
#         suffixes (_median, _mean ...) of repeated runs are understood.
# peer, case: the "peer" and "case" fields of the peers' results.
# sizes:  the N values; None for a case with a single figure (its N is then
#         whatever the peer reports: rows, bytes).
# target: {N: minimum ratio}, ratio = peer time / our time.
COMPARISONS = [
    {"label": "resize relayout / Chromium relayout", "ours": "BM_Relayout/{n}",
     "peer": "chromium", "case": "relayout", "sizes": SIZES, "target": {20000: 100, 200000: 100}},
    {"label": "full re-measure / Chromium first layout", "ours": "BM_Remeasure/{n}",
     "peer": "chromium", "case": "first_layout", "sizes": SIZES, "target": {20000: 5}},
    {"label": "full re-measure / word_cloud", "ours": "BM_Remeasure/{n}",
     "peer": "word_cloud", "case": "generate_from_frequencies", "sizes": [64, 2000, 20000],
     "target": {2000: 300}},
    {"label": "load 20,000 rows / Python csv", "ours": "BM_LoadAllCities",
     "peer": "python_csv", "case": "load", "sizes": [None], "target": {None: 4}},
    {"label": "word frequency / Counter", "ours": "BM_WordFrequency",
     "peer": "python_counter", "case": "word_frequency", "sizes": [None], "target": {None: 3}},
    {"label": "RTF to text (10 MB) / unrtf --text", "ours": "BM_RtfToText",
     "peer": "unrtf", "case": "rtf_to_text", "sizes": [None], "target": {None: 3}},
    {"label": "keywords of the RTF's text / Counter", "ours": "BM_RtfKeywords",
     "peer": "python_counter", "case": "rtf_keywords", "sizes": [None], "target": {None: 3}},
]

UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def load_ours(paths, field="real_time"):
    """Returns {base name: [(kind, ms)]}, kind 'median' for aggregates, 'run' for runs.
    field: real_time (wall clock) or cpu_time."""
    found = {}
    for path in paths:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        for b in data.get("benchmarks", []):
            if b.get("error_occurred"):
                continue
            name = b.get("run_name") or b["name"]
            kind = "run"
            if b.get("run_type") == "aggregate":
                agg = b.get("aggregate_name", "")
                if agg != "median":
                    continue
                kind = "median"
                if not b.get("run_name"):
                    name = name[: -len("_median")] if name.endswith("_median") else name
            if field not in b:
                continue
            ms = b[field] * UNIT_MS.get(b.get("time_unit", "ns"), 1e-6)
            found.setdefault(name, []).append((kind, ms))
    return found


def our_ms(ours, pattern):
    """The median figure of the benchmark named pattern (or pattern/...)."""
    names = [n for n in ours if n == pattern or n.startswith(pattern + "/")]
    if not names:
        return None
    names.sort(key=len)
    entries = ours[names[0]]
    medians = [ms for kind, ms in entries if kind == "median"]
    if medians:
        return medians[-1]
    return statistics.median(ms for _, ms in entries)


def load_peers(path):
    """Returns {(peer, case, n): record}; the last record of a key wins."""
    peers = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line:
                r = json.loads(line)
                peers[(r["peer"], r["case"], r.get("n"))] = r
    return peers


def peer_record(peers, peer, case, n):
    if n is not None:
        return peers.get((peer, case, n))
    matches = [r for (p, c, _), r in peers.items() if p == peer and c == case]
    return matches[-1] if matches else None


def fmt_ms(ms):
    if ms is None:
        return "-"
    if ms >= 100:
        return "%.1f" % ms
    if ms >= 1:
        return "%.3f" % ms
    return "%.3g" % ms


def build_rows(ours, peers, cpu=False):
    rows = []
    for c in COMPARISONS:
        for n in c["sizes"]:
            rec = peer_record(peers, c["peer"], c["case"], n)
            mine = our_ms(ours, c["ours"].format(n=n))
            theirs = rec.get("median_ms") if rec else None
            wall_peer = False
            if cpu and rec:
                # Peers that cannot tell their CPU time (Chromium's renderer
                # runs in processes of its own) keep the wall clock.
                if "cpu_median_ms" in rec:
                    theirs = rec["cpu_median_ms"]
                else:
                    wall_peer = theirs is not None
            shown_n = n if n is not None else (rec.get("n") if rec else None)
            ratio = theirs / mine if (mine and theirs) else None
            target = c["target"].get(n)
            note = ""
            if rec and rec.get("skipped"):
                note = "peer skipped: " + rec["skipped"]
            elif rec and "placed" in rec:
                note = "peer placed %d of %d words" % (rec["placed"], rec["n"])
            elif rec and "locale" in rec:
                note = "collation %s" % rec["locale"]
            elif rec and "mb_per_s" in rec:
                note = "peer %.1f MB/s" % rec["mb_per_s"]
            if wall_peer:
                note = (note + "; " if note else "") + "peer wall clock"
            met = None if target is None or ratio is None else ratio >= target
            rows.append({"label": c["label"], "n": shown_n, "ours": mine, "peer": theirs, "ratio": ratio,
                         "target": target, "met": met, "note": note, "needs": target is not None})
    return rows


def print_rows(rows, markdown):
    head = ["case", "N", "ours (ms)", "peer (ms)", "ratio", "target", "met", "note"]
    table = []
    for r in rows:
        table.append([r["label"], "-" if r["n"] is None else "{:,}".format(r["n"]), fmt_ms(r["ours"]),
                      fmt_ms(r["peer"]), "-" if r["ratio"] is None else "%.1fx" % r["ratio"],
                      "" if r["target"] is None else ">= %gx" % r["target"],
                      {None: "", True: "yes", False: "NO"}[r["met"]], r["note"]])
    if markdown:
        print("| " + " | ".join(head) + " |")
        print("|" + "|".join("---" for _ in head) + "|")
        for t in table:
            print("| " + " | ".join(t) + " |")
        return
    widths = [max(len(h), *(len(t[i]) for t in table)) for i, h in enumerate(head)]
    print("  ".join(h.ljust(w) for h, w in zip(head, widths)).rstrip())
    print("  ".join("-" * w for w in widths))
    for t in table:
        print("  ".join(x.ljust(w) for x, w in zip(t, widths)).rstrip())


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("ours", nargs="*", help="Google Benchmark JSON files")
    ap.add_argument("--peers", required=True, help="results of run_peers.sh (JSON lines)")
    ap.add_argument("--markdown", action="store_true")
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--cpu", action="store_true",
                    help="compare CPU times (ours cpu_time, the peers' cpu_median_ms where they have it) "
                         "instead of wall-clock times: fairer on a shared, busy machine")
    args = ap.parse_args()
    field = "cpu_time" if args.cpu else "real_time"
    rows = build_rows(load_ours(args.ours, field), load_peers(args.peers), args.cpu)
    print_rows(rows, args.markdown)
    if args.check:
        bad = [r for r in rows if r["needs"] and r["met"] is not True]
        if bad:
            print("%d target(s) missed or without a figure" % len(bad), file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

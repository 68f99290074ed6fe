#!/usr/bin/env python3
# SPDX-FileCopyrightText: the WordSwarm authors
# SPDX-License-Identifier: MIT
"""Chromium peer: N spans in a flex-wrap container 800 px wide.

For each words file ("word<TAB>value" lines from gen_words) this writes a page
and a script with the words, runs headless Chromium on it with --dump-dom and
reads the results back from an element the page fills in. Inside the page:

- first layout: the spans are built in a detached container (not timed), then
  performance.now() is taken around appending the container to the document
  and reading its offsetHeight, which forces style, text shaping and layout;
- relayout: the container width goes 800 -> 799 -> 800 px, each change
  followed by a read of offsetHeight, timed with performance.now(); small
  clouds repeat the pair inside one timed block (the page clock has 0.1 ms
  steps) and the figure is the time of one change.

The page may call gc() (--js-flags=--expose-gc) before each timed block so
that the garbage of the previous repetition is not collected inside it.

Each span gets the font size of the linear scale used by the control:
Round(34 * (V - min) / (max - min) + 8) pt (half to even), DejaVu Sans.

Usage: chromium_peer.py --out RESULTS.jsonl WORDS_FILE...
Every result is appended to RESULTS.jsonl as one JSON object per line.
"""
import argparse
import json
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile

MIN_PT, MAX_PT, WIDTH = 8, 42, 800

PAGE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>flex-wrap peer</title>
<style>
html, body { margin: 0; padding: 0; }
.cloud { display: flex; flex-wrap: wrap; align-items: baseline; width: %(width)dpx;
         font-family: 'DejaVu Sans'; line-height: normal; }
.cloud span { white-space: nowrap; padding: 0 2px; }
%(size_rules)s
</style></head>
<body>
<pre id="result">pending</pre>
<script src="words.js"></script>
<script>
(function () {
  const out = { n: WORDS.length, first_layout_ms: [], relayout_ms: [] };
  function build() {
    const c = document.createElement('div');
    c.className = 'cloud';
    const frag = document.createDocumentFragment();
    for (let i = 0; i < WORDS.length; ++i) {
      const s = document.createElement('span');
      s.className = 'f' + WORDS[i][1];
      s.textContent = WORDS[i][0];
      frag.appendChild(s);
    }
    c.appendChild(frag);
    return c;
  }
  let c = null;
  for (let r = 0; r < %(reps_first)d; ++r) {
    if (c) c.remove();
    c = build();
    if (typeof gc === 'function') gc();
    const t0 = performance.now();
    document.body.appendChild(c);
    const h = c.offsetHeight;
    const t1 = performance.now();
    out.first_layout_ms.push(t1 - t0);
    out.height = h;
  }
  // performance.now() is coarse on a file:// page (0.1 ms), so small clouds
  // toggle the width several times inside one timed block.
  const inner = Math.max(1, Math.ceil(4000 / WORDS.length));
  out.relayout_inner = inner;
  for (let r = 0; r < %(reps_relayout)d; ++r) {
    if (typeof gc === 'function') gc();
    const t0 = performance.now();
    for (let k = 0; k < inner; ++k) {
      c.style.width = (%(width)d - 1) + 'px';
      if (c.offsetHeight < 0) throw 'unreachable';
      c.style.width = %(width)d + 'px';
      if (c.offsetHeight < 0) throw 'unreachable';
    }
    const t1 = performance.now();
    out.relayout_ms.push((t1 - t0) / (2 * inner));
  }
  if (c.offsetHeight !== out.height) out.height_changed = c.offsetHeight;
  c.remove();
  document.getElementById('result').textContent = JSON.stringify(out);
})();
</script>
</body></html>
"""


def read_words(path):
    words = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            w, v = line.rstrip("\n").split("\t")
            words.append((w, int(v)))
    return words


def font_sizes(words):
    lo = min(v for _, v in words)
    hi = max(v for _, v in words)
    rng = (hi - lo) or 1
    # round() in Python is half-to-even, as the control's rounding
    return [(w, round((MAX_PT - MIN_PT) * (v - lo) / rng + MIN_PT)) for w, v in words]


def repetitions(n):
    if n >= 200000:
        return 3, 5
    if n >= 20000:
        return 11, 15
    return 21, 25


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        p = shutil.which(name)
        if p:
            return p
    sys.exit("chromium_peer: no chromium found (apt-get install chromium)")


def run_page(chromium, page_dir, timeout):
    profile = tempfile.mkdtemp(prefix="peer-chromium-profile-")
    try:
        cmd = [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
               "--no-first-run", "--disable-background-networking", "--disable-component-update",
               "--disable-sync", "--disable-extensions", "--disable-default-apps",
               "--mute-audio", "--js-flags=--expose-gc", "--user-data-dir=" + profile, "--window-size=1024,768",
               "--dump-dom", "file://" + os.path.join(page_dir, "page.html")]
        # A session of its own, so that a run past the time limit can be
        # ended with all the browser's child processes.
        proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                start_new_session=True)
        try:
            stdout, stderr = proc.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            os.killpg(proc.pid, signal.SIGKILL)
            proc.communicate()
            return None
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    m = re.search(r'<pre id="result">(.*?)</pre>', stdout, re.S)
    if not m or m.group(1) == "pending":
        sys.stderr.write(stderr[-3000:])
        raise RuntimeError("chromium page gave no result (exit %d)" % proc.returncode)
    return json.loads(m.group(1))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--timeout", type=int, default=300, help="seconds per page")
    ap.add_argument("files", nargs="+")
    args = ap.parse_args()
    chromium = find_chromium()
    version = subprocess.run([chromium, "--version"], capture_output=True, text=True).stdout.strip()

    for path in args.files:
        words = font_sizes(read_words(path))
        n = len(words)
        reps_first, reps_relayout = repetitions(n)
        page_dir = tempfile.mkdtemp(prefix="peer-chromium-page-")
        try:
            rules = "\n".join(".f%d { font-size: %dpt; }" % (s, s) for s in range(MIN_PT, MAX_PT + 1))
            with open(os.path.join(page_dir, "page.html"), "w", encoding="utf-8") as f:
                f.write(PAGE % {"width": WIDTH, "size_rules": rules, "reps_first": reps_first,
                                "reps_relayout": reps_relayout})
            with open(os.path.join(page_dir, "words.js"), "w", encoding="utf-8") as f:
                f.write("const WORDS = ")
                json.dump([[w, s] for w, s in words], f, separators=(",", ":"))
                f.write(";\n")
            res = run_page(chromium, page_dir, args.timeout)
        finally:
            shutil.rmtree(page_dir, ignore_errors=True)

        if res is None:
            with open(args.out, "a", encoding="utf-8") as out:
                for case in ("first_layout", "relayout"):
                    out.write(json.dumps({"peer": "chromium", "case": case, "n": n, "version": version,
                                          "median_ms": None,
                                          "skipped": "page took longer than %d s" % args.timeout}) + "\n")
            print("chromium N=%-7d skipped: the page took longer than %d s" % (n, args.timeout), flush=True)
            continue
        common = {"peer": "chromium", "n": n, "version": version, "height_px": res.get("height")}
        if res["n"] != n:
            raise RuntimeError("page saw %d words, expected %d" % (res["n"], n))
        with open(args.out, "a", encoding="utf-8") as out:
            for case, key in (("first_layout", "first_layout_ms"), ("relayout", "relayout_ms")):
                samples = res[key]
                rec = dict(common, case=case, median_ms=statistics.median(samples),
                           min_ms=min(samples), reps=len(samples),
                           samples_ms=[round(x, 4) for x in samples])
                if case == "first_layout":
                    rec["cold_ms"] = samples[0]  # the first repetition, before Chromium's caches are warm
                if case == "relayout":
                    rec["changes_per_block"] = 2 * res["relayout_inner"]
                out.write(json.dumps(rec) + "\n")
                print("chromium %-12s N=%-7d median %10.3f ms  (min %.3f, %d reps, height %s px)"
                      % (case, n, rec["median_ms"], rec["min_ms"], rec["reps"], res.get("height")),
                      flush=True)


if __name__ == "__main__":
    main()

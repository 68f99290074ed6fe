#!/usr/bin/env bash
# SPDX-FileCopyrightText: the WordSwarm authors
# SPDX-License-Identifier: MIT
# Measures the peers of the tag cloud benchmarks on the same generated data as
# our benchmarks (bench/WordGen.h through the gen_words tool):
#   chromium        N spans in a flex-wrap container 800 px wide: first layout, relayout
#   word_cloud      WordCloud.generate_from_frequencies, 800 x 600
#   python_csv      Python's csv module doing LoadFromFile's work on AllCities.csv
#   python_counter  collections.Counter over the letter runs of a 10 MB text
#   unrtf           unrtf --text on a 10 MB generated RTF document, and Counter
#                   over that document's text (only with --only rtf: unrtf
#                   takes tens of minutes on it)
# for N = 64, 2000, 20000, 200000. Installs what is missing from Debian's
# packages (root, or sudo). Results: one JSON object per line in
# OUT_DIR/results.jsonl (peer, case, n, median_ms and details).
#
# Usage: run_peers.sh [--out DIR] [--only LIST] [--ours BENCH.json]...
#   --out DIR    where the data files and results go (default /tmp/ws-peers)
#   --only LIST  comma-separated subset of: chromium,wordcloud,csv,counter,rtf
#                (rtf is not in the default set)
#   --ours FILE  Google Benchmark JSON of our benchmarks: print the comparison
#                table (compare.py) at the end; may be given more than once
# Environment: PYTHON (default /usr/bin/python3, the one Debian's
# python3-wordcloud installs into), ALLCITIES (a CSV to load instead of
# demos/fullshow/data/AllCities.csv).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=/tmp/ws-peers
only=chromium,wordcloud,csv,counter
ours=()
while [ $# -gt 0 ]; do
  case "$1" in
    --out) out=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    --ours) ours+=("$2"); shift 2 ;;
    -h|--help) sed -n '2,23p' "$0"; exit 0 ;;
    *) echo "run_peers.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
want() { [[ ",$only," == *",$1,"* ]]; }
PY=${PYTHON:-/usr/bin/python3}
sizes=(64 2000 20000 200000)
text_bytes=10000000

# --- packages -----------------------------------------------------------------
packages=(python3 g++ fonts-dejavu-core locales)
want chromium && packages+=(chromium)
want wordcloud && packages+=(python3-wordcloud)
want rtf && packages+=(unrtf)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# A real collation for the loading peer's sort; without it Python falls back
# to C.UTF-8 (code point order) and says so in its result.
if want csv && ! locale -a 2>/dev/null | grep -qi '^en_US\.utf-\?8$'; then
  if [ -f /etc/locale.gen ]; then
    $sudo_cmd sed -i 's/^# *en_US.UTF-8 UTF-8/en_US.UTF-8 UTF-8/' /etc/locale.gen
    $sudo_cmd locale-gen >/dev/null || echo "locale-gen failed; the csv peer uses C.UTF-8" >&2
  fi
fi

# --- data -----------------------------------------------------------------------
mkdir -p "$out"
gen="$out/gen_words"
if [ ! -x "$gen" ] || [ "$root/bench/gen_words.cpp" -nt "$gen" ] || [ "$root/bench/WordGen.h" -nt "$gen" ]; then
  echo "Building gen_words"
  g++ -std=c++20 -O2 -Wall -Wextra "$root/bench/gen_words.cpp" -o "$gen"
fi
for n in "${sizes[@]}"; do
  "$gen" words "$n" "$out/words-$n.tsv"
done
"$gen" text "$text_bytes" "$out/text.txt"
cities=${ALLCITIES:-$root/demos/fullshow/data/AllCities.csv}
if [ ! -f "$cities" ]; then
  cities="$out/cities-20000.csv"
  echo "No AllCities.csv: loading a generated 20,000-row file instead ($cities)"
  "$gen" cities 20000 "$cities"
fi

# --- peers --------------------------------------------------------------------
results="$out/results.jsonl"
: > "$results"
start=$SECONDS
machine() {
  printf '{"peer": "machine", "case": "%s", "n": null, "nproc": %d, "cpu": "%s", "loadavg": "%s", "date": "%s"}\n' \
    "$1" "$(nproc)" "$(lscpu | sed -n 's/^Model name: *//p')" "$(cut -d' ' -f1-3 /proc/loadavg)" \
    "$(date -u +%Y-%m-%dT%H:%M:%SZ)" >> "$results"
}
machine before
echo "Machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p'), load $(cut -d' ' -f1-3 /proc/loadavg)"
if want chromium; then
  files=()
  for n in "${sizes[@]}"; do files+=("$out/words-$n.tsv"); done
  "$PY" "$here/chromium_peer.py" --out "$results" "${files[@]}"
fi
if want wordcloud; then
  # 200,000 words is left out: word_cloud stops placing long before that.
  "$PY" "$here/wordcloud_peer.py" --out "$results" --limit 60 \
    "$out/words-64.tsv" "$out/words-2000.tsv" "$out/words-20000.tsv"
fi
if want csv; then
  "$PY" "$here/csv_peer.py" --out "$results" "$cities"
fi
if want counter; then
  "$PY" "$here/counter_peer.py" --out "$results" "$out/text.txt"
fi
if want rtf; then
  # The document and its text (document.rtf.txt), as the RTF benchmarks make them.
  "$gen" rtf "$text_bytes" "$out/document.rtf"
  "$PY" "$here/unrtf_peer.py" --out "$results" "$out/document.rtf"
  "$PY" "$here/counter_peer.py" --out "$results" --case rtf_keywords "$out/document.rtf.txt"
fi
machine after
echo "Peers took $((SECONDS - start)) s (load now $(cut -d' ' -f1-3 /proc/loadavg)); results in $results"

if [ ${#ours[@]} -gt 0 ]; then
  "$PY" "$here/compare.py" "${ours[@]}" --peers "$results"
fi

#!/usr/bin/env bash
# SPDX-FileCopyrightText: the WordSwarm authors
# SPDX-License-Identifier: MIT
# wordswarm-render against word_cloud, whole process against whole process,
# with hyperfine, on the benchmark data of gen_words:
#   text: the 10,000,000-byte text counted into a picture of its 200 most
#         frequent words (wordcloud_cli's default max_words);
#   csv:  the 2,000-word frequency list drawn whole.
# Both draw 800 pixels wide in DejaVu Sans; word_cloud into 800 x 600 with
# prefer_horizontal 1.0, wordswarm-render as high as its rows need (every
# word placed). The words each peer placed are counted afterwards.
# Usage: render_compare.sh [BUILD_DIR [OUT_DIR]]   (defaults: build, /tmp/ws-render-peers)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
out=${2:-/tmp/ws-render-peers}
render=$build/tools/render/render
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
# Debian's python3, the one python3-wordcloud installs into.
py=/usr/bin/python3
mkdir -p "$out"
[ -x "$out/gen_words" ] || g++ -std=c++20 -O2 "$root/bench/gen_words.cpp" -o "$out/gen_words"
[ -s "$out/text.txt" ] || "$out/gen_words" text 10000000 "$out/text.txt"
[ -s "$out/words-2000.tsv" ] || "$out/gen_words" words 2000 "$out/words-2000.tsv"

echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg) before"
hyperfine --warmup 1 --runs 5 --export-markdown "$out/text.md" --export-json "$out/text.json" \
  -n "wordswarm-render text" "$render --text $out/text.txt --max-items 200 --font 'DejaVu Sans' --width 800 -o $out/ws-text.png" \
  -n "wordcloud_cli text" "wordcloud_cli --text $out/text.txt --width 800 --height 600 --fontfile $font --prefer_horizontal 1.0 --random_state 20261216 --imagefile $out/wc-text.png"
hyperfine --warmup 1 --runs 5 --export-markdown "$out/csv.md" --export-json "$out/csv.json" \
  -n "wordswarm-render csv" "$render --separator tab --max-items 0 $out/words-2000.tsv --font 'DejaVu Sans' --width 800 -o $out/ws-csv.png" \
  -n "word_cloud csv" "$py $root/bench/peers/wordcloud_file_peer.py $out/words-2000.tsv $out/wc-csv.png"
echo "machine: load $(cut -d' ' -f1-3 /proc/loadavg) after"

# Words placed: ours from the SVG of the same runs (one text element a tag).
"$render" --text "$out/text.txt" --max-items 200 --font 'DejaVu Sans' --width 800 -o "$out/ws-text.svg"
"$render" --separator tab --max-items 0 "$out/words-2000.tsv" --font 'DejaVu Sans' --width 800 -o "$out/ws-csv.svg"
echo "wordswarm-render placed: text $(grep -c '<text' "$out/ws-text.svg") of 200, csv $(grep -c '<text' "$out/ws-csv.svg") of 2000"
echo "word_cloud placed:"
"$py" "$root/bench/peers/wordcloud_file_peer.py" --text "$out/text.txt" "$out/wc-text-count.png"
"$py" "$root/bench/peers/wordcloud_file_peer.py" "$out/words-2000.tsv" "$out/wc-csv.png"

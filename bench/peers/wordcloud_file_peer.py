#!/usr/bin/env python3
# SPDX-FileCopyrightText: the WordSwarm authors
# SPDX-License-Identifier: MIT
"""word_cloud drawing a picture of a frequency list, as a whole program.

The counterpart of `wordswarm-render --separator tab WORDS.tsv -o OUT.png`:
reads "word<TAB>value" lines, WordCloud(width=800, height=600,
prefer_horizontal=1.0, max_words=N, font DejaVu Sans, random_state fixed)
.generate_from_frequencies, writes the PNG. word_cloud has no command-line
input for frequencies (wordcloud_cli counts a text), hence this script.
The number of words word_cloud placed (it stops at the first word that no
longer fits) goes to standard error.

With --text it does what wordcloud_cli --text does (count the text, 200
words at most) and reports the words placed the same way.

Usage: wordcloud_file_peer.py [--text] WORDS.tsv|TEXT OUT.png
"""
import sys

from wordcloud import WordCloud

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def main():
    if sys.argv[1] == "--text":
        with open(sys.argv[2], encoding="utf-8") as f:
            text = f.read()
        wc = WordCloud(width=800, height=600, prefer_horizontal=1.0, font_path=FONT, random_state=20261216)
        wc.generate(text)
        wc.to_file(sys.argv[3])
        print("placed %d of %d" % (len(wc.layout_), wc.max_words), file=sys.stderr)
        return
    words, out = sys.argv[1], sys.argv[2]
    freqs = {}
    with open(words, encoding="utf-8") as f:
        for line in f:
            w, v = line.rstrip("\n").split("\t")
            freqs[w] = int(v)
    wc = WordCloud(width=800, height=600, prefer_horizontal=1.0, max_words=len(freqs), font_path=FONT,
                   random_state=20261216)
    wc.generate_from_frequencies(freqs)
    wc.to_file(out)
    print("placed %d of %d" % (len(wc.layout_), len(freqs)), file=sys.stderr)


if __name__ == "__main__":
    main()

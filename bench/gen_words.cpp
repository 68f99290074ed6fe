// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Writes the benchmark data of WordGen.h to files, so that the peer scripts
// (bench/peers/) read exactly what our benchmarks generate in memory.
//
//   gen_words words  N     FILE [SEED]   "word<TAB>value" lines
//   gen_words text   BYTES FILE [SEED]   text for the word-frequency case
//   gen_words cities N     FILE [SEED]   "name;population" lines (UTF-8)
//   gen_words rtf    BYTES FILE [SEED]   an RTF document of about BYTES bytes,
//                                        and its text (UTF-8) in FILE.txt
//
// This file has its own main(): it is a separate tool, not part of the
// benchmark program. Build: g++ -std=c++20 -O2 bench/gen_words.cpp -o gen_words
#include "WordGen.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

bool ParseCount(const char *text, uint64_t &out)
{
    const char *end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end && ptr != text;
}

int Usage()
{
    std::fprintf(stderr, "usage: gen_words words|text|cities|rtf COUNT FILE [SEED]\n"
                         "  words:  COUNT distinct words, \"word<TAB>value\" lines\n"
                         "  text:   COUNT bytes of text\n"
                         "  cities: COUNT \"name;population\" lines\n"
                         "  rtf:    an RTF document of about COUNT bytes, its text in FILE.txt\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4 || argc > 5)
        return Usage();
    const std::string mode = argv[1];
    const std::string path = argv[3];
    uint64_t count = 0, seed = wsbench::DefaultSeed;
    if (!ParseCount(argv[2], count) || (argc == 5 && !ParseCount(argv[4], seed)))
        return Usage();
    if (count > 100'000'000) {
        std::fprintf(stderr, "gen_words: COUNT %llu is too large\n", static_cast<unsigned long long>(count));
        return 2;
    }

    bool ok;
    if (mode == "words")
        ok = wsbench::WriteWordsFile(path, wsbench::GenerateWords(count, seed));
    else if (mode == "text")
        ok = wsbench::WriteTextFile(path, wsbench::GenerateText(count, seed));
    else if (mode == "cities")
        ok = wsbench::WriteCitiesFile(path, wsbench::GenerateCities(count, seed));
    else if (mode == "rtf") {
        const wsbench::GeneratedRtf doc = wsbench::GenerateRtf(count, seed);
        ok = wsbench::WriteTextFile(path, doc.Rtf) && wsbench::WriteTextFile(path + ".txt", doc.Text);
    } else
        return Usage();
    if (!ok) {
        std::fprintf(stderr, "gen_words: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}

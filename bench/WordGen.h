// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Deterministic test data for the benchmarks and for the peer scripts in
// bench/peers/. Everything here depends only on the seed, so a benchmark of
// ours and a peer fed from the files written by gen_words see the same data.
//
// Words: N distinct lower-case words of 3 to 12 letters a-z. Length and
// letters are drawn uniformly from a splitmix64 stream. Values are Zipf-like:
// ranks 1..N are dealt to the words in a seeded random order (Fisher-Yates),
// and the word of rank r gets
//     Value = max(1, round(1'000'000 / r))
// so the top word has 1,000,000, rank 2 has 500,000, rank 200,000 has 5; the
// order of the list says nothing about the values.
//
// Text: words drawn from a 50,000-word vocabulary (GenerateWords with a
// derived seed), each word drawn with probability proportional to its Value,
// in sentences of 4 to 18 words: the first word capitalised, blanks between
// words, now and then a comma, a hyphenated pair, an apostrophe form ("word's",
// "don't"-like), a number or a parenthesis; sentences end with '.', '?' or '!';
// lines end with CR LF and paragraphs are separated by an empty line. ASCII
// only. The text is cut to exactly the requested number of bytes.
//
// RTF: a document as a word processor writes it, built from the sentences of
// GenerateText (same seed): a header with a font table (three fonts, one in
// the East European character set), a colour table, a style sheet, an
// information group and an ignorable destination; then one paragraph per
// line of the text (\par; empty lines give empty paragraphs), source lines
// broken after a blank every hundred characters or so. Among the words: runs
// in bold, italic, underline and colours ({\b ...}, {\i\cf2 ...}), a letter
// e now and then written as \'e9 (e acute), a euro sign as \u8364? after
// some numbers, tabs (\tab) at the start of some paragraphs, bookmarks
// ({\*\bkmkstart ...}) and, every 200 paragraphs, a picture of 2,000 hex
// digits. Generation stops at the first paragraph end past the requested
// size, so the document is a little larger than asked. Text is what a reader
// gives: UTF-8, "\n" after each paragraph, "\t" for each tab.
//
// Cities: "name;population" rows like a list of the world's towns: names of
// one to three capitalised parts, some with non-ASCII letters (UTF-8), some
// with a prefix ("San ", "Bad " ...); populations log-uniform between 100 and
// 20,000,000, and about 1 row in 200 with population 0 (dropped by a loader
// whose threshold is "greater than 0"). Names may repeat, as real ones do.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_set>
#include <vector>

namespace wsbench {

inline constexpr uint64_t DefaultSeed = 20261216;

// splitmix64: tiny, fast, and the same everywhere it is written down.
class SplitMix64
{
public:
    explicit SplitMix64(uint64_t seed) : FState(seed) {}

    uint64_t Next()
    {
        uint64_t z = (FState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, bound), bound > 0, without modulo bias (rejection).
    uint64_t Below(uint64_t bound)
    {
        const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
        uint64_t x;
        do {
            x = Next();
        } while (x >= limit);
        return x % bound;
    }

    // Uniform in [0, 1) with 53 bits.
    double Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }

private:
    uint64_t FState;
};

struct GeneratedWord
{
    std::string Word; // lower-case a-z, 3..12 letters
    int64_t Value;    // 1..1,000,000
};

inline std::vector<GeneratedWord> GenerateWords(size_t n, uint64_t seed = DefaultSeed)
{
    SplitMix64 rng(seed);
    std::vector<GeneratedWord> words;
    words.reserve(n);
    std::unordered_set<std::string> seen;
    seen.reserve(n * 2);
    std::string w;
    while (words.size() < n) {
        const size_t len = 3 + size_t(rng.Below(10));
        w.clear();
        for (size_t i = 0; i < len; ++i)
            w.push_back(char('a' + rng.Below(26)));
        if (seen.insert(w).second)
            words.push_back({w, 0});
    }
    std::vector<uint64_t> ranks(n);
    for (size_t i = 0; i < n; ++i)
        ranks[i] = i + 1;
    for (size_t i = n; i > 1; --i)
        std::swap(ranks[i - 1], ranks[size_t(rng.Below(i))]);
    for (size_t i = 0; i < n; ++i)
        words[i].Value = std::max<int64_t>(1, std::llround(1e6 / double(ranks[i])));
    return words;
}

inline std::string GenerateText(size_t bytes, uint64_t seed = DefaultSeed)
{
    const std::vector<GeneratedWord> vocab = GenerateWords(50000, seed ^ 0x7465787476636162ull);
    std::vector<double> cumulative(vocab.size());
    double total = 0;
    for (size_t i = 0; i < vocab.size(); ++i)
        cumulative[i] = total += double(vocab[i].Value);

    SplitMix64 rng(seed + 1);
    auto pick = [&]() -> const std::string & {
        const double x = rng.Unit() * total;
        size_t i = size_t(std::upper_bound(cumulative.begin(), cumulative.end(), x) - cumulative.begin());
        return vocab[std::min(i, vocab.size() - 1)].Word;
    };

    std::string text;
    text.reserve(bytes + 256);
    size_t sentencesInLine = 0, linesInParagraph = 0;
    while (text.size() < bytes) {
        const size_t count = 4 + size_t(rng.Below(15));
        for (size_t k = 0; k < count; ++k) {
            if (k > 0)
                text.push_back(' ');
            const uint64_t r = rng.Below(100);
            if (r < 2) {
                text += std::to_string(rng.Below(3000)); // numbers are not words
                continue;
            }
            const std::string &word = pick();
            if (k == 0) {
                text.push_back(char(word[0] - 'a' + 'A'));
                text.append(word, 1);
            } else {
                text += word;
            }
            if (r < 6) {
                text.push_back('-');
                text += pick();
            } else if (r < 9) {
                text += rng.Below(2) ? "'s" : "'t";
            } else if (r < 10) {
                text.insert(text.size() - word.size(), 1, '(');
                text.push_back(')');
            }
            if (k + 1 < count && rng.Below(10) == 0)
                text.push_back(',');
        }
        static const char ends[] = {'.', '.', '.', '.', '.', '?', '!'};
        text.push_back(ends[rng.Below(sizeof ends)]);
        if (++sentencesInLine >= 1 + rng.Below(4)) {
            text += "\r\n";
            sentencesInLine = 0;
            if (++linesInParagraph >= 3 + rng.Below(6)) {
                text += "\r\n";
                linesInParagraph = 0;
            }
        } else {
            text.push_back(' ');
        }
    }
    text.resize(bytes);
    return text;
}

struct GeneratedRtf
{
    std::string Rtf;
    std::string Text; // UTF-8
};

inline GeneratedRtf GenerateRtf(size_t bytes, uint64_t seed = DefaultSeed)
{
    // Sentences a little beyond what the markup needs, cut at whole lines.
    const std::string plain = GenerateText(bytes, seed);
    SplitMix64 rng(seed + 2);
    GeneratedRtf out;
    std::string &rtf = out.Rtf;
    std::string &text = out.Text;
    rtf.reserve(bytes + 4096);
    text.reserve(bytes);
    rtf += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033\n"
           "{\\fonttbl{\\f0\\fswiss\\fcharset0 Segoe UI;}{\\f1\\froman\\fcharset0 Times New Roman;}"
           "{\\f2\\fswiss\\fcharset238 Arial CE;}}\n"
           "{\\colortbl ;\\red0\\green0\\blue128;\\red128\\green0\\blue0;\\red0\\green110\\blue0;}\n"
           "{\\stylesheet{\\s0\\f0\\fs20 Normal;}{\\s1\\b\\f1\\fs28\\cf1 heading 1;}}\n"
           "{\\*\\generator benchmark document writer;}{\\info{\\title Generated}{\\author bench}}\n"
           "\\viewkind4\\uc1\\pard\\f0\\fs20 ";
    size_t column = 0;
    auto emit = [&](const std::string &markup) {
        rtf += markup;
        column += markup.size();
        if (column > 100 && !markup.empty() && markup.back() == ' ') {
            rtf.push_back('\n');
            column = 0;
        }
    };
    size_t paragraphs = 0;
    size_t pos = 0;
    while (pos < plain.size() && rtf.size() < bytes) {
        size_t end = plain.find("\r\n", pos);
        if (end == std::string::npos)
            end = plain.size();
        const std::string line = plain.substr(pos, end - pos);
        pos = end + 2;
        if (!line.empty() && rng.Below(8) == 0) {
            emit("\\tab ");
            text.push_back('\t');
        }
        // Words and the blanks and marks between them.
        size_t i = 0;
        while (i < line.size()) {
            size_t j = line.find(' ', i);
            if (j == std::string::npos)
                j = line.size();
            std::string word = line.substr(i, j - i);
            std::string markup, shown;
            for (char c : word) {
                if (c == 'e' && rng.Below(40) == 0) {
                    markup += "\\'e9";
                    shown += "\xc3\xa9";
                } else {
                    markup.push_back(c);
                    shown.push_back(c);
                }
            }
            if (!word.empty() && word[0] >= '0' && word[0] <= '9' && rng.Below(2) == 0) {
                markup += "\\u8364?";
                shown += "\xe2\x82\xac";
            }
            static const char *const looks[] = {"{\\b ", "{\\i ", "{\\ul ", "{\\i\\cf2 ", "{\\b\\cf1 "};
            const uint64_t r = rng.Below(100);
            if (r < 10)
                markup = looks[r % 5] + markup + "}";
            else if (r == 10)
                markup = "{\\*\\bkmkstart b" + std::to_string(paragraphs) + "}" + markup;
            if (j < line.size()) {
                markup.push_back(' ');
                shown.push_back(' ');
            }
            emit(markup);
            text += shown;
            i = j + 1;
        }
        rtf += "\\par\n";
        column = 0;
        text.push_back('\n');
        if (++paragraphs % 200 == 0) {
            rtf += "{\\pict\\pngblip\\picw16\\pich16\n";
            for (int k = 0; k < 2000; ++k)
                rtf.push_back("0123456789abcdef"[rng.Below(16)]);
            rtf += "}\n";
        }
    }
    rtf += "}\n";
    return out;
}

struct GeneratedCity
{
    std::string Name; // UTF-8
    int64_t Population;
};

inline std::vector<GeneratedCity> GenerateCities(size_t n, uint64_t seed = DefaultSeed)
{
    static const char *const syllables[] = {
        "an", "bel", "bor", "ca",  "chi", "dor", "el", "fa",  "gra", "ham", "ing",  "ka",    "lan",
        "li", "ma",  "mon", "na",  "no",  "or",  "pa", "quo", "ra",  "ri",  "sa",   "sel",   "ta",
        "to", "un",  "va",  "ver", "wal", "xa",  "yo", "za",  "ber", "ton", "burg", "ville", "stad",
        "é",  "ü",   "ö",   "ñ",   "å",   "ł",   "ç",  "ø",   "ä",   "ß",   "ő",    "ş",     "ž"};
    static const char *const prefixes[] = {"San ", "Santa ", "Bad ", "New ",  "Saint-", "Port ", "Al ",
                                           "La ",  "Le ",    "El ",  "Nova ", "Ust'-",  "Sankt "};
    constexpr size_t plain = 34; // syllables before this index are ASCII
    SplitMix64 rng(seed ^ 0x636974696573ull);
    auto part = [&]() {
        std::string s;
        const size_t count = 2 + size_t(rng.Below(3));
        for (size_t i = 0; i < count; ++i) {
            const bool special = rng.Below(12) == 0;
            s += syllables[special ? rng.Below(std::size(syllables)) : rng.Below(plain)];
        }
        if (s[0] >= 'a' && s[0] <= 'z')
            s[0] = char(s[0] - 'a' + 'A');
        return s;
    };
    std::vector<GeneratedCity> cities;
    cities.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        std::string name;
        if (rng.Below(10) == 0)
            name = prefixes[rng.Below(std::size(prefixes))];
        name += part();
        const uint64_t extra = rng.Below(10);
        if (extra == 0 || extra == 1) {
            name.push_back(extra == 0 ? ' ' : '-');
            name += part();
        }
        int64_t population = 0;
        if (rng.Below(200) != 0)
            population = std::llround(100.0 * std::pow(200000.0, rng.Unit()));
        cities.push_back({std::move(name), population});
    }
    return cities;
}

// Writers for the peer scripts. They return false when the file cannot be written.
inline bool WriteWordsFile(const std::string &path, const std::vector<GeneratedWord> &words)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const GeneratedWord &w : words)
        out << w.Word << '\t' << w.Value << '\n';
    out.flush();
    return bool(out);
}

inline bool WriteTextFile(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
    out.flush();
    return bool(out);
}

inline bool WriteCitiesFile(const std::string &path, const std::vector<GeneratedCity> &cities)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const GeneratedCity &c : cities)
        out << c.Name << ';' << c.Population << '\n';
    out.flush();
    return bool(out);
}

} // namespace wsbench

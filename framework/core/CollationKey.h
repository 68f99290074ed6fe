// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Sort keys for the system's case-insensitive collation (AnsiCompareText).
//
// Sorting n captions compares each of them about log2(n) times, and every
// comparison reads both strings again from wherever they lie in memory. A
// key made once per string holds the collation ranks of its first eight
// characters (up to the first character outside the collation's ASCII fast
// table) in one 64-bit number, so that most comparisons of two keyed
// strings look at the keys only. The keyed comparison gives exactly what
// AnsiCompareText gives: where the keys cannot decide (a longer common
// start, a character outside the fast table where the strings first differ
// or right after it, a locale without the fast table) it asks
// AnsiCompareText.
#include "framework/core/SysUtils.h"
#include <cstdint>
#include <vector>

struct TTextSortKey
{
    // Ranks of the leading characters that have one, at most eight, the
    // first in the top byte; 0 after them.
    uint64_t Prefix = 0;
    // Length of the string and number of leading characters with a rank,
    // both counted up to 9 (enough to decide within the prefix).
    uint8_t Length = 0;
    uint8_t Ranked = 0;
    // The collation has the fast table; without it keys decide nothing.
    bool Valid = false;
};

// AnsiCompareText(a, b) without its ASCII fast path: for pairs that path is
// known not to decide.
Integer AnsiCompareTextByCollator(const String &a, const String &b);

// The key of a string for this thread's collation.
TTextSortKey AnsiTextSortKey(const String &s);

// Hashing text by the same equality as AnsiCompareText.
//
// For two strings made only of characters of the collation's ASCII fast
// table, AnsiCompareText gives 0 exactly when they have the same length and
// the same rank at every position: the table decides every such pair. A hash
// of the rank sequence therefore keys a table whose equality is exactly
// AnsiCompareText's among such strings. Strings with any other character
// have no rank key and must be compared with AnsiCompareText itself.

// This thread's rank table (128 entries, 0 for characters it does not
// cover), or null when the locale's collation has no fast table.
const uint8_t *AnsiTextRankTable();

// This thread's ranks for the accented letters of the Latin blocks from
// U+00C0 to U+024F (entry c - 0xC0): the rank of the ASCII letter whose
// primary weight the collator gives them, 0 for the others; null when the
// locale's collation has no fast table. Such a letter differs from its ASCII
// letter only once every primary weight of both texts is the same, so these
// ranks order texts but never make them equal.
const uint8_t *AnsiTextPrimaryTable();
constexpr char16_t AnsiTextPrimaryFirst = 0xC0;
constexpr char16_t AnsiTextPrimaryEnd = 0x250;

// The hash of the ranks of s and the ranks of its first 16
// characters, the first in the top byte of Prefix[0], 0 after the end;
// false when a character of s has no rank. One pass gives a word's look-up
// key for several tables at once.
inline bool AnsiTextRankKey(const uint8_t *Ranks, QStringView s, uint64_t &Hash, uint64_t (&Prefix)[2])
{
    const char16_t *p = s.utf16();
    const qsizetype n = s.size();
    uint64_t h = 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(n);
    Prefix[0] = Prefix[1] = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        const unsigned r = c < 128 ? Ranks[c] : 0;
        if (r == 0)
            return false;
        h = (h ^ r) * 0x100000001B3ull;
        if (i < 16)
            Prefix[i / 8] |= uint64_t(r) << (8 * (7 - i % 8));
    }
    // Spread the low bits (the table's buckets) over the whole word.
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    Hash = h;
    return true;
}

// Hash of the ranks of s; false when a character of s has no rank.
inline bool AnsiTextRankHash(const uint8_t *Ranks, QStringView s, uint64_t &Hash)
{
    uint64_t prefix[2];
    return AnsiTextRankKey(Ranks, s, Hash, prefix);
}

// Words with accents: texts made of characters of the ASCII fast table and
// accented Latin letters of the primary table (AnsiTextPrimaryTable). For
// two such texts AnsiCompareText gives 0 exactly when they have the same
// length and, at every position, either ASCII characters of the same rank
// or the same accented letter up to case: each character is one primary
// weight, and an accented letter is told apart from its ASCII letter and
// from every other accented letter by its accents, which case does not
// change. An accented word never equals a text of the fast table alone.
enum TTextKeyKind : uint8_t {
    tkNone,    // a character of neither table: only the collator compares it
    tkRanked,  // the fast table alone: AnsiTextRankKey's key
    tkAccented // with accented letters: a hash of the ranks and the letters
};

// The key of s: its kind, and for tkRanked the rank hash and 16-rank prefix
// of AnsiTextRankKey, for tkAccented a hash of its ranks and of its accented
// letters in lower case (Prefix unset). Primary may be null.
inline TTextKeyKind AnsiTextWordKey(const uint8_t *Ranks, const uint8_t *Primary, QStringView s,
                                    uint64_t &Hash, uint64_t (&Prefix)[2])
{
    if (AnsiTextRankKey(Ranks, s, Hash, Prefix))
        return tkRanked;
    if (!Primary)
        return tkNone;
    const char16_t *p = s.utf16();
    const qsizetype n = s.size();
    uint64_t h = 0x2545F4914F6CDD1Dull ^ static_cast<uint64_t>(n);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        unsigned code;
        if (c < 128)
            code = Ranks[c];
        else if (c >= AnsiTextPrimaryFirst && c < AnsiTextPrimaryEnd && Primary[c - AnsiTextPrimaryFirst])
            code = 0x10000u + QChar::toLower(c);
        else
            code = 0;
        if (code == 0)
            return tkNone;
        h = (h ^ code) * 0x100000001B3ull;
    }
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    Hash = h;
    return tkAccented;
}

// Whether two texts of kind tkAccented are equal under AnsiCompareText.
inline bool AnsiSameAccentedText(const uint8_t *Ranks, QStringView a, QStringView b)
{
    const qsizetype n = a.size();
    if (n != b.size())
        return false;
    const char16_t *pa = a.utf16(), *pb = b.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = pa[i], y = pb[i];
        if (x == y)
            continue;
        if (x < 128 && y < 128) {
            if (Ranks[x] != Ranks[y])
                return false;
        } else if (x < 128 || y < 128 || QChar::toLower(x) != QChar::toLower(y))
            return false;
    }
    return true;
}

// Whether two strings that both have a rank key have the same ranks (and so
// AnsiCompareText(a, b) == 0).
inline bool AnsiSameTextRanks(const uint8_t *Ranks, QStringView a, QStringView b)
{
    const qsizetype n = a.size();
    if (n != b.size())
        return false;
    const char16_t *pa = a.utf16(), *pb = b.utf16();
    for (qsizetype i = 0; i < n; ++i)
        if (pa[i] != pb[i] && Ranks[pa[i] & 0x7F] != Ranks[pb[i] & 0x7F])
            return false;
    return true;
}

// AnsiCompareText(a, b), given the keys of a and b.
inline Integer AnsiCompareTextKeyed(const TTextSortKey &ka, const String &a, const TTextSortKey &kb,
                                    const String &b)
{
    if (ka.Valid && kb.Valid) {
        const uint64_t diff = ka.Prefix ^ kb.Prefix;
        if (diff == 0) {
            // The same ranks throughout: equal when both end within the key.
            if (ka.Length == kb.Length && ka.Length <= 8 && ka.Ranked == ka.Length && kb.Ranked == kb.Length)
                return 0;
        } else {
            const int i = __builtin_clzll(diff) / 8; // first differing character
            const int shift = 8 * (7 - i);
            const unsigned ra = unsigned(ka.Prefix >> shift) & 0xFF;
            const unsigned rb = unsigned(kb.Prefix >> shift) & 0xFF;
            // A 0 byte is the end of the string, or a character without a rank
            // (which only the collator can weigh).
            const bool aEnded = ra == 0 && i >= ka.Length;
            const bool bEnded = rb == 0 && i >= kb.Length;
            if (aEnded || bEnded)
                return aEnded ? -1 : 1;
            if (ra != 0 && rb != 0) {
                // A following character without a rank could still change
                // this one's weight.
                const bool aNext = i + 1 >= ka.Length || i + 1 < ka.Ranked;
                const bool bNext = i + 1 >= kb.Length || i + 1 < kb.Ranked;
                if (aNext && bNext)
                    return ra < rb ? -1 : 1;
            }
        }
    }
    return AnsiCompareText(a, b);
}

// Rank strings of many texts in one buffer, for sorting them. The buffer
// holds the ranks of each text's leading characters that have one (ASCII
// characters, and accented Latin letters with the rank of their letter),
// and a comparison of two texts decides from them exactly where the
// collator's weights do: a first difference followed by ranked characters
// (a difference of primary weights, which decides whatever accents came
// before), or one text ending while the other goes on with a ranked
// character. The first eight ranks of a text also travel in its reference,
// so that most comparisons read only the two references. The other pairs
// (same ranks throughout where an accent may still differ, a character
// without a rank where it matters) go to the collator.
class TTextRankStrings
{
public:
    struct TRef
    {
        uint64_t Head = 0;     // the first eight ranks, the first in the top byte; 0 after them
        uint32_t Offset = 0;   // the ranks in the buffer
        uint32_t Length = 0;   // the text's length (at most 2^32 - 1 counted)
        uint32_t Ranked = 0;   // leading characters with a rank
        bool Accented = false; // an accented letter among them
    };
    TTextRankStrings() : ranks_(AnsiTextRankTable()), primary_(AnsiTextPrimaryTable()) {}
    void Reserve(size_t Chars) { pool_.reserve(Chars); }
    TRef Add(QStringView s)
    {
        TRef r;
        if (!ranks_ || s.size() > 0xFFFFFFFF)
            return r;
        r.Offset = static_cast<uint32_t>(pool_.size());
        r.Length = static_cast<uint32_t>(s.size());
        const char16_t *p = s.utf16();
        for (qsizetype i = 0; i < s.size(); ++i) {
            const char16_t c = p[i];
            uint8_t k;
            if (c < 128)
                k = ranks_[c];
            else {
                k = primary_ && c >= AnsiTextPrimaryFirst && c < AnsiTextPrimaryEnd
                        ? primary_[c - AnsiTextPrimaryFirst]
                        : 0;
                r.Accented = r.Accented || k != 0;
            }
            if (k == 0)
                break;
            pool_.push_back(k);
            if (r.Ranked < 8)
                r.Head |= uint64_t(k) << (8 * (7 - r.Ranked));
            ++r.Ranked;
        }
        return r;
    }
    // AnsiCompareText(a, b), given their references.
    Integer Compare(const TRef &ra, const String &a, const TRef &rb, const String &b) const
    {
        if (!ranks_)
            return AnsiCompareText(a, b);
        const uint32_t m = ra.Ranked < rb.Ranked ? ra.Ranked : rb.Ranked;
        // The first difference of the two rank strings, or m.
        uint32_t i;
        unsigned ca = 0, cb = 0;
        if (const uint64_t diff = ra.Head ^ rb.Head) {
            i = static_cast<uint32_t>(__builtin_clzll(diff)) / 8;
            const int shift = 8 * (7 - static_cast<int>(i));
            ca = unsigned(ra.Head >> shift) & 0xFF;
            cb = unsigned(rb.Head >> shift) & 0xFF;
            if (i > m)
                i = m;
        } else {
            i = m < 8 ? m : 8;
            const uint8_t *pa = pool_.data() + ra.Offset, *pb = pool_.data() + rb.Offset;
            while (i < m && pa[i] == pb[i])
                ++i;
            if (i < m) {
                ca = pa[i];
                cb = pb[i];
            }
        }
        if (i < m) {
            // A following character without a rank may change this one's
            // weight: the collator decides.
            const bool aOpen = i + 1 < ra.Length && i + 1 >= ra.Ranked;
            const bool bOpen = i + 1 < rb.Length && i + 1 >= rb.Ranked;
            if (aOpen || bOpen)
                return AnsiCompareTextByCollator(a, b);
            return ca < cb ? -1 : 1;
        }
        const uint32_t n = ra.Length < rb.Length ? ra.Length : rb.Length;
        if (m < n) // a character without a rank within both texts
            return AnsiCompareTextByCollator(a, b);
        if (ra.Length == rb.Length) {
            // The same primary weights throughout: equal unless accents differ.
            if (ra.Accented || rb.Accented)
                return AnsiCompareTextByCollator(a, b);
            return 0;
        }
        // The longer text decides only when its next character has a rank.
        const TRef &longer = ra.Length > rb.Length ? ra : rb;
        if (n >= longer.Ranked)
            return AnsiCompareTextByCollator(a, b);
        return ra.Length < rb.Length ? -1 : 1;
    }

private:
    const uint8_t *ranks_;
    const uint8_t *primary_;
    std::vector<uint8_t> pool_;
};

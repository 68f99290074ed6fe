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

// The key of a string for this thread's collation.
TTextSortKey AnsiTextSortKey(const String &s);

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

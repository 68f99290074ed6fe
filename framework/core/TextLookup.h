// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TTextLookup: a snapshot of a list of lines that answers IndexOf by
// AnsiCompareText (the case-insensitive equality of TStrings' IndexOf) with
// a hashed look-up, for lists that are searched once a word (stop lists).
//
// The answer is exactly what a linear IndexOf over the lines gives: lines
// and words made of characters of the collation's ASCII fast table are
// matched by their rank keys (CollationKey.h), where equal keys are exactly
// equal text; lines with other characters are compared with AnsiCompareText
// one by one, and a word with other characters is looked for the plain way.
#include "framework/core/CollationKey.h"
#include "framework/core/StringList.h"
#include <cstdint>
#include <vector>

class TTextLookup
{
public:
    TTextLookup() = default;
    explicit TTextLookup(const TStrings &Lines) { Assign(Lines); }
    // Takes a copy of the lines; later changes of the list are not seen.
    void Assign(const TStrings &Lines);

    Integer Count() const { return static_cast<Integer>(lines_.size()); }
    // Index of the first line l with AnsiCompareText(l, s) == 0, or -1.
    Integer IndexOf(const String &s) const;
    // The same, given the kind of s and for tkRanked its rank hash
    // (AnsiTextWordKey), so that a caller that has the key for other
    // look-ups too makes it once.
    Integer IndexOfKeyed(const String &s, TTextKeyKind Kind, uint64_t Hash) const;

private:
    struct TSlot
    {
        uint64_t Hash = 0;
        Integer Line = -1; // the first line with this key; -1: empty slot
    };
    std::vector<String> lines_;
    const uint8_t *ranks_ = nullptr;
    std::vector<TSlot> slots_;      // open addressing, a power of two long
    std::vector<Integer> unranked_; // lines without a rank key, ascending
    // Bit n set when a line with a rank key is n long (bit 63: 63 or
    // longer). Such a line equals only texts of its own length.
    uint64_t lengths_ = 0;
};

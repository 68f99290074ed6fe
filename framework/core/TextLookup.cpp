// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/core/TextLookup.h"
#include "framework/core/CollationKey.h"
#include "framework/core/SysUtils.h"

void TTextLookup::Assign(const TStrings &Lines)
{
    lines_.clear();
    slots_.clear();
    unranked_.clear();
    lengths_ = 0;
    const Integer n = Lines.Count();
    lines_.reserve(static_cast<size_t>(n));
    for (Integer i = 0; i < n; ++i)
        lines_.push_back(Lines.Get(i));
    ranks_ = AnsiTextRankTable();
    if (!ranks_)
        return;
    size_t size = 8;
    while (size < 2 * lines_.size())
        size <<= 1;
    slots_.assign(size, TSlot{});
    for (Integer i = 0; i < n; ++i) {
        const String &line = lines_[static_cast<size_t>(i)];
        uint64_t hash = 0;
        if (!AnsiTextRankHash(ranks_, line, hash)) {
            unranked_.push_back(i);
            continue;
        }
        lengths_ |= uint64_t(1) << (line.size() < 63 ? line.size() : 63);
        // Only the first of equal lines is kept: IndexOf gives the first.
        for (size_t k = hash & (size - 1);; k = (k + 1) & (size - 1)) {
            TSlot &slot = slots_[k];
            if (slot.Line < 0) {
                slot = {hash, i};
                break;
            }
            if (slot.Hash == hash && AnsiSameTextRanks(ranks_, lines_[static_cast<size_t>(slot.Line)], line))
                break;
        }
    }
}

Integer TTextLookup::IndexOf(const String &s) const
{
    uint64_t hash = 0;
    const bool ranked = ranks_ && AnsiTextRankHash(ranks_, s, hash);
    return IndexOfKeyed(s, ranked ? tkRanked : tkNone, hash);
}

Integer TTextLookup::IndexOfKeyed(const String &s, TTextKeyKind Kind, uint64_t Hash) const
{
    if (ranks_ && Kind == tkAccented) {
        // Only a line without a rank key can equal an accented word.
        for (Integer i : unranked_)
            if (AnsiCompareText(lines_[static_cast<size_t>(i)], s) == 0)
                return i;
        return -1;
    }
    if (!ranks_ || Kind != tkRanked) {
        // Text outside the fast table may equal lines of any kind.
        for (size_t i = 0; i < lines_.size(); ++i)
            if (AnsiCompareText(lines_[i], s) == 0)
                return static_cast<Integer>(i);
        return -1;
    }
    // Lines with a rank key equal only texts of their own length.
    if (unranked_.empty() && !((lengths_ >> (s.size() < 63 ? s.size() : 63)) & 1))
        return -1;
    Integer best = -1;
    const size_t mask = slots_.size() - 1;
    for (size_t k = Hash & mask;; k = (k + 1) & mask) {
        const TSlot &slot = slots_[k];
        if (slot.Line < 0)
            break;
        if (slot.Hash == Hash && AnsiSameTextRanks(ranks_, lines_[static_cast<size_t>(slot.Line)], s)) {
            best = slot.Line;
            break;
        }
    }
    // An earlier line without a rank key may still equal the text (an
    // ignorable character, a ligature, a full-width letter).
    for (Integer i : unranked_) {
        if (best >= 0 && i > best)
            break;
        if (AnsiCompareText(lines_[static_cast<size_t>(i)], s) == 0)
            return i;
    }
    return best;
}

// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The one-pass check of which prefixes some caption begins with.
#include "components/keyshelf/KeyShelfPrefixCheck.h"

// Clear gives the two per-character arrays their starting values, which the scan reads from the
// first check on.
TKSPrefixCheck::TKSPrefixCheck()
{
    Clear();
}

void TKSPrefixCheck::Clear()
{
    keys_.clear();
    keyByFolded_.clear();
    // -1 means no one-character prefix for that character; Offer only marks a key when the entry
    // is 0 or above.
    singleKeyAscii_.fill(-1);
    singleKeyOther_.clear();
    longerLengthUsed_.clear();
    longestPrefix_ = 0;
    openLongerAscii_.fill(0);
    openLongerOther_ = 0;
    slots_.clear();
    slotMask_ = 0;
    emptyKey_ = -1;
    unfound_ = 0;
}

Integer TKSPrefixCheck::Add(const String &Prefix)
{
    folded_.resize(size_t(Prefix.size()));
    for (qsizetype k = 0; k < Prefix.size(); ++k)
        folded_[size_t(k)] = KSFold(Prefix[k].unicode());
    // The new key would be the next index; when an equal folded prefix exists, its key is returned
    // and nothing else changes.
    const auto [at, added] = keyByFolded_.try_emplace(folded_, Integer(keys_.size()));
    if (!added)
        return at->second;

    const Integer key = at->second;
    keys_.push_back({folded_, false});
    ++unfound_;
    const size_t length = folded_.size();
    if (length == 0)
        emptyKey_ = key;
    else if (length == 1) {
        if (folded_[0] < AsciiLimit)
            singleKeyAscii_[folded_[0]] = key;
        else
            singleKeyOther_.emplace(folded_[0], key);
    } else {
        // Counts still-sought longer prefixes by first character, so Offer can skip captions whose
        // first character no such prefix shares.
        ++OpenLongerFrom(folded_[0]);
        if (longerLengthUsed_.size() <= length)
            longerLengthUsed_.resize(length + 1, false);
        longerLengthUsed_[length] = true;
    }
    longestPrefix_ = std::max(longestPrefix_, length);
    return key;
}

void TKSPrefixCheck::BuildTable()
{
    size_t longer = 0;
    for (const TKey &key : keys_)
        longer += key.Folded.size() >= 2 ? 1 : 0;
    slots_.clear();
    slotMask_ = 0;
    if (longer == 0)
        return;
    // The size is a power of two, so the mask works, and at least twice the key count. For
    // example, 20 longer keys go 16, 32, 64.
    size_t size = 16;
    while (size < 2 * longer)
        size *= 2;
    slots_.assign(size, TSlot{});
    slotMask_ = size - 1;
    for (size_t k = 0; k < keys_.size(); ++k) {
        const std::u16string &folded = keys_[k].Folded;
        if (folded.size() < 2)
            continue;
        uint64_t hash = HashBasis;
        for (char16_t c : folded)
            hash = HashStep(hash, c);
        size_t at = size_t(hash) & slotMask_;
        // Linear probing always stops, because the table is never more than half full.
        while (slots_[at].Key >= 0)
            at = (at + 1) & slotMask_;
        slots_[at] = {hash, Integer(k)};
    }
}

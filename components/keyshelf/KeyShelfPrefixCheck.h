// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TKSPrefixCheck: which of a set of prefixes some caption begins with, found
// in one pass over the captions. The keyword index greys the labels whose
// prefix no item caption begins with; with thousands of items and dozens of
// labels, testing every label against every caption would walk the items
// once per label.
//
// Prefixes compare as KSStartsWith does: a to z without regard to case,
// every other character exactly. Prefixes equal under that comparison share
// one key.
//
// The pass walks each caption only as far as the longest prefix and looks up
// each length that some prefix has: prefixes of one character in a table by
// character, longer ones by a rolling hash of the folded caption in an
// open-addressed table (a hash match is confirmed by a comparison). It ends
// as soon as every prefix is found, and skips a caption at once when no
// prefix still sought begins with its first character.
//
// Use: Clear, Add each prefix (keep the keys), Scan the captions, read Found
// for each key. The object keeps its memory from one check to the next.
#include "components/keyshelf/KeyShelfTypes.h"
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class TKSPrefixCheck
{
public:
    TKSPrefixCheck();

    // Forgets the prefixes and findings of the last check.
    void Clear();
    // Adds a prefix to look for and returns its key (0, 1, ... in the order
    // of new prefixes). A prefix equal to one added before gets that one's
    // key. An empty prefix is found by any caption.
    Integer Add(const String &Prefix);
    Integer KeyCount() const { return Integer(keys_.size()); }

    // Looks through Count captions for the prefixes added so far; Caption(k)
    // returns a reference to caption k (0 <= k < Count). Stops as soon as
    // every prefix is found. Findings add up over several scans.
    template <class CaptionAt> void Scan(size_t Count, CaptionAt &&Caption);

    // Some caption scanned begins with the prefix of Key.
    bool Found(Integer Key) const { return keys_[size_t(Key)].Found; }
    bool AllFound() const { return unfound_ == 0; }

private:
    // Characters below this have direct table slots.
    static constexpr char16_t AsciiLimit = 128;
    // How far ahead the scan asks for a caption's owner and for its text.
    static constexpr size_t OwnerAhead = 16, TextAhead = 8;
    // FNV-1a over 16-bit units, one step per folded character.
    static constexpr uint64_t HashBasis = 14695981039346656037ull;
    static constexpr uint64_t HashPrime = 1099511628211ull;
    static constexpr uint64_t HashStep(uint64_t Hash, char16_t c) { return (Hash ^ c) * HashPrime; }

    struct TKey
    {
        std::u16string Folded; // the prefix folded by KSFold
        bool Found = false;
    };
    // A slot of the table of prefixes of two or more characters; Key -1
    // marks an empty slot.
    struct TSlot
    {
        uint64_t Hash = 0;
        Integer Key = -1;
    };

    // Fills the hash table from the keys (at most half full).
    void BuildTable();
    // Looks for every prefix that Caption begins with.
    void Offer(const String &Caption);
    void MarkFound(Integer Key);
    // Prefixes of two or more characters still sought that begin with the
    // folded character First.
    Integer &OpenLongerFrom(char16_t First)
    {
        return First < AsciiLimit ? openLongerAscii_[First] : openLongerOther_;
    }

    std::vector<TKey> keys_;
    std::unordered_map<std::u16string, Integer> keyByFolded_;
    std::u16string folded_; // scratch of Add
    // Keys of one-character prefixes by their folded character.
    std::array<Integer, AsciiLimit> singleKeyAscii_;
    std::unordered_map<char16_t, Integer> singleKeyOther_;
    // Which lengths of two or more some prefix has, and the longest of all.
    std::vector<bool> longerLengthUsed_;
    size_t longestPrefix_ = 0;
    std::array<Integer, AsciiLimit> openLongerAscii_;
    Integer openLongerOther_ = 0;
    // The open-addressed table of prefixes of two or more characters.
    std::vector<TSlot> slots_;
    size_t slotMask_ = 0;
    Integer emptyKey_ = -1;
    size_t unfound_ = 0;
};

// ---------------------------------------------------------------- the scan (inline: it runs per caption)

inline void TKSPrefixCheck::MarkFound(Integer Key)
{
    TKey &key = keys_[size_t(Key)];
    if (key.Found)
        return;
    key.Found = true;
    --unfound_;
    if (key.Folded.size() >= 2)
        --OpenLongerFrom(key.Folded[0]);
}

inline void TKSPrefixCheck::Offer(const String &Caption)
{
    const size_t n = std::min(size_t(Caption.size()), longestPrefix_);
    if (n == 0)
        return;
    const char16_t *text = reinterpret_cast<const char16_t *>(Caption.constData());
    const char16_t first = KSFold(text[0]);
    if (first < AsciiLimit) {
        if (singleKeyAscii_[first] >= 0)
            MarkFound(singleKeyAscii_[first]);
    } else if (!singleKeyOther_.empty()) {
        if (auto at = singleKeyOther_.find(first); at != singleKeyOther_.end())
            MarkFound(at->second);
    }
    if (longestPrefix_ < 2 || OpenLongerFrom(first) == 0)
        return;
    uint64_t hash = HashStep(HashBasis, first);
    for (size_t length = 2; length <= n; ++length) {
        hash = HashStep(hash, KSFold(text[length - 1]));
        if (!longerLengthUsed_[length])
            continue;
        for (size_t at = size_t(hash) & slotMask_; slots_[at].Key >= 0; at = (at + 1) & slotMask_) {
            const TSlot &slot = slots_[at];
            if (slot.Hash != hash)
                continue;
            const TKey &key = keys_[size_t(slot.Key)];
            if (key.Found || key.Folded.size() != length)
                continue;
            bool same = true;
            for (size_t c = 0; c < length && same; ++c)
                same = KSFold(text[c]) == key.Folded[c];
            if (same)
                MarkFound(slot.Key);
        }
    }
}

template <class CaptionAt> void TKSPrefixCheck::Scan(size_t Count, CaptionAt &&Caption)
{
    BuildTable();
    if (emptyKey_ >= 0 && Count > 0)
        MarkFound(emptyKey_);
    // Captions usually live apart from one another (each in an object of its
    // own, its text in a buffer of its own): the walk asks for the caption a
    // few places ahead and for the text of a nearer one, whose caption has
    // arrived by then, so that several loads are in flight instead of one.
    for (size_t k = 0; k < Count && unfound_ > 0; ++k) {
        if (k + OwnerAhead < Count)
            __builtin_prefetch(&Caption(k + OwnerAhead));
        if (k + TextAhead < Count)
            __builtin_prefetch(Caption(k + TextAhead).constData());
        Offer(Caption(k));
    }
}

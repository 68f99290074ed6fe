// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Word counting in a hash table of its own, handed to the item collection
// at once (see the header for why the result is exactly that of the
// AddOrIncrement calls it stands for).
#include "components/wordswarm/WordSwarmTally.h"
#include "components/wordswarm/WordSwarmInternal.h"
#include "components/wordswarm/WordSwarmItems.h"
#include "framework/core/CollationKey.h"
#include <algorithm>
#include <numeric>

// A word's count and, for words of up to 16 characters, its ranks, so that a
// word met again is counted without reading its caption; for longer words
// the top byte of the hash sorts out most others before the captions are
// compared. A slot is taken when its Round is the tally's round: a Flush
// frees every slot at once by starting the next round. 32 bytes, two a
// cache line.
struct TWordSwarmTally::TSlot
{
    uint64_t Prefix[2] = {0, 0}; // ranks of the first 16 characters, 0 after the end
    Int64 Count = 0;
    uint32_t Word = 0; // index into words_
    uint16_t Round = 0;
    uint8_t Length = 0; // up to 255
    uint8_t Tag = 0;    // top byte of the hash
};

namespace {

constexpr qsizetype InlineRanks = 16;

} // namespace

TWordSwarmTally::TWordSwarmTally(TWordSwarmItems *Items)
    : items_(Items), ranks_(AnsiTextRankTable()), primary_(AnsiTextPrimaryTable())
{}

TWordSwarmTally::~TWordSwarmTally() = default;

// Counting ahead is exact when every look-up the calls would make gives the
// same item whether or not the words met before were added yet: a linear
// search (their items are appended after every item already there, and none
// of them equals another word), or a binary search in a list that is in
// caption order (where an inserted word that equals none moves no equal item
// out of reach). Outside an update bracket each call is a change notice of
// its own and is made as it comes.
bool TWordSwarmTally::Countable()
{
    if (!ranks_ || items_->UpdateCount() == 0)
        return false;
    if (!checked_) {
        checked_ = true;
        countable_ = !items_->CanBisect(InternalKey) || items_->CaptionIndex(InternalKey).IsSorted();
    }
    return countable_;
}

void TWordSwarmTally::Add(const String &Word)
{
    uint64_t hash = 0;
    uint64_t prefix[2] = {0, 0};
    const TTextKeyKind kind = ranks_ ? AnsiTextWordKey(ranks_, primary_, Word, hash, prefix) : tkNone;
    Add(Word, kind, hash, prefix);
}

void TWordSwarmTally::Add(const String &Word, TTextKeyKind Kind, uint64_t Hash, const uint64_t (&Prefix)[2])
{
    if (!Countable() || Kind == tkNone) {
        Flush();
        items_->AddOrIncrement(Word, true, 1);
        return;
    }
    const uint64_t hash = Hash;
    // An accented word's prefix is a mark no rank prefix has (ranks are
    // below 255), so that it meets only accented words with its hash, and
    // the captions decide.
    const bool accented = Kind == tkAccented;
    const uint64_t prefix[2] = {accented ? ~uint64_t(0) : Prefix[0], accented ? Hash : Prefix[1]};
    const qsizetype n = Word.size();
    const uint8_t length = n < 255 ? uint8_t(n) : uint8_t(255);
    const uint8_t tag = uint8_t(hash >> 56);

    if (slots_.empty())
        slots_.resize(1024);
    const size_t mask = slots_.size() - 1;
    for (size_t k = size_t(hash) & mask;; k = (k + 1) & mask) {
        TSlot &slot = slots_[k];
        if (slot.Round != round_) {
            slot.Prefix[0] = prefix[0];
            slot.Prefix[1] = prefix[1];
            slot.Count = 1;
            slot.Word = uint32_t(words_.size());
            slot.Round = round_;
            slot.Length = length;
            slot.Tag = tag;
            words_.push_back({Word, 0, hash, uint32_t(k)});
            if (words_.size() * 10 > slots_.size() * 7)
                Grow();
            return;
        }
        // The same ranks throughout is exactly AnsiCompareText's equality
        // for words that have them; up to 16 characters the slot tells.
        // Accented words compare their captions (CollationKey.h).
        if (slot.Tag == tag && slot.Length == length && slot.Prefix[0] == prefix[0] &&
            slot.Prefix[1] == prefix[1] &&
            (accented ? AnsiSameAccentedText(ranks_, words_[slot.Word].Caption, Word)
                      : n <= InlineRanks || AnsiSameTextRanks(ranks_, words_[slot.Word].Caption, Word))) {
            ++slot.Count;
            return;
        }
    }
}

void TWordSwarmTally::Grow()
{
    // Every slot of this round belongs to one word of words_, which keeps its
    // hash: the words are placed again without reading their captions.
    std::vector<TSlot> old;
    old.swap(slots_);
    slots_.resize(old.size() * 2);
    const size_t mask = slots_.size() - 1;
    for (TWord &w : words_) {
        size_t k = size_t(w.Hash) & mask;
        while (slots_[k].Round == round_)
            k = (k + 1) & mask;
        slots_[k] = old[w.Slot];
        w.Slot = uint32_t(k);
    }
}

void TWordSwarmTally::Flush()
{
    if (words_.empty())
        return;
    // What is handed over changes the collection: Countable asks again. (A
    // collection that was not countable stays so: words handed on one by
    // one never put a list back in order.)
    checked_ = false;
    for (TWord &w : words_)
        w.Count = slots_[w.Slot].Count;
    std::vector<TWord> words;
    words.swap(words_);
    if (++round_ == 0) {
        std::fill(slots_.begin(), slots_.end(), TSlot{});
        round_ = 1;
    }

    TWordSwarmItems &items = *items_;
    const bool bisect = items.CanBisect(InternalKey);
    const Integer before = items.Count();
    // A few words counted since the last hand-over (a word without a rank
    // key makes one): each is put at its place as AddOrIncrement puts it,
    // which is cheaper than placing them with a pass over every item.
    if (before > 0 && words.size() * 32 < size_t(before)) {
        for (const TWord &w : words)
            items.AddOrIncrement(w.Caption, true, w.Count);
        return;
    }
    // The items the calls would find, all looked up before anything is
    // added (Countable says why that gives the same items).
    std::vector<TWordSwarmItem *> found(words.size(), nullptr);
    if (before > 0)
        for (size_t k = 0; k < words.size(); ++k)
            found[k] = items.FindItem(words[k].Caption);
    // New items in the order their words were first met: their IDs are
    // those the calls would have given.
    for (size_t k = 0; k < words.size(); ++k) {
        TWordSwarmItem *item = found[k];
        if (item) {
            // Counters wrap rather than overflow, as AddOrIncrement's.
            item->SetValue(static_cast<Int64>(static_cast<uint64_t>(item->Value()) +
                                              static_cast<uint64_t>(words[k].Count)));
            continue;
        }
        item = items.Add();
        if (item->Caption() != words[k].Caption)
            item->StoreCaption(words[k].Caption, InternalKey);
        item->SetValue(words[k].Count);
    }
    // A binary search inserts each new word at its sorted place: the list
    // ends in caption order, which is one order only, since no two captions
    // of it are equal.
    if (bisect && items.Count() > before)
        PlaceAdded(before);
}

void TWordSwarmTally::PlaceAdded(Integer First)
{
    std::vector<void *> &list = items_->ItemList().List();
    const size_t n = list.size();
    auto at = [&list](uint32_t k) { return static_cast<const TWordSwarmItem *>(list[k]); };
    TTextRankStrings ranks;
    std::vector<TTextRankStrings::TRef> refs(n);
    for (size_t k = 0; k < n; ++k)
        refs[k] = ranks.Add(at(uint32_t(k))->Caption());
    auto less = [&](uint32_t a, uint32_t b) {
        return ranks.Compare(refs[a], at(a)->Caption(), refs[b], at(b)->Caption()) < 0;
    };
    std::vector<uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    const auto first = order.begin() + First;
    std::stable_sort(first, order.end(), less);
    std::inplace_merge(order.begin(), first, order.end(), less);
    std::vector<void *> placed(n);
    for (size_t k = 0; k < n; ++k)
        placed[k] = list[order[k]];
    std::copy(placed.begin(), placed.end(), list.begin());
    items_->CaptionIndex(InternalKey).OrderSorted();
}

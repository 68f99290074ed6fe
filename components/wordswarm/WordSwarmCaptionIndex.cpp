// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The caption index of the item collection.
//
// Sections: key table - order of the list - positions
#include "components/wordswarm/WordSwarmCaptionIndex.h"
#include "components/wordswarm/WordSwarmInternal.h"
#include "components/wordswarm/WordSwarmItems.h"
#include "framework/core/CollationKey.h"
#include "framework/core/SysUtils.h"
#include <algorithm>

// ---------------------------------------------------------------- key table

void TWordSwarmCaptionIndex::Reset()
{
    // Clearing built_ makes Added, Removed and Rekey do nothing until the next Lookup builds the
    // table again from the whole list. Swapping with empty vectors releases their memory, which
    // clear() would keep.
    built_ = false;
    ranks_ = nullptr;
    std::vector<TEntry>().swap(entries_);
    std::vector<TWordSwarmItem *>().swap(slow_);
    keyed_ = 0;
}

void TWordSwarmCaptionIndex::Build()
{
    // While this stays null, every Lookup calls Build again and answers caUnknown.
    ranks_ = AnsiTextRankTable();
    // Without the fast table no caption has a rank key: nothing to build.
    if (!ranks_)
        return;
    built_ = true;
    // The table is sized for every item, slow ones included, as the first power of two from 16
    // that keeps 7/10 of it above the count. With 100 items the loop goes 16, 32, 64, 128 (896 <
    // 1000), then stops at 256 (1792 ≥ 1000).
    size_t n = 16;
    while (n * 7 < list_.List().size() * 10)
        n <<= 1;
    entries_.assign(n, TEntry{});
    // Link sends each item either into the table or onto slow_, and sets its SlowSlot to match.
    for (void *p : list_.List())
        Link(static_cast<TWordSwarmItem *>(p));
}

TWordSwarmCaptionIndex::TEntry TWordSwarmCaptionIndex::EntryOf(TWordSwarmItem *Item, uint64_t Hash,
                                                               QStringView Caption) const
{
    // Only called for captions that have a rank key, so each character is looked up in the rank
    // table by its low seven bits.
    TEntry e;
    e.Hash = Hash;
    e.Item = Item;
    const qsizetype n = Caption.size();
    // Captions of up to 15 characters keep their ranks inline, so Lookup compares them without
    // reading the item. Longer ones get Length LongKey and are compared through the item's
    // caption. An empty caption gets Length 0, and std::equal over zero ranks compares true.
    if (n <= static_cast<qsizetype>(InlineRanks)) {
        e.Length = static_cast<uint8_t>(n);
        const char16_t *p = Caption.utf16();
        for (qsizetype i = 0; i < n; ++i)
            e.Ranks[i] = ranks_[p[i] & 0x7F];
    } else
        e.Length = LongKey;
    return e;
}

void TWordSwarmCaptionIndex::Put(const TEntry &Entry)
{
    // The size is a power of two, so the mask gives the home slot. The 7/10 bound guarantees that
    // a free entry ends the probe.
    const size_t mask = entries_.size() - 1;
    size_t k = Entry.Hash & mask;
    while (entries_[k].Item)
        k = (k + 1) & mask;
    entries_[k] = Entry;
}

void TWordSwarmCaptionIndex::Grow()
{
    // Doubling keeps the size a power of two. Every entry is placed again because the mask gains a
    // bit.
    std::vector<TEntry> old(entries_.size() * 2);
    old.swap(entries_);
    for (const TEntry &e : old)
        if (e.Item)
            Put(e);
}

void TWordSwarmCaptionIndex::Link(TWordSwarmItem *Item)
{
    // The hash is stored in the item. Unlink can then find the entry after the caption has
    // changed, which Rekey relies on.
    TItemEntry &entry = Item->CaptionIndexEntry(InternalKey);
    if (AnsiTextRankHash(ranks_, Item->Caption(), entry.KeyHash)) {
        // Grows before inserting when one more key would pass 7/10. With 16 entries and 11 keys,
        // 12*10 = 120 > 112, so the table doubles to 32.
        if ((keyed_ + 1) * 10 > entries_.size() * 7)
            Grow();
        Put(EntryOf(Item, entry.KeyHash, Item->Caption()));
        entry.SlowSlot = TItemEntry::Ranked;
        ++keyed_;
    } else {
        // SlowSlot records the position in slow_ for the swap-remove in Unlink.
        entry.SlowSlot = static_cast<Integer>(slow_.size());
        slow_.push_back(Item);
    }
}

void TWordSwarmCaptionIndex::Unlink(TWordSwarmItem *Item)
{
    TItemEntry &entry = Item->CaptionIndexEntry(InternalKey);
    if (entry.SlowSlot == TItemEntry::Ranked) {
        const size_t mask = entries_.size() - 1;
        // Probes from the home of the stored hash. Reaching a free entry first means the item is
        // not in the table, and nothing changes.
        size_t k = entry.KeyHash & mask;
        while (entries_[k].Item && entries_[k].Item != Item)
            k = (k + 1) & mask;
        if (entries_[k].Item) {
            // Deleting from linear probing: later entries of the run whose
            // home lies at or before the gap move back into it.
            size_t gap = k;
            for (size_t j = (k + 1) & mask; entries_[j].Item; j = (j + 1) & mask) {
                const size_t home = entries_[j].Hash & mask;
                // Both sides are cyclic distances back from j, and the entry moves only if its
                // home lies at least as far back as the gap. With mask 15, gap 5 and j 7: home 4
                // gives 3 ≥ 2 and the entry moves. Home 6 gives 1 ≥ 2 and it stays, since a probe
                // from 6 would never reach slot 5.
                if (((j - home) & mask) >= ((j - gap) & mask)) {
                    entries_[gap] = entries_[j];
                    gap = j;
                }
            }
            // The last gap is freed only once the run ends, so no probe stops before an entry that
            // was moved.
            entries_[gap] = TEntry{};
            --keyed_;
        }
    } else if (entry.SlowSlot >= 0) {
        // The slot is checked against slow_ before use. The last item takes the freed slot and its
        // SlowSlot follows. When the item is itself last, it is copied onto itself and then
        // popped.
        const size_t slot = static_cast<size_t>(entry.SlowSlot);
        if (slot < slow_.size() && slow_[slot] == Item) {
            slow_[slot] = slow_.back();
            slow_[slot]->CaptionIndexEntry(InternalKey).SlowSlot = static_cast<Integer>(slot);
            slow_.pop_back();
        }
    }
    // Always ends as NotKeyed, even when the item was not found.
    entry.SlowSlot = TItemEntry::NotKeyed;
}

void TWordSwarmCaptionIndex::Added(TWordSwarmItem *Item)
{
    // Before the first build nothing is tracked, since Build reads the whole list anyway.
    if (built_)
        Link(Item);
}

void TWordSwarmCaptionIndex::Removed(TWordSwarmItem *Item)
{
    if (built_)
        Unlink(Item);
}

void TWordSwarmCaptionIndex::Rekey(TWordSwarmItem *Item)
{
    if (!built_)
        return;
    // Unlink finds the old entry through the KeyHash of the old caption; Link then hashes the new
    // one.
    Unlink(Item);
    Link(Item);
}

TWordSwarmCaptionIndex::TResult TWordSwarmCaptionIndex::Lookup(const String &Caption, size_t SlowLimit)
{
    if (!built_) {
        // The table is built lazily, on the first look-up.
        Build();
        if (!built_)
            return {};
    }
    uint64_t hash = 0;
    // A caption outside the fast table may equal captions of any kind
    // (ignorable characters, compatibility forms): only a search can tell.
    if (!AnsiTextRankHash(ranks_, Caption, hash) || slow_.size() > SlowLimit)
        return {};
    // Gives the probe's length and inline ranks in the same form as stored entries. Its null Item
    // is never stored.
    const TEntry key = EntryOf(nullptr, hash, Caption);
    // Starts as caMissing, which stays the answer when neither the table nor slow_ matches.
    TResult r{caMissing, nullptr};
    // take records the first match. A second match turns the answer to caUnknown and ends the
    // look-up, whose {} is also caUnknown.
    auto take = [&r](TWordSwarmItem *Item) {
        if (r.Item) {
            r.Answer = caUnknown;
            return false;
        }
        r.Item = Item;
        r.Answer = caFound;
        return true;
    };
    // Every entry of the same key lies in the run from the key's home to
    // the next free entry.
    const size_t mask = entries_.size() - 1;
    for (size_t k = hash & mask; entries_[k].Item; k = (k + 1) & mask) {
        const TEntry &e = entries_[k];
        // Hash and length filter first. A long key then compares both captions through the rank
        // table; a short one compares only the inline ranks.
        if (e.Hash != hash || e.Length != key.Length)
            continue;
        const bool same = key.Length == LongKey ? AnsiSameTextRanks(ranks_, e.Item->Caption(), Caption)
                                                : std::equal(e.Ranks, e.Ranks + key.Length, key.Ranks);
        if (same && !take(e.Item))
            return {};
    }
    // A slow caption can still equal a ranked one (an ignorable character,
    // a ligature, a full-width letter): each is asked the collation itself.
    for (TWordSwarmItem *i : slow_)
        if (AnsiCompareText(i->Caption(), Caption) == 0 && !take(i))
            return {};
    return r;
}

size_t TWordSwarmCaptionIndex::AllocatedBytes() const
{
    // Counts capacity rather than size, since reserved memory is held too.
    return entries_.capacity() * sizeof(TEntry) + slow_.capacity() * sizeof(TWordSwarmItem *);
}

// ---------------------------------------------------------------- order of the list

bool TWordSwarmCaptionIndex::OrderedAt(Integer Index) const
{
    // True when the item is not above its successor and not below its predecessor. At either end
    // the missing neighbour is skipped.
    const Integer n = list_.Count();
    const String &c = At(Index)->Caption();
    return (Index == 0 || AnsiCompareText(At(Index - 1)->Caption(), c) <= 0) &&
           (Index + 1 >= n || AnsiCompareText(c, At(Index + 1)->Caption()) <= 0);
}

bool TWordSwarmCaptionIndex::IsSorted()
{
    // The full pass runs only while the order is unknown. Its result holds until the next change
    // notice.
    if (order_ == orUnknown) {
        order_ = orSorted;
        const Integer n = list_.Count();
        for (Integer i = 1; i < n; ++i)
            if (AnsiCompareText(At(i - 1)->Caption(), At(i)->Caption()) > 0) {
                order_ = orUnsorted;
                break;
            }
    }
    return order_ == orSorted;
}

void TWordSwarmCaptionIndex::OrderAppended()
{
    // changes_ counts order events, so EndPlacement can tell whether anything happened since
    // BeginPlacement.
    ++changes_;
    const Integer n = list_.Count();
    // Appending to a sorted list needs only the new last item compared with the one before it. An
    // unknown or unsorted order is left as it is.
    if (order_ == orSorted && n >= 2 && AnsiCompareText(At(n - 2)->Caption(), At(n - 1)->Caption()) > 0)
        order_ = orUnsorted;
}

void TWordSwarmCaptionIndex::OrderRemoved()
{
    ++changes_;
    // Removing keeps a sorted list sorted. An unsorted one may have lost its only misplaced item,
    // so it becomes unknown. Zero or one item always counts as sorted.
    if (list_.Count() <= 1)
        order_ = orSorted;
    else if (order_ == orUnsorted)
        order_ = orUnknown;
}

void TWordSwarmCaptionIndex::OrderLost()
{
    ++changes_;
    order_ = list_.Count() <= 1 ? orSorted : orUnknown;
}

void TWordSwarmCaptionIndex::OrderSorted()
{
    ++changes_;
    order_ = orSorted;
}

void TWordSwarmCaptionIndex::EndPlacement(const TPlacement &Before, Integer Index)
{
    // Checking the neighbours is enough only when the list was sorted before and changes_ has not
    // moved since BeginPlacement, which leaves changes_ alone. Otherwise the order is left to
    // IsSorted.
    if (Before.WasSorted && Before.Changes == changes_ && Index >= 0 && Index < list_.Count())
        order_ = OrderedAt(Index) ? orSorted : orUnsorted;
    else
        order_ = list_.Count() <= 1 ? orSorted : orUnknown;
    // Counted after deciding, so any placement begun earlier and still open sees a mismatch when
    // it ends.
    ++changes_;
}

// ---------------------------------------------------------------- positions

Integer TWordSwarmCaptionIndex::HintedIndex(const TWordSwarmItem *Item) const
{
    const Integer i = Item->CaptionIndexEntry(InternalKey).IndexHint;
    // A hint counts only when it is in range and the list still holds the item at that index;
    // anything else gives -1.
    return i >= 0 && i < list_.Count() && list_.List()[size_t(i)] == Item ? i : -1;
}

void TWordSwarmCaptionIndex::RenewHints()
{
    const std::vector<void *> &list = list_.List();
    // One pass writes every item's position and resets the stale counter.
    for (size_t i = 0; i < list.size(); ++i)
        static_cast<TWordSwarmItem *>(list[i])->CaptionIndexEntry(InternalKey).IndexHint =
            static_cast<Integer>(i);
    staleHints_ = 0;
}

Integer TWordSwarmCaptionIndex::IndexOf(TWordSwarmItem *Item)
{
    Integer i = HintedIndex(Item);
    if (i < 0) {
        RenewHints();
        // After renewing, -1 means the item is not in the list.
        i = HintedIndex(Item);
    }
    return i;
}

bool TWordSwarmCaptionIndex::StaleHint()
{
    // Renewing costs a pass over the list; a stale look-up costs a search.
    if (++staleHints_ < 32 + list_.Count() / 16)
        return false;
    RenewHints();
    return true;
}

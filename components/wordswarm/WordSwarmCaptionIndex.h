// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The caption index of the item collection: answers "which item has this
// caption" (AnsiCompareText == 0) with one hashed look-up instead of a search
// with locale comparisons, and only where that answer is provably the one
// the search would give. Everything else is left to the search.
//
// Three parts:
//   key table   items whose caption has a rank key (every character in the
//               collation's ASCII fast table, CollationKey.h) in an open
//               hash table whose entries hold the key's hash and, for
//               captions of up to 15 characters, the ranks themselves, so
//               that a look-up reads neither the item nor its caption; the
//               others ("slow" captions) in a plain list, compared one by
//               one with AnsiCompareText. The table is built at the first
//               look-up and dropped by Reset.
//   order       whether the list is in caption order (AnsiCompareText never
//               decreasing), kept from the collection's own changes: a
//               binary search finds an item only in an ordered list, so the
//               table answers a binary-search look-up only then.
//   positions   each item's last known index, checked against the list
//               before use, for Find's Index.
//
// What the index knows of one item (TItemEntry) is kept in the item itself,
// so that finding it costs no look-up; only the index reads or writes it.
//
// The index follows every change made through the collection and its items
// (adds, deletes, caption writes, moves, sorts). The raw item list
// (TCollection::ItemList, SpeedSortList) is the collection's own: code that
// reorders it directly must sort the collection afterwards.
#include "framework/core/Classes.h"
#include <cstdint>
#include <vector>

class TWordSwarmItem;

class TWordSwarmCaptionIndex
{
public:
    explicit TWordSwarmCaptionIndex(TList &List) : list_(List) {}

    // The index's entry of one item (TWordSwarmItem::CaptionIndexEntry):
    // the hash of the caption's rank key, where the item's table entry is
    // looked for; its place in the list of captions without a rank key, or
    // how the caption is keyed (below); and the item's last known index.
    struct TItemEntry
    {
        static constexpr Integer NotKeyed = -1; // not in the index
        static constexpr Integer Ranked = -2;   // in the key table
        Integer SlowSlot = NotKeyed;            // else its place in the slow list
        Integer IndexHint = -1;
        uint64_t KeyHash = 0;
    };

    // ---- key table
    enum TAnswer {
        caUnknown, // the table cannot tell: search
        caMissing, // no item has the caption
        caFound    // exactly one item has it: Item
    };
    struct TResult
    {
        TAnswer Answer = caUnknown;
        TWordSwarmItem *Item = nullptr;
    };
    // Looks Caption up. A caption without a rank key, or more than SlowLimit
    // slow captions in the collection, gives caUnknown; so do two or more
    // equal captions (the search decides which one comes first).
    TResult Lookup(const String &Caption, size_t SlowLimit);
    // Forgets the table (rebuilt at the next look-up).
    void Reset();
    // An item joined the collection, leaves it, or got a new caption.
    void Added(TWordSwarmItem *Item);
    void Removed(TWordSwarmItem *Item);
    void Rekey(TWordSwarmItem *Item);

    // ---- order of the list
    // Whether the list is in caption order; checks the whole list once when
    // changes left that open.
    bool IsSorted();
    // An item was appended at the end of the list.
    void OrderAppended();
    // An item left the list.
    void OrderRemoved();
    // A caption changed or an item moved somewhere: order unknown.
    void OrderLost();
    // A sort by caption completed.
    void OrderSorted();
    // A change that the caller tracks itself: Begin before, End after with
    // the index of the one item that was placed. When the list was ordered
    // before and nothing else changed it meanwhile, the order is settled by
    // comparing that item with its two neighbours.
    struct TPlacement
    {
        bool WasSorted = false;
        uint64_t Changes = 0;
    };
    // Until End, the order counts as unknown: change notices of the
    // placement may run look-ups while the item stands where it was added.
    TPlacement BeginPlacement()
    {
        const TPlacement before{order_ == orSorted, changes_};
        order_ = orUnknown;
        return before;
    }
    void EndPlacement(const TPlacement &Before, Integer Index);

    // ---- positions
    // The item's index when its hint is current, else -1.
    Integer HintedIndex(const TWordSwarmItem *Item) const;
    // The item's index, renewing every hint when its own is stale.
    Integer IndexOf(TWordSwarmItem *Item);
    // Counts a look-up whose hint was stale; true when the hints should be
    // renewed (amortised against the searches the stale hints cost).
    bool StaleHint();

    // Bytes held by the table and the lists (not the items' own fields).
    size_t AllocatedBytes() const;

private:
    enum TOrder { orUnknown, orSorted, orUnsorted };
    // One entry of the table: Item null marks a free entry. Length is the
    // caption's length when the ranks fit in the entry, else LongKey.
    struct TEntry
    {
        uint64_t Hash = 0;
        TWordSwarmItem *Item = nullptr;
        uint8_t Length = 0;
        uint8_t Ranks[15] = {};
    };
    static constexpr uint8_t LongKey = 255;
    static constexpr size_t InlineRanks = sizeof(TEntry::Ranks);

    void Build();
    void Link(TWordSwarmItem *Item);
    void Unlink(TWordSwarmItem *Item);
    void Grow();
    void Put(const TEntry &Entry);
    // The entry of a caption with a rank key.
    TEntry EntryOf(TWordSwarmItem *Item, uint64_t Hash, QStringView Caption) const;
    void RenewHints();
    bool OrderedAt(Integer Index) const;
    TWordSwarmItem *At(Integer Index) const
    {
        return static_cast<TWordSwarmItem *>(list_.List()[size_t(Index)]);
    }

    TList &list_;
    bool built_ = false;
    const uint8_t *ranks_ = nullptr;
    std::vector<TEntry> entries_; // a power of two long, at most 7/10 full
    size_t keyed_ = 0;
    std::vector<TWordSwarmItem *> slow_;
    TOrder order_ = orSorted;
    uint64_t changes_ = 0;
    Integer staleHints_ = 0;
};

// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TWordSwarmTally: word counting for the item collection. A parse that calls
// AddOrIncrement(Word, true, 1) for every word of a long text inside an
// update bracket pays for a look-up in the collection per word and for
// inserting each new word at its sorted place, which shifts the item list.
// The tally counts the words in a hash table of its own instead and hands
// them to the collection at Flush: found items get their counts added, new
// items are created in the order their words were first met (so their IDs
// are the same) and put in their places with one sort of the new items and
// one merge. The collection ends exactly as the AddOrIncrement calls, made
// one by one in the same order, would have left it: the same items, IDs,
// captions (the form met first), values and order. The change notices of
// those calls are swallowed by the bracket either way.
//
// Words are counted in the tally only while that is provably exact: inside
// an update bracket, for words made of characters of the collation's ASCII
// fast table and accented Latin letters (whose equality their key decides,
// CollationKey.h), and
// while the collection is searched linearly or is known to be in caption
// order. Any other word, or any word outside a bracket, is handed on at once
// (after what was counted before it).
//
// Between Add and Flush nothing else may change the collection or its
// control; Flush before the update bracket closes.
#include "framework/core/CollationKey.h"
#include "framework/core/SysUtils.h"
#include <cstdint>
#include <vector>

class TWordSwarmItems;

class TWordSwarmTally
{
public:
    explicit TWordSwarmTally(TWordSwarmItems *Items);
    ~TWordSwarmTally();

    // AddOrIncrement(Word, true, 1), counted until Flush. Word may be a
    // buffer that the caller reuses: a new word is copied.
    void Add(const String &Word);
    // The same, given Word's key (AnsiTextWordKey; Kind is its result),
    // for a caller that has made it already.
    void Add(const String &Word, TTextKeyKind Kind, uint64_t Hash, const uint64_t (&Prefix)[2]);
    // Hands what was counted to the collection.
    void Flush();

private:
    struct TWord
    {
        String Caption;
        Int64 Count = 0;   // taken from the slot at Flush
        uint64_t Hash = 0; // of its ranks, for moving its slot when the table grows
        uint32_t Slot = 0; // where its count is kept meanwhile
    };
    // A word's entry in the hash table (WordSwarmTally.cpp).
    struct TSlot;
    // Whether words may be counted now; the collection is left alone.
    bool Countable();
    void Grow();
    // Puts the items from First on, which Flush added at the end of the
    // list, at their places in caption order.
    void PlaceAdded(Integer First);

    TWordSwarmItems *items_;
    const uint8_t *ranks_;
    const uint8_t *primary_;
    std::vector<TWord> words_; // in the order first met
    std::vector<TSlot> slots_; // open addressing, a power of two long
    uint16_t round_ = 1;       // see TSlot
    bool checked_ = false;     // Countable's answer holds until a Flush hands words over
    bool countable_ = false;
};

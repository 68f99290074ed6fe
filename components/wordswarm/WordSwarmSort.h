// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The one quick-sort scheme of the tag cloud: items, custom scale ranges and
// loaded rows are all ordered by it, so that the order of equal keys (the sort
// is not stable) and the sequence of comparisons are the same everywhere.
//
// The pivot is an index, not a copy: the middle of the range. When the item at
// the pivot index is exchanged, the pivot index follows it. Exchanges of an
// index with itself are skipped.
#include "framework/core/Types.h"
#include <utility>
#include <vector>

// Sorts L .. R. compare(i, j) compares the entries at indices i and j
// (negative, 0, positive); exchange(i, j) swaps them (i < j). Sub-ranges are
// kept on an explicit stack, in the order a recursive sort would visit them, so
// that adversarial orders of very large collections cannot exhaust the
// machine stack.
template <typename Compare, typename Exchange>
void QuickSortScheme(Integer L, Integer R, Compare &&compare, Exchange &&exchange)
{
    if (L >= R)
        return;
    std::vector<std::pair<Integer, Integer>> pending;
    pending.emplace_back(L, R);
    while (!pending.empty()) {
        auto [lo, hi] = pending.back();
        pending.pop_back();
        Integer I = lo;
        Integer J = hi;
        Integer P = static_cast<Integer>((static_cast<uint32_t>(lo) + static_cast<uint32_t>(hi)) >> 1);
        do {
            while (compare(I, P) < 0)
                ++I;
            while (compare(J, P) > 0)
                --J;
            if (I <= J) {
                if (I != J)
                    exchange(I, J);
                if (P == I)
                    P = J;
                else if (P == J)
                    P = I;
                ++I;
                --J;
            }
        } while (I <= J);
        // A recursive sort handles lo .. J first, then continues with I .. hi.
        if (I < hi)
            pending.emplace_back(I, hi);
        if (lo < J)
            pending.emplace_back(lo, J);
    }
}

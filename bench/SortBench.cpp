// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Sorting the items by caption (SortItems) from the generated, unsorted
// order, with UseSpeedSort (entries of the item list swapped in place) and
// without (every exchange is two moves of the collection, each shifting the
// list). The control is not on a form, so only the sort is timed; the
// unsorted order is put back outside the timing before every sort.
#include "BenchSupport.h"

using namespace wsbench;

namespace {

void BM_Sort(benchmark::State &state)
{
    const size_t n = size_t(state.range(0));
    const bool speed = state.range(1) != 0;
    SwarmSetup s = MakeSwarm(false);
    BenchSwarm &ws = *s.Swarm;
    ws.SetSorted(false);
    ws.SetUseSpeedSort(speed);
    Fill(ws, n);
    std::vector<void *> &list = ws.Items()->ItemList().List();
    const std::vector<void *> unsorted = list;
    for (auto _ : state) {
        state.PauseTiming();
        list = unsorted;
        state.ResumeTiming();
        ws.SortItems();
    }
    state.counters["tags"] = double(n);
    state.SetLabel(speed ? "UseSpeedSort" : "moves");
}
BENCHMARK(BM_Sort)
    ->ArgNames({"n", "speed"})
    ->Args({200000, 1})
    ->Args({200000, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace

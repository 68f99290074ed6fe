// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Memory of a 200,000-tag control, counted by the program's own heap
// counter (MemoryCounter.h):
//   bytes_per_item  heap added per tag by filling and laying out the
//                   control, captions excluded (the tags share the caption
//                   strings of the generated list, so no caption is copied)
//   bytes_per_item_indexed  the same after a caption look-up, which builds
//                   the collection's caption index
//   peak_MB         highest heap use, above what was in use before, while a
//                   new control is created, filled with fresh captions,
//                   sorted and laid out; in_use_MB is what it keeps after
// The time is that of building the control: fill, sort, first layout.
#include "BenchSupport.h"
#include "MemoryCounter.h"

using namespace wsbench;

namespace {

void BM_Memory(benchmark::State &state)
{
    if (!HeapCounting()) {
        state.SkipWithError("heap counting is not available in this build");
        return;
    }
    const size_t n = size_t(state.range(0));
    const TagData &tags = Tags(n);
    double perItem = 0, perItemIndexed = 0, peak = 0, inUse = 0;
    for (auto _ : state) {
        {
            SwarmSetup s = MakeSwarm();
            const int64_t before = HeapInUse();
            Fill(*s.Swarm, n);
            perItem = double(HeapInUse() - before) / double(n);
            s.Swarm->Items()->FindItem(tags.Captions[0]);
            perItemIndexed = double(HeapInUse() - before) / double(n);
        }
        {
            const int64_t before = HeapInUse();
            ResetHeapPeak();
            SwarmSetup s = MakeSwarm();
            TWordSwarmItems *items = s.Swarm->Items();
            items->BeginUpdate();
            items->SetCapacity(Integer(n));
            for (size_t i = 0; i < n; ++i) {
                TWordSwarmItem *item = items->Add();
                // A caption of its own, as a loaded or typed one would be.
                item->SetCaption(QString(tags.Captions[i].constData(), tags.Captions[i].size()));
                item->SetValue(tags.Values[i]);
            }
            items->EndUpdate();
            inUse = double(HeapInUse() - before);
            peak = double(HeapPeak() - before);
        }
    }
    state.counters["bytes_per_item"] = perItem;
    state.counters["bytes_per_item_indexed"] = perItemIndexed;
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["in_use_MB"] = inUse / 1e6;
    state.counters["tags"] = double(n);
}
BENCHMARK(BM_Memory)->Arg(200000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

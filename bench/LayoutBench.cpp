// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The layout pass at 64 to 200,000 tags, and the floor it is held against:
//   BM_Relayout     a resize: nothing to measure, every tag placed again
//   BM_PackedRelayout the same in the packed arrangement
//   BM_ValueChange  one tag's value changed: that tag measured, all placed
//   BM_Remeasure    a font change: every caption measured in both looks
//   BM_MeasureFloor the same captions at the same sizes through the
//                   framework's text extent and nothing else
// Counters: measured = captions measured per iteration (both looks count),
// passes = layout passes per iteration.
#include "BenchSupport.h"
#include "components/wordswarm/WordSwarmScaling.h"
#include "framework/graphics/TextMetrics.h"
#include <QCoreApplication>

using namespace wsbench;

namespace {

// Counts the control's layout passes (OnShow ends every pass) while alive.
class PassCounter
{
public:
    explicit PassCounter(BenchSwarm &s) : swarm_(s), measuresBefore_(s.FontMetrics.MeasureCount())
    {
        swarm_.SetOnShow([this](TObject *) { ++passes_; });
    }
    ~PassCounter()
    {
        swarm_.SetOnShow(nullptr);
        // Repaint requests of the passes are dropped, not piled up.
        QCoreApplication::sendPostedEvents();
    }
    void Report(benchmark::State &state) const
    {
        const double n = double(state.iterations());
        state.counters["passes"] = double(passes_) / n;
        state.counters["measured"] = double(swarm_.FontMetrics.MeasureCount() - measuresBefore_) / n;
    }

private:
    BenchSwarm &swarm_;
    Integer measuresBefore_;
    Int64 passes_ = 0;
};

void SetItemsCounter(benchmark::State &state, size_t n)
{
    state.counters["tags"] = double(n);
    state.SetItemsProcessed(state.iterations() * Int64(n));
}

void BM_Relayout(benchmark::State &state)
{
    const size_t n = size_t(state.range(0));
    BenchSwarm &ws = *Swarm(n).Swarm;
    PassCounter counter(ws);
    Integer width = ControlWidth;
    for (auto _ : state) {
        width = width == ControlWidth ? ControlWidth - 1 : ControlWidth;
        ws.SetBounds(0, 0, width, ControlHeight);
    }
    counter.Report(state);
    ws.SetBounds(0, 0, ControlWidth, ControlHeight);
    state.counters["pages"] = ws.PageCount();
    SetItemsCounter(state, n);
}
BENCHMARK(BM_Relayout)->Apply(TagSizes)->Unit(benchmark::kMicrosecond);

// A resize of a packed cloud: the glyph masks are cached, so only the
// spiral search runs again.
void BM_PackedRelayout(benchmark::State &state)
{
    const size_t n = size_t(state.range(0));
    BenchSwarm &ws = *Swarm(n).Swarm;
    ws.SetArrangement(waPacked);
    PassCounter counter(ws);
    Integer width = ControlWidth;
    for (auto _ : state) {
        width = width == ControlWidth ? ControlWidth - 2 : ControlWidth;
        ws.SetBounds(0, 0, width, ControlHeight);
    }
    counter.Report(state);
    ws.SetBounds(0, 0, ControlWidth, ControlHeight);
    state.counters["pages"] = ws.PageCount();
    ws.SetArrangement(waFlow);
    SetItemsCounter(state, n);
}
BENCHMARK(BM_PackedRelayout)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_ValueChange(benchmark::State &state)
{
    const size_t n = size_t(state.range(0));
    BenchSwarm &ws = *Swarm(n).Swarm;
    // A tag of middle value: changing it by one moves neither end of the range.
    TWordSwarmItem *item = ws.Items()->Items(Integer(n / 2));
    if (item->Value() == ws.MinValue || item->Value() + 1 >= ws.MaxValue) {
        state.SkipWithError("the middle tag holds an end of the value range");
        return;
    }
    const Int64 value = item->Value();
    PassCounter counter(ws);
    for (auto _ : state)
        item->SetValue(item->Value() == value ? value + 1 : value);
    counter.Report(state);
    item->SetValue(value);
    SetItemsCounter(state, n);
}
BENCHMARK(BM_ValueChange)->Apply(TagSizes)->Unit(benchmark::kMicrosecond);

// The font change swaps the font's name between DejaVu Sans and Tahoma, which
// the framework's substitution table maps to DejaVu Sans: a real change
// notice that makes the control measure every caption again, with the same
// captions, sizes and results every time, so that the floor below measures
// exactly the same work.
void BM_Remeasure(benchmark::State &state)
{
    const size_t n = size_t(state.range(0));
    BenchSwarm &ws = *Swarm(n).Swarm;
    const QString other = QStringLiteral("Tahoma");
    PassCounter counter(ws);
    for (auto _ : state)
        ws.Font()->SetName(ws.Font()->Name() == BenchFontName ? other : BenchFontName);
    counter.Report(state);
    ws.Font()->SetName(BenchFontName);
    SetItemsCounter(state, n);
}
BENCHMARK(BM_Remeasure)->Apply(TagSizes)->Unit(benchmark::kMicrosecond);

void BM_MeasureFloor(benchmark::State &state)
{
    const size_t n = size_t(state.range(0));
    BenchSwarm &ws = *Swarm(n).Swarm;
    // One resolved font per size and look, as the control uses them.
    std::vector<std::unique_ptr<TFont>> normal, hover;
    auto fontAt = [&](std::vector<std::unique_ptr<TFont>> &fonts, Integer size,
                      TFontStyles style) -> TFont & {
        if (fonts.size() <= size_t(size))
            fonts.resize(size_t(size) + 1);
        if (!fonts[size_t(size)]) {
            auto f = std::make_unique<TFont>();
            f->SetName(BenchFontName);
            f->SetSize(size);
            f->SetStyle(style);
            f->Engine();
            fonts[size_t(size)] = std::move(f);
        }
        return *fonts[size_t(size)];
    };
    struct Job
    {
        const TFont *Normal;
        const TFont *Hover;
        const QString *Caption;
    };
    std::vector<Job> jobs;
    jobs.reserve(n);
    for (Integer i = 0; i < ws.Items()->Count(); ++i) {
        TWordSwarmItem *item = ws.Items()->Items(i);
        jobs.push_back({&fontAt(normal, item->FontSize, ws.Font()->Style()),
                        &fontAt(hover, Enlarge(item->FontSize), ws.HoverStyle()), &item->Caption()});
    }
    for (auto _ : state) {
        Int64 sum = 0;
        for (const Job &j : jobs) {
            sum += GetTextExtent(*j.Normal, *j.Caption).cx;
            sum += GetTextExtent(*j.Hover, *j.Caption).cx;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["measured"] = double(2 * jobs.size());
    SetItemsCounter(state, n);
}
BENCHMARK(BM_MeasureFloor)->Apply(TagSizes)->Unit(benchmark::kMicrosecond);

} // namespace

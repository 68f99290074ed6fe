// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The keyword index at 20,000 and 200,000 words:
//   BM_ShelfCheckLabels     checking the 26 letter labels for items (every
//                           letter has words, so the pass ends early)
//   BM_ShelfCheckFullScan   checking labels of which some match no word
//                           (prefixes of one to three letters): one whole
//                           pass over the items
//   BM_ShelfCheckNaive      the same labels checked the plain way, every
//                           label against every item until one matches: the
//                           cost the single pass avoids
//   BM_ShelfBuildLabels     rebuilding, measuring and checking the letters
//   BM_ShelfRelayout        a resize: the index laid out again (label band,
//                           page row, every item placed)
//   BM_ShelfChooseLabel     choosing a letter and back to all words: the
//                           prefix filter over every item and a layout pass
//                           each
//   BM_ShelfPaintPage       the first page drawn into a bitmap: items,
//                           labels and page tabs
// The index: 800 x 600, DejaVu Sans 8 pt for items and labels, padding 4,
// fixed columns 100 wide, the generated words (lower-case a to z).
#include "BenchSupport.h"
#include "components/keyshelf/KeyShelf.h"
#include "framework/graphics/Bitmap.h"
#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <map>

using namespace wsbench;

namespace {

class BenchShelf : public TKeyShelf
{
public:
    using TCustomWordSwarm::PaintTo;
    using TKeyShelf::TKeyShelf;
};

struct ShelfSetup
{
    std::unique_ptr<TForm> Form;
    BenchShelf *Shelf = nullptr;
};

// Built once per size and kept for the run; freed with the tag clouds.
ShelfSetup &Shelf(size_t n)
{
    static std::map<size_t, ShelfSetup> cache;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        AtRelease([] { cache.clear(); });
    }
    auto found = cache.find(n);
    if (found != cache.end())
        return found->second;
    ShelfSetup s;
    s.Form = std::make_unique<TForm>(nullptr);
    s.Form->SetBounds(0, 0, ControlWidth, ControlHeight);
    s.Form->SetColor(clWhite);
    s.Shelf = new BenchShelf(s.Form.get());
    BenchShelf &ks = *s.Shelf;
    ks.Font()->SetName(BenchFontName);
    ks.Font()->SetSize(8);
    ks.LabelFont()->Assign(ks.Font());
    ks.Padding()->SetBounds(4, 4, 4, 4);
    ks.SetColor(clWhite);
    ks.SetTransparent(false);
    ks.SetUseSpeedSort(true);
    ks.SetBounds(0, 0, ControlWidth, ControlHeight);
    ks.SetParent(s.Form.get());
    const TagData &tags = Tags(n);
    TWordSwarmItems *items = ks.Items();
    items->BeginUpdate();
    items->SetCapacity(Integer(n));
    for (size_t i = 0; i < n; ++i) {
        TWordSwarmItem *item = items->Add();
        item->SetCaption(tags.Captions[i]);
        item->SetValue(tags.Values[i]);
    }
    items->EndUpdate();
    s.Form->Show();
    if (!QTest::qWaitForWindowExposed(s.Form->Widget()))
        qWarning("the benchmark form was not exposed");
    return cache.emplace(n, std::move(s)).first->second;
}

void ShelfSizes(benchmark::internal::Benchmark *b)
{
    for (int n : {20000, 200000})
        b->Arg(n);
}

void Report(benchmark::State &state, BenchShelf &ks)
{
    state.counters["words"] = ks.Items()->Count();
    state.counters["labels"] = ks.LabelCount();
    state.counters["pages"] = ks.PageCount();
}

// Labels some of which no generated word begins with.
QStringList ScanLabels()
{
    QStringList lines;
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        lines << QString(QChar(c));
    lines << QStringLiteral("Q-words|qq") << QStringLiteral("Digits|0") << QStringLiteral("Ex|xyz")
          << QStringLiteral("Ab|ab") << QStringLiteral("None|zzz");
    return lines;
}

void SetLabels(BenchShelf &ks, const QStringList &lines)
{
    TStringList list;
    list.AddStrings(lines);
    ks.SetCustomLabels(&list);
    QCoreApplication::sendPostedEvents();
}

void BM_ShelfCheckLabels(benchmark::State &state)
{
    BenchShelf &ks = *Shelf(size_t(state.range(0))).Shelf;
    SetLabels(ks, {});
    for (auto _ : state)
        ks.UpdateLabels(false);
    Report(state, ks);
}
BENCHMARK(BM_ShelfCheckLabels)->Apply(ShelfSizes)->Unit(benchmark::kMicrosecond);

void BM_ShelfCheckFullScan(benchmark::State &state)
{
    BenchShelf &ks = *Shelf(size_t(state.range(0))).Shelf;
    SetLabels(ks, ScanLabels());
    for (auto _ : state)
        ks.UpdateLabels(false);
    Integer disabled = 0;
    for (Integer i = 0; i < ks.LabelCount(); ++i)
        disabled += ks.LabelMetrics(i)->Enabled ? 0 : 1;
    state.counters["disabled"] = disabled;
    Report(state, ks);
    SetLabels(ks, {});
}
BENCHMARK(BM_ShelfCheckFullScan)->Apply(ShelfSizes)->Unit(benchmark::kMicrosecond);

void BM_ShelfCheckNaive(benchmark::State &state)
{
    BenchShelf &ks = *Shelf(size_t(state.range(0))).Shelf;
    SetLabels(ks, ScanLabels());
    TWordSwarmItems *items = ks.Items();
    for (auto _ : state) {
        Integer enabled = 0;
        for (Integer i = 0; i < ks.LabelCount(); ++i) {
            const String &prefix = ks.LabelMetrics(i)->Prefix;
            bool found = false;
            for (Integer k = 0; k < items->Count() && !found; ++k)
                found = KSStartsWith(items->Items(k)->Caption(), prefix);
            enabled += found ? 1 : 0;
        }
        benchmark::DoNotOptimize(enabled);
    }
    Report(state, ks);
    SetLabels(ks, {});
}
BENCHMARK(BM_ShelfCheckNaive)->Apply(ShelfSizes)->Unit(benchmark::kMicrosecond);

void BM_ShelfBuildLabels(benchmark::State &state)
{
    BenchShelf &ks = *Shelf(size_t(state.range(0))).Shelf;
    for (auto _ : state)
        ks.UpdateLabels(true);
    Report(state, ks);
}
BENCHMARK(BM_ShelfBuildLabels)->Apply(ShelfSizes)->Unit(benchmark::kMicrosecond);

void BM_ShelfRelayout(benchmark::State &state)
{
    BenchShelf &ks = *Shelf(size_t(state.range(0))).Shelf;
    Integer width = ControlWidth;
    for (auto _ : state) {
        width = width == ControlWidth ? ControlWidth - 1 : ControlWidth;
        ks.SetBounds(0, 0, width, ControlHeight);
    }
    ks.SetBounds(0, 0, ControlWidth, ControlHeight);
    QCoreApplication::sendPostedEvents();
    Report(state, ks);
}
BENCHMARK(BM_ShelfRelayout)->Apply(ShelfSizes)->Unit(benchmark::kMicrosecond);

void BM_ShelfChooseLabel(benchmark::State &state)
{
    BenchShelf &ks = *Shelf(size_t(state.range(0))).Shelf;
    const QString letter = QStringLiteral("M"), all;
    for (auto _ : state)
        ks.SetSelectedLabel(ks.Filter().isEmpty() ? letter : all);
    ks.SetSelectedLabel(all);
    QCoreApplication::sendPostedEvents();
    Report(state, ks);
}
BENCHMARK(BM_ShelfChooseLabel)->Apply(ShelfSizes)->Unit(benchmark::kMicrosecond);

void BM_ShelfPaintPage(benchmark::State &state)
{
    BenchShelf &ks = *Shelf(size_t(state.range(0))).Shelf;
    TBitmap bitmap;
    bitmap.SetSize(ks.ClientWidth(), ks.ClientHeight());
    const TRect all = ks.ClientRect();
    for (auto _ : state)
        ks.PaintTo(bitmap.Canvas(), all, true);
    state.counters["shown"] = ks.DisplayedCount();
    Report(state, ks);
}
BENCHMARK(BM_ShelfPaintPage)->Apply(ShelfSizes)->Unit(benchmark::kMicrosecond);

} // namespace

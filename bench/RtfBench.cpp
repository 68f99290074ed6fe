// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Documents of the keyword index demo: reading RTF to text, and counting the
// keywords of the text (bench/README.md, "RTF documents").
//
//   BM_RtfToText          a 10,000,000-byte generated RTF document (WordGen.h
//                         GenerateRtf) read from its file and converted to
//                         text (RtfToText), as `unrtf --text` does
//   BM_RtfRead            the same with the runs of character formatting
//                         (ReadRtf), what the rich text box loads
//   BM_RtfLoadRichEdit    TRichEdit::LoadFromFile of that file: reading and the
//                         formatted text document the box shows
//   BM_RtfKeywords        the demo's parse of that document's text: letter
//                         runs, stop words, the keywords counted for the
//                         keyword index's items in one update bracket
//                         (CountKeywords, through a TWordSwarmTally)
//   BM_RtfKeywordsScanHashed  the same scan counting into a QHash: the floor
//                         of one hashed look-up per keyword
//   BM_RtfKeywordsWindow  the demo's own ParseDocument in its window, the two
//                         controls' layout passes and the list's Assign included
//   BM_Rtf100MB           a 100,000,000-byte document read to text once, and
//                         with its runs once: that it is read at all, in how
//                         long, with how much memory at the peak
#include "BenchSupport.h"
#include "demos/keyfinder/Keywords.h"
#include "demos/keyfinder/Main.h"
#include "framework/controls/RichEdit.h"
#include "framework/text/RtfReader.h"
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <sys/resource.h>

using namespace wsbench;

namespace {

constexpr size_t DocumentBytes = 10'000'000;

struct RtfData
{
    QTemporaryDir Dir;
    QString Path;
    QByteArray Rtf;
    QString Text;
    bool Matches = false;
};

// The generated document, written to a file once; the reader's text is
// checked against the generator's.
const RtfData &Document()
{
    static RtfData *d = [] {
        auto *data = new RtfData;
        const GeneratedRtf doc = GenerateRtf(DocumentBytes);
        data->Rtf = QByteArray::fromStdString(doc.Rtf);
        data->Text = QString::fromStdString(doc.Text);
        data->Path = data->Dir.filePath(QStringLiteral("document.rtf"));
        QFile f(data->Path);
        if (f.open(QIODevice::WriteOnly))
            f.write(data->Rtf);
        data->Matches = RtfToText(data->Rtf) == data->Text;
        return data;
    }();
    return *d;
}

bool documentReady(benchmark::State &state)
{
    if (!Document().Matches) {
        state.SkipWithError("the reader's text differs from the generator's");
        return false;
    }
    return true;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void BM_RtfToText(benchmark::State &state)
{
    if (!documentReady(state))
        return;
    qsizetype chars = 0;
    for (auto _ : state) {
        const QString text = RtfToText(readFile(Document().Path));
        chars = text.size();
        benchmark::DoNotOptimize(text.constData());
    }
    state.counters["chars"] = double(chars);
    state.SetBytesProcessed(state.iterations() * Document().Rtf.size());
}
BENCHMARK(BM_RtfToText)->Unit(benchmark::kMillisecond);

void BM_RtfRead(benchmark::State &state)
{
    if (!documentReady(state))
        return;
    size_t runs = 0;
    for (auto _ : state) {
        const TRtfDocument doc = ReadRtf(readFile(Document().Path));
        runs = doc.Runs.size();
        benchmark::DoNotOptimize(doc.Text.constData());
    }
    state.counters["runs"] = double(runs);
    state.SetBytesProcessed(state.iterations() * Document().Rtf.size());
}
BENCHMARK(BM_RtfRead)->Unit(benchmark::kMillisecond);

void BM_RtfLoadRichEdit(benchmark::State &state)
{
    if (!documentReady(state))
        return;
    TForm form(nullptr);
    form.SetBounds(0, 0, 800, 600);
    auto *edit = new TRichEdit(&form);
    edit->SetParent(&form);
    edit->SetAlign(alClient);
    edit->SetScrollBars(ssBoth);
    edit->SetWordWrap(false);
    form.Show();
    for (auto _ : state)
        edit->LoadFromFile(Document().Path);
    state.counters["length"] = edit->GetTextLen();
    state.SetBytesProcessed(state.iterations() * Document().Rtf.size());
}
BENCHMARK(BM_RtfLoadRichEdit)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RtfKeywords(benchmark::State &state)
{
    if (!documentReady(state))
        return;
    TKeyShelf index(nullptr);
    TWordSwarmItems *items = index.Items();
    TStringList stopWords;
    LoadStopWords(stopWords);
    Int64 counted = 0;
    for (auto _ : state) {
        items->BeginUpdate();
        items->Clear();
        counted = CountKeywords(Document().Text, stopWords, items);
        items->EndUpdate();
    }
    state.counters["keywords"] = double(counted);
    state.counters["distinct"] = items->Count();
    state.SetBytesProcessed(state.iterations() * Document().Rtf.size());
}
BENCHMARK(BM_RtfKeywords)->Unit(benchmark::kMillisecond);

// The same scan counting into a hash table: one hashed look-up per keyword
// instead of the collection's binary search with locale comparisons. The
// floor the index's collection could reach; not what the demo does.
void BM_RtfKeywordsScanHashed(benchmark::State &state)
{
    if (!documentReady(state))
        return;
    TStringList stopWords;
    LoadStopWords(stopWords);
    QHash<String, Int64> counts;
    for (auto _ : state) {
        counts.clear();
        ScanKeywords(Document().Text, stopWords, [&counts](const String &word) { ++counts[word]; });
    }
    state.counters["distinct"] = double(counts.size());
    state.SetBytesProcessed(state.iterations() * Document().Rtf.size());
}
BENCHMARK(BM_RtfKeywordsScanHashed)->Unit(benchmark::kMillisecond);

void BM_RtfKeywordsWindow(benchmark::State &state)
{
    if (!documentReady(state))
        return;
    TfrmMain form(nullptr);
    form.SetDataFolder(QDir::tempPath() + QStringLiteral("/no-keyfinder-start-document"));
    form.AfterConstruction();
    form.Show();
    form.reDoc->LoadFromFile(Document().Path);
    for (auto _ : state)
        form.ParseDocument(nullptr);
    state.counters["distinct"] = form.ksABC->Items()->Count();
    state.counters["pages"] = form.ksABC->PageCount();
}
BENCHMARK(BM_RtfKeywordsWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

long peakRssMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

void BM_Rtf100MB(benchmark::State &state)
{
    const bool withRuns = state.range(0) != 0;
    const QByteArray rtf = QByteArray::fromStdString(GenerateRtf(100'000'000).Rtf);
    qsizetype chars = 0;
    size_t runs = 0;
    for (auto _ : state) {
        if (withRuns) {
            const TRtfDocument doc = ReadRtf(rtf);
            chars = doc.Text.size();
            runs = doc.Runs.size();
        } else {
            chars = RtfToText(rtf).size();
        }
    }
    state.counters["chars"] = double(chars);
    state.counters["runs"] = double(runs);
    state.counters["peak_rss_mb"] = double(peakRssMb());
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(BM_Rtf100MB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

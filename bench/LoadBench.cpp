// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Filling the control from data:
//   BM_LoadAllCities           LoadFromFile of the fullshow demo's 20,000-row
//                              AllCities.csv with the demo's options into an
//                              empty control not yet placed on a form, so that
//                              the load is timed without the layout pass after it
//   BM_LoadAllCitiesAndLayout  the same on a placed control: load and first layout
//   BM_WordFrequency           the fullshow demo's word-frequency parse of a
//                              10,000,000-byte generated text (CountWords:
//                              letter runs, lower case, stop list, the words
//                              counted in a tally, all inside one update
//                              bracket), on a control not on a form
#include "BenchSupport.h"
#include "components/wordswarm/WordSwarmWordCount.h"
#include "framework/core/StringList.h"
#include "framework/core/SysUtils.h"
#include "framework/core/TextLookup.h"
#include <QFile>
#include <algorithm>

using namespace wsbench;

namespace {

const QString AllCitiesPath = QStringLiteral(WS_SOURCE_DIR "/demos/fullshow/data/AllCities.csv");

void SetAllCitiesOptions(TWordSwarmLoadingOptions &o)
{
    o.SetColCaption(0);
    o.SetColValue(1);
    o.SetColHint(-1);
    o.SetColTag(-1);
    o.SetColData(-1);
    o.SetSkipFirstRow(false);
    o.SetLowerCase(false);
    o.SetMaxItemsCount(-1);
    o.SetValuesGreaterThan(0);
    o.SetSeparator(QLatin1Char(';'));
    o.SetAlphaSort(true);
}

void LoadAllCities(benchmark::State &state, bool Parented)
{
    if (!QFile::exists(AllCitiesPath)) {
        state.SkipWithError("demos/fullshow/data/AllCities.csv is missing");
        return;
    }
    SwarmSetup s = MakeSwarm(Parented);
    SetAllCitiesOptions(*s.Swarm->LoadingOptions());
    for (auto _ : state) {
        // Every load starts on an empty control, as the peer starts from
        // nothing; freeing the previous load's tags is not timed.
        state.PauseTiming();
        s.Swarm->Items()->Clear();
        state.ResumeTiming();
        s.Swarm->LoadFromFile(AllCitiesPath);
    }
    state.counters["tags"] = s.Swarm->Items()->Count();
    state.SetBytesProcessed(state.iterations() * QFile(AllCitiesPath).size());
}

void BM_LoadAllCities(benchmark::State &state)
{
    LoadAllCities(state, false);
}
BENCHMARK(BM_LoadAllCities)->Unit(benchmark::kMillisecond);

void BM_LoadAllCitiesAndLayout(benchmark::State &state)
{
    LoadAllCities(state, true);
}
BENCHMARK(BM_LoadAllCitiesAndLayout)->Unit(benchmark::kMillisecond);

constexpr size_t TextBytes = 10'000'000;

const QString &Text()
{
    static const QString text = [] {
        const std::string t = GenerateText(TextBytes);
        return QString::fromLatin1(t.data(), qsizetype(t.size()));
    }();
    return text;
}

// The demo's stop list, one word a line.
const char *const StopWords =
    "a\nan\nand\nare\nas\nbe\ncan\nfor\nfrom\nhas\nin\ninto\nof\nor\nthat\nthe\nto\nwhat\n"
    "where\nwhich";

void BM_WordFrequency(benchmark::State &state)
{
    const QString &text = Text();
    SwarmSetup s = MakeSwarm(false);
    TWordSwarmItems *items = s.Swarm->Items();
    TStringList exceptWords;
    exceptWords.SetText(QString::fromLatin1(StopWords));
    Int64 words = 0;
    for (auto _ : state) {
        // fullshow's Parse: the stop list in lower case, the items cleared,
        // the words counted, all in one update bracket.
        items->BeginUpdate();
        exceptWords.SetText(AnsiLowerCase(exceptWords.Text()));
        const TTextLookup stopWords(exceptWords);
        items->Clear();
        words = CountWords(text, stopWords, items);
        items->EndUpdate();
    }
    state.counters["words"] = double(words);
    state.counters["tags"] = items->Count();
    state.SetBytesProcessed(state.iterations() * Int64(TextBytes));
}
BENCHMARK(BM_WordFrequency)->Unit(benchmark::kMillisecond);

} // namespace

// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "BenchSupport.h"
#include <QTest>
#include <QWidget>
#include <map>

namespace wsbench {

const TagData &Tags(size_t n)
{
    // Each size is generated and converted only once per run; std::map never moves its nodes on
    // insert, so a returned reference stays valid after other sizes are added.
    static std::map<size_t, TagData> cache;
    auto found = cache.find(n);
    if (found != cache.end())
        return found->second;
    TagData data;
    const std::vector<GeneratedWord> words = GenerateWords(n);
    data.Captions.reserve(n);
    data.Values.reserve(n);
    for (const GeneratedWord &w : words) {
        // Each generated word is read byte for byte as Latin-1.
        data.Captions.push_back(QString::fromLatin1(w.Word.data(), qsizetype(w.Word.size())));
        data.Values.push_back(w.Value);
    }
    return cache.emplace(n, std::move(data)).first->second;
}

SwarmSetup MakeSwarm(bool Parented)
{
    SwarmSetup s;
    s.Form = std::make_unique<TForm>(nullptr);
    s.Form->SetBounds(0, 0, ControlWidth, ControlHeight);
    s.Form->SetColor(clWhite);
    BenchSwarm *ws = new BenchSwarm(s.Form.get());
    // SwarmSetup holds the form by unique_ptr and the control only by raw pointer.
    s.Swarm = ws;
    ws->Font()->SetName(BenchFontName);
    ws->Font()->SetSize(8);
    ws->SetMaxFontSize(42);
    ws->SetLogScale(false);
    ws->SetHoverEnlarge(true);
    ws->SetHoverStyle(TFontStyles{fsBold, fsUnderline});
    ws->SetShrinkDiacritic(true);
    ws->SetAutoShrinkRows(true);
    ws->SetColSpacing(4);
    ws->SetRowSpacing(2);
    ws->Padding()->SetBounds(8, 4, 8, 4);
    ws->SetColor(clWhite);
    ws->SetTransparent(true);
    ws->SetSorted(true);
    ws->SetUseSpeedSort(true);
    // All three frames (plain, hover, selected) get no border, no back colour and no margin, so
    // frames add nothing to the timings.
    for (TTagItemFrame *f : {ws->ItemFrame(), ws->HoverFrame(), ws->SelectedFrame()}) {
        f->SetFrameSize(0);
        f->SetBackColor(clNone);
        f->SetFrameMargin(0);
    }
    for (TColor c : {TColor(clWindowText), TColor(0x808000), TColor(0xFFA448), TColor(0x4080FF)})
        ws->Colors()->Add()->SetColor(c);
    ws->SetBounds(0, 0, ControlWidth, ControlHeight);
    if (Parented)
        ws->SetParent(s.Form.get());
    return s;
}

void Fill(BenchSwarm &Swarm, size_t n)
{
    const TagData &tags = Tags(n);
    TWordSwarmItems *items = Swarm.Items();
    items->BeginUpdate();
    // Clearing inside the update bracket lets a used control be refilled from empty. Reserving
    // capacity for n up front keeps the item list from growing step by step while it is filled.
    items->Clear();
    items->SetCapacity(Integer(n));
    for (size_t i = 0; i < n; ++i) {
        TWordSwarmItem *item = items->Add();
        item->SetCaption(tags.Captions[i]);
        item->SetValue(tags.Values[i]);
    }
    items->EndUpdate();
}

namespace {
std::map<size_t, SwarmSetup> &swarms()
{
    static std::map<size_t, SwarmSetup> cache;
    return cache;
}
std::vector<std::function<void()>> &releases()
{
    static std::vector<std::function<void()>> list;
    return list;
}
} // namespace

void AtRelease(std::function<void()> Release)
{
    releases().push_back(std::move(Release));
}

void ReleaseSwarms()
{
    // Other files' caches are freed first, then this file's. Clearing the list stops a second call
    // from running the same releases again.
    for (auto &release : releases())
        release();
    releases().clear();
    swarms().clear();
}

SwarmSetup &Swarm(size_t n)
{
    std::map<size_t, SwarmSetup> &cache = swarms();
    auto found = cache.find(n);
    if (found != cache.end())
        return found->second;
    SwarmSetup s = MakeSwarm();
    Fill(*s.Swarm, n);
    s.Form->Show();
    // A timeout only warns; the control is still cached and returned.
    if (!QTest::qWaitForWindowExposed(s.Form->Widget()))
        qWarning("the benchmark form was not exposed");
    // Only reached on a cache miss, so emplace always inserts here.
    return cache.emplace(n, std::move(s)).first->second;
}

} // namespace wsbench

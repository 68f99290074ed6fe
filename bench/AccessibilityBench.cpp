// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The tag cloud under a screen reader, with every tag on one page (AutoSize,
// as fullshow's 20,000 cities with "Auto size" on): an update handler is
// installed for the whole benchmark, as an accessibility bridge installs
// one, and resolves each announcement to its object and name the way a
// bridge does.
//   BM_AccessibleWalk        a reader reading the list: every child's
//                            object, name and states, once each
//   BM_AccessibleSelection   choosing a tag (SelectedItem) and announcing
//                            it, alternately two tags far apart on the page
//   BM_AccessibleFocus       the keyboard's current tag moved (FocusItem, as
//                            the keys do once they found the tag), alternately
//                            to two tags far apart, announced as the focused
//                            child
// Each runs at 2,000 and 20,000 tags on the page: per tag (the walk) and per
// announcement the time should not grow with the page.
#include "BenchSupport.h"
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QWidget>
#include <map>

using namespace wsbench;

namespace {

class OnePageSwarm : public BenchSwarm
{
public:
    using BenchSwarm::BenchSwarm;
    using TCustomWordSwarm::FocusItem;
};

struct OnePageSetup
{
    std::unique_ptr<TForm> Form;
    OnePageSwarm *Swarm = nullptr;
};

// Built once per size and kept for the run.
OnePageSetup &OnePage(size_t n)
{
    static std::map<size_t, OnePageSetup> cache;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        AtRelease([] { cache.clear(); });
    }
    if (auto found = cache.find(n); found != cache.end())
        return found->second;
    OnePageSetup s;
    s.Form = std::make_unique<TForm>(nullptr);
    s.Form->SetBounds(0, 0, ControlWidth, ControlHeight);
    s.Swarm = new OnePageSwarm(s.Form.get());
    OnePageSwarm &ws = *s.Swarm;
    ws.Font()->SetName(BenchFontName);
    ws.Font()->SetSize(8);
    ws.SetBounds(0, 0, ControlWidth, ControlHeight);
    ws.SetAutoSize(true);
    ws.SetTabStop(true);
    ws.SetParent(s.Form.get());
    const TagData &tags = Tags(n);
    TWordSwarmItems *items = ws.Items();
    items->BeginUpdate();
    for (size_t i = 0; i < n; ++i) {
        TWordSwarmItem *item = items->Add();
        item->SetCaption(tags.Captions[i]);
        item->SetValue(tags.Values[i]);
    }
    items->EndUpdate();
    s.Form->Widget()->show();
    return cache.emplace(n, std::move(s)).first->second;
}

// What a bridge does with an announcement: find the object and read it.
Int64 heard = 0;
void Listen(QAccessibleEvent *event)
{
    if (QAccessibleInterface *iface = event->accessibleInterface())
        heard += iface->text(QAccessible::Name).size() + iface->state().focused;
}

// The listener for the length of one benchmark.
class Listening
{
public:
    Listening() : previous_(QAccessible::installUpdateHandler(&Listen)) {}
    ~Listening() { QAccessible::installUpdateHandler(previous_); }
    Listening(const Listening &) = delete;
    Listening &operator=(const Listening &) = delete;

private:
    QAccessible::UpdateHandler previous_;
};

void BM_AccessibleWalk(benchmark::State &state)
{
    OnePageSwarm &ws = *OnePage(size_t(state.range(0))).Swarm;
    if (ws.PageCount() != 1) {
        state.SkipWithError("not one page");
        return;
    }
    Listening listening;
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(ws.Widget());
    const int count = list->childCount();
    for (auto _ : state) {
        Int64 read = 0;
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface *child = list->child(i);
            read +=
                child->text(QAccessible::Name).size() + child->state().selected + list->indexOfChild(child);
        }
        benchmark::DoNotOptimize(read);
    }
    state.counters["tags"] = count;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AccessibleWalk)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_AccessibleSelection(benchmark::State &state)
{
    OnePageSwarm &ws = *OnePage(size_t(state.range(0))).Swarm;
    Listening listening;
    const std::vector<TWordSwarmItem *> page = ws.PageItems();
    TWordSwarmItem *a = page[page.size() / 3], *b = page[page.size() * 2 / 3];
    bool flip = false;
    for (auto _ : state) {
        ws.SetSelectedItem(flip ? a : b);
        flip = !flip;
    }
    ws.SetSelectedItem(nullptr);
    benchmark::DoNotOptimize(heard);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AccessibleSelection)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

void BM_AccessibleFocus(benchmark::State &state)
{
    OnePageSetup &setup = OnePage(size_t(state.range(0)));
    OnePageSwarm &ws = *setup.Swarm;
    QApplication::setActiveWindow(setup.Form->Widget());
    ws.SetFocus();
    Listening listening;
    const std::vector<TWordSwarmItem *> page = ws.PageItems();
    TWordSwarmItem *a = page[page.size() / 3], *b = page[page.size() * 2 / 3];
    bool flip = false;
    for (auto _ : state) {
        ws.FocusItem(flip ? a : b);
        flip = !flip;
    }
    benchmark::DoNotOptimize(heard);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AccessibleFocus)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

} // namespace

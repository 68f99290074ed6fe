// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The layout pass run on its own: a settings snapshot and a collection that
// belongs to no control go in, places in the collection's layout table and
// the counters come out, and everything else the pass needs goes through
// its host.
#include "LayoutTestSupport.h"
#include "components/wordswarm/WordSwarmInternal.h"
#include "components/wordswarm/WordSwarmLayoutPass.h"

namespace {

// A host that answers from a fixed snapshot and notes what it is asked.
class RecordingHost final : public TWordSwarmLayoutHost
{
public:
    RecordingHost(TWordSwarmFontMetrics &Metrics, const TFont &Font, TWordSwarmLayoutSettings Snapshot)
        : metrics(Metrics), font(Font), snapshot(std::move(Snapshot))
    {}

    TWordSwarmLayoutSettings Settings(Int64, Int64) override
    {
        ++settingsCalls;
        const Integer big = snapshot.HoverEnlarge ? Enlarge(snapshot.MaxFont) : snapshot.MaxFont;
        if (!metrics.Covers(snapshot.MinFont, big))
            metrics.Rebuild(font, snapshot.MinFont, big);
        return snapshot;
    }
    void FixedColWidthChanged(Integer Width) override { columnWidths.push_back(Width); }
    bool ScaleItem(TWordSwarmItem &Item, Integer, Integer) override
    {
        ++scaled;
        Item.FontSize = FontSizeOf ? FontSizeOf(Item) : snapshot.MinFont;
        return false;
    }
    void ClearHoverItem() override { ++hoverClears; }
    bool ResizingToContent() override { return false; }
    TSize ControlSize() override { return {}; }
    TRect PaddingWidths() override { return {}; }
    void ResizeToContent(Integer, Integer) override { ADD_FAILURE() << "no AutoSize here"; }
    void ShowPage(Integer Index) override { shownPages.push_back(Index); }
    void PassEnded(bool RecountPage, bool Repaint) override
    {
        ++ends;
        lastRecount = RecountPage;
        lastRepaint = Repaint;
    }

    std::function<Integer(TWordSwarmItem &)> FontSizeOf;
    TWordSwarmFontMetrics &metrics;
    const TFont &font;
    TWordSwarmLayoutSettings snapshot;
    int settingsCalls = 0, scaled = 0, hoverClears = 0, ends = 0;
    bool lastRecount = false, lastRepaint = true;
    std::vector<Integer> columnWidths;
    std::vector<Integer> shownPages;
};

// The counters a pass writes, held by the test instead of a control.
struct Counters
{
    Integer PageCount = 1, FirstIndex = 0, LastIndex = -1, DisplayedCount = 0, VisibleCount = 0, RowCount = 0,
            PageRowCount = 0;
    long double AutoScaleFactor = 1.0L;
    Integer PageIndex = 0;
    TWordSwarmItem *HoverItem = nullptr;

    TWordSwarmLayoutState State()
    {
        return {PageCount, FirstIndex,   LastIndex,       DisplayedCount, VisibleCount,
                RowCount,  PageRowCount, AutoScaleFactor, PageIndex,      HoverItem};
    }
};

class LayoutPassAloneTest : public LayoutTest
{
protected:
    // The snapshot the control takes of its settings, as a program can read
    // them through the published properties.
    TWordSwarmLayoutSettings SnapshotOf(TWordSwarm &control)
    {
        TWordSwarmLayoutSettings s;
        control.GetFontRange(s.MinFont, s.MaxFont);
        s.UnscaledMaxFont = s.MaxFont;
        s.FontStyle = control.Font()->Style();
        s.HoverStyle = control.HoverStyle();
        s.RowSpacing = control.RowSpacing();
        s.ColSpacing = control.ColSpacing();
        s.ShrinkDiacritic = control.ShrinkDiacritic();
        s.FramesShown = control.FramesInUse();
        s.ItemFrameMargin = control.ItemFrame()->FrameMargin();
        s.HoverFrameMargin = control.HoverFrame()->FrameMargin();
        s.Alignment = control.Alignment();
        s.PageRect = control.ClientRect();
        s.AutoShrinkRows = control.AutoShrinkRows();
        return s;
    }

    // A collection of no control with the control's captions and values.
    static void CopyItems(TWordSwarm &control, TWordSwarmItems &into)
    {
        for (Integer i = 0; i < control.Items()->Count(); ++i) {
            TWordSwarmItem *item = into.Add();
            item->SetCaption(control.Items()->Items(i)->Caption());
            item->SetValue(control.Items()->Items(i)->Value());
        }
    }

    TWordSwarmFontMetrics metrics;
};

} // namespace

// The pass, given what the control would give it, places every item exactly
// where the control's own pass places it, over several pages, and reports
// the same counters; the rest (the end of the pass) goes to the host.
TEST_F(LayoutPassAloneTest, PlacesItemsAsTheControlDoes)
{
    ws->SetBounds(0, 0, 220, 70);
    ws->ItemFrame()->SetFrameMargin(2);
    ws->ItemFrame()->SetFrameSize(1);
    ws->SetAutoShrinkRows(true);
    ws->Items()->BeginUpdate();
    for (int i = 0; i < 30; ++i) {
        TWordSwarmItem *item = ws->Items()->Add();
        item->SetCaption(QStringLiteral("word%1").arg(i * 37 % 101));
        item->SetValue(1 + i * 7 % 13);
    }
    ws->Items()->EndUpdate();
    ASSERT_GE(ws->PageCount(), 3);

    TWordSwarmItems items(nullptr);
    CopyItems(*ws, items);
    RecordingHost host(metrics, *ws->Font(), SnapshotOf(*ws));
    host.snapshot.RemeasureAll = true;
    host.FontSizeOf = [&](TWordSwarmItem &item) { return ws->Items()->Items(item.Index())->FontSize; };
    Counters counters;
    TWordSwarmLayoutPass pass(items.ItemList().List(), items.LayoutTable(InternalKey), metrics,
                              counters.State(), host);
    const TWordSwarmLayoutPass::TOutcome outcome = pass.Run(false, false, true);

    EXPECT_EQ(outcome.Result, 0);
    EXPECT_FALSE(outcome.Abandoned);
    EXPECT_FALSE(outcome.Restart);
    EXPECT_TRUE(outcome.PageCountChanged);
    EXPECT_EQ(counters.PageCount, ws->PageCount());
    EXPECT_EQ(counters.FirstIndex, ws->FirstIndex());
    EXPECT_EQ(counters.LastIndex, ws->LastIndex());
    EXPECT_EQ(counters.VisibleCount, ws->VisibleCount());
    EXPECT_EQ(counters.RowCount, ws->RowCount());
    EXPECT_EQ(host.settingsCalls, 1);
    EXPECT_EQ(host.scaled, items.Count());
    EXPECT_EQ(host.ends, 1);
    EXPECT_TRUE(host.lastRecount);
    EXPECT_FALSE(host.lastRepaint);
    EXPECT_TRUE(host.shownPages.empty());
    EXPECT_TRUE(host.columnWidths.empty());
    for (Integer i = 0; i < items.Count(); ++i) {
        SCOPED_TRACE(i);
        const TWordSwarmItem *alone = items.Items(i);
        const TWordSwarmItem *placed = ws->Items()->Items(i);
        EXPECT_EQ(alone->Page(), placed->Page());
        EXPECT_EQ(alone->Row(), placed->Row());
        EXPECT_EQ(alone->ItemRect(), placed->ItemRect());
        EXPECT_EQ(alone->HoverItemRect(), placed->HoverItemRect());
        EXPECT_EQ(alone->TextRect(), placed->TextRect());
        EXPECT_EQ(alone->HoverTextRect(), placed->HoverTextRect());
        EXPECT_EQ(alone->FrameRect(), placed->FrameRect());
        EXPECT_EQ(alone->HoverFrameRect(), placed->HoverFrameRect());
        EXPECT_FALSE(alone->NeedsMeasure());
    }
}

// A column count: the pass works out the column width, tells its host once,
// measures every item for it and lays the columns side by side; the next
// pass, given the width the host kept, neither reports nor measures again.
TEST_F(LayoutPassAloneTest, ReportsTheColumnWidthOfAColumnCount)
{
    TWordSwarmItems items(nullptr);
    for (int i = 0; i < 7; ++i) {
        TWordSwarmItem *item = items.Add();
        item->SetCaption(QStringLiteral("w%1").arg(i));
        item->SetValue(1);
    }
    TWordSwarmLayoutSettings s = SnapshotOf(*ws);
    s.PageRect = {10, 0, 310, 400};
    s.ColSpacing = 8;
    s.FixedColCount = 3;
    s.Alignment = taLeftJustify;
    RecordingHost host(metrics, *ws->Font(), s);
    Counters counters;
    const Integer width = (300 - 2 * 8) / 3;

    TWordSwarmLayoutPass first(items.ItemList().List(), items.LayoutTable(InternalKey), metrics,
                               counters.State(), host);
    first.Run(false, true, true);
    EXPECT_EQ(host.columnWidths, std::vector<Integer>{width});
    EXPECT_EQ(host.scaled, 7);
    EXPECT_TRUE(host.lastRepaint);
    EXPECT_EQ(counters.RowCount, 3);
    for (Integer i = 0; i < items.Count(); ++i) {
        SCOPED_TRACE(i);
        const TRect r = items.Items(i)->ItemRect();
        EXPECT_EQ(r.Left, 10 + (i % 3) * (width + 8));
        EXPECT_EQ(r.Width(), width);
        EXPECT_EQ(items.Items(i)->Row(), i / 3);
    }

    host.snapshot.FixedColWidth = width;
    host.scaled = 0;
    TWordSwarmLayoutPass second(items.ItemList().List(), items.LayoutTable(InternalKey), metrics,
                                counters.State(), host);
    second.Run(false, true, true);
    EXPECT_EQ(host.columnWidths.size(), 1u);
    EXPECT_EQ(host.scaled, 0);
    EXPECT_EQ(items.Items(6)->ItemRect().Left, 10);
}

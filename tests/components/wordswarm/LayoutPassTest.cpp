// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The layout pass as a whole: when it runs, what it counts, which events it
// raises, how much it measures, and the filter.
#include "LayoutTestSupport.h"
#include <stdexcept>

TEST_F(LayoutTest, EmptyCollection)
{
    shows = 0;
    // An empty collection still runs a full pass: it returns 0, reports one page, and marks an
    // empty range with FirstIndex 0 and LastIndex -1. It still raises OnShow once and leaves
    // neither the laying-out state nor the remeasure-all state set.
    EXPECT_EQ(ws->UpdateLayout(false), 0);
    EXPECT_EQ(ws->PageCount(), 1);
    EXPECT_EQ(ws->FirstIndex(), 0);
    EXPECT_EQ(ws->LastIndex(), -1);
    EXPECT_EQ(ws->VisibleCount(), 0);
    EXPECT_EQ(ws->RowCount(), 0);
    EXPECT_EQ(ws->DisplayedCount(), 0);
    EXPECT_EQ(ws->PageRowCount(), 0);
    EXPECT_EQ(shows, 1);
    EXPECT_FALSE(ws->SwarmState().Contains(wssLayingOut));
    EXPECT_FALSE(ws->SwarmState().Contains(wssRemeasureAll));
}

TEST_F(LayoutTest, GateWithoutParentInsideAnUpdateBracketAndWhileLoading)
{
    // This control gets an owner but no parent, so the pass is refused: UpdateLayout returns -1,
    // no OnShow is raised and the item stays unplaced on page -1.
    TWordSwarm *loose = new TWordSwarm(form.get());
    int looseShows = 0;
    loose->SetOnShow([&](TObject *) { ++looseShows; });
    loose->Items()->Add()->SetCaption(QStringLiteral("x"));
    EXPECT_EQ(loose->UpdateLayout(true), -1);
    EXPECT_EQ(looseShows, 0);
    EXPECT_EQ(loose->Items()->Items(0)->Page(), -1);

    AddWords(3);
    shows = 0;
    ws->Items()->BeginUpdate();
    // Inside an update bracket the pass is refused with -1, even when forced, and the value change
    // is left unmeasured until EndUpdate runs the pass that moves item 0 from 8 to 17.
    EXPECT_EQ(ws->UpdateLayout(true), -1);
    ws->Items()->Items(0)->SetValue(50);
    EXPECT_EQ(Item(0)->FontSize, 8); // not measured yet
    EXPECT_EQ(shows, 0);
    ws->Items()->EndUpdate();
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(Item(0)->FontSize, 17);

    ws->BeginLoading();
    // While loading, the pass is refused in the same way. Loaded then runs the pass that was held
    // back, and after that UpdateLayout works again and returns 0.
    EXPECT_EQ(ws->UpdateLayout(false), -1);
    static_cast<TComponent *>(ws)->Loaded();
    EXPECT_EQ(shows, 2); // the pass that loading held back
    EXPECT_EQ(ws->UpdateLayout(false), 0);
}

TEST_F(LayoutTest, CountersOfTheCurrentPage)
{
    ws->SetAlignment(taLeftJustify);
    ws->SetBounds(0, 0, 150, 60);
    AddWords(40);
    ASSERT_GE(ws->PageCount(), 3);
    // Hiding the last item makes VisibleCount 39 of 40 and keeps that item out of the last page's
    // counters.
    Item(Count() - 1)->SetVisible(false);
    for (int page = 0; page < ws->PageCount(); ++page) {
        ws->SetPageIndex(page);
        ws->UpdateLayout(false);
        // The expected counters are rebuilt by scanning in index order: the first and last visible
        // item on the page, how many there are, and rows counted as changes of Row, which assumes
        // that the items of one row are consecutive.
        int first = -1, last = -1, displayed = 0, rows = 0, row = -1;
        for (int i = 0; i < Count(); ++i) {
            TWordSwarmItem *it = Item(i);
            if (!it->Visible() || it->Page() != page)
                continue;
            if (first < 0)
                first = i;
            last = i;
            ++displayed;
            if (it->Row() != row) {
                row = it->Row();
                ++rows;
            }
        }
        EXPECT_EQ(ws->FirstIndex(), first) << page;
        EXPECT_EQ(ws->LastIndex(), last) << page;
        EXPECT_EQ(ws->DisplayedCount(), displayed) << page;
        EXPECT_EQ(ws->PageRowCount(), rows) << page;
    }
    EXPECT_EQ(ws->VisibleCount(), 39);
    int maxRow = 0;
    for (int i = 0; i < Count(); ++i)
        maxRow = std::max(maxRow, Item(i)->Row());
    EXPECT_EQ(ws->RowCount(), maxRow + 1);
}

TEST_F(LayoutTest, PageIndexBeyondTheNewPageCountIsClamped)
{
    ws->SetBounds(0, 0, 150, 60);
    AddWords(40);
    const int pages = ws->PageCount();
    ASSERT_GE(pages, 3);
    ws->SetPageIndex(pages - 1);
    pageCountChanges = 0;
    shows = 0;
    // The resize runs a pass by itself. The old PageIndex no longer exists and is clamped to 0,
    // and that single pass raises exactly one page-count change and one OnShow.
    ws->SetBounds(0, 0, 600, 400); // everything fits one page now
    EXPECT_EQ(ws->PageCount(), 1);
    EXPECT_EQ(ws->PageIndex(), 0);
    EXPECT_EQ(ws->FirstIndex(), 0);
    EXPECT_EQ(ws->LastIndex(), Count() - 1);
    EXPECT_EQ(ws->DisplayedCount(), 40);
    EXPECT_EQ(pageCountChanges, 1);
    EXPECT_EQ(shows, 1);
}

TEST_F(LayoutTest, PageCountChangedComesBeforeShowAndOnlyOnChange)
{
    std::vector<std::string> events;
    ws->SetOnShow([&](TObject *) { events.push_back("show"); });
    ws->SetOnPageCountChanged([&](TObject *) { events.push_back("pages"); });
    ws->SetBounds(0, 0, 150, 60);
    // The events from SetBounds are dropped. The pass from AddWords takes the page count above 1,
    // so "pages" is recorded before "show".
    events.clear();
    AddWords(40);
    ASSERT_EQ(events, (std::vector<std::string>{"pages", "show"}));
    events.clear();
    // A forced pass that leaves the page count unchanged raises only OnShow.
    ws->UpdateLayout(true);
    EXPECT_EQ(events, (std::vector<std::string>{"show"}));
}

// The height gate: a page lower than 1.375 x the smallest font size places
// nothing.
TEST_F(LayoutTest, PageTooLowForTheSmallestFont)
{
    ws->SetBounds(0, 0, 150, 60);
    AddWords(40);
    ASSERT_GT(ws->PageCount(), 1);
    pageCountChanges = 0;
    shows = 0;
    ws->SetHeight(10); // 10 < 1.375 * 8
    // A height of 10 fails the gate and the pass returns 1, not -1 or 0. Every item stays on page
    // -1, yet VisibleCount still counts all 40, and LastIndex is 0 where an empty collection gives
    // -1.
    EXPECT_EQ(ws->UpdateLayout(false), 1);
    for (int i = 0; i < Count(); ++i)
        EXPECT_EQ(Item(i)->Page(), -1) << i;
    EXPECT_EQ(ws->PageCount(), 1);
    EXPECT_EQ(ws->FirstIndex(), 0);
    EXPECT_EQ(ws->LastIndex(), 0);
    EXPECT_EQ(ws->VisibleCount(), 40);
    EXPECT_EQ(ws->RowCount(), 0);
    EXPECT_EQ(pageCountChanges, 1);
    // Resizing to a height that fails the gate still raises OnShow, so both the resize and the
    // explicit call count.
    EXPECT_EQ(shows, 2); // the resize's pass and this one

    ws->SetHeight(11); // exactly 1.375 * 8 passes the gate (though no row fits)
    EXPECT_EQ(ws->UpdateLayout(false), 0);
    EXPECT_GE(Item(0)->Page(), 0);

    // A value change seen while the page was too low is not lost.
    ws->SetHeight(10);
    // The value change is made while the gate fails. When the height returns to 600, item 0 is
    // measured at 17 and item 1 is rescaled to 8, so the pending work was kept.
    Item(0)->SetValue(100);
    ws->SetHeight(600);
    EXPECT_EQ(Item(0)->FontSize, 17);
    EXPECT_EQ(Item(1)->FontSize, 8);
}

// A pass with nothing to re-measure asks the text engine nothing; a changed
// caption is measured alone; a scale change measures every visible item.
TEST_F(LayoutTest, MeasuringOnlyWhatChanged)
{
    AddWords(30);
    const int measured = ws->FontMetrics.MeasureCount();
    const int reads = ws->FontMetrics.ReadCount();
    // After a forced pass has measured everything, alignment changes only move boxes. Neither
    // MeasureCount nor ReadCount grows.
    ws->UpdateLayout(true);
    ws->SetAlignment(taRightJustify);
    ws->SetVerticalAlignment(taAlignBottom);
    EXPECT_EQ(ws->FontMetrics.MeasureCount(), measured);
    EXPECT_EQ(ws->FontMetrics.ReadCount(), reads);

    // A caption change measures only that item, once, at its current size of 8.
    Item(3)->SetCaption(QStringLiteral("changed"));
    EXPECT_EQ(ws->FontMetrics.MeasureCount(), measured + 1);
    EXPECT_EQ(Item(3)->TextWidth(), TextW("changed", 8));

    Item(4)->SetVisible(false);
    // The scale change measures the 29 visible items. The hidden item 4 is only marked with
    // NeedsMeasure, and showing it again adds the one measurement it still owed.
    ws->SetLogScale(true);
    EXPECT_EQ(ws->FontMetrics.MeasureCount(), measured + 1 + 29);
    EXPECT_TRUE(Item(4)->NeedsMeasure());
    Item(4)->SetVisible(true);
    EXPECT_EQ(ws->FontMetrics.MeasureCount(), measured + 1 + 29 + 1);
    EXPECT_FALSE(Item(4)->NeedsMeasure());

    // With hover measuring each item is measured in both looks.
    ws->SetHoverEnlarge(true);
    // The count so far is measured + 31. Hover enlarging then measures each of the 30 items twice,
    // normal and hover, which adds 60.
    EXPECT_EQ(ws->FontMetrics.MeasureCount(), measured + 31 + 60);
}

TEST_F(LayoutTest, ValueRangeChangeRemeasuresEveryItem)
{
    AddItems({{"a", 0}, {"b", 50}, {"c", 100}});
    // With values 0 to 100 the sizes run from 8 to 17: 8 + 9 * 50 / 100 = 12.5, which rounds to
    // 12.
    EXPECT_EQ(Item(1)->FontSize, 12); // Round(12.5)
    // Raising the top value rescales every item. Item 1 becomes 8 + 9 * 50 / 200 = 10.25, which
    // rounds to 10, and it is measured again at the new size.
    Item(2)->SetValue(200);
    EXPECT_EQ(Item(1)->FontSize, 10); // Round(8 + 9 * 50 / 200)
    EXPECT_EQ(Item(1)->TextWidth(), TextW("b", 10));
}

// RowSpacing that would make rows overlap completely is raised and kept.
TEST_F(LayoutTest, RowSpacingIsRaisedToKeepRowsApart)
{
    AddWords(3);
    ws->SetRowSpacing(-1000);
    // A spacing of -1000 is raised to 1 minus the height of the 17-point font, so each row still
    // starts at least one pixel below the previous one. The raised value is what RowSpacing reads
    // back.
    EXPECT_EQ(ws->RowSpacing(), 1 - M(17).tmHeight);
    ws->SetRowSpacing(-5);
    // A spacing that leaves the rows apart, such as -5, is kept unchanged.
    EXPECT_EQ(ws->RowSpacing(), -5);
}

TEST_F(LayoutTest, HandlerExceptionEndsThePassCleanly)
{
    AddWords(5);
    bool raise = true;
    shows = 0;
    // Setting the handler runs a pass, and the exception escapes from the setter itself.
    EXPECT_THROW(ws->SetOnTagPositioning([&](TObject *, TWordSwarmItem *Item, Integer, Integer, const TRect &,
                                             Integer &, Integer &, TTagItemBreakKind &) {
        if (raise && Item->Caption() == QStringLiteral("w2"))
            throw std::runtime_error("positioning failed");
    }),
                 std::runtime_error);
    EXPECT_EQ(shows, 0);
    // The items before w2 were placed; w2 and those after it were not.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Item(i)->Page(), i < 2 ? 0 : -1) << i;
    // The exception leaves no pass state behind, so the next forced pass runs normally and places
    // all five items on page 0.
    EXPECT_FALSE(ws->SwarmState().Contains(wssLayingOut));
    EXPECT_FALSE(ws->SwarmState().Contains(wssRemeasureAll));
    raise = false;
    EXPECT_EQ(ws->UpdateLayout(true), 0);
    EXPECT_EQ(shows, 1);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Item(i)->Page(), 0) << i;
}

// An item whose value changed while a handler raised is measured later.
TEST_F(LayoutTest, HandlerExceptionKeepsPendingMeasuring)
{
    AddWords(5);
    ws->SetOnTagColor(
        [](TObject *, TWordSwarmItem *, TColor &) { throw std::runtime_error("colour failed"); });
    // SetValue runs a pass whose colour handler throws. Once the handler is removed, a non-forced
    // pass still carries out the measuring that was pending.
    EXPECT_THROW(Item(0)->SetValue(9), std::runtime_error);
    ws->SetOnTagColor(nullptr);
    ws->UpdateLayout(false);
    EXPECT_EQ(Item(0)->FontSize, 17);
    EXPECT_EQ(Item(1)->FontSize, 8);
    EXPECT_EQ(Item(1)->TextWidth(), TextW("w1", 8));
}

TEST_F(LayoutTest, HiddenHoverItemIsDropped)
{
    AddWords(3);
    std::vector<TWordSwarmItem *> changes;
    ws->SetOnHoverChange([&](TObject *, TWordSwarmItem *Item) { changes.push_back(Item); });
    ws->SetHoverItem(Item(1));
    ASSERT_EQ(ws->HoverItem(), Item(1));
    // Hiding the hovered item clears HoverItem and raises OnHoverChange with nullptr.
    Item(1)->SetVisible(false);
    EXPECT_EQ(ws->HoverItem(), nullptr);
    EXPECT_EQ(changes.back(), nullptr);
}

TEST_F(LayoutTest, GetItemLayoutCopiesTheItemsLayout)
{
    AddItems({{"alpha", 3}, {"beta", 7}});
    TTagItemLayout l;
    // GetItemLayout copies the six rectangles, FontSize and Page of the item.
    ws->GetItemLayout(Item(1), l);
    EXPECT_EQ(l.ItemRect, Item(1)->ItemRect());
    EXPECT_EQ(l.HoverItemRect, Item(1)->HoverItemRect());
    EXPECT_EQ(l.TextRect, Item(1)->TextRect());
    EXPECT_EQ(l.HoverTextRect, Item(1)->HoverTextRect());
    EXPECT_EQ(l.FrameRect, Item(1)->FrameRect());
    EXPECT_EQ(l.HoverFrameRect, Item(1)->HoverFrameRect());
    EXPECT_EQ(l.FontSize, 17);
    EXPECT_EQ(l.Page, 0);

    TTagItemLayout untouched;
    untouched.FontSize = 99;
    untouched.ItemRect = Rect(1, 2, 3, 4);
    // Given no item, GetItemLayout leaves every field of the structure as it was.
    ws->GetItemLayout(nullptr, untouched);
    EXPECT_EQ(untouched.FontSize, 99);
    EXPECT_EQ(untouched.ItemRect, Rect(1, 2, 3, 4));
}

// Inside an update bracket no pass runs: items moved, added or deleted
// there keep what the last pass gave them (a new item has no results yet,
// and no item reads another's), and the pass at the end of the bracket
// gives every item its own new place.
TEST_F(LayoutTest, ResultsHoldUntilThePassAfterTheBracket)
{
    AddItems({{"alpha", 3}, {"beta", 7}, {"gamma", 5}, {"delta", 2}});
    TWordSwarmItem *alpha = Item(0), *beta = Item(1), *gamma = Item(2), *delta = Item(3);
    const TRect alphaRect = alpha->ItemRect(), gammaRect = gamma->ItemRect(), deltaRect = delta->ItemRect();
    const TRect gammaFrame = gamma->HoverFrameRect();
    const Integer gammaRow = gamma->Row();
    ASSERT_FALSE(IsRectEmpty(gammaRect));

    ws->Items()->BeginUpdate();
    gamma->SetIndex(0);
    delete beta;
    TWordSwarmItem *added = ws->Items()->Add();
    added->SetCaption(QStringLiteral("epsilon"));
    added->SetValue(4);
    delta->SetIndex(1);
    // While the bracket is open, moved items keep their old rectangles and Row. The added item has
    // an empty rectangle with Page and Row at -1.
    EXPECT_EQ(gamma->ItemRect(), gammaRect);
    EXPECT_EQ(gamma->HoverFrameRect(), gammaFrame);
    EXPECT_EQ(gamma->Row(), gammaRow);
    EXPECT_EQ(alpha->ItemRect(), alphaRect);
    EXPECT_EQ(delta->ItemRect(), deltaRect);
    EXPECT_TRUE(IsRectEmpty(added->ItemRect()));
    EXPECT_EQ(added->Page(), -1);
    EXPECT_EQ(added->Row(), -1);
    ws->Items()->EndUpdate();

    // After the pass: a place of its own for each, the new item laid out
    // like the others.
    ASSERT_EQ(ws->Items()->Count(), 4);
    // The pass at EndUpdate places the new item on page 0. No two of the four ItemRects then
    // intersect, so each item has a place of its own.
    EXPECT_FALSE(IsRectEmpty(added->ItemRect()));
    EXPECT_EQ(added->Page(), 0);
    for (Integer i = 0; i < 4; ++i)
        for (Integer j = i + 1; j < 4; ++j) {
            TRect common;
            EXPECT_FALSE(IntersectRect(common, Item(i)->ItemRect(), Item(j)->ItemRect()))
                << i << " and " << j;
        }
}

// ---------------------------------------------------------------- filter

TEST_F(LayoutTest, FilterIsACaseInsensitiveSubstringAndClearingShowsAll)
{
    AddItems({{"Apple", 1}, {"banana", 2}, {"Cherry", 3}, {"BANDANA", 4}});
    Item(2)->SetVisible(false); // hidden by the application
    // "aN" matches "banana" and "BANDANA" regardless of case but not "Apple". The item the
    // application hid counts as hidden, so two items are visible, and the filtered-out item gets
    // page -1.
    ws->SetFilter(QStringLiteral("aN"));
    EXPECT_FALSE(Item(0)->Visible());
    EXPECT_TRUE(Item(1)->Visible());
    EXPECT_TRUE(Item(3)->Visible());
    EXPECT_EQ(ws->VisibleCount(), 2);
    EXPECT_EQ(Item(0)->Page(), -1);
    EXPECT_EQ(Item(1)->Page(), 0);

    // An empty filter makes every item visible, including the one the application hid, and leaves
    // the filtering state unset.
    ws->SetFilter(QString());
    for (int i = 0; i < Count(); ++i)
        EXPECT_TRUE(Item(i)->Visible()) << i;
    EXPECT_EQ(ws->VisibleCount(), 4);
    EXPECT_FALSE(ws->SwarmState().Contains(wssFiltering));
}

TEST_F(LayoutTest, FilterHandlerDecides)
{
    AddItems({{"one", 1}, {"two", 2}, {"three", 3}});
    bool filtering = false;
    // The handler is called while wssFiltering is set, with Allowed already true, and its answer
    // replaces the caption match. Here it keeps every item whose value is not 2.
    ws->SetOnFilter([&](TObject *, TWordSwarmItem *Item, bool &Allowed) {
        filtering = ws->SwarmState().Contains(wssFiltering);
        EXPECT_TRUE(Allowed);
        Allowed = Item->Value() != 2;
    });
    shows = 0;
    ws->SetFilter(QStringLiteral("anything"));
    EXPECT_TRUE(filtering);
    EXPECT_TRUE(Item(0)->Visible());
    EXPECT_FALSE(Item(1)->Visible());
    EXPECT_EQ(ws->VisibleCount(), 2);
    // Filtering and laying out take a single pass, so OnShow is raised once.
    EXPECT_EQ(shows, 1);
}

TEST_F(LayoutTest, AllItemsFilteredOut)
{
    AddWords(10);
    ws->SetFilter(QStringLiteral("no such caption"));
    EXPECT_EQ(ws->VisibleCount(), 0);
    EXPECT_EQ(ws->RowCount(), 0);
    EXPECT_EQ(ws->DisplayedCount(), 0);
    EXPECT_EQ(ws->PageRowCount(), 0);
    EXPECT_EQ(ws->PageCount(), 1);
    // With nothing visible, the counters read as for an empty collection and every item stays on
    // page -1.
    EXPECT_EQ(ws->FirstIndex(), 0);
    for (int i = 0; i < Count(); ++i)
        EXPECT_EQ(Item(i)->Page(), -1) << i;
}

TEST_F(LayoutTest, FilterHandlerExceptionStillLaysOut)
{
    AddWords(4);
    ws->SetOnFilter([](TObject *, TWordSwarmItem *Item, bool &Allowed) {
        if (Item->Caption() == QStringLiteral("w2"))
            throw std::runtime_error("filter failed");
        Allowed = false;
    });
    shows = 0;
    // The handler denies w0 and w1 and then throws at w2. The filtering state is cleared, a pass
    // still runs and raises OnShow once, and the two items from w2 on remain visible.
    EXPECT_THROW(ws->SetFilter(QStringLiteral("x")), std::runtime_error);
    EXPECT_FALSE(ws->SwarmState().Contains(wssFiltering));
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(ws->VisibleCount(), 2);
}

// The hover size: n + Round(Sqrt(n) / 2), exact halves to the even neighbour.
TEST(Enlarge, RoundsHalvesToEven)
{
    // Worked cases: 9 gives 9 + Round(1.5) = 11, and 25 gives 25 + Round(2.5) = 27, since 2.5 goes
    // to the even 2. Likewise 1 gives 1 + Round(0.5) = 1, and 49 gives 49 + Round(3.5) = 53.
    const std::pair<int, int> cases[] = {{0, 0},   {1, 1},   {4, 5},   {8, 9},   {9, 11},
                                         {16, 18}, {17, 19}, {25, 27}, {49, 53}, {100, 105}};
    for (const auto &[n, expected] : cases)
        EXPECT_EQ(Enlarge(n), expected) << n;
}

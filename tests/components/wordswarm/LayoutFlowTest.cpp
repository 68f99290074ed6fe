// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The layout pass: rows, fixed columns, pages, breaks asked for by
// OnTagPositioning, and the exact geometry of items in DejaVu Sans.
#include "LayoutTestSupport.h"
#include <map>

namespace {

// A positioning handler that answers a break kind per caption.
TTagPositioningEvent Breaks(std::map<QString, TTagItemBreakKind> kinds)
{
    return [kinds](TObject *, TWordSwarmItem *Item, Integer, Integer, const TRect &, Integer &, Integer &,
                   TTagItemBreakKind &kind) {
        if (auto it = kinds.find(Item->Caption()); it != kinds.end())
            kind = it->second;
    };
}

} // namespace

// Defaults: Font.Size 8, MaxFontSize 17, RowSpacing 4, ColSpacing 8,
// ShrinkDiacritic on, no frames. Every item of a row shares the baseline at
// y + RH - m(17).tmDescent; each rectangle follows from the font's metrics.
TEST_F(LayoutTest, RowGeometryFollowsTheFontMetrics)
{
    ws->SetAlignment(taLeftJustify);
    AddItems({{"alpha", 0}, {"beta", 100}});
    TWordSwarmItem *a = Item(0);
    TWordSwarmItem *b = Item(1);
    ASSERT_EQ(a->FontSize, 8);
    ASSERT_EQ(b->FontSize, 17);

    const TTextMetric m8 = M(8), m17 = M(17);
    const int rh = RowHeight(17);
    const int wa = TextW("alpha", 8), wb = TextW("beta", 17);
    const int baseline = rh - m17.tmDescent;
    EXPECT_EQ(a->TextWidth(), wa);
    EXPECT_EQ(a->TextHeight(), m8.tmHeight);
    EXPECT_EQ(b->TextHeight(), m17.tmHeight);

    const int da = m17.tmDescent - m8.tmDescent;
    EXPECT_EQ(a->ItemRect(), Rect(0, 0, wa, rh - da));
    EXPECT_EQ(a->TextRect(), Rect(0, baseline - m8.tmAscent + m8.tmInternalLeading, wa, baseline));
    EXPECT_EQ(a->FrameRect(),
              Rect(0, baseline - m8.tmAscent + m8.tmInternalLeading, wa, baseline + m8.tmDescent));
    EXPECT_EQ(a->HoverFrameRect(), a->FrameRect());
    EXPECT_EQ(a->HoverItemRect(), a->ItemRect());

    const int xb = wa + ws->ColSpacing();
    EXPECT_EQ(b->ItemRect(), Rect(xb, 0, xb + wb, rh));
    EXPECT_EQ(b->TextRect().Bottom, baseline);
    EXPECT_EQ(b->TextRect().Top, baseline - m17.tmAscent + m17.tmInternalLeading);
    EXPECT_EQ(a->Row(), 0);
    EXPECT_EQ(b->Row(), 0);
    EXPECT_EQ(a->Page(), 0);
    EXPECT_EQ(ws->RowCount(), 1);
}

// Centred rows move by half the free width (ColSpacing included); right
// aligned rows by all of it.
TEST_F(LayoutTest, RowsAreAlignedByTheirFreeWidth)
{
    AddItems({{"alpha", 0}, {"beta", 100}});
    const int wa = TextW("alpha", 8), wb = TextW("beta", 17);
    const int leftover = 300 - (wa + 8 + wb + 8) + 8;
    EXPECT_EQ(Item(0)->ItemRect().Left, leftover / 2);
    EXPECT_EQ(Item(1)->ItemRect().Left, leftover / 2 + wa + 8);

    ws->SetAlignment(taRightJustify);
    EXPECT_EQ(Item(0)->ItemRect().Left, leftover);
    EXPECT_EQ(Item(1)->ItemRect().Right, 300);
}

TEST_F(LayoutTest, ItemsWrapIntoRowsOfTheRowHeight)
{
    ws->SetAlignment(taLeftJustify);
    AddWords(40);
    const int rh = RowHeight();
    int rows = 0;
    for (int i = 0; i < Count(); ++i) {
        TWordSwarmItem *it = Item(i);
        EXPECT_EQ(it->Page(), 0);
        EXPECT_EQ(it->ItemRect().Top, it->Row() * rh) << i;
        EXPECT_LE(it->ItemRect().Right, 300) << i;
        if (i > 0 && it->Row() != Item(i - 1)->Row()) {
            EXPECT_EQ(it->Row(), Item(i - 1)->Row() + 1);
            EXPECT_EQ(it->ItemRect().Left, 0);
            // The previous row ended because this item did not fit after it.
            EXPECT_GT(Item(i - 1)->ItemRect().Right + 8 + it->TextWidth(), 300);
        }
        rows = it->Row() + 1;
    }
    EXPECT_GT(rows, 1);
    EXPECT_EQ(ws->RowCount(), rows);
    EXPECT_EQ(ws->PageRowCount(), rows);
}

TEST_F(LayoutTest, CaptionWiderThanThePageHasARowOfItsOwnOnTheSamePage)
{
    ws->SetAlignment(taLeftJustify);
    AddItems({{"one", 1}, {"a caption far wider than the whole page of this little control", 1}, {"two", 1}});
    const int rh = RowHeight();
    TWordSwarmItem *wide = Item(1);
    ASSERT_GT(wide->TextWidth(), 300);
    EXPECT_EQ(ws->PageCount(), 1);
    EXPECT_EQ(wide->Page(), 0);
    EXPECT_EQ(wide->Row(), 1);
    EXPECT_EQ(wide->ItemRect().Left, 0);
    EXPECT_EQ(wide->ItemRect().Top, rh);
    EXPECT_EQ(Item(2)->Row(), 2);
    EXPECT_EQ(Item(2)->ItemRect().Top, 2 * rh);
    EXPECT_EQ(Item(2)->ItemRect().Left, 0);
}

TEST_F(LayoutTest, VerticalDirectionWithoutFixedColumnsFlowsInRows)
{
    AddItems({{"alpha", 0}, {"beta", 50}, {"gamma", 100}, {"delta", 20}, {"epsilon", 70}});
    std::vector<TTagItemLayout> horizontal(Count());
    for (int i = 0; i < Count(); ++i)
        ws->GetItemLayout(Item(i), horizontal[i]);
    ws->SetDirection(wsdVertical);
    for (int i = 0; i < Count(); ++i) {
        TTagItemLayout v;
        ws->GetItemLayout(Item(i), v);
        EXPECT_EQ(v.ItemRect, horizontal[i].ItemRect) << i;
        EXPECT_EQ(v.HoverFrameRect, horizontal[i].HoverFrameRect) << i;
    }
}

TEST_F(LayoutTest, FixedColCountDividesThePageRectangle)
{
    ws->SetAlignment(taLeftJustify);
    ws->SetFixedColCount(3);
    AddWords(7);
    EXPECT_EQ(ws->FixedColWidth(), 94); // (300 - 2 * 8) div 3
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(Item(i)->ItemRect().Left, (i % 3) * 102) << i;
        EXPECT_EQ(Item(i)->ItemRect().Width(), 94) << i;
        EXPECT_EQ(Item(i)->Row(), i / 3) << i;
        // Without frames and FixedColFullFrame the cell is not measured.
        EXPECT_EQ(Item(i)->TextWidth(), 94) << i;
    }

    ws->SetWidth(200);
    EXPECT_EQ(ws->FixedColWidth(), 61); // (200 - 16) div 3
    EXPECT_EQ(Item(1)->ItemRect().Left, 69);
    EXPECT_EQ(Item(1)->TextWidth(), 61);
}

// Centred fixed columns sit in the middle of the page: the free width left
// by the columns and the spacings between them is split on both sides.
TEST_F(LayoutTest, CentredFixedColumnsStayInsideThePage)
{
    ws->SetFixedColCount(3);
    AddWords(3);
    EXPECT_EQ(Item(0)->ItemRect().Left, 1); // (300 - (3 * 94 + 2 * 8)) div 2
    EXPECT_EQ(Item(2)->ItemRect().Right, 1 + 3 * 94 + 2 * 8);

    ws->SetFixedColCount(0);
    ws->SetFixedColWidth(50); // five columns of 50 + 8 leave 18 pixels
    EXPECT_EQ(Item(0)->ItemRect().Left, 9);
}

TEST_F(LayoutTest, ColumnFlowFillsColumnsTopToBottomThenPages)
{
    ws->SetAlignment(taLeftJustify);
    ws->SetDirection(wsdVertical);
    ws->SetFixedColCount(3);
    AddWords(60);
    const TTextMetric m = M(8);
    const int step = m.tmHeight + ws->RowSpacing();
    // An item fits while its frame ends above the page bottom.
    const int perColumn = (200 - m.tmHeight - 1) / step + 1;
    ASSERT_GT(60, 3 * perColumn);
    for (int i = 0; i < 60; ++i) {
        const int page = i / (3 * perColumn);
        const int column = (i % (3 * perColumn)) / perColumn;
        const int slot = i % perColumn;
        EXPECT_EQ(Item(i)->Page(), page) << i;
        EXPECT_EQ(Item(i)->ItemRect().Left, column * 102) << i;
        EXPECT_EQ(Item(i)->ItemRect().Top, slot * step) << i;
        EXPECT_EQ(Item(i)->Row(), -1) << i; // rows are numbered by the row flow only
    }
    EXPECT_EQ(ws->PageCount(), (60 + 3 * perColumn - 1) / (3 * perColumn));
    EXPECT_EQ(ws->RowCount(), 0);
}

// A page break is honoured only away from the row's start and the page's
// first row; a column/row break starts a new row.
TEST_F(LayoutTest, PageBreakIsIgnoredAtTheStartOfARowAndInTheFirstRow)
{
    ws->SetAlignment(taLeftJustify);
    const char *wide = "a caption far wider than the whole page of this little control";
    ws->SetOnTagPositioning(Breaks({{"w1", tibPageBreak}, {"w3", tibPageBreak}, {"w4", tibPageBreak}}));
    // w1 stands in the first row, w3 opens the row after the wide caption.
    AddItems({{"w0", 1}, {"w1", 1}, {wide, 1}, {"w3", 1}, {"w4", 1}, {"w5", 1}});
    const int pages[] = {0, 0, 0, 0, 1, 1};
    const int rows[] = {0, 0, 1, 2, 3, 3};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Item(i)->Page(), pages[i]) << i;
        EXPECT_EQ(Item(i)->Row(), rows[i]) << i;
    }
    EXPECT_EQ(Item(3)->ItemRect().Left, 0);
    EXPECT_EQ(Item(4)->ItemRect().TopLeft(), (TPoint{0, 0}));
    EXPECT_EQ(ws->PageCount(), 2);
    EXPECT_EQ(ws->RowCount(), 4);
    EXPECT_EQ(pageCountChanges, 1);
    EXPECT_EQ(ws->FirstIndex(), 0);
    EXPECT_EQ(ws->LastIndex(), 3);
    EXPECT_EQ(ws->PageRowCount(), 3);
}

TEST_F(LayoutTest, PageBreakIsIgnoredWithAutoSize)
{
    ws->SetAlignment(taLeftJustify);
    ws->SetAutoSize(true);
    // Honoured without AutoSize: w2 stands neither first in its row nor in the first row.
    ws->SetOnTagPositioning(Breaks({{"w1", tibColRowBreak}, {"w2", tibPageBreak}}));
    AddWords(4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Item(i)->Page(), 0) << i;
    EXPECT_EQ(ws->PageCount(), 1);
}

TEST_F(LayoutTest, SpacerLeavesTwiceTheTextHeightInRowsAndOnceInColumns)
{
    ws->SetAlignment(taLeftJustify);
    AddWords(3);
    const int plain = Item(1)->ItemRect().Left;
    ws->SetOnTagPositioning(Breaks({{"w1", tibSpacer}, {"w0", tibSpacer}}));
    EXPECT_EQ(Item(1)->ItemRect().Left, plain + 2 * Item(1)->TextHeight());
    EXPECT_EQ(Item(0)->ItemRect().Left, 0); // the first of a row gets no gap

    ws->SetOnTagPositioning(nullptr);
    ws->SetDirection(wsdVertical);
    ws->SetFixedColCount(2);
    const int plainTop = Item(1)->ItemRect().Top;
    ws->SetOnTagPositioning(Breaks({{"w1", tibSpacer}, {"w0", tibSpacer}}));
    EXPECT_EQ(Item(1)->ItemRect().Top, plainTop + Item(1)->TextHeight());
    EXPECT_EQ(Item(0)->ItemRect().Top, 0);
}

TEST_F(LayoutTest, ColRowBreakStartsANewColumnInTheColumnFlow)
{
    ws->SetAlignment(taLeftJustify);
    ws->SetDirection(wsdVertical);
    ws->SetFixedColCount(3);
    ws->SetOnTagPositioning(Breaks({{"w2", tibColRowBreak}, {"w0", tibColRowBreak}}));
    AddWords(4);
    EXPECT_EQ(Item(0)->ItemRect().TopLeft(), (TPoint{0, 0}));
    EXPECT_EQ(Item(1)->ItemRect().Left, 0);
    EXPECT_EQ(Item(2)->ItemRect().TopLeft(), (TPoint{102, 0}));
    EXPECT_EQ(Item(3)->ItemRect().Left, 102);
}

// The handler's new position moves the pen; it sees the page rectangle and
// the item's text extent.
TEST_F(LayoutTest, PositioningHandlerMovesThePen)
{
    ws->SetAlignment(taLeftJustify);
    ws->Padding()->SetBounds(10, 5, 20, 15);
    std::vector<TRect> pageRects;
    ws->SetOnTagPositioning([&](TObject *, TWordSwarmItem *Item, Integer CWidth, Integer CHeight,
                                const TRect &PageRect, Integer &x, Integer &y, TTagItemBreakKind &) {
        EXPECT_EQ(CWidth, Item->TextWidth());
        EXPECT_EQ(CHeight, Item->TextHeight());
        pageRects.push_back(PageRect);
        if (Item->Caption() == QStringLiteral("w1")) {
            x += 30;
            y += 3;
        }
    });
    AddWords(3);
    ASSERT_FALSE(pageRects.empty());
    EXPECT_EQ(pageRects.back(), Rect(10, 5, 280, 185));
    const int w0 = Item(0)->TextWidth();
    EXPECT_EQ(Item(0)->ItemRect().Left, 10);
    EXPECT_EQ(Item(1)->ItemRect().Left, 10 + w0 + 8 + 30);
    EXPECT_EQ(Item(1)->ItemRect().Top, Item(0)->ItemRect().Top + 3);
    EXPECT_EQ(Item(2)->ItemRect().Left, Item(1)->ItemRect().Right + 8);
}

// A handler that pushes every item to the right must not make the pass loop:
// an item that overflows alone keeps its own row.
TEST_F(LayoutTest, HandlerThatAlwaysShiftsStillEnds)
{
    ws->SetAlignment(taLeftJustify);
    ws->SetBounds(0, 0, 120, 60);
    ws->SetOnTagPositioning([](TObject *, TWordSwarmItem *, Integer, Integer, const TRect &, Integer &x,
                               Integer &y, TTagItemBreakKind &) {
        x += 200;
        y += 1;
    });
    AddWords(20);
    EXPECT_EQ(ws->VisibleCount(), 20);
    EXPECT_GE(ws->PageCount(), 1);
}

TEST_F(LayoutTest, GetPageRectKeepsPaddingAndTheHoverColumnSpace)
{
    std::vector<TRect> rects;
    ws->SetOnTagPositioning([&](TObject *, TWordSwarmItem *, Integer, Integer, const TRect &PageRect,
                                Integer &, Integer &, TTagItemBreakKind &) { rects.push_back(PageRect); });
    AddWords(1);
    ws->Padding()->SetBounds(10, 5, 20, 15);
    EXPECT_EQ(rects.back(), Rect(10, 5, 280, 185));
    ws->SetHoverColSpace(true);
    EXPECT_EQ(rects.back(), Rect(10, 5, 272, 185)); // taCenter, left to right: right side
    ws->SetAlignment(taRightJustify);
    EXPECT_EQ(rects.back(), Rect(18, 5, 280, 185));
    ws->SetAlignment(taCenter);
    ws->SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(rects.back(), Rect(18, 5, 280, 185));
    ws->SetBiDiMode(bdLeftToRight);
    ws->SetAlignment(taLeftJustify);
    ws->SetColSpacing(0);
    EXPECT_EQ(rects.back(), Rect(10, 5, 280, 185));
    // Frames shown and centred rows keep two more pixels on the right.
    ws->SetAlignment(taCenter);
    ws->ItemFrame()->SetFrameSize(1);
    EXPECT_EQ(rects.back(), Rect(10, 5, 278, 185));
}

// Frames inflate the text box by 2 x margin + 1 sideways and margin + 1 up
// and down, and the rows grow by the same.
TEST_F(LayoutTest, FramesInflateTheTextBox)
{
    ws->SetAlignment(taLeftJustify);
    ws->ItemFrame()->SetFrameSize(1);
    ws->ItemFrame()->SetFrameMargin(2);
    AddItems({{"alpha", 0}, {"beta", 0}});
    TWordSwarmItem *a = Item(0);
    const TTextMetric m8 = M(8);
    EXPECT_EQ(a->FrameRect().Left, 0); // moved right onto the pen
    EXPECT_EQ(a->FrameRect().Width(), a->TextWidth() + 2 * 5);
    EXPECT_EQ(a->FrameRect().Top, a->TextRect().Top - 3);
    EXPECT_EQ(a->FrameRect().Bottom, a->TextRect().Bottom + m8.tmDescent + 3);
    EXPECT_EQ(a->TextRect().Left, 5);
    EXPECT_EQ(Item(1)->FrameRect().Left, a->FrameRect().Right + 8);

    // Row height: cell + RowSpacing - leading + 2 x margin + 2.
    AddWords(40);
    const int rh = RowHeight() + 2 * 2 + 2;
    for (int i = 1; i < Count(); ++i)
        if (Item(i)->Row() != Item(i - 1)->Row()) {
            EXPECT_EQ(Item(i)->ItemRect().Top - Item(i - 1)->ItemRect().Top, rh);
            break;
        }
}

// With HoverEnlarge the hover look is measured in the enlarged size and hover
// style; the wider look defines the slot and the normal one is centred in it.
TEST_F(LayoutTest, HoverEnlargeMeasuresTheHoverLook)
{
    ws->SetAlignment(taLeftJustify);
    ws->SetHoverEnlarge(true);
    AddItems({{"alpha", 0}, {"omega", 100}});
    for (int i = 0; i < 2; ++i) {
        TWordSwarmItem *it = Item(i);
        const int hfs = Enlarge(it->FontSize);
        EXPECT_EQ(it->HoverTextWidth(), TextW(it->Caption(), hfs, ws->HoverStyle())) << i;
        EXPECT_EQ(it->HoverTextHeight(), M(hfs, ws->HoverStyle()).tmHeight) << i;
        EXPECT_EQ(it->HoverItemRect().Width(), it->HoverTextWidth()) << i;
        EXPECT_EQ(it->ItemRect().Left - it->HoverItemRect().Left,
                  (it->HoverTextWidth() - it->TextWidth()) / 2)
            << i;
    }
    // Rows are as high as the enlarged largest size.
    EXPECT_EQ(Item(1)->ItemRect().Bottom, RowHeight(Enlarge(17)));
    EXPECT_EQ(Item(1)->HoverItemRect().Left, Item(0)->HoverTextRect().Right + 8);
}

// Right-to-left reading in fixed columns puts text and frames at the right
// edge of their cells.
TEST_F(LayoutTest, RightToLeftFixedColumnsAlignTextToTheCellsRightEdge)
{
    ws->SetAlignment(taLeftJustify);
    ws->SetFixedColCount(2);
    ws->ItemFrame()->SetFrameSize(1);
    AddWords(4);
    const int fcw = ws->FixedColWidth();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Item(i)->FrameRect().Left, (i % 2) * (fcw + 8)) << i;

    ws->SetBiDiMode(bdRightToLeft);
    for (int i = 0; i < 4; ++i) {
        TWordSwarmItem *it = Item(i);
        const int cellRight = (i % 2) * (fcw + 8) + fcw;
        const int less = (it->TextHeight() - it->FontSize) / 2 <= 1 ? 1 : 0;
        EXPECT_EQ(it->FrameRect().Right, cellRight - less) << i;
        EXPECT_EQ(it->TextRect().Right, cellRight - 1) << i;
        EXPECT_EQ(it->TextRect().Width(), it->TextWidth()) << i;
    }
}

// In the column flow an item too tall for a column, which stays at the top
// left of a page because it fits nowhere, keeps the place the flow gave it:
// right-to-left reading moves only the items that fit their cells.
TEST_F(LayoutTest, RightToLeftLeavesAnItemTooTallForAColumnWhereItStays)
{
    ws->SetAlignment(taLeftJustify);
    ws->SetDirection(wsdVertical);
    ws->SetFixedColCount(2);
    ws->ItemFrame()->SetFrameSize(1);
    ws->SetMaxFontSize(40);
    ws->SetBounds(0, 0, 300, M(40).tmHeight - 4);
    const std::vector<std::vector<std::pair<const char *, Int64>>> cases{
        {{"BIG", 100}, {"a", 0}, {"b", 0}},           // first item of the first page
        {{"a", 0}, {"BIG", 100}, {"b", 0}, {"c", 0}}, // moved on to a page of its own
    };
    for (const auto &items : cases) {
        ws->Items()->Clear();
        ws->SetBiDiMode(bdLeftToRight);
        ws->Items()->BeginUpdate();
        for (const auto &[caption, value] : items) {
            TWordSwarmItem *item = ws->Items()->Add();
            item->SetCaption(QString::fromUtf8(caption));
            item->SetValue(value);
        }
        ws->Items()->EndUpdate();
        TWordSwarmItem *big = ws->Items()->FindItem(QStringLiteral("BIG"));
        TWordSwarmItem *b = ws->Items()->FindItem(QStringLiteral("b"));
        ASSERT_TRUE(big && b);
        SCOPED_TRACE(big->Index());
        ASSERT_GE(big->HoverFrameRect().Bottom, ws->ClientHeight()) << "BIG must not fit a column";
        TTagItemLayout ltr, ltrSmall;
        ws->GetItemLayout(big, ltr);
        ws->GetItemLayout(b, ltrSmall);
        EXPECT_LT(big->ItemRect().Left, ws->FixedColWidth() / 2); // in the first column

        ws->SetBiDiMode(bdRightToLeft);
        TTagItemLayout rtl, rtlSmall;
        ws->GetItemLayout(big, rtl);
        ws->GetItemLayout(b, rtlSmall);
        EXPECT_EQ(rtl.Page, ltr.Page);
        EXPECT_EQ(rtl.ItemRect, ltr.ItemRect);
        EXPECT_EQ(rtl.HoverItemRect, ltr.HoverItemRect);
        EXPECT_EQ(rtl.TextRect, ltr.TextRect);
        EXPECT_EQ(rtl.HoverTextRect, ltr.HoverTextRect);
        EXPECT_EQ(rtl.FrameRect, ltr.FrameRect);
        EXPECT_EQ(rtl.HoverFrameRect, ltr.HoverFrameRect);
        // An item that fits its cell moves to the cell's right edge.
        EXPECT_GT(rtlSmall.TextRect.Left, ltrSmall.TextRect.Left);
    }
}

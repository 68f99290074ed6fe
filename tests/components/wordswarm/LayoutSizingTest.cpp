// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The layout pass and the space it has: items taller than the page,
// AutoShrinkRows, vertical alignment, AutoSize and AutoScaleFont.
#include "LayoutTestSupport.h"
#include "framework/controls/ScrollBox.h"
#include "framework/core/Arithmetic.h"
#include <algorithm>
#include <cmath>
#include <map>

namespace {
// Smallest top and largest bottom of the visible items' HoverFrameRect per page.
std::map<int, std::pair<int, int>> PageExtents(TWordSwarm *ws)
{
    std::map<int, std::pair<int, int>> pages;
    for (int i = 0; i < ws->Items()->Count(); ++i) {
        TWordSwarmItem *it = ws->Items()->Items(i);
        if (!it->Visible())
            continue;
        auto [entry, added] =
            pages.try_emplace(it->Page(), it->HoverFrameRect().Top, it->HoverFrameRect().Bottom);
        if (!added) {
            entry->second.first = std::min(entry->second.first, it->HoverFrameRect().Top);
            entry->second.second = std::max(entry->second.second, it->HoverFrameRect().Bottom);
        }
    }
    return pages;
}
} // namespace

// An item taller than the page at the top of an empty page stands alone on
// the next page, at the page's top-left corner; the page before stays empty
// and what follows starts on a further page.
TEST_F(LayoutTest, ItemTallerThanThePageGetsAPageOfItsOwn)
{
    ws->SetAlignment(taLeftJustify);
    ws->SetMaxFontSize(40);
    // One pixel lower than a row of the largest size; smaller items fit.
    ws->SetBounds(0, 0, 300, RowHeight(40) - 1);
    AddItems({{"small", 0}, {"BIG", 100}, {"after", 0}, {"more", 0}});
    EXPECT_EQ(Item(0)->Page(), 0);
    EXPECT_EQ(Item(1)->Page(), 2);
    EXPECT_EQ(Item(2)->Page(), 3);
    EXPECT_EQ(Item(3)->Page(), 3);
    EXPECT_EQ(ws->PageCount(), 4);
    const TRect r = Bounds(0, 0, TextW("BIG", 40), RowHeight(40));
    TWordSwarmItem *big = Item(1);
    for (const TRect &rect : {big->ItemRect(), big->HoverItemRect(), big->TextRect(), big->HoverTextRect(),
                              big->FrameRect(), big->HoverFrameRect()})
        EXPECT_EQ(rect, r);
    EXPECT_EQ(Item(2)->ItemRect().Left, 0);
    EXPECT_EQ(Item(3)->ItemRect().Left, Item(2)->ItemRect().Right + 8);
    // Rows: small | BIG | after more.
    EXPECT_EQ(Item(0)->Row(), 0);
    EXPECT_EQ(Item(1)->Row(), 1);
    EXPECT_EQ(Item(2)->Row(), 2);
    EXPECT_EQ(ws->RowCount(), 3);

    ws->SetPageIndex(1); // the empty page
    EXPECT_EQ(ws->FirstIndex(), 0);
    EXPECT_EQ(ws->LastIndex(), -1);
    EXPECT_EQ(ws->DisplayedCount(), 0);
    ws->SetPageIndex(2);
    EXPECT_EQ(ws->FirstIndex(), 1);
    EXPECT_EQ(ws->LastIndex(), 1);
    EXPECT_EQ(ws->DisplayedCount(), 1);
}

TEST_F(LayoutTest, ConsecutiveTallItemsTakeOnePageEach)
{
    ws->SetMaxFontSize(40);
    ws->SetBounds(0, 0, 300, RowHeight(40) - 1);
    AddItems({{"TALL", 100}, {"HIGH", 100}, {"x", 0}});
    // All three share the largest size, so none fits a row.
    EXPECT_EQ(Item(0)->Page(), 1);
    EXPECT_EQ(Item(1)->Page(), 2);
    EXPECT_EQ(Item(2)->Page(), 3);
    EXPECT_EQ(ws->PageCount(), 4);
}

// Without AutoShrinkRows every row is RH high; with it a row of small items
// is only as high as its own frames, and the next row starts RowSpacing
// below them.
TEST_F(LayoutTest, AutoShrinkRowsMakesRowsOfSmallItemsLower)
{
    ws->SetAlignment(taLeftJustify);
    ws->SetOnTagPositioning([](TObject *, TWordSwarmItem *Item, Integer, Integer, const TRect &, Integer &,
                               Integer &, TTagItemBreakKind &kind) {
        if (Item->Caption() == QStringLiteral("s1") || Item->Caption() == QStringLiteral("s3"))
            kind = tibColRowBreak;
    });
    AddItems({{"Big", 100}, {"s1", 0}, {"s2", 0}, {"s3", 0}});
    TWordSwarmItem *big = Item(0), *s1 = Item(1), *s3 = Item(3);
    const int rh = RowHeight();
    EXPECT_EQ(s1->ItemRect().Top - big->ItemRect().Top, rh);
    EXPECT_EQ(s3->ItemRect().Top - s1->ItemRect().Top, rh);

    ws->SetAutoShrinkRows(true);
    const int rs = ws->RowSpacing();
    EXPECT_EQ(big->FrameRect().Top, 0);
    EXPECT_EQ(s1->FrameRect().Top, big->FrameRect().Bottom + rs);
    EXPECT_EQ(s3->FrameRect().Top, s1->FrameRect().Bottom + rs);
    EXPECT_LT(s3->FrameRect().Top - s1->FrameRect().Top, s1->FrameRect().Top - big->FrameRect().Top);
    // Items of one row share the baseline.
    EXPECT_EQ(Item(2)->TextRect().Bottom, s1->TextRect().Bottom);
    EXPECT_EQ(s1->FrameRect().Height(), M(8).tmHeight - M(8).tmInternalLeading);
}

TEST_F(LayoutTest, AutoShrinkRowsBaselineOfMixedSizes)
{
    ws->SetAlignment(taLeftJustify);
    ws->SetAutoShrinkRows(true);
    AddItems({{"low", 0}, {"High", 100}, {"mid", 50}});
    const int baseline = Item(1)->TextRect().Bottom;
    EXPECT_EQ(Item(0)->TextRect().Bottom, baseline);
    EXPECT_EQ(Item(2)->TextRect().Bottom, baseline);
    // The largest ascent, less the largest leading, below the row's top.
    const int lead = std::max({M(8).tmInternalLeading, M(12).tmInternalLeading, M(17).tmInternalLeading});
    EXPECT_EQ(Item(2)->FontSize, 12);
    EXPECT_EQ(baseline, M(17).tmAscent - lead);
}

TEST_F(LayoutTest, VerticalAlignmentShiftsEachPage)
{
    ws->SetAlignment(taLeftJustify);
    ws->SetBounds(0, 0, 150, 100);
    AddWords(30);
    ASSERT_GE(ws->PageCount(), 2);
    const auto top = PageExtents(ws);
    std::vector<TRect> before;
    for (int i = 0; i < Count(); ++i)
        before.push_back(Item(i)->ItemRect());

    ws->SetVerticalAlignment(taAlignBottom);
    for (const auto &[page, extent] : PageExtents(ws))
        EXPECT_EQ(extent.second, 100) << page;
    for (int i = 0; i < Count(); ++i) {
        const auto &[t, b] = top.at(Item(i)->Page());
        EXPECT_EQ(Item(i)->ItemRect().Top - before[i].Top, 100 - b) << i;
    }

    ws->SetVerticalAlignment(taVerticalCenter);
    for (int i = 0; i < Count(); ++i) {
        const auto &[t, b] = top.at(Item(i)->Page());
        EXPECT_EQ(Item(i)->ItemRect().Top - before[i].Top, (100 - (b - t)) / 2) << i;
    }

    ws->SetVerticalAlignment(taAlignTop);
    for (int i = 0; i < Count(); ++i)
        EXPECT_EQ(Item(i)->ItemRect(), before[i]) << i;
}

TEST_F(LayoutTest, AutoSizeTakesTheHeightOfTheContent)
{
    ws->Padding()->SetBounds(5, 6, 7, 8);
    ws->SetBounds(0, 0, 150, 30);
    ws->SetAutoSize(true);
    EXPECT_EQ(ws->Height(), 6 + 8 + 64); // nothing visible

    AddWords(30);
    int bottom = 0;
    for (int i = 0; i < Count(); ++i) {
        EXPECT_EQ(Item(i)->Page(), 0) << i;
        bottom = std::max(bottom, Item(i)->HoverFrameRect().Bottom);
    }
    EXPECT_EQ(ws->PageCount(), 1);
    EXPECT_EQ(ws->Height(), bottom + 8);
    EXPECT_EQ(ws->DisplayedCount(), 30);
    EXPECT_EQ(ws->PageRowCount(), ws->RowCount());
    const int height = ws->Height();
    ws->UpdateLayout(true);
    EXPECT_EQ(ws->Height(), height);

    ws->SetFilter(QStringLiteral("none"));
    EXPECT_EQ(ws->Height(), 6 + 8 + 64);
    EXPECT_EQ(Item(0)->Page(), 0); // AutoSize starts every item on page 0
}

TEST_F(LayoutTest, AutoSizeTakesTheWidthOfVerticalColumns)
{
    ws->SetAlignment(taLeftJustify);
    ws->Padding()->SetBounds(5, 6, 7, 8);
    ws->SetBounds(0, 0, 100, 120);
    ws->SetDirection(wsdVertical);
    ws->SetFixedColWidth(40);
    ws->SetAutoSize(true);
    EXPECT_EQ(ws->Width(), 5 + 7 + 128);

    AddWords(25);
    int right = 0;
    for (int i = 0; i < Count(); ++i) {
        EXPECT_EQ(Item(i)->Page(), 0) << i;
        right = std::max(right, Item(i)->HoverFrameRect().Right);
    }
    EXPECT_GT(right, 100);
    EXPECT_EQ(ws->Width(), right + 7);
    EXPECT_EQ(ws->Height(), 120);
}

// In a scroll box, the box answers the control's new extent with a scroll
// bar, which takes room across the flow and re-aligns the control while it
// is being resized: the columns get shorter (or the rows narrower), and for
// most sizes of the box the content then reaches further. The control still
// ends up as large as its content, and the box's range takes all of it in.
TEST_F(LayoutTest, AutoSizeFollowsTheContentWhenAScrollBoxAddsABar)
{
    auto *box = new TScrollBox(form.get());
    box->SetParent(form.get());
    ws->SetParent(box);
    ws->Padding()->SetBounds(5, 6, 7, 8);
    for (TWordSwarmDirection direction : {wsdHorizontal, wsdVertical}) {
        const bool columns = direction == wsdVertical;
        for (Integer across = 150; across <= 250; across += 5) {
            SCOPED_TRACE(testing::Message() << (columns ? "columns" : "rows") << ", box " << across);
            ws->SetAutoSize(false);
            ws->Items()->Clear();
            box->SetBounds(0, 0, columns ? 300 : across, columns ? across : 300);
            ws->SetDirection(direction);
            ws->SetFixedColWidth(columns ? 40 : 0);
            ws->SetAlign(columns ? alLeft : alTop);
            ws->SetAutoSize(true);
            TControlScrollBar *bar = columns ? box->HorzScrollBar() : box->VertScrollBar();
            ASSERT_FALSE(bar->IsScrollBarVisible());
            AddWords(columns ? 90 : 160);
            ASSERT_TRUE(bar->IsScrollBarVisible());

            Integer reach = 0;
            for (int i = 0; i < Count(); ++i)
                reach = std::max(reach, columns ? Item(i)->HoverFrameRect().Right
                                                : Item(i)->HoverFrameRect().Bottom);
            if (columns) {
                EXPECT_EQ(ws->Height(), box->ClientHeight());
                EXPECT_EQ(ws->Width(), reach + 7);
            } else {
                EXPECT_EQ(ws->Width(), box->ClientWidth());
                EXPECT_EQ(ws->Height(), reach + 8);
            }
            EXPECT_EQ(bar->Range(), columns ? ws->Width() : ws->Height());
            // A further pass finds the size right.
            const TRect bounds = ws->BoundsRect();
            ws->UpdateLayout(true);
            EXPECT_EQ(ws->BoundsRect(), bounds);
        }
    }
}

// AutoScaleFont grows the font range by 0.5 per pass while the content ends
// above three quarters of one page; once it spills onto a second page it
// shrinks by 0.25 per pass; only the last pass of the chain raises OnShow.
// Over a range of page heights both endings occur.
TEST_F(LayoutTest, AutoScaleFontStepsByHalvesThenBackByQuarters)
{
    AddItems({{"alpha", 1}, {"beta", 2}, {"gamma", 3}, {"delta", 4}});
    std::vector<long double> factors;
    ws->SetOnTagPositioning([&](TObject *, TWordSwarmItem *Item, Integer, Integer, const TRect &, Integer &,
                                Integer &, TTagItemBreakKind &) {
        if (Item->Caption() == QStringLiteral("alpha") && Item->Page() == -1)
            factors.push_back(ws->AutoScaleFactor);
    });
    int filled = 0, spilled = 0;
    for (int height = 60; height <= 300; height += 8) {
        SCOPED_TRACE(height);
        ws->SetAutoScaleFont(false);
        ws->SetBounds(0, 0, 300, height);
        factors.clear();
        shows = 0;
        ws->SetAutoScaleFont(true);
        ASSERT_FALSE(factors.empty());
        EXPECT_EQ(factors[0], 1.0L);
        EXPECT_EQ(shows, 1);
        size_t k = 1;
        while (k < factors.size() && factors[k] > 0) {
            EXPECT_EQ(factors[k], factors[k - 1] + 0.5L) << k;
            ++k;
        }
        if (k == factors.size()) {
            // Grown until the content reached three quarters of the page.
            ++filled;
            EXPECT_EQ(ws->PageCount(), 1);
            EXPECT_GE(Item(3)->HoverFrameRect().Bottom, 0.75L * height);
            EXPECT_EQ(ws->AutoScaleFactor, factors.back());
        } else {
            ++spilled;
            EXPECT_EQ(factors[k], -(factors[k - 1] - 0.25L));
            for (++k; k < factors.size(); ++k)
                EXPECT_EQ(factors[k], factors[k - 1] + 0.25L) << k;
            EXPECT_EQ(std::fabs(ws->AutoScaleFactor), std::fabs(factors.back()));
            if (ws->PageCount() > 1) {
                EXPECT_EQ(ws->AutoScaleFactor, -1.0L);
            }
        }
        // The sizes follow the scaled font range: Round(|f| * 8) .. Round(|f| * 17).
        const long double f = std::fabs(factors.back());
        const long double scale = f == 1.0L ? 1.0L : f;
        EXPECT_EQ(Item(0)->FontSize, Round(scale * 8));
        EXPECT_EQ(Item(3)->FontSize, Round(scale * 17));
    }
    EXPECT_GT(filled, 0);
    EXPECT_GT(spilled, 0);
}

TEST_F(LayoutTest, AutoScaleFontNeverGoesBelowTheUnscaledSizes)
{
    ws->SetBounds(0, 0, 150, 60);
    AddWords(40);
    ASSERT_GT(ws->PageCount(), 1);
    ws->SetAutoScaleFont(true);
    EXPECT_EQ(ws->AutoScaleFactor, -1.0L);
    EXPECT_EQ(Item(0)->FontSize, 8);
    EXPECT_GT(ws->PageCount(), 1);
}

TEST_F(LayoutTest, AutoScaleFontIsOffWithFixedColumns)
{
    ws->SetFixedColCount(2);
    AddWords(3);
    ws->SetAutoScaleFont(true);
    EXPECT_EQ(ws->AutoScaleFactor, 1.0L);
    EXPECT_EQ(Item(0)->FontSize, 8);
}

// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Layout of the keyword index: the label band on top (rows) and at the left
// or right (columns with separator blocks), the page number row and its
// collapse, the rectangle left for the items, and the page number boxes
// with the run around the current page when the row is too narrow.
#include "KeyShelfTestSupport.h"

namespace {

class LayoutTest : public ShelfTest
{
protected:
    static QStringList KeywordDemoLabels()
    {
        QStringList lines{"All words|", "  ||"};
        for (char16_t c = u'A'; c <= u'Z'; ++c)
            lines << QString(QChar(c));
        return lines;
    }
};

} // namespace

TEST_F(LayoutTest, TopBandFlowsIntoRowsAndTheItemsStartBelowIt)
{
    ks->Padding()->SetBounds(4, 6, 5, 3);
    ks->LabelFrame()->SetFrameMargin(2);
    ks->SetColSpacing(3);
    ks->SetRowSpacing(2);
    SetLabels({"All words|", "A", "B", "Cherries", "D", "E", "F", "G", "H"});
    ks->SetWidth(160);
    const Integer m = 2;
    EXPECT_EQ(ks->GuideMargin(), m);
    EXPECT_EQ(ks->Gaps(), (TRect{4, 6, 5, 3}));
    const TRect page{4, 6, ks->ClientWidth() - 5, ks->ClientHeight() - 3};

    // Walk the rule by hand: left to right, a new row when the next frame
    // would reach the right edge.
    Integer x = page.Left, y = ks->LabelsRect().Top + m, rows = 1;
    for (Integer i = 0; i < ks->LabelCount(); ++i) {
        SCOPED_TRACE(i);
        const TSize s = Label(i)->TextSize;
        const Integer e = ks->LabelCaption(i).size() >= 2 ? 2 : 0;
        if (x > page.Left && i > 0 && x + s.cx + 2 * (m + e) >= page.Right) {
            y += Label(i - 1)->FrameRect.Height() + ks->RowSpacing();
            x = page.Left;
            ++rows;
        }
        EXPECT_EQ(Label(i)->TextRect, (TRect{x + m + e, y, x + m + e + s.cx, y + s.cy}));
        EXPECT_EQ(Label(i)->FrameRect, (TRect{x, y - m, x + 2 * (m + e) + s.cx, y + s.cy + m}));
        x += Label(i)->FrameRect.Width() + ks->ColSpacing();
    }
    EXPECT_GE(rows, 2);
    const TRect &band = ks->LabelsRect();
    EXPECT_EQ(band.Top, page.Top);
    EXPECT_EQ(band.Bottom, Label(ks->LabelCount() - 1)->FrameRect.Bottom + 2 * 6);

    const TSize d = ks->DigitSize();
    const TRect &row = ks->PageNumbersRect();
    EXPECT_EQ(row, (TRect{page.Left, page.Bottom - d.cy - 2 * m - 4, page.Right, page.Bottom}));
    EXPECT_EQ(ks->ItemArea(),
              (TRect{page.Left + m + 4, band.Bottom + 6 + 1, page.Right - m - 5, row.Top - 3 - 1}));
}

TEST_F(LayoutTest, PageRowCollapsesWhenTheBandFillsTheControl)
{
    QStringList lines;
    for (int i = 0; i < 400; ++i)
        lines << QStringLiteral("label %1").arg(i);
    SetLabels(lines);
    const TRect client = ks->ClientRect();
    EXPECT_EQ(ks->PageNumbersRect(), (TRect{0, client.Bottom, client.Right, client.Bottom}));
    EXPECT_EQ(ks->ItemArea().Bottom, client.Bottom - 1);
    // Nothing to hit in a collapsed row.
    ManyItems(300);
    EXPECT_EQ(ks->PageAtPos(10, client.Bottom - 1), -1);
    // Without page numbers the row is empty and the items keep the bottom.
    ks->SetShowPageNumbers(false);
    SetLabels({"A"});
    EXPECT_EQ(ks->PageNumbersRect(), (TRect{0, client.Bottom, client.Right, client.Bottom}));
    EXPECT_EQ(ks->ItemArea().Bottom, client.Bottom);
}

TEST_F(LayoutTest, LeftColumnsStartNewBlocksBelowSeparators)
{
    ks->SetLabelsPosition(tlpLeft);
    ks->Padding()->SetBounds(3, 3, 3, 3);
    ks->SetRowSpacing(1);
    ks->SetColSpacing(4);
    SetLabels(KeywordDemoLabels());
    ks->SetHeight(200);
    const TRect &band = ks->LabelsRect();
    const TKSGuideMetrics *all = Label(0), *sep = Label(1), *a = Label(2);

    // "All words" alone at the top; the blank separator lends back half its
    // height; the letters start below it.
    EXPECT_EQ(all->FrameRect.Top, band.Top);
    EXPECT_EQ(sep->FrameRect.Top, all->FrameRect.Bottom + 1);
    const Integer blockTop = sep->FrameRect.Bottom + 1 - sep->FrameRect.Height() / 2;
    EXPECT_EQ(a->FrameRect.Top, blockTop);

    // The letters wrap into further columns whose tops are the block's top.
    Integer wraps = 0;
    for (Integer i = 3; i < ks->LabelCount(); ++i)
        if (Label(i)->FrameRect.Top < Label(i - 1)->FrameRect.Top) {
            ++wraps;
            EXPECT_EQ(Label(i)->FrameRect.Top, blockTop);
            // Next to the previous column of letters, one column width on.
            EXPECT_EQ(Label(i)->TextRect.Left,
                      Label(i - 1)->TextRect.Left + Label(i - 1)->FrameRect.Width() + ks->ColSpacing());
        }
    EXPECT_GE(wraps, 2);

    // The band's right edge, the row and the items to its right.
    Integer rightMost = 0;
    for (Integer i = 0; i < ks->LabelCount(); ++i)
        rightMost = std::max(rightMost, Label(i)->FrameRect.Right);
    EXPECT_EQ(band.Right, 2 * 3 + rightMost);
    EXPECT_EQ(ks->PageNumbersRect().Left, band.Right - 3);
    EXPECT_EQ(ks->ItemArea().Left, band.Right + 3 + 1);
}

TEST_F(LayoutTest, RightColumnsAreMovedAgainstTheRightEdge)
{
    ks->SetLabelsPosition(tlpRight);
    ks->Padding()->SetBounds(2, 2, 4, 2);
    ks->LabelFrame()->SetFrameMargin(1);
    SetLabels({"One", "Two", "Three"});
    const TRect page{2, 2, ks->ClientWidth() - 4, ks->ClientHeight() - 2};
    Integer rightMost = 0, left = page.Right;
    for (Integer i = 0; i < ks->LabelCount(); ++i) {
        rightMost = std::max(rightMost, Label(i)->FrameRect.Right);
        left = std::min(left, Label(i)->FrameRect.Left);
    }
    EXPECT_EQ(rightMost, page.Right);
    const TRect &band = ks->LabelsRect();
    // Laid out from the left edge the frames began at x 0 here (padding 2,
    // margin 1, extra room 2), so the band begins one right gap before them.
    EXPECT_EQ(band.Left, left - 4);
    EXPECT_EQ(ks->ItemArea().Right, band.Left - 1);
    EXPECT_EQ(ks->PageNumbersRect().Right, band.Left + 4 + 1);
}

TEST_F(LayoutTest, PageBoxesGrowByAQuarterDigitPerDigitTouchingAsTabsApartAsButtons)
{
    ks->LabelFrame()->SetFrameMargin(1);
    ks->SetLabelsPosition(tlpLeft);
    ManyItems(1200);
    ASSERT_GE(ks->PageCount(), 12);
    const Integer d = ks->DigitSize().cx, m = 1;
    for (Integer p : {1, 9, 10, 12, 99, 100})
        EXPECT_EQ(ks->PageBoxWidth(p), (p >= 100 ? 2 : p >= 10 ? 1 : 0) * (d / 4) + d + 2 * m) << p;

    // The worked example of a 16-pixel digit cell: 18 and 22 pixels.
    TFont probe;
    probe.SetName(QStringLiteral("DejaVu Sans"));
    for (Integer size = 6; size < 30; ++size) {
        probe.SetSize(size);
        if (GetTextExtent(probe, QStringLiteral("gM")).cx != 16)
            continue;
        ks->Font()->Assign(&probe);
        EXPECT_EQ(ks->DigitSize().cx, 16);
        EXPECT_EQ(ks->PageBoxWidth(9), 18);
        EXPECT_EQ(ks->PageBoxWidth(10), 22);
        break;
    }

    ks->SetWidth(1400);
    auto boxes = ks->PageBoxes();
    ASSERT_EQ(Integer(boxes.size()), ks->PageCount());
    const TRect &row = ks->PageNumbersRect();
    EXPECT_EQ(boxes[0].Box.Left, row.Left + ks->Gaps().Left);
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].Page, Integer(i));
        EXPECT_EQ(boxes[i].Box.Width(), ks->PageBoxWidth(Integer(i) + 1));
        EXPECT_EQ(boxes[i].Box.Top, row.Top);
        EXPECT_EQ(boxes[i].Box.Height(), ks->DigitSize().cy + m + 1);
        if (i > 0) {
            EXPECT_EQ(boxes[i].Box.Left, boxes[i - 1].Box.Right);
        }
    }
    ks->SetPageNumberStyle(pnsButtons);
    ks->SetColSpacing(5);
    boxes = ks->PageBoxes();
    for (size_t i = 1; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].Box.Left, boxes[i - 1].Box.Right + 5);
        EXPECT_EQ(boxes[i].Box.Top, row.Top + ks->Gaps().Bottom);
        EXPECT_EQ(boxes[i].Box.Height(), ks->DigitSize().cy + 2 * m);
    }
}

TEST_F(LayoutTest, ABoxEndingExactlyAtTheLimitIsNotShown)
{
    ks->SetLabelsPosition(tlpLeft);
    // The number of items sets the page count, so that the numbers about
    // fill the row; the left padding moves the row's start by three pixels
    // a step, the right padding its limit by two: some combination makes
    // the last box end exactly at the limit.
    bool found = false;
    for (int n = 500; n <= 1400 && !found; n += 150) {
        ks->Items()->Clear();
        ManyItems(n);
        for (Integer left = 0; left < 12 && !found; ++left)
            for (Integer right = 0; right < 12 && !found; ++right) {
                ks->Padding()->SetBounds(left, 0, right, 0);
                const Integer pages = ks->PageCount();
                const TRect &row = ks->PageNumbersRect();
                Integer end = row.Left + ks->Gaps().Left;
                for (Integer p = 1; p <= pages; ++p)
                    end += ks->PageBoxWidth(p);
                if (pages < 4 || end != row.Right - ks->Gaps().Right)
                    continue;
                found = true;
                const auto boxes = ks->PageBoxes();
                ASSERT_FALSE(boxes.empty());
                for (const auto &b : boxes)
                    EXPECT_NE(b.Page, pages - 1);
                // Nothing to click where it would have been.
                EXPECT_EQ(ks->PageAtPos(end - 2, row.Top + 2), -1);
            }
    }
    EXPECT_TRUE(found);
}

// A row too narrow for every number shows a run around the current page
// with its neighbours, so that every page can be reached.
TEST_F(LayoutTest, NarrowRowKeepsTheCurrentPageAndItsNeighboursInView)
{
    ks->SetLabelsPosition(tlpLeft);
    ManyItems(2000);
    const Integer pages = ks->PageCount();
    ASSERT_GT(pages, 20);
    ASSERT_LT(Integer(ks->PageBoxes().size()), pages);
    for (Integer page : {0, 1, pages / 2, pages - 2, pages - 1}) {
        SCOPED_TRACE(page);
        ks->SetPageIndex(page);
        const auto boxes = ks->PageBoxes();
        ASSERT_GE(boxes.size(), 3u);
        std::vector<Integer> shown;
        for (const auto &b : boxes)
            shown.push_back(b.Page);
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
        EXPECT_EQ(shown.back() - shown.front() + 1, Integer(shown.size()));
        EXPECT_NE(std::find(shown.begin(), shown.end(), page), shown.end());
        if (page > 0) {
            EXPECT_NE(std::find(shown.begin(), shown.end(), page - 1), shown.end());
        }
        if (page < pages - 1) {
            EXPECT_NE(std::find(shown.begin(), shown.end(), page + 1), shown.end());
        }
        // Contiguous and within the row.
        for (size_t i = 1; i < boxes.size(); ++i)
            EXPECT_EQ(boxes[i].Box.Left, boxes[i - 1].Box.Right);
        EXPECT_LT(boxes.back().Box.Right, ks->PageNumbersRect().Right - ks->Gaps().Right);
    }

    // Room for two numbers: the current one and the next, round to page 1.
    ks->SetPageIndex(pages - 1);
    const TRect row = ks->PageNumbersRect();
    const Integer start = row.Left + ks->Gaps().Left;
    const Integer two = ks->PageBoxWidth(pages) + ks->PageBoxWidth(1);
    // Narrow the row through the right padding without changing the band.
    ks->Padding()->SetRight(0);
    const Integer padding = (row.Right - start - two - 1) / 2;
    ks->Padding()->SetRight(padding > 0 ? padding : 0);
    if (ks->PageCount() > 2 && ks->PageBoxes().size() == 2) {
        const auto boxes = ks->PageBoxes();
        EXPECT_EQ(boxes[0].Page, ks->PageIndex());
        EXPECT_EQ(boxes[1].Page, (ks->PageIndex() + 1) % ks->PageCount());
    }
}

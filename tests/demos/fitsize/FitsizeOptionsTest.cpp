// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The option column of the automatic font scaling demo driven by the
// keyboard and the mouse: the two track bars (font size range, never below
// 1 point), automatic font scaling and the two alignment radio groups.
#include "FitsizeTestSupport.h"
#include <QRadioButton>
#include <QSlider>
#include <map>

namespace {

class FitsizeOptions : public FitsizeWindow
{
protected:
    static void key(TTrackBar *bar, Qt::Key k) { QTest::keyClick(bar->Slider(), k); }
    static void choose(TRadioGroup *group, int index)
    {
        QRadioButton *b = group->Buttons(index);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }
    // Every item of the current page has its box inside the page, and no
    // two boxes overlap.
    void expectTidyLayout() const
    {
        const TRect page = pageRect();
        const auto list = items();
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i]->Page() != tags()->PageIndex())
                continue;
            const TRect r = list[i]->FrameRect();
            EXPECT_GE(r.Left, page.Left) << i;
            EXPECT_LE(r.Right, page.Right) << i;
            EXPECT_GE(r.Top, page.Top) << i;
            EXPECT_LE(r.Bottom, page.Bottom) << i;
            for (size_t j = i + 1; j < list.size(); ++j) {
                TRect common;
                if (list[j]->Page() == list[i]->Page()) {
                    EXPECT_FALSE(IntersectRect(common, r, list[j]->FrameRect())) << i << " and " << j;
                }
            }
        }
    }
    // Left and right ends of the boxes of each row of the current page, and
    // the top and bottom of the block of rows (their hover boxes).
    struct RowsExtent
    {
        std::map<Integer, std::pair<Integer, Integer>> rows;
        Integer top = 1 << 30, bottom = -(1 << 30);
    };
    RowsExtent extent() const
    {
        RowsExtent e;
        for (TWordSwarmItem *it : items()) {
            if (!it->Visible() || it->Page() != tags()->PageIndex())
                continue;
            auto [pos, fresh] = e.rows.try_emplace(it->Row(), it->FrameRect().Left, it->FrameRect().Right);
            if (!fresh) {
                pos->second.first = std::min(pos->second.first, it->FrameRect().Left);
                pos->second.second = std::max(pos->second.second, it->FrameRect().Right);
            }
            e.top = std::min(e.top, it->HoverFrameRect().Top);
            e.bottom = std::max(e.bottom, it->HoverFrameRect().Bottom);
        }
        return e;
    }
};

TEST_F(FitsizeOptions, TrackBarsSetTheFontSizeRangeAndTheLayoutRefits)
{
    const Integer rowsBefore = tags()->RowCount();

    // Two pages up on the maximum: 17 -> 37.
    key(form->tbMaxFontSize, Qt::Key_PageUp);
    key(form->tbMaxFontSize, Qt::Key_PageUp);
    EXPECT_EQ(form->tbMaxFontSize->Position(), 37);
    EXPECT_EQ(tags()->MaxFontSize(), 37);
    EXPECT_EQ(largestFont(), 37);
    EXPECT_GT(tags()->RowCount(), rowsBefore) << "larger captions need more rows";
    expectTidyLayout();

    // The minimum follows its track bar from the first move on.
    key(form->tbMinFontSize, Qt::Key_Right);
    EXPECT_EQ(tags()->Font()->Size(), 9);
    EXPECT_EQ(smallestFont(), 9);
    key(form->tbMinFontSize, Qt::Key_PageUp);
    EXPECT_EQ(smallestFont(), 19);
    expectTidyLayout();
}

TEST_F(FitsizeOptions, TrackBarsAtZeroKeepOnePoint)
{
    // A size of 0 would mean the default size: the smallest setting would
    // show large text.
    key(form->tbMinFontSize, Qt::Key_Home);
    EXPECT_EQ(form->tbMinFontSize->Position(), 0);
    EXPECT_EQ(tags()->Font()->Size(), 1);
    EXPECT_EQ(smallestFont(), 1);
    EXPECT_EQ(largestFont(), 17);

    key(form->tbMaxFontSize, Qt::Key_Home);
    EXPECT_EQ(form->tbMaxFontSize->Position(), 0);
    EXPECT_EQ(tags()->MaxFontSize(), 1);
    EXPECT_EQ(largestFont(), 1);
    EXPECT_EQ(smallestFont(), 1);
}

TEST_F(FitsizeOptions, MinimumAboveMaximumGivesEveryItemTheMinimum)
{
    key(form->tbMinFontSize, Qt::Key_PageUp);
    key(form->tbMinFontSize, Qt::Key_PageUp);
    EXPECT_EQ(tags()->Font()->Size(), 28);
    // The track bars are independent; the control copes by raising its
    // largest size to the font's.
    EXPECT_EQ(form->tbMaxFontSize->Position(), 17);
    EXPECT_EQ(tags()->MaxFontSize(), 28);
    EXPECT_EQ(smallestFont(), 28);
    EXPECT_EQ(largestFont(), 28);
    expectTidyLayout();
}

TEST_F(FitsizeOptions, AutoScaleFontGrowsTheItemsToFillTheCloud)
{
    const auto plain = fontSizes();
    const RowsExtent before = extent();
    const TRect page = pageRect();
    ASSERT_LT(before.bottom, page.Bottom - page.Height() / 3) << "the plain items leave room";

    click(form->cbAutoScaleFont);
    EXPECT_TRUE(tags()->AutoScaleFont());
    EXPECT_GT(largestFont(), 17);
    const RowsExtent after = extent();
    EXPECT_GT(after.bottom - page.Top, page.Height() / 2) << "the items fill much more of the height";
    EXPECT_GT(after.bottom, before.bottom);
    EXPECT_EQ(tags()->PageCount(), 1);
    expectTidyLayout();

    click(form->cbAutoScaleFont);
    EXPECT_FALSE(tags()->AutoScaleFont());
    EXPECT_EQ(fontSizes(), plain) << "back to the plain size range";
}

TEST_F(FitsizeOptions, RadioGroupsAlignTheRowsAndTheBlock)
{
    const TRect page = pageRect();
    struct Horizontal
    {
        int index;
        TAlignment alignment;
    } horizontal[] = {{0, taLeftJustify}, {2, taRightJustify}, {1, taCenter}};
    for (const Horizontal &h : horizontal) {
        choose(form->rgAlignment, h.index);
        EXPECT_EQ(form->rgAlignment->ItemIndex(), h.index);
        EXPECT_EQ(tags()->Alignment(), h.alignment) << h.index;
        const RowsExtent e = extent();
        ASSERT_GT(e.rows.size(), 1u);
        for (const auto &[row, ends] : e.rows) {
            const Integer leftGap = ends.first - page.Left, rightGap = page.Right - ends.second;
            if (h.alignment == taLeftJustify) {
                EXPECT_EQ(leftGap, 0) << "row " << row;
            } else if (h.alignment == taRightJustify) {
                EXPECT_EQ(rightGap, 0) << "row " << row;
            } else {
                EXPECT_LE(std::abs(leftGap - rightGap), 1) << "row " << row;
            }
        }
    }

    // The block as the rows flow from the top, then moved down: to the
    // page's bottom, or by half the height it leaves free.
    const RowsExtent flowed = extent();
    const Integer freeHeight = page.Height() - (flowed.bottom - flowed.top);
    ASSERT_GT(freeHeight, 50) << "room to move the block";
    struct Vertical
    {
        int index;
        TVerticalAlignment alignment;
        Integer shift;
    } vertical[] = {{2, taAlignBottom, page.Bottom - flowed.bottom},
                    {1, taVerticalCenter, freeHeight / 2},
                    {0, taAlignTop, 0}};
    for (const Vertical &v : vertical) {
        choose(form->rgVAlign, v.index);
        EXPECT_EQ(tags()->VerticalAlignment(), v.alignment) << v.index;
        const RowsExtent e = extent();
        EXPECT_EQ(e.top, flowed.top + v.shift) << v.index;
        EXPECT_EQ(e.bottom, flowed.bottom + v.shift) << v.index;
    }
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace

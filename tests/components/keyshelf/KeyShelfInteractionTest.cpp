// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The keyword index under real pointer events: the hot label with its
// highlight and cursor, clicks on labels (by the clicked label itself) and
// page numbers, items taking precedence, leaving the control, a rebuild
// under the pointer, and stepping through a row too narrow for every page.
#include "KeyShelfTestSupport.h"

namespace {

class InteractionTest : public ShelfTest
{
protected:
    void SetUp() override
    {
        ShelfTest::SetUp();
        ks->SetCursor(crCross);
    }
    void ManyItems(int n)
    {
        std::vector<QString> captions;
        for (int i = 0; i < n; ++i)
            captions.push_back(QStringLiteral("w%1").arg(i, 5, 10, QChar(u'0')));
        AddItems(captions);
    }
    TPoint LabelPoint(Integer i) const { return Centre(Label(i)->FrameRect); }
    TPoint PagePoint(Integer page) const
    {
        for (const auto &b : ks->PageBoxes())
            if (b.Page == page)
                return Centre(b.Box);
        return Point(-1, -1);
    }
    // An empty spot: inside the item area, below the last row of the page.
    TPoint EmptySpot() const { return Point(ks->ClientWidth() - 3, ks->PageNumbersRect().Top - 4); }
};

} // namespace

TEST_F(InteractionTest, HoveringALabelHighlightsItAndLeavingRestoresTheCursor)
{
    AddItems({"apple", "banana"});
    const Integer b = LabelIndex("B");
    MoveTo(LabelPoint(b));
    EXPECT_EQ(ks->HotLabel(), b);
    EXPECT_EQ(ks->Cursor(), crHandPoint);
    EXPECT_EQ(ks->SavedCursor(), crCross);
    // The hot label's box was asked to repaint.
    EXPECT_NE(std::find(ks->PartRects.begin(), ks->PartRects.end(), Label(b)->FrameRect),
              ks->PartRects.end());
    MoveTo(LabelPoint(b + 1));
    EXPECT_EQ(ks->HotLabel(), b + 1);
    LeaveControl();
    EXPECT_EQ(ks->HotLabel(), -1);
    EXPECT_EQ(ks->Cursor(), crCross);
}

TEST_F(InteractionTest, ClickingALabelChoosesItEvenWhenGreyed)
{
    AddItems({"apple", "banana"});
    Click(LabelPoint(LabelIndex("B")));
    EXPECT_EQ(ks->SelectedLabel(), QStringLiteral("B"));
    EXPECT_EQ(Shown(), QStringList{"banana"});
    const Integer q = LabelIndex("Q");
    ASSERT_FALSE(Label(q)->Enabled);
    Click(LabelPoint(q));
    EXPECT_EQ(ks->SelectedIndex(), q);
    EXPECT_TRUE(Shown().isEmpty());
    // The right button neither chooses nor turns.
    Click(LabelPoint(LabelIndex("A")), Qt::RightButton);
    EXPECT_EQ(ks->SelectedIndex(), q);
}

TEST_F(InteractionTest, SeparatorsAreNeitherHotNorChosen)
{
    SetLabels({"All|", "  ||", "|||", "A"});
    AddItems({"apple"});
    // With no filter the label of every item is the chosen one.
    ASSERT_EQ(ks->SelectedIndex(), 0);
    for (Integer sep : {1, 2}) {
        MoveTo(LabelPoint(sep));
        EXPECT_EQ(ks->HotLabel(), -1);
        EXPECT_EQ(ks->Cursor(), crCross);
        Press(LabelPoint(sep));
        EXPECT_EQ(ks->SelectedIndex(), 0);
        EXPECT_EQ(ks->Filter(), QString());
    }
}

// Two labels with one caption, and a label without a caption: a click
// chooses the label clicked.
TEST_F(InteractionTest, AClickChoosesTheClickedLabelItself)
{
    // A margin gives the label without a caption a box to click.
    ks->LabelFrame()->SetFrameMargin(3);
    SetLabels({"Fruit|a", "Fruit|b", "|c", "Rest|"});
    AddItems({"apple", "banana", "cherry"});
    Click(LabelPoint(1));
    EXPECT_EQ(ks->SelectedIndex(), 1);
    EXPECT_EQ(Shown(), QStringList{"banana"});
    Click(LabelPoint(2));
    EXPECT_EQ(ks->SelectedIndex(), 2);
    EXPECT_EQ(ks->SelectedLabel(), QString());
    EXPECT_EQ(Shown(), QStringList{"cherry"});
    // Writing the caption from code keeps the caption-first rule.
    ks->SetSelectedLabel(QStringLiteral("Fruit"));
    EXPECT_EQ(ks->SelectedIndex(), 0);
    EXPECT_EQ(Shown(), QStringList{"apple"});
    // Choosing a label of the same prefix repaints the band although the
    // filter stays.
    SetLabels({"One|x", "Two|x"});
    Click(LabelPoint(0));
    ks->PartRects.clear();
    Click(LabelPoint(1));
    EXPECT_EQ(ks->SelectedIndex(), 1);
    EXPECT_NE(std::find(ks->PartRects.begin(), ks->PartRects.end(), ks->LabelsRect()), ks->PartRects.end());
    // A rebuild keeps the label chosen by index.
    ks->LabelFont()->SetSize(11);
    EXPECT_EQ(ks->SelectedIndex(), 1);
}

TEST_F(InteractionTest, ItemsTakePrecedenceAndTheLabelStaysHotUntilAnEmptySpot)
{
    AddItems({"apple", "avocado", "banana"});
    const Integer a = LabelIndex("A");
    MoveTo(LabelPoint(a));
    ASSERT_EQ(ks->HotLabel(), a);
    TWordSwarmItem *apple = ks->Items()->Items(0);
    MoveTo(Centre(apple->TextRect()));
    EXPECT_EQ(ks->HoverItem(), apple);
    EXPECT_EQ(ks->HotLabel(), a);
    // A press over the item is the item's.
    Press(Centre(apple->TextRect()));
    EXPECT_EQ(ks->SelectedIndex(), -1);
    MoveTo(EmptySpot());
    EXPECT_EQ(ks->HoverItem(), nullptr);
    EXPECT_EQ(ks->HotLabel(), -1);
    EXPECT_EQ(ks->Cursor(), crCross);
}

TEST_F(InteractionTest, PageNumbersTurnPages)
{
    AddItems({"apple"});
    // One page: nothing is hot in the row and clicks do nothing.
    ASSERT_EQ(ks->PageCount(), 1);
    const TRect row = ks->PageNumbersRect();
    MoveTo(row.Left + 8, row.Top + 4);
    EXPECT_EQ(ks->HotPage(), -1);
    EXPECT_EQ(ks->Cursor(), crCross);

    ManyItems(300);
    ASSERT_GE(ks->PageCount(), 3);
    int shows = 0;
    ks->SetOnShow([&](TObject *) { ++shows; });
    MoveTo(PagePoint(2));
    EXPECT_EQ(ks->HotPage(), 2);
    EXPECT_EQ(ks->Cursor(), crHandPoint);
    Press(PagePoint(2));
    EXPECT_EQ(ks->PageIndex(), 2);
    EXPECT_EQ(shows, 1);
    // The current page's number changes nothing.
    Press(PagePoint(2));
    EXPECT_EQ(shows, 1);
    // The right button does not turn.
    Click(PagePoint(0), Qt::RightButton);
    EXPECT_EQ(ks->PageIndex(), 2);
    // Below the tabs nothing is hot.
    MoveTo(PagePoint(0).X, ks->PageNumbersRect().Bottom - 1);
    EXPECT_EQ(ks->HotPage(), -1);
    EXPECT_EQ(ks->Cursor(), crCross);
    Click(PagePoint(0));
    EXPECT_EQ(ks->PageIndex(), 0);
    LeaveControl();
    EXPECT_EQ(ks->HotPage(), -1);
    EXPECT_EQ(ks->Cursor(), crCross);

    // Buttons stand apart: the gap between two is not a page.
    ks->SetPageNumberStyle(pnsButtons);
    ks->SetColSpacing(6);
    const auto boxes = ks->PageBoxes();
    MoveTo(boxes[0].Box.Right + 2, Centre(boxes[0].Box).Y);
    EXPECT_EQ(ks->HotPage(), -1);
    Click(Centre(boxes[1].Box));
    EXPECT_EQ(ks->PageIndex(), 1);
}

// After a rebuild a hot label from the old list must not make the next
// press choose whatever now has its index.
TEST_F(InteractionTest, ARebuildForgetsTheHotLabelUnlessThePointerIsStillOverIt)
{
    SetLabels({"Alpha|a", "Beta|b", "Gamma|c"});
    AddItems({"apple", "banana", "cherry"});
    const TPoint overBeta = LabelPoint(1);
    MoveTo(overBeta);
    ASSERT_EQ(ks->HotLabel(), 1);

    // The same label stays under the pointer: it stays hot.
    ks->LabelFont()->SetColor(clNavy);
    EXPECT_EQ(ks->HotLabel(), 1);
    EXPECT_EQ(ks->Cursor(), crHandPoint);

    // A new first label pushes "Beta" away; the pointer now rests over
    // another label, which the press must not choose as "Beta" nor as the
    // stale index.
    SetLabels({"Very long first label|x", "Alpha|a", "Beta|b", "Gamma|c"});
    EXPECT_EQ(ks->HotLabel(), -1);
    EXPECT_EQ(ks->Cursor(), crCross);
    Press(overBeta);
    EXPECT_EQ(ks->SelectedIndex(), -1);
    EXPECT_EQ(ks->Filter(), QString());
}

// Every page stays reachable with the mouse in a row that shows only some
// numbers: the next and the previous page's numbers are always there to
// click, so stepping goes to the end and back.
TEST_F(InteractionTest, EveryPageIsReachableInANarrowRow)
{
    ks->SetLabelsPosition(tlpLeft);
    ManyItems(2000);
    const Integer pages = ks->PageCount();
    ASSERT_LT(Integer(ks->PageBoxes().size()), pages);
    for (Integer step : {1, -1}) {
        const Integer end = step > 0 ? pages - 1 : 0;
        while (ks->PageIndex() != end) {
            const Integer next = ks->PageIndex() + step;
            const TPoint p = PagePoint(next);
            ASSERT_GE(p.X, 0) << "page " << next + 1 << " not shown from page " << ks->PageIndex() + 1;
            Click(p);
            ASSERT_EQ(ks->PageIndex(), next);
        }
    }
}

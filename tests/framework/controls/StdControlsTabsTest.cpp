// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// TPageControl / TTabSheet, TTabSet and TStatusBar: pages and tabs driven
// by clicks, the change questions, multi-line rows and panel layout.
#include "framework/controls/ComCtrls.h"
#include "framework/controls/Form.h"
#include "framework/controls/Tabs.h"
#include "framework/graphics/QtConvert.h"
#include "support/TestSupport.h"
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Fixture with a shown form of 600x400 pixels. make creates a control with the form as its
// constructor argument but takes the parent separately, so tab sheets can sit inside a page
// control.
class StdControlsTabs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 600, 400);
        form->Show();
    }
    template <class T> T *make(TWinControl *parent)
    {
        auto *c = new T(form.get());
        c->SetParent(parent);
        return c;
    }
    // Integer midpoint of a rectangle, used as a click point; for example {0,0,100,20} gives
    // (50,10).
    static QPoint centre(const TRect &r) { return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }
    std::unique_ptr<TForm> form;
};

// ---------------------------------------------------------------- TPageControl

class PageControlPages : public StdControlsTabs
{
protected:
    // Adds a page control of 249x300 pixels holding three captioned sheets, kept in sheets in the
    // order they were created.
    void SetUp() override
    {
        StdControlsTabs::SetUp();
        pc = make<TPageControl>(form.get());
        pc->SetBounds(0, 0, 249, 300);
        for (const char *caption : {"Testing options", "Demo data", "Data from text"}) {
            TTabSheet *s = make<TTabSheet>(pc);
            s->SetCaption(QString::fromUtf8(caption));
            sheets.push_back(s);
        }
    }
    TPageControl *pc = nullptr;
    std::vector<TTabSheet *> sheets;
};

// Activating sheet 2 hides sheet 0 both as a control and as a widget. The active sheet's bounds
// equal DisplayRect, and that area starts at or below the bottom of the tab row.
TEST_F(PageControlPages, PagesKeepTheirOrderAndOnlyTheActiveOneShows)
{
    ASSERT_EQ(pc->PageCount(), 3);
    EXPECT_EQ(pc->Pages(1), sheets[1]);
    EXPECT_EQ(sheets[2]->PageIndex(), 2);
    EXPECT_EQ(pc->ActivePage(), sheets[0]) << "the first page comes up by itself";
    pc->SetActivePage(sheets[2]);
    EXPECT_EQ(pc->ActivePageIndex(), 2);
    EXPECT_TRUE(sheets[2]->Visible());
    EXPECT_FALSE(sheets[0]->Visible());
    EXPECT_TRUE(sheets[2]->Widget()->isVisible());
    EXPECT_FALSE(sheets[0]->Widget()->isVisible());
    // The sheet fills the page area.
    EXPECT_EQ(sheets[2]->BoundsRect(), pc->DisplayRect());
    EXPECT_GT(pc->DisplayRect().Top, pc->TabRect(0).Bottom - 1);
}

// Each click asks OnChanging first. A refusal keeps sheet 0 and raises no OnChange, so two clicks
// give "changing", "changing", "change". A click on the tab that is already active asks nothing.
TEST_F(PageControlPages, ClickingATabAsksOnChangingThenRaisesOnChange)
{
    std::vector<std::string> events;
    bool allow = false;
    pc->SetOnChanging([&](TObject *, bool &AllowChange) {
        events.push_back("changing");
        AllowChange = allow;
    });
    pc->SetOnChange([&](TObject *) { events.push_back("change"); });
    const QPoint tab1 = centre(pc->TabRect(1));
    QTest::mouseClick(pc->Widget(), Qt::LeftButton, {}, tab1);
    EXPECT_EQ(pc->ActivePage(), sheets[0]) << "refused";
    allow = true;
    QTest::mouseClick(pc->Widget(), Qt::LeftButton, {}, tab1);
    EXPECT_EQ(pc->ActivePage(), sheets[1]);
    EXPECT_EQ(events, (std::vector<std::string>{"changing", "changing", "change"}));
    QTest::mouseClick(pc->Widget(), Qt::LeftButton, {}, tab1);
    EXPECT_EQ(events.size(), 3u) << "the active tab again is no change";
}

// BorderWidth 4 insets the alClient child by 4 on every side, so its width is the sheet's width
// minus 8.
TEST_F(PageControlPages, SheetBorderWidthInsetsItsChildren)
{
    sheets[0]->SetBorderWidth(4);
    auto *child = make<TWinControl>(sheets[0]);
    child->SetAlign(alClient);
    EXPECT_EQ(child->Left(), 4);
    EXPECT_EQ(child->Top(), 4);
    EXPECT_EQ(child->Width(), sheets[0]->Width() - 8);
}

// At 150 pixels the three captions wrap once MultiLine is on, and the page area and the sheet move
// down. The active tab's row ends at RowCount times the row height; for example, two rows of 20
// pixels put it at 40, right above the page. Activating sheet 2 moves its row into that place, so
// tab 0 now ends higher.
TEST_F(PageControlPages, MultiLineWrapsTabsAndKeepsTheActiveRowNextToThePage)
{
    pc->SetWidth(150);
    EXPECT_EQ(pc->RowCount(), 1) << "one row unless MultiLine";
    const Integer singleTop = pc->DisplayRect().Top;
    pc->SetMultiLine(true);
    ASSERT_GE(pc->RowCount(), 2);
    EXPECT_GT(pc->DisplayRect().Top, singleTop);
    EXPECT_EQ(sheets[0]->Top(), pc->DisplayRect().Top) << "the sheet moved down with the page area";
    const TRect active = pc->TabRect(0);
    EXPECT_EQ(active.Bottom, pc->RowCount() * active.Height()) << "active row at the bottom";
    // Rows fill the width.
    EXPECT_EQ(active.Left, 2);
    pc->SetActivePage(sheets[2]);
    EXPECT_EQ(pc->TabRect(2).Bottom, pc->RowCount() * pc->TabRect(2).Height())
        << "the new active row moved down";
    EXPECT_LT(pc->TabRect(0).Bottom, pc->TabRect(2).Bottom);
    EXPECT_EQ(pc->PageAtPos(TPoint{pc->TabRect(2).Left + 3, pc->TabRect(2).Top + 3}), sheets[2]);
}

// Deleting the active sheet drops PageCount to 2 and activates the sheet that followed it, which
// then shows.
TEST_F(PageControlPages, FreeingTheActivePageActivatesTheNext)
{
    pc->SetActivePage(sheets[1]);
    delete sheets[1];
    EXPECT_EQ(pc->PageCount(), 2);
    EXPECT_EQ(pc->ActivePage(), sheets[2]);
    EXPECT_TRUE(sheets[2]->Visible());
}

TEST_F(PageControlPages, SelectedTabIsDrawnWithTheCaption)
{
    // Renders the control off screen and counts the pixels in tab 0 whose gray value is below 100.
    // More than 20 is taken as the drawn caption.
    const QImage img = pc->Widget()->grab().toImage();
    const TRect r = pc->TabRect(0);
    int dark = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (qGray(img.pixel(x, y)) < 100)
                ++dark;
    EXPECT_GT(dark, 20) << "caption pixels in the tab";
}

// ---------------------------------------------------------------- TTabSet

class TabSetTabs : public StdControlsTabs
{
protected:
    // Three tabs " 1 ", " 2 ", " 3 " after a 4-pixel start margin. Dithering is off and the
    // colours are fixed, so pixel checks compare known plain colours.
    void SetUp() override
    {
        StdControlsTabs::SetUp();
        ts = make<TTabSet>(form.get());
        ts->SetBounds(0, 300, 400, 24);
        ts->SetStyle(tsModernTabs);
        ts->SetStartMargin(4);
        ts->SetBackgroundColor(clWindow);
        ts->SetSelectedColor(clWindow);
        ts->SetUnselectedColor(clBtnFace);
        ts->SetDitherBackground(false);
        for (int i = 1; i <= 3; ++i)
            ts->Tabs()->Add(QStringLiteral(" %1 ").arg(i));
    }
    TTabSet *ts = nullptr;
};

// Starting from no tab, SetTabIndex from code asks OnChange with the new index, and a refusal
// keeps 1. Setting the current index asks nothing. OnClick came once, for the single accepted
// change.
TEST_F(TabSetTabs, TabIndexFromCodeAsksOnChangeWithTheNewTab)
{
    EXPECT_EQ(ts->TabIndex(), -1);
    std::vector<Integer> asked;
    bool allow = true;
    int clicks = 0;
    ts->SetOnChange([&](TObject *, Integer NewTab, bool &AllowChange) {
        asked.push_back(NewTab);
        AllowChange = allow;
    });
    ts->SetOnClick([&](TObject *) { ++clicks; });
    ts->SetTabIndex(1);
    EXPECT_EQ(ts->TabIndex(), 1);
    allow = false;
    ts->SetTabIndex(2);
    EXPECT_EQ(ts->TabIndex(), 1) << "refused";
    ts->SetTabIndex(1);
    EXPECT_EQ(asked, (std::vector<Integer>{1, 2})) << "the same index asks nothing";
    EXPECT_EQ(clicks, 1);
}

TEST_F(TabSetTabs, OutOfRangeIndexIsAnError)
{
    // With three tabs, the valid indexes are -1 to 2. Each bad value throws EInvalidOperation with
    // the message checked below, while -1 is allowed and selects no tab.
    for (Integer bad : {-2, 3, 100})
        EXPECT_THROW(ts->SetTabIndex(bad), EInvalidOperation) << bad;
    try {
        ts->SetTabIndex(3);
    } catch (const EInvalidOperation &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Tab index out of bounds"));
    }
    ts->SetTabIndex(-1);
    EXPECT_EQ(ts->TabIndex(), -1);
}

// Shrinking the list to one tab moves index 2 to 0, and clearing it gives -1. Neither move asks
// OnChange.
TEST_F(TabSetTabs, ShrinkingTheTabsMovesTheSelectionSilently)
{
    ts->SetTabIndex(2);
    int asked = 0;
    ts->SetOnChange([&](TObject *, Integer, bool &) { ++asked; });
    ts->Tabs()->BeginUpdate();
    ts->Tabs()->Clear();
    ts->Tabs()->Add(QStringLiteral(" 1 "));
    ts->Tabs()->EndUpdate();
    EXPECT_EQ(ts->TabIndex(), 0);
    ts->Tabs()->Clear();
    EXPECT_EQ(ts->TabIndex(), -1);
    EXPECT_EQ(asked, 0);
}

TEST_F(TabSetTabs, ClickingATabSelectsIt)
{
    ts->SetTabIndex(0);
    Integer newTab = -1;
    ts->SetOnChange([&](TObject *, Integer NewTab, bool &) { newTab = NewTab; });
    // A non-empty ItemRect means tab 2 is on screen, so clicking its centre selects it. Point
    // (1,5) lies inside the 4-pixel start margin.
    const TRect r = ts->ItemRect(2);
    ASSERT_FALSE(IsRectEmpty(r));
    QTest::mouseClick(ts->Widget(), Qt::LeftButton, {}, centre(r));
    EXPECT_EQ(newTab, 2);
    EXPECT_EQ(ts->TabIndex(), 2);
    EXPECT_EQ(ts->ItemAtPos(TPoint{1, 5}), -1) << "the start margin holds no tab";
}

TEST_F(TabSetTabs, SelectedAndOtherTabsShowTheirColours)
{
    ts->SetSelectedColor(clYellow);
    ts->SetUnselectedColor(clAqua);
    ts->SetTabIndex(0);
    const QImage img = ts->Widget()->grab().toImage();
    const TRect sel = ts->ItemRect(0), other = ts->ItemRect(1);
    // The pixels sampled lie inside each tab near its bottom corners. The colour at x=399 lies
    // past the last tab and is compared through ColorToRGB.
    EXPECT_EQ(QColorToColor(img.pixelColor(sel.Left + 2, sel.Bottom - 2)), clYellow);
    EXPECT_EQ(QColorToColor(img.pixelColor(other.Right - 3, other.Bottom - 2)), clAqua);
    EXPECT_EQ(QColorToColor(img.pixelColor(399, 20)), ColorToRGB(clWindow)) << "background right of the tabs";
}

// 200 tabs do not fit in 400 pixels. Selecting 150 scrolls so that FirstIndex ≤ 150 < FirstIndex +
// VisibleTabs, and selecting 0 scrolls back to the start.
TEST_F(TabSetTabs, ManyTabsScrollToKeepTheSelectedInView)
{
    ts->Tabs()->BeginUpdate();
    for (int i = 4; i <= 200; ++i)
        ts->Tabs()->Add(QStringLiteral(" %1 ").arg(i));
    ts->Tabs()->EndUpdate();
    ASSERT_LT(ts->VisibleTabs(), 200);
    ts->SetTabIndex(150);
    EXPECT_LE(ts->FirstIndex(), 150);
    EXPECT_GT(ts->FirstIndex() + ts->VisibleTabs(), 150);
    EXPECT_FALSE(IsRectEmpty(ts->ItemRect(150)));
    ts->SetTabIndex(0);
    EXPECT_EQ(ts->FirstIndex(), 0);
}

// ---------------------------------------------------------------- TStatusBar

TEST_F(StdControlsTabs, StatusPanelsKeepTheirWidthsAndTheLastTakesTheRest)
{
    // Without an explicit Align the bar takes alBottom, the full 600 width, and sits at 400 minus
    // its height.
    auto *bar = make<TStatusBar>(form.get());
    const Integer widths[] = {212, 256, 112, 112, 50};
    for (Integer w : widths) {
        TStatusPanel *p = bar->Panels()->Add();
        p->SetWidth(w);
        p->SetAlignment(taCenter);
    }
    bar->Panels()->Items(4)->SetAlignment(taLeftJustify);
    EXPECT_EQ(bar->Align(), alBottom);
    EXPECT_EQ(bar->Top(), 400 - bar->Height());
    EXPECT_EQ(bar->Width(), 600);
    bar->Panels()->Items(1)->SetText(QStringLiteral("Showing <b>12</b> item(s)"));
    EXPECT_EQ(bar->PanelLabel(1)->text(), QStringLiteral("Showing <b>12</b> item(s)"));
    // Text with markup is shown as plain text, tags included.
    EXPECT_EQ(bar->PanelLabel(1)->textFormat(), Qt::PlainText);
    EXPECT_TRUE(bar->PanelLabel(0)->alignment() & Qt::AlignHCenter);

    // Lets the panel layout run before the geometry is read.
    QApplication::processEvents();
    Integer left = 0;
    // The first four panels start at the running sum of widths, 0, 212, 468 and 580, each within 2
    // pixels of its set width. The last one stretches close to the right edge.
    for (int i = 0; i < 4; ++i) {
        const QRect g = bar->PanelLabel(i)->geometry();
        EXPECT_EQ(g.left(), left) << i;
        EXPECT_NEAR(g.width(), widths[i], 2) << i;
        left += widths[i];
    }
    EXPECT_GT(bar->PanelLabel(4)->geometry().right(), 600 - 30) << "last panel to the end";
}

// Deleting panel 0 shifts "b" to label 0, and label 1 no longer exists. SimplePanel hides the
// per-panel labels.
TEST_F(StdControlsTabs, StatusPanelsFollowTheCollection)
{
    auto *bar = make<TStatusBar>(form.get());
    bar->Panels()->Add()->SetText(QStringLiteral("a"));
    bar->Panels()->Add()->SetText(QStringLiteral("b"));
    bar->Panels()->Delete(0);
    EXPECT_EQ(bar->PanelLabel(0)->text(), QStringLiteral("b"));
    EXPECT_THROW(bar->PanelLabel(1), EListError);
    bar->SetSimplePanel(true);
    bar->SetSimpleText(QStringLiteral("simple"));
    EXPECT_FALSE(bar->PanelLabel(0)->isVisible());
}

} // namespace

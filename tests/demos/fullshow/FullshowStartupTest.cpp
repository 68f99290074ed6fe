// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The advanced demo after start-up, and its status bar and page tabs as the
// cloud's events keep them.
#include "FullshowTestSupport.h"
#include "framework/core/SysUtils.h"
#include <QLineEdit>

namespace {

using FullshowStartup = FullshowWindow;

// Checks every option start-up sets: the four level colours with default back and frame colours,
// width 224, font 11 as both size and maximum so every tag is the same size, plain frames with
// border 1 and margin 2, custom drawing on, and the countries loaded in lower case, sorted
// alphabetically, with no messages.
TEST_F(FullshowStartup, StartUpLeavesTheDocumentedState)
{
    TWordSwarm *w = form->WordSwarm;
    ASSERT_EQ(w->Colors()->Count(), 4) << "the four colour levels";
    const TColor levels[] = {clWindowText, 0x808000, 0xFFA448, 0x4080FF};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w->Colors()->Items(i)->Color(), levels[i]) << i;
        EXPECT_EQ(w->Colors()->Items(i)->BackColor(), clDefault) << i;
        EXPECT_EQ(w->Colors()->Items(i)->FrameColor(), clDefault) << i;
    }
    EXPECT_EQ(w->FixedColWidth(), 224);
    EXPECT_FALSE(w->HoverEnlarge());
    EXPECT_EQ(w->Font()->Size(), 11);
    EXPECT_EQ(w->MaxFontSize(), 11);
    for (TTagItemFrame *f : {w->ItemFrame(), w->HoverFrame(), w->SelectedFrame()}) {
        EXPECT_EQ(f->FrameSize(), 1);
        EXPECT_EQ(f->FrameMargin(), 2);
        EXPECT_EQ(f->BackColor(), clNone);
        EXPECT_EQ(f->RoundedSize(), 0);
    }
    EXPECT_TRUE(static_cast<bool>(w->OnAdvancedCustomDrawItem())) << "custom drawing on";
    EXPECT_EQ(w->HoverStyle(), w->Font()->Style());
    EXPECT_FALSE(w->ShrinkDiacritic());
    EXPECT_TRUE(w->LogScale());
    EXPECT_TRUE(w->UseSpeedSort());
    EXPECT_EQ(w->Alignment(), taCenter);
    EXPECT_TRUE(w->AutoShrinkRows());
    EXPECT_FALSE(w->AutoSize());
    EXPECT_EQ(w->Align(), alClient);
    EXPECT_TRUE(w->Enabled());
    EXPECT_FALSE(static_cast<bool>(w->OnCompareItems())) << "sorting by value off";
    EXPECT_EQ(w->Items()->Count(), 235) << "the countries loaded";
    EXPECT_EQ(w->Items()->Items(0)->Caption(), QStringLiteral("afghanistan")) << "lower case, alphabetical";
    EXPECT_EQ(w->Items()->Items(0)->Hint(), QStringLiteral("Asia, capital Kabul"));
    EXPECT_TRUE(messages.isEmpty());

    // The options page is active, and alignment index 2 stands for taCenter.
    EXPECT_EQ(form->pcMain->ActivePage(), form->TabSheet3);
    EXPECT_EQ(form->cbAlignment->ItemIndex(), 2);
    EXPECT_EQ(form->Caption(), TfrmMain::WindowCaption());
    EXPECT_TRUE(form->Caption().contains(QStringLiteral("WordSwarm")));
    EXPECT_EQ(form->ClientWidth(), 845);
    EXPECT_EQ(form->ClientHeight(), 529);
    EXPECT_EQ(form->mText->Lines()->Count(), 58) << "the sample text";
    EXPECT_EQ(form->mExceptWords->Lines()->Count(), 20);
}

// Bounds follow the window's client size of 845 by 529. The page control reaches 529 - 19 - 4 =
// 506, above the 19-pixel status bar and a 4-pixel margin. The splitter at 257, 8 wide, puts
// Panel2 at 265 and 580 wide. The scroll box fills 510 - 37 - 24 = 449 between Panel3 and Panel4.
TEST_F(FullshowStartup, LayoutFollowsTheFormDescription)
{
    EXPECT_EQ(form->pcMain->BoundsRect(), Rect(4, 4, 253, 529 - 19 - 4));
    EXPECT_EQ(form->Splitter1->Left(), 257);
    EXPECT_EQ(form->Splitter1->Width(), 8);
    EXPECT_EQ(form->Panel2->Left(), 265);
    EXPECT_EQ(form->Panel2->Width(), 845 - 265);
    EXPECT_EQ(form->StatusBar->Top(), 529 - 19);
    EXPECT_EQ(form->Panel3->Height(), 37);
    EXPECT_EQ(form->Panel4->Height(), 24);
    // The search box keeps its distance to the right edge.
    EXPECT_EQ(form->edFilter->Left() + form->edFilter->Width(), form->Panel3->Width() - 8);
    EXPECT_EQ(form->ScrollBox->Top(), 37);
    EXPECT_EQ(form->ScrollBox->Height(), 510 - 37 - 24);
    EXPECT_EQ(form->WordSwarm->Width(), form->ScrollBox->ClientWidth());
    EXPECT_EQ(form->Bevel1->Top(), 35);

    // Dragging the splitter widens the options.
    QWidget *s = form->Splitter1->Widget();
    // Press at x 4, drag to x 44 and release: the 40-pixel move widens the page control from 249
    // (253 - 4) to 289, and the filter keeps its 8-pixel gap.
    QTest::mousePress(s, Qt::LeftButton, {}, QPoint(4, 100));
    QMouseEvent move(QEvent::MouseMove, QPointF(44, 100), s->mapToGlobal(QPointF(44, 100)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s, &move);
    QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(4, 100));
    EXPECT_EQ(form->pcMain->Width(), 289);
    EXPECT_EQ(form->edFilter->Left() + form->edFilter->Width(), form->Panel3->Width() - 8);
}

// Panel 0 shows the one-based page and row counts, and panel 1 shows the displayed range as
// one-based indices. Panels 2 and 4 stay empty with no filter and no hover.
TEST_F(FullshowStartup, StatusPanelsDescribeTheLoadedPage)
{
    TWordSwarm *w = form->WordSwarm;
    EXPECT_EQ(panel(0), QStringLiteral("Page: 1/%1, Row count: %2/%3")
                            .arg(w->PageCount())
                            .arg(w->PageRowCount())
                            .arg(w->RowCount()));
    EXPECT_GT(w->PageCount(), 1);
    EXPECT_EQ(
        panel(1),
        QStringLiteral("Showing %1 item(s), from 1 to %2").arg(w->DisplayedCount()).arg(w->LastIndex() + 1));
    EXPECT_TRUE(panel(2).isEmpty());
    EXPECT_EQ(panel(3), QStringLiteral("Items total: 235"));
    EXPECT_TRUE(panel(4).isEmpty());

    // The next page: its own first and last index.
    wheel(-120, itemCentre(firstShown()));
    EXPECT_EQ(w->PageIndex(), 1);
    EXPECT_EQ(panel(0).left(8), QStringLiteral("Page: 2/"));
    EXPECT_EQ(panel(1), QStringLiteral("Showing %1 item(s), from %2 to %3")
                            .arg(w->DisplayedCount())
                            .arg(w->FirstIndex() + 1)
                            .arg(w->LastIndex() + 1));
}

// Typing "qqq" sets the cloud's filter. Panel 1 reports no match, panel 2 reports 0 found, and the
// total is unchanged.
TEST_F(FullshowStartup, FilterThatMatchesNothingSaysSo)
{
    form->edFilter->SetFocus();
    QTest::keyClicks(form->edFilter->LineEdit(), QStringLiteral("qqq"));
    EXPECT_EQ(form->WordSwarm->Filter(), QStringLiteral("qqq"));
    EXPECT_EQ(panel(1), QStringLiteral("This view did not match any item"));
    EXPECT_EQ(panel(2), QStringLiteral("Items found: 0"));
    EXPECT_EQ(panel(3), QStringLiteral("Items total: 235"));
    EXPECT_EQ(form->tsPages->Tabs()->Count(), form->WordSwarm->PageCount());

    // SetText applies the filter too; while a filter is active, panel 1 leaves out the "from … to"
    // range, and clearing the text empties panel 2.
    form->edFilter->SetText(QStringLiteral("land"));
    const Integer found = form->WordSwarm->VisibleCount();
    EXPECT_GT(found, 5);
    EXPECT_EQ(panel(1), QStringLiteral("Showing %1 item(s)").arg(form->WordSwarm->DisplayedCount()));
    EXPECT_EQ(panel(2), QStringLiteral("Items found: %1").arg(found));

    form->edFilter->SetText(String());
    EXPECT_TRUE(panel(2).isEmpty());
}

// Panel 4 follows the hover item. The padding at (2, 2) holds no tag, and moving onto another
// widget clears the panel as well.
TEST_F(FullshowStartup, HoverShowsTheItemAndLeavingTheTagsClearsIt)
{
    TWordSwarmItem *item = firstShown();
    ASSERT_NE(item, nullptr);
    QTest::mouseMove(cloud(), itemCentre(item));
    EXPECT_EQ(form->WordSwarm->HoverItem(), item);
    EXPECT_EQ(panel(4), QStringLiteral("%1: %2").arg(item->Caption()).arg(item->Value()));
    // Between the tags: the padding at the top left holds none.
    QTest::mouseMove(cloud(), QPoint(2, 2));
    EXPECT_EQ(form->WordSwarm->HoverItem(), nullptr);
    EXPECT_TRUE(panel(4).isEmpty());

    QTest::mouseMove(cloud(), itemCentre(item));
    EXPECT_FALSE(panel(4).isEmpty());
    QTest::mouseMove(form->edFilter->Widget(), QPoint(5, 5));
    EXPECT_TRUE(panel(4).isEmpty()) << "leaving the cloud";
}

// A ToolTip event at the item builds the hint as caption, value, hint and tag lines joined by
// \r\n. CancelHint removes the hint before the window is destroyed.
TEST_F(FullshowStartup, HintNamesValueHintAndTag)
{
    TWordSwarmItem *item = firstShown();
    ASSERT_EQ(item->Caption(), QStringLiteral("afghanistan"));
    const QPoint at = itemCentre(item);
    QTest::mouseMove(cloud(), at);
    QHelpEvent help(QEvent::ToolTip, at, cloud()->mapToGlobal(at));
    QApplication::sendEvent(cloud(), &help);
    THintWindow *hw = Application->HintWindowIfAny();
    ASSERT_NE(hw, nullptr);
    EXPECT_EQ(hw->Caption(),
              QStringLiteral("afghanistan\r\nValue: 37172386\r\nHint: Asia, capital Kabul\r\nTag: 0"));
    Application->CancelHint();
}

// There is one tab per page, labelled with the page number between blanks, such as " 1 ".
// Switching to a free cloud rebuilds the tabs, keeps the tab index on the current page and
// reattaches OnChange.
TEST_F(FullshowStartup, PageTabsFollowThePageCount)
{
    TWordSwarm *w = form->WordSwarm;
    TStrings *tabs = form->tsPages->Tabs();
    ASSERT_EQ(tabs->Count(), w->PageCount());
    EXPECT_EQ(tabs->Get(0), QStringLiteral(" 1 "));
    EXPECT_EQ(form->tsPages->TabIndex(), 0);

    // A free cloud of small fonts needs a different number of pages.
    const Integer before = w->PageCount();
    click(form->cbFixedColWidth);
    ASSERT_NE(w->PageCount(), before);
    ASSERT_EQ(tabs->Count(), w->PageCount());
    for (Integer n = 1; n <= w->PageCount(); ++n)
        EXPECT_EQ(tabs->Get(n - 1), QStringLiteral(" %1 ").arg(n));
    EXPECT_EQ(form->tsPages->TabIndex(), w->PageIndex());
    EXPECT_TRUE(static_cast<bool>(form->tsPages->OnChange())) << "attached again after the rebuild";

    // Clicking a tab turns the page.
    const TRect r = form->tsPages->ItemRect(1);
    // Clicking the middle of tab 1 at y 10 turns to page index 1, which the status bar shows as
    // "Page: 2/".
    QTest::mouseClick(form->tsPages->Widget(), Qt::LeftButton, {}, QPoint((r.Left + r.Right) / 2, 10));
    EXPECT_EQ(w->PageIndex(), 1);
    EXPECT_EQ(panel(0).left(8), QStringLiteral("Page: 2/"));
}

} // namespace

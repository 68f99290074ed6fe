// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The index options through their check boxes and radio buttons, narrow
// panels, and the wheel over the index and over the list.
#include "KeyfinderTestSupport.h"
#include <QRadioButton>

namespace {

using KeyfinderOptions = KeyfinderWindow;

TEST_F(KeyfinderOptions, CustomLabelsOffAndOn)
{
    // The box is checked at start-up, so this first click turns custom labels off and the index
    // falls back to its own 26 letters.
    click(form->cbCustomLabels);
    EXPECT_FALSE(form->cbCustomLabels->Checked());
    EXPECT_EQ(form->ksABC->CustomLabels()->Count(), 0);
    // The index's own letters, "A" chosen: only keywords beginning with a show.
    ASSERT_EQ(form->ksABC->LabelCount(), 26);
    EXPECT_EQ(form->ksABC->LabelCaption(0), QStringLiteral("A"));
    EXPECT_EQ(form->ksABC->SelectedLabel(), QStringLiteral("A"));
    EXPECT_TRUE(item(form->ksABC, "above")->Visible());
    EXPECT_FALSE(item(form->ksABC, "back")->Visible());

    // Checking it again puts back "All words", a separator entry "  ||" at index 1 and then A to
    // Z: 2 + 26 = 28 entries, with Z at 27.
    click(form->cbCustomLabels);
    EXPECT_EQ(form->ksABC->CustomLabels()->ToStringList().mid(0, 3),
              (QStringList{"All words|", "  ||", "A"}));
    EXPECT_EQ(form->ksABC->CustomLabels()->Count(), 28);
    EXPECT_EQ(form->ksABC->CustomLabels()->Get(27), QStringLiteral("Z"));
    // With "All words" chosen again, keywords of every letter show, "back" among them.
    EXPECT_EQ(form->ksABC->SelectedLabel(), QStringLiteral("All words"));
    EXPECT_TRUE(form->ksABC->LabelMetrics(1)->Separator);
    EXPECT_TRUE(item(form->ksABC, "back")->Visible());
}

TEST_F(KeyfinderOptions, PageNumbersAndLabelPosition)
{
    // Each box is clicked twice to check both directions from the start-up state of page numbers
    // on and tabs.
    click(form->cbShowPageNumbs);
    EXPECT_FALSE(form->ksABC->ShowPageNumbers());
    click(form->cbShowPageNumbs);
    EXPECT_TRUE(form->ksABC->ShowPageNumbers());
    click(form->cbPageBtns);
    EXPECT_EQ(form->ksABC->PageNumberStyle(), pnsButtons);
    click(form->cbPageBtns);
    EXPECT_EQ(form->ksABC->PageNumberStyle(), pnsTabs);

    const QList<QRadioButton *> buttons = form->rgLabelsPos->Widget()->findChildren<QRadioButton *>();
    ASSERT_EQ(buttons.size(), 3);
    const TKSLabelsPosition positions[] = {tlpLeft, tlpRight, tlpTop};
    // The buttons stand in the order top, left, right, so button i maps to positions[i - 1] and
    // button 0 to tlpTop; for example i = 2 gives tlpRight. Starting at 1 makes each click a
    // change from the start-up top position, and ending at 0 returns to it.
    for (int i : {1, 2, 0}) {
        // Clicking 6 pixels in, at mid height, lands on the radio indicator.
        QTest::mouseClick(buttons[i], Qt::LeftButton, {}, QPoint(6, buttons[i]->height() / 2));
        EXPECT_EQ(form->rgLabelsPos->ItemIndex(), i);
        EXPECT_EQ(form->ksABC->LabelsPosition(), positions[i == 0 ? 2 : i - 1]);
    }
}

TEST_F(KeyfinderOptions, NarrowPanelsShowOneColumn)
{
    // Dragging the splitter left narrows the index below 128 pixels.
    QWidget *splitter = form->splLeft->Widget();
    auto drag = [&](int dx) {
        const QPoint start(2, 100);
        QTest::mousePress(splitter, Qt::LeftButton, {}, start);
        // The move is sent by hand so that it carries the held left button, which the splitter
        // needs in order to drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(dx, 0)),
                         splitter->mapToGlobal(QPointF(start + QPoint(dx, 0))), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(splitter, &move);
        QTest::mouseRelease(splitter, Qt::LeftButton, {}, start);
    };
    EXPECT_EQ(form->ksABC->FixedColCount(), 0);
    drag(-150);
    ASSERT_LT(form->ksABC->Width(), 128);
    // Narrower than 128 pixels the index is fixed to one column; wide again, the column count goes
    // back to 0 with a column width of 120.
    EXPECT_EQ(form->ksABC->FixedColCount(), 1);
    drag(150);
    ASSERT_GE(form->ksABC->Width(), 128);
    EXPECT_EQ(form->ksABC->FixedColCount(), 0);
    EXPECT_EQ(form->ksABC->FixedColWidth(), 120);
}

TEST_F(KeyfinderOptions, TheWheelPagesTheIndexAndScrollsTheList)
{
    const QPoint inIndex(form->ksABC->Width() / 2, form->ksABC->Height() / 2);
    ASSERT_GT(form->ksABC->PageCount(), 2);
    // A delta of -120 is one notch down and turns to the next page; from page 2, three notches up
    // stop at page 0.
    wheel(form->ksABC, -120, inIndex);
    EXPECT_EQ(form->ksABC->PageIndex(), 1);
    wheel(form->ksABC, -120, inIndex);
    EXPECT_EQ(form->ksABC->PageIndex(), 2);
    wheel(form->ksABC, 120, inIndex);
    wheel(form->ksABC, 120, inIndex);
    wheel(form->ksABC, 120, inIndex);
    EXPECT_EQ(form->ksABC->PageIndex(), 0) << "no page before the first";

    // One page only: the wheel does nothing there.
    form->ksABC->SetSelectedLabel(QStringLiteral("K"));
    // With "K" chosen, all of its keywords fit on one page.
    ASSERT_EQ(form->ksABC->PageCount(), 1);
    wheel(form->ksABC, -120, inIndex);
    EXPECT_EQ(form->ksABC->PageIndex(), 0);

    // Over the list the scroll box moves sideways, 30 pixels a notch.
    TControlScrollBar *bar = form->ScrollBox->HorzScrollBar();
    ASSERT_TRUE(bar->IsScrollBarVisible());
    // The same spot of the scroll box, wherever the list has moved.
    auto overList = [&](int delta) {
        // Subtracting the list's offset keeps the point at (150, 100) of the scroll box while the
        // list moves under it.
        wheel(form->wordSwarm, delta, QPoint(150 - form->wordSwarm->Left(), 100 - form->wordSwarm->Top()));
    };
    overList(-120);
    EXPECT_EQ(bar->Position(), 30);
    overList(-240);
    // Two notches (-240) add 60 to 30, giving 90; one notch back gives 60, and the index's page is
    // untouched.
    EXPECT_EQ(bar->Position(), 90);
    overList(120);
    EXPECT_EQ(bar->Position(), 60);
    EXPECT_EQ(form->ksABC->PageIndex(), 0);
}

} // namespace

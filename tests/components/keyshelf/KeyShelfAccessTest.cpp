// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The keyword index for screen readers and the keyboard: after the tags of
// the page come the labels (page tabs; the chosen one selected, greyed ones
// unavailable, separators without a press) and the page numbers shown, each
// press doing what a click does; Ctrl+arrows choose labels.
#include "KeyShelfTestSupport.h"
#include "support/AccessibleSupport.h"
#include <QApplication>

namespace {

class ShelfAccessTest : public ShelfTest
{
protected:
    int Tags() const { return static_cast<int>(ks->PageItems().size()); }
    QAccessibleInterface *Part(int i) { return AccessibleOf(ks)->child(i); }
    void TakeFocus()
    {
        ks->SetTabStop(true);
        QApplication::setActiveWindow(form->Widget());
        ks->SetFocus();
        ASSERT_TRUE(ks->Focused());
    }

    AccessibleSpy spy;
};

} // namespace

TEST_F(ShelfAccessTest, LabelsFollowTheTagsWithTheirRolesAndStates)
{
    SetLabels({"All|", "  ||", "A", "B", "Q"});
    AddItems({"apple", "banana", "avocado"});
    ks->SetSelectedLabel(QStringLiteral("A"));
    const int tags = Tags();
    ASSERT_EQ(tags, 2);
    QAccessibleInterface *list = AccessibleOf(ks);
    ASSERT_EQ(list->childCount(), tags + ks->LabelCount()); // one page: no numbers
    EXPECT_EQ(Part(0)->role(), QAccessible::ListItem);

    QAccessibleInterface *all = Part(tags), *separator = Part(tags + 1), *a = Part(tags + 2),
                         *q = Part(tags + 4);
    EXPECT_EQ(all->role(), QAccessible::PageTab);
    EXPECT_EQ(all->text(QAccessible::Name), QStringLiteral("All"));
    EXPECT_EQ(separator->role(), QAccessible::Separator);
    // Neither the blanks that make a separator wide nor a description that
    // repeats a letter are read out.
    EXPECT_EQ(separator->text(QAccessible::Name), QString());
    EXPECT_EQ(Part(tags + 2)->text(QAccessible::Description), QString());
    EXPECT_TRUE(separator->actionInterface()->actionNames().isEmpty());
    EXPECT_FALSE(separator->state().focusable);
    EXPECT_TRUE(a->state().selected);
    EXPECT_FALSE(all->state().selected);
    EXPECT_FALSE(a->state().disabled);
    EXPECT_TRUE(q->state().disabled); // no item begins with Q
    const QRect r = a->rect();
    EXPECT_EQ(r.topLeft() - ks->Widget()->mapToGlobal(QPoint(0, 0)),
              QPoint(Label(LabelIndex("A"))->FrameRect.Left, Label(LabelIndex("A"))->FrameRect.Top));
}

TEST_F(ShelfAccessTest, PressingALabelChoosesItAndIsAnnounced)
{
    AddItems({"apple", "banana"});
    const int tags = Tags();
    const Integer b = LabelIndex("B");
    AccessibleSpy::Clear();
    PressChild(ks, tags + b);
    EXPECT_EQ(ks->SelectedIndex(), b);
    EXPECT_EQ(Shown(), QStringList{"banana"});
    // Parts are numbered afresh: one tag now, then the labels.
    ASSERT_FALSE(AccessibleSpy::Children(QAccessible::Selection).empty());
    EXPECT_EQ(AccessibleSpy::Children(QAccessible::Selection).back(), Tags() + b);
    EXPECT_TRUE(Part(Tags() + b)->state().selected);
    // A greyed label is chosen like any other, as a click chooses it.
    const Integer q = LabelIndex("Q");
    PressChild(ks, Tags() + q);
    EXPECT_EQ(ks->SelectedIndex(), q);
    EXPECT_EQ(Tags(), 0);
}

TEST_F(ShelfAccessTest, PageNumbersArePartsThatTurnThePage)
{
    ManyItems(300);
    ASSERT_GT(ks->PageCount(), 2);
    const auto boxes = ks->PageBoxes();
    const int first = Tags() + ks->LabelCount();
    ASSERT_EQ(AccessibleOf(ks)->childCount(), first + static_cast<int>(boxes.size()));
    QAccessibleInterface *one = Part(first), *two = Part(first + 1);
    EXPECT_EQ(one->role(), QAccessible::PageTab);
    EXPECT_EQ(one->text(QAccessible::Name), QStringLiteral("1"));
    EXPECT_TRUE(one->state().selected);
    EXPECT_FALSE(two->state().selected);
    PressChild(ks, first + 1);
    EXPECT_EQ(ks->PageIndex(), 1);
    EXPECT_TRUE(Part(Tags() + ks->LabelCount() + 1)->state().selected);
    ks->SetPageNumberStyle(pnsButtons);
    EXPECT_EQ(Part(Tags() + ks->LabelCount())->role(), QAccessible::Button);
}

TEST_F(ShelfAccessTest, CtrlArrowsChooseLabelsSkippingSeparatorsAndGreyedOnes)
{
    SetLabels({"A", "  ||", "B", "Q", "C"});
    AddItems({"apple", "banana", "cherry"});
    TakeFocus();
    auto key = [&](Qt::Key k) { QTest::keyClick(ks->Widget(), k, Qt::ControlModifier); };
    key(Qt::Key_Right);
    EXPECT_EQ(ks->SelectedLabel(), QStringLiteral("A"));
    key(Qt::Key_Right);
    EXPECT_EQ(ks->SelectedLabel(), QStringLiteral("B"));
    // The keyboard stands on the first tag the label shows.
    ASSERT_NE(ks->HoverItem(), nullptr);
    EXPECT_EQ(ks->HoverItem()->Caption(), QStringLiteral("banana"));
    key(Qt::Key_Down); // Q has no items
    EXPECT_EQ(ks->SelectedLabel(), QStringLiteral("C"));
    key(Qt::Key_Right); // nothing after C
    EXPECT_EQ(ks->SelectedLabel(), QStringLiteral("C"));
    key(Qt::Key_Left);
    EXPECT_EQ(ks->SelectedLabel(), QStringLiteral("B"));
    key(Qt::Key_Up);
    EXPECT_EQ(ks->SelectedLabel(), QStringLiteral("A"));
    // Plain arrows still walk the tags.
    QTest::keyClick(ks->Widget(), Qt::Key_Right);
    EXPECT_EQ(ks->SelectedLabel(), QStringLiteral("A"));
    EXPECT_EQ(ks->HoverItem()->Caption(), QStringLiteral("apple"));
}

// Choosing a letter changes the tags shown: the chosen label stays the
// object the reader pressed, the tags it shows are objects of their own, and
// the keyboard's new tag is announced as a new object.
TEST_F(ShelfAccessTest, ALetterChangeKeepsTheLabelAndAnnouncesTheNewTag)
{
    SetLabels({"A", "B", "C"});
    AddItems({"apple", "avocado", "banana", "cherry"});
    TakeFocus();
    const Integer b = LabelIndex("B");
    const QAccessible::Id label = QAccessible::uniqueId(Part(Tags() + b));
    const QAccessible::Id apple = QAccessible::uniqueId(Part(0));
    ASSERT_EQ(Part(0)->text(QAccessible::Name), QStringLiteral("apple"));
    PressChild(ks, Tags() + b);
    ASSERT_EQ(Shown(), QStringList{"banana"});
    EXPECT_EQ(QAccessible::uniqueId(Part(Tags() + b)), label);
    EXPECT_EQ(AccessibleOf(ks)->indexOfChild(QAccessible::accessibleInterface(label)), Tags() + b);
    EXPECT_EQ(LastNote(QAccessible::Selection).Id, label);
    EXPECT_NE(QAccessible::uniqueId(Part(0)), apple);

    AccessibleSpy::Clear();
    QTest::keyClick(ks->Widget(), Qt::Key_Right, Qt::ControlModifier);
    ASSERT_EQ(ks->SelectedLabel(), QStringLiteral("C"));
    const AccessibleNote focus = LastNote(QAccessible::Focus);
    EXPECT_EQ(focus.Name, QStringLiteral("cherry"));
    EXPECT_EQ(focus.Id, QAccessible::uniqueId(Part(0)));
}

// A label band that reaches the page number row takes the row away: no page
// number is drawn or hit, so none is listed or offered to press either.
TEST_F(ShelfAccessTest, ACollapsedPageRowHasNoPageNumbers)
{
    // Wide label margins make the row tall, so that the band can take it
    // while the items keep room for a line of their own.
    ks->SelLabelFrame()->SetFrameMargin(6);
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("label %1").arg(i);
    SetLabels(lines);
    ManyItems(300);
    bool collapsed = false;
    for (Integer height = 120; height < 400 && !collapsed; ++height) {
        ks->SetHeight(height);
        collapsed = IsRectEmpty(ks->PageNumbersRect()) && ks->PageCount() >= 2;
    }
    ASSERT_TRUE(collapsed);
    ASSERT_GT(ks->ItemArea().Height(), 0);
    for (TKSPageNumberStyle style : {pnsTabs, pnsButtons}) {
        SCOPED_TRACE(style);
        ks->SetPageNumberStyle(style);
        ks->SetPageIndex(0);
        EXPECT_TRUE(ks->PageBoxes().empty());
        EXPECT_EQ(AccessibleOf(ks)->childCount(), Tags() + ks->LabelCount());
        // Nothing past the labels to press.
        EXPECT_FALSE(ks->AccessiblePress(Tags() + ks->LabelCount()));
        EXPECT_FALSE(ks->AccessiblePress(Tags() + ks->LabelCount() + 1));
        EXPECT_EQ(ks->PageIndex(), 0);
        // Nor anything to hit along the control's bottom edge.
        for (Integer x = 0; x < ks->ClientWidth(); ++x)
            EXPECT_EQ(ks->PageAtPos(x, ks->ClientHeight() - 1), -1);
    }
}

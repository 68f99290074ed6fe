// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The path label for screen readers and the keyboard: the segments with
// text are links named by their text whose press raises OnPathClick with
// the path up to them; with TabStop the label takes the focus in tab order,
// arrows (mirrored right to left) move between segments and Enter clicks.
#include "WaylineTestSupport.h"
#include "framework/controls/StdControls.h"
#include "support/AccessibleSupport.h"
#include <vector>

namespace {

class WaylineAccess : public WaylineFixture
{
protected:
    void SetUp() override
    {
        WaylineFixture::SetUp();
        FixSize(300, 20);
        label->SetCaption(Path({"C:", "Tools", "Bin"}));
        label->SetOnPathClick(
            [this](TObject *, const String &path, const TRect &) { paths.push_back(path); });
        ShowForm();
        QTest::mouseMove(form->Widget(), QPoint(390, 55)); // the pointer outside the label
    }
    void TakeFocus()
    {
        label->SetTabStop(true);
        QApplication::setActiveWindow(form->Widget());
        label->SetFocus();
        ASSERT_TRUE(label->Focused());
    }
    void Key(Qt::Key key) { QTest::keyClick(LabelWidget(), key); }

    AccessibleSpy spy;
    std::vector<String> paths;
};

} // namespace

TEST_F(WaylineAccess, SegmentsAreLinksWhosePressClicksThem)
{
    QAccessibleInterface *iface = AccessibleOf(label);
    EXPECT_EQ(iface->text(QAccessible::Name), label->Caption());
    EXPECT_EQ(ChildNames(label), (std::vector<QString>{"C:", "Tools", "Bin"}));
    QAccessibleInterface *tools = iface->child(1);
    EXPECT_EQ(tools->role(), QAccessible::Link);
    EXPECT_EQ(tools->text(QAccessible::Description), QStringLiteral("C:\\Tools\\"));
    EXPECT_EQ(tools->rect().topLeft() - LabelWidget()->mapToGlobal(QPoint(0, 0)),
              QPoint(label->SegmentRect(1).Left, label->SegmentRect(1).Top));
    PressChild(label, 1);
    EXPECT_EQ(paths, std::vector<String>{QStringLiteral("C:\\Tools\\")});
    EXPECT_TRUE(iface->child(1)->state().hotTracked);

    // An empty first segment draws nothing and is no link.
    label->SetCaption(QStringLiteral("\\Tools"));
    EXPECT_EQ(ChildNames(label), std::vector<QString>{"Tools"});
    // A plain label has none.
    label->SetPathDelimiter(String());
    EXPECT_EQ(iface->childCount(), 0);
}

TEST_F(WaylineAccess, TabReachesTheLabelOnlyWithTabStop)
{
    auto *edit = new TEdit(form);
    edit->SetParent(form);
    edit->SetBounds(10, 35, 40, 20);
    QApplication::setActiveWindow(form->Widget());
    edit->SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_FALSE(label->Focused());

    label->SetTabStop(true);
    AccessibleSpy::Clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(label->Focused());
    // The segment is announced after the label's own focus, on the next turn
    // of the event loop.
    ASSERT_TRUE(QTest::qWaitFor([] { return !AccessibleSpy::Children(QAccessible::Focus).empty(); }, 2000));
    EXPECT_EQ(label->HoverIndex(), 0);
    EXPECT_EQ(AccessibleSpy::Children(QAccessible::Focus), std::vector<int>{0});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(label->HoverIndex(), -1);
}

TEST_F(WaylineAccess, ArrowsMoveBetweenSegmentsAndEnterClicks)
{
    TakeFocus();
    EXPECT_EQ(label->HoverIndex(), 0);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    EXPECT_EQ(label->HoverIndex(), 2);
    Key(Qt::Key_Right); // the last one stays
    EXPECT_EQ(label->HoverIndex(), 2);
    Key(Qt::Key_Left);
    EXPECT_EQ(label->HoverIndex(), 1);
    Key(Qt::Key_Home);
    EXPECT_EQ(label->HoverIndex(), 0);
    Key(Qt::Key_End);
    EXPECT_EQ(label->HoverIndex(), 2);
    Key(Qt::Key_Left);
    Key(Qt::Key_Return);
    EXPECT_EQ(paths, std::vector<String>{QStringLiteral("C:\\Tools\\")});

    // A handler that shortens the path: the keyboard stays on the clicked
    // segment, now the last.
    label->SetOnPathClick([this](TObject *, const String &path, const TRect &) {
        paths.push_back(path);
        label->SetCaption(path);
    });
    Key(Qt::Key_Return);
    EXPECT_EQ(label->Caption(), QStringLiteral("C:\\Tools\\"));
    EXPECT_EQ(label->HoverIndex(), 1);
}

TEST_F(WaylineAccess, RightToLeftMirrorsTheArrows)
{
    label->SetBiDiMode(bdRightToLeft);
    ASSERT_GT(label->SegmentRect(0).Left, label->SegmentRect(1).Left);
    TakeFocus();
    EXPECT_EQ(label->HoverIndex(), 0);
    Key(Qt::Key_Left);
    EXPECT_EQ(label->HoverIndex(), 1);
    Key(Qt::Key_Right);
    EXPECT_EQ(label->HoverIndex(), 0);
}

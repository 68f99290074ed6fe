// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Tab order: TabOrder numbers the windowed children of a parent (a new child
// comes last; a new value moves the others to make room; a child that leaves
// closes its gap), and Tab / Shift+Tab visit the controls of a form in that
// order, depth first, stopping only at controls with TabStop that can take
// the focus.
#include "ControlsTestSupport.h"
#include "framework/controls/StdControls.h"
#include <QStringList>

namespace {

class TabOrder : public FormFixture
{
protected:
    static QStringList Names(const std::vector<TWinControl *> &list)
    {
        QStringList out;
        for (TWinControl *c : list)
            out << c->Name();
        return out;
    }
    QStringList Order(TWinControl *parent) const
    {
        std::vector<TWinControl *> list;
        parent->GetTabOrderList(list);
        return Names(list);
    }
    // The name of the control that holds the focus, after Tab (forward) or
    // Shift+Tab.
};

} // namespace

TEST_F(TabOrder, NewChildrenComeLastAndNewValuesRenumberTheOthers)
{
    TEdit *a = Edit(form, "a");
    auto *label = new TLabel(form); // graphic controls take no place
    label->SetParent(form);
    TEdit *b = Edit(form, "b");
    TEdit *c = Edit(form, "c");
    EXPECT_EQ(a->TabOrder(), 0);
    EXPECT_EQ(b->TabOrder(), 1);
    EXPECT_EQ(c->TabOrder(), 2);
    EXPECT_EQ(form->TabOrder(), -1);

    c->SetTabOrder(0);
    EXPECT_EQ(Order(form), QStringList({"c", "a", "b"}));
    a->SetTabOrder(-5); // clamped to the first place
    EXPECT_EQ(Order(form), QStringList({"a", "c", "b"}));
    a->SetTabOrder(99); // clamped to the last place
    EXPECT_EQ(Order(form), QStringList({"c", "b", "a"}));
    EXPECT_EQ(a->TabOrder(), 2);

    c->SetParent(nullptr); // leaving closes the gap
    EXPECT_EQ(c->TabOrder(), -1);
    EXPECT_EQ(b->TabOrder(), 0);
    EXPECT_EQ(a->TabOrder(), 1);
    c->SetParent(form);
    EXPECT_EQ(c->TabOrder(), 2);
    delete b;
    EXPECT_EQ(Order(form), QStringList({"a", "c"}));
}

TEST_F(TabOrder, ListRunsDepthFirstInEachParentsOrder)
{
    TEdit *a = Edit(form, "a");
    auto *panel = new TPanel(form);
    panel->SetName(QStringLiteral("panel"));
    panel->SetParent(form);
    panel->SetBounds(100, 10, 150, 150);
    TEdit *p1 = Edit(panel, "p1");
    Edit(panel, "p2");
    Edit(form, "b");
    p1->SetTabOrder(1);
    panel->SetTabOrder(0);
    EXPECT_EQ(Order(form), QStringList({"panel", "p2", "p1", "a", "b"}));
    (void)a;
}

TEST_F(TabOrder, TabAndShiftTabFollowTheOrderAndSkipWhatCannotTakeTheFocus)
{
    TEdit *a = Edit(form, "a");
    auto *panel = new TPanel(form);
    panel->SetName(QStringLiteral("panel"));
    panel->SetParent(form);
    panel->SetBounds(100, 10, 150, 150);
    TEdit *p1 = Edit(panel, "p1");
    TEdit *p2 = Edit(panel, "p2");
    TEdit *b = Edit(form, "b");
    TEdit *noStop = Edit(form, "noStop");
    TEdit *off = Edit(form, "off");
    TEdit *hidden = Edit(form, "hidden");
    noStop->SetTabStop(false);
    off->SetEnabled(false);
    hidden->SetVisible(false);
    // Creation order a, p1, p2, b; tab order b, p2, p1, a (the panel has no TabStop).
    b->SetTabOrder(0);
    panel->SetTabOrder(1);
    p2->SetTabOrder(0);
    ShowForm();
    QApplication::setActiveWindow(form->Widget());
    b->SetFocus();
    ASSERT_EQ(FocusedName(), QStringLiteral("b"));

    QStringList forward;
    for (int i = 0; i < 5; ++i)
        forward << Press(true);
    EXPECT_EQ(forward, QStringList({"p2", "p1", "a", "b", "p2"}));
    QStringList backward;
    for (int i = 0; i < 5; ++i)
        backward << Press(false);
    EXPECT_EQ(backward, QStringList({"b", "a", "p1", "p2", "b"}));

    // A control that turns TabStop on is visited in its place.
    noStop->SetTabStop(true);
    a->SetFocus();
    EXPECT_EQ(Press(true), QStringLiteral("noStop"));
    (void)p1;
}

// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Graphic controls and the keyboard: with TabStop on, a graphic control is
// visited by Tab in its parent's turn (after the parent, before the
// parent's windowed children), gets the keys it handles through KeyDown
// (Tab always goes on), and hears DoEnter / DoExit; with TabStop off (the
// default) it is skipped and never takes the focus.
#include "framework/controls/FocusChain.h"
#include "ControlsTestSupport.h"
#include "framework/controls/KeyCodes.h"
#include "framework/controls/StdControls.h"
#include <QStringList>

namespace {

class KeyProbe : public TGraphicControl
{
public:
    using TGraphicControl::TGraphicControl;
    QStringList Seen;
    bool TakeKeys = true;

protected:
    void KeyDown(Word &Key, TShiftState Shift) override
    {
        Seen << QStringLiteral("key %1%2").arg(Key).arg(Shift.Contains(ssCtrl) ? "+ctrl" : "");
        if (TakeKeys)
            Key = 0;
    }
    void DoEnter() override
    {
        TGraphicControl::DoEnter();
        Seen << QStringLiteral("enter");
    }
    void DoExit() override
    {
        TGraphicControl::DoExit();
        Seen << QStringLiteral("exit");
    }
};

class FocusChainTest : public FormFixture
{
protected:
    KeyProbe *Probe(TWinControl *parent, const char *name, bool tabStop = true)
    {
        auto *g = new KeyProbe(form);
        g->SetName(QString::fromLatin1(name));
        g->SetParent(parent);
        g->SetBounds(200, 10 + 25 * parent->ControlCount(), 60, 21);
        g->SetTabStop(tabStop);
        return g;
    }
};

} // namespace

TEST_F(FocusChainTest, GraphicStopsComeInTheirParentsTurn)
{
    Edit(form, "a");
    auto *panel = new TPanel(form);
    panel->SetName(QStringLiteral("panel"));
    panel->SetParent(form);
    panel->SetBounds(100, 60, 150, 120);
    Edit(panel, "p1");
    Probe(panel, "g1");
    Edit(form, "b");
    Probe(form, "g0");
    Probe(form, "off", false);
    QStringList chain;
    for (TControl *c : FocusChain(form))
        chain << c->Name();
    EXPECT_EQ(chain, QStringList({"g0", "a", "panel", "g1", "p1", "b"}));
}

TEST_F(FocusChainTest, TabVisitsGraphicStopsThatCanTakeTheFocus)
{
    TEdit *a = Edit(form, "a");
    KeyProbe *g = Probe(form, "g");
    KeyProbe *hidden = Probe(form, "hidden");
    KeyProbe *off = Probe(form, "off");
    KeyProbe *noStop = Probe(form, "noStop", false);
    Edit(form, "b");
    hidden->SetVisible(false);
    off->SetEnabled(false);
    ShowForm();
    QApplication::setActiveWindow(form->Widget());
    a->SetFocus();
    QStringList forward;
    for (int i = 0; i < 3; ++i)
        forward << Press(true);
    EXPECT_EQ(forward, QStringList({"b", "g", "a"}));
    QStringList backward;
    for (int i = 0; i < 3; ++i)
        backward << Press(false);
    EXPECT_EQ(backward, QStringList({"g", "b", "a"}));
    EXPECT_EQ(g->Seen, QStringList({"enter", "exit", "enter", "exit"}));
    // A control without TabStop cannot be focused, not even in code.
    noStop->SetFocus();
    EXPECT_FALSE(noStop->Focused());
    EXPECT_FALSE(noStop->CanFocus());
    // Turning TabStop off gives the focus up.
    g->SetFocus();
    ASSERT_TRUE(g->Focused());
    g->SetTabStop(false);
    EXPECT_FALSE(g->Focused());
}

TEST_F(FocusChainTest, KeysReachKeyDownAndTabStillMovesOn)
{
    Edit(form, "a");
    KeyProbe *g = Probe(form, "g");
    ShowForm();
    QApplication::setActiveWindow(form->Widget());
    g->SetFocus();
    g->Seen.clear();
    QTest::keyClick(g->Widget(), Qt::Key_Left);
    QTest::keyClick(g->Widget(), Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(g->Widget(), Qt::Key_Return);
    QTest::keyClick(g->Widget(), Qt::Key_PageDown);
    QTest::keyClick(g->Widget(), Qt::Key_A); // not a key controls handle
    EXPECT_EQ(g->Seen,
              QStringList({QStringLiteral("key %1").arg(VK_LEFT), QStringLiteral("key %1+ctrl").arg(VK_RIGHT),
                           QStringLiteral("key %1").arg(VK_RETURN), QStringLiteral("key %1").arg(VK_NEXT)}));
    g->Seen.clear();
    EXPECT_EQ(Press(true), QStringLiteral("a"));
    EXPECT_EQ(g->Seen, QStringList({"exit"}));
}

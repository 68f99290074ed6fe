// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Font, BiDi, text, colour and hint notifications, and their propagation
// from parents to children that follow them.
#include "ControlsTestSupport.h"

namespace {
// Watcher counts each change notification it receives and then calls the base handler, so a test
// can check how often a notification fired while the base behaviour, such as following the parent,
// still runs.
class Watcher : public TGraphicControl
{
public:
    using TGraphicControl::TGraphicControl;
    int font = 0, bidi = 0, text = 0, color = 0;
    // Starts at -1, so a test can tell whether CMBiDiModeChanged ran at all.
    Integer lastWParam = -1;

protected:
    void CMFontChanged() override
    {
        ++font;
        TGraphicControl::CMFontChanged();
    }
    void CMBiDiModeChanged(Integer w) override
    {
        ++bidi;
        lastWParam = w;
        TGraphicControl::CMBiDiModeChanged(w);
    }
    void CMTextChanged() override
    {
        ++text;
        TGraphicControl::CMTextChanged();
    }
    void CMColorChanged() override
    {
        ++color;
        TGraphicControl::CMColorChanged();
    }
};
} // namespace

using Notifications = FormFixture;

TEST_F(Notifications, ParentFontReachesChildrenThatFollowIt)
{
    auto *c = new Watcher(form);
    c->SetParent(form);
    EXPECT_TRUE(c->ParentFont());
    EXPECT_EQ(c->Font()->Name(), QStringLiteral("DejaVu Sans"));
    // Reset after SetParent, so that only the notifications caused by the form's font change below
    // are counted.
    c->font = 0;
    form->Font()->SetSize(14);
    EXPECT_EQ(c->font, 1);
    EXPECT_EQ(c->Font()->Size(), 14);
    EXPECT_TRUE(c->ParentFont());
    // Changing the child's own font stops the following.
    c->Font()->SetStyle(fsBold);
    EXPECT_EQ(c->font, 2);
    EXPECT_FALSE(c->ParentFont());
    form->Font()->SetSize(16);
    // The count stays at 2 because, with ParentFont false, the form's change no longer reaches the
    // child.
    EXPECT_EQ(c->font, 2);
    EXPECT_EQ(c->Font()->Size(), 14);
    // Following again copies the form's current font: size 16, and the child's own bold is
    // dropped.
    c->SetParentFont(true);
    EXPECT_EQ(c->Font()->Size(), 16);
    EXPECT_FALSE(c->Font()->Style().Contains(fsBold));
}

TEST_F(Notifications, BiDiModeChangeAndParentBiDiMode)
{
    auto *c = new Watcher(form);
    c->SetParent(form);
    c->SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(c->bidi, 1);
    // The child's own mode change passes 0 as the parameter.
    EXPECT_EQ(c->lastWParam, 0);
    EXPECT_FALSE(c->ParentBiDiMode());
    // Setting the mode the control already has sends no notification, so the count stays at 1.
    c->SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(c->bidi, 1);
    c->SetParentBiDiMode(true);
    EXPECT_EQ(c->BiDiMode(), bdLeftToRight);
    form->SetBiDiMode(bdRightToLeftReadingOnly);
    EXPECT_EQ(c->BiDiMode(), bdRightToLeftReadingOnly);
    // Three notifications: the child's own change, SetParentBiDiMode copying the form's
    // left-to-right mode, and the form's change to reading-only.
    EXPECT_EQ(c->bidi, 3);
}

TEST_F(Notifications, TextChangesOnlyWhenDifferent)
{
    auto *c = new Watcher(form);
    c->SetCaption(QStringLiteral("a"));
    // The repeated "a" sends nothing, and SetText changes the same string that Caption returns, so
    // two notifications in all.
    c->SetCaption(QStringLiteral("a"));
    c->SetText(QStringLiteral("b"));
    EXPECT_EQ(c->text, 2);
    EXPECT_EQ(c->Caption(), QStringLiteral("b"));
}

TEST_F(Notifications, ParentColorFollowsUntilSet)
{
    // The colour is set before the child exists; the child takes it on SetParent.
    form->SetColor(clAqua);
    auto *c = new Watcher(form);
    c->SetParent(form);
    EXPECT_EQ(c->Color(), clAqua);
    form->SetColor(clLime);
    EXPECT_EQ(c->Color(), clLime);
    // Setting its own colour stops the child following, so the form's later blue does not reach
    // it.
    c->SetColor(clRed);
    EXPECT_FALSE(c->ParentColor());
    form->SetColor(clBlue);
    EXPECT_EQ(c->Color(), clRed);
}

TEST(BiDiFlags, DrawTextFlagsFollowTheMode)
{
    struct Case
    {
        TBiDiMode mode;
        Cardinal in, out;
    };
    TGraphicControl c(nullptr);
    // Right-to-left swaps left and right and adds RTL reading while centring is kept; reading-only
    // and no-align add RTL reading but keep the alignment.
    for (Case k : {Case{bdLeftToRight, DT_LEFT, DT_LEFT}, Case{bdLeftToRight, DT_RIGHT, DT_RIGHT},
                   Case{bdRightToLeft, DT_LEFT, DT_RIGHT | DT_RTLREADING},
                   Case{bdRightToLeft, DT_RIGHT, DT_LEFT | DT_RTLREADING},
                   Case{bdRightToLeft, DT_CENTER | DT_SINGLELINE, DT_CENTER | DT_SINGLELINE | DT_RTLREADING},
                   Case{bdRightToLeftReadingOnly, DT_LEFT, DT_LEFT | DT_RTLREADING},
                   Case{bdRightToLeftNoAlign, DT_RIGHT, DT_RIGHT | DT_RTLREADING}}) {
        c.SetBiDiMode(k.mode);
        EXPECT_EQ(c.DrawTextBiDiModeFlags(k.in), k.out) << k.mode << " " << k.in;
    }
    c.SetBiDiMode(bdRightToLeft);
    EXPECT_TRUE(c.UseRightToLeftAlignment());
    EXPECT_TRUE(c.UseRightToLeftReading());
    c.SetBiDiMode(bdRightToLeftNoAlign);
    EXPECT_FALSE(c.UseRightToLeftAlignment());
    EXPECT_TRUE(c.UseRightToLeftReading());
}

TEST(Platform, Questions)
{
    // These ask the platform layer the tests run on, not any control.
    EXPECT_TRUE(ThemesEnabled());
    EXPECT_GE(OSMajorVersion(), 6);
    EXPECT_GT(GetDoubleClickTime(), 0u);
}

TEST(ScreenCursor, OverridesAndRestores)
{
    Screen->SetCursor(crHourGlass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    Screen->SetCursor(crHandPoint);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    // crDefault removes the override altogether rather than setting another shape.
    Screen->SetCursor(crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Messages, ShowMessageGoesToTheHandler)
{
    String got;
    // The setter returns the handler it replaces, so the old one can be put back before the
    // checks.
    auto old = SetShowMessageHandler([&](const String &m) { got = m; });
    ShowMessage(QStringLiteral("hello"));
    SetShowMessageHandler(old);
    EXPECT_EQ(got, QStringLiteral("hello"));
}

TEST(Timers, TickOnTheGuiThreadWhileEnabled)
{
    TTimer t(nullptr);
    int ticks = 0;
    t.SetInterval(5);
    t.SetOnTimer([&](TObject *s) {
        EXPECT_EQ(s, &t);
        // The handler disables its own timer on the second tick.
        if (++ticks == 2)
            t.SetEnabled(false);
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 5000));
    // Letting any tick already queued run shows that disabling really stopped further ticks, so
    // the count stays at 2.
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(t.Enabled());
}

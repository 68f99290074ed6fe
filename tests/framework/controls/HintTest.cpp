// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Hints: a tool-tip request asks CMHintShow of the control (or of the
// nearest parent with ShowHint); the hint window shows exactly the HintStr
// the control answered with 0, and nothing for 1.
#include "ControlsTestSupport.h"
#include <QHelpEvent>

namespace {
// A graphic control that counts its CMHintShow calls, keeps a copy of what the framework passed
// in, and lets each test decide the reply through answer.
class Hinted : public TGraphicControl
{
public:
    using TGraphicControl::TGraphicControl;
    int asked = 0;
    THintInfo seen;
    // By default the reply is 0 and info is left alone, so the control's own short hint is what
    // gets shown.
    std::function<Integer(THintInfo &)> answer = [](THintInfo &) { return 0; };

protected:
    Integer CMHintShow(THintInfo &info) override
    {
        ++asked;
        // The copy is taken before answer runs, so seen holds the values the framework filled in
        // and not the test's edits.
        seen = info;
        return answer(info);
    }
};

// Every test starts with one Hinted control at (40, 40), 120 x 80 on the shown form, whose hint
// has a short part and a long part.
class Hints : public FormFixture
{
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        c = new Hinted(form);
        c->SetParent(form);
        c->SetBounds(40, 40, 120, 80);
        c->SetHint(QStringLiteral("short|long"));
        ShowForm();
    }
    // Sends a ToolTip help event straight to the control's widget, carrying both the local point
    // and its screen position. The default point (30, 20) lies inside the 120 x 80 client area.
    void RequestHint(QPoint local = QPoint(30, 20))
    {
        QHelpEvent he(QEvent::ToolTip, local, c->Widget()->mapToGlobal(local));
        QApplication::sendEvent(c->Widget(), &he);
    }
    // The hint window's caption is the text on show, and an empty String means no hint is up.
    String Shown() { return Application->HintWindow()->Caption(); }
    Hinted *c = nullptr;
};
} // namespace

TEST_F(Hints, ShowsExactlyTheControlsAnswer)
{
    c->SetShowHint(true);
    c->answer = [](THintInfo &i) {
        i.HintStr = QStringLiteral("answered");
        return 0;
    };
    RequestHint();
    EXPECT_EQ(c->asked, 1);
    // The framework fills in the short part of the hint, the whole client rect as CursorRect, the
    // request point in control coordinates, and the control itself.
    EXPECT_EQ(c->seen.HintStr, QStringLiteral("short"));
    EXPECT_EQ(c->seen.CursorRect, c->ClientRect());
    EXPECT_EQ(c->seen.CursorPos, Point(30, 20));
    EXPECT_EQ(c->seen.HintControl, c);
    EXPECT_TRUE(Application->HintWindow()->Showing());
    EXPECT_EQ(Shown(), QStringLiteral("answered"));
}

// Two ways of refusing: returning 1, or returning 0 with an emptied HintStr. Neither leaves text
// in the hint window.
TEST_F(Hints, AnswerOneOrEmptyTextShowsNothing)
{
    c->SetShowHint(true);
    c->answer = [](THintInfo &) { return 1; };
    RequestHint();
    EXPECT_EQ(c->asked, 1);
    EXPECT_EQ(Shown(), String());
    c->answer = [](THintInfo &i) {
        i.HintStr.clear();
        return 0;
    };
    RequestHint();
    EXPECT_EQ(Shown(), String());
}

TEST_F(Hints, WithoutShowHintNobodyIsAsked)
{
    // ShowHint is off on both the control and the form here, so CMHintShow is never called.
    RequestHint();
    EXPECT_EQ(c->asked, 0);
    EXPECT_EQ(Shown(), String());
}

TEST_F(Hints, ParentShowHintIsFollowed)
{
    form->SetShowHint(true);
    // Once the form has ShowHint on, the child reports ShowHint as true without its own setter
    // being called.
    EXPECT_TRUE(c->ShowHint());
    RequestHint();
    EXPECT_EQ(c->asked, 1);
    EXPECT_EQ(Shown(), QStringLiteral("short"));
}

TEST_F(Hints, LeavingTheCursorRectHidesTheHint)
{
    c->SetShowHint(true);
    c->answer = [](THintInfo &i) {
        // The rect is in control coordinates, so the hint stays only while the pointer is within
        // form coordinates 40 to 79 on both axes.
        i.CursorRect = Rect(0, 0, 40, 40);
        return 0;
    };
    // The pointer first rests at control point (10, 10), inside the narrowed rect, so the hint
    // starts out valid.
    QTest::mouseMove(form->Widget(), QPoint(50, 50));
    RequestHint(QPoint(10, 10));
    ASSERT_EQ(Shown(), QStringLiteral("short"));
    QTest::mouseMove(form->Widget(), QPoint(60, 60)); // still inside (20, 20)
    EXPECT_EQ(Shown(), QStringLiteral("short"));
    QTest::mouseMove(form->Widget(), QPoint(100, 100)); // (60, 60): outside
    EXPECT_EQ(Shown(), String());
}

TEST_F(Hints, ShortAndLongHint)
{
    // The text before '|' is the short hint and the text after it the long one. A string without
    // '|' serves as both.
    EXPECT_EQ(GetShortHint(QStringLiteral("a|b")), QStringLiteral("a"));
    EXPECT_EQ(GetLongHint(QStringLiteral("a|b")), QStringLiteral("b"));
    EXPECT_EQ(GetShortHint(QStringLiteral("plain")), QStringLiteral("plain"));
    EXPECT_EQ(GetLongHint(QStringLiteral("plain")), QStringLiteral("plain"));
}

// The hint window looks like the platform's tool tips: a border in the
// palette's tool-tip text colour around its tool-tip background, and the
// text kept off the border by a padding. A hint colour of the application's
// own replaces the background only.
TEST_F(Hints, WindowHasTheToolTipBorderBackgroundAndPadding)
{
    c->SetShowHint(true);
    TColor color = clInfoBk;
    c->answer = [&color](THintInfo &i) {
        i.HintStr = QStringLiteral("Wide hint|text");
        i.HintColor = color;
        return 0;
    };
    const QPalette pal = QApplication::palette();
    // The first pass uses the default clInfoBk, which must come out as the palette's ToolTipBase.
    // The second uses an explicit colour whose expected fill is QColor(0x80, 0xFF, 0x80).
    for (TColor back : {TColor(clInfoBk), TColor(0x80FF80)}) {
        SCOPED_TRACE(back);
        color = back;
        RequestHint();
        QWidget *window = Application->HintWindow()->Widget();
        ASSERT_TRUE(window && window->isVisible());
        // Converting to RGB32 makes the pixel values comparable with QColor::rgb().
        const QImage img = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int w = img.width(), h = img.height();
        const QRgb border = pal.color(QPalette::ToolTipText).rgb();
        const QRgb fill =
            back == clInfoBk ? pal.color(QPalette::ToolTipBase).rgb() : QColor(0x80, 0xFF, 0x80).rgb();
        // The whole outer one-pixel frame, on all four sides, must be the tool-tip text colour.
        for (int x = 0; x < w; ++x) {
            EXPECT_EQ(img.pixel(x, 0), border) << x;
            EXPECT_EQ(img.pixel(x, h - 1), border) << x;
        }
        for (int y = 0; y < h; ++y) {
            EXPECT_EQ(img.pixel(0, y), border) << y;
            EXPECT_EQ(img.pixel(w - 1, y), border) << y;
        }
        EXPECT_EQ(img.pixel(1, 1), fill);
        // The text's ink stays inside the padding.
        const TPoint pad = Application->HintWindow()->HintPadding();
        EXPECT_GE(pad.X, 3);
        EXPECT_GE(pad.Y, 2);
        // Bounding box of every non-fill pixel inside the frame. Because right starts at -1, it
        // stays there when nothing was drawn, and the next assertion catches that.
        int left = w, right = -1, top = h, bottom = -1;
        for (int y = 1; y < h - 1; ++y)
            for (int x = 1; x < w - 1; ++x)
                if (img.pixel(x, y) != fill) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0) << "no text drawn";
        // With w = 100 and pad.X = 3, for example, the ink must lie in columns 3 to 96.
        EXPECT_GE(left, pad.X);
        EXPECT_LT(right, w - pad.X);
        EXPECT_GE(top, pad.Y);
        EXPECT_LT(bottom, h - pad.Y);
        // Hiding the hint makes the next pass draw a fresh window in the next colour.
        Application->CancelHint();
    }
}

// Hints: a tool-tip request asks CMHintShow of the control (or of the
// nearest parent with ShowHint); the hint window shows exactly the HintStr
// the control answered with 0, and nothing for 1.
#include "ControlsTestSupport.h"
#include <QHelpEvent>

namespace {
class Hinted : public TGraphicControl
{
public:
    using TGraphicControl::TGraphicControl;
    int asked = 0;
    THintInfo seen;
    std::function<Integer(THintInfo &)> answer = [](THintInfo &) { return 0; };

protected:
    Integer CMHintShow(THintInfo &info) override
    {
        ++asked;
        seen = info;
        return answer(info);
    }
};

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
    void RequestHint(QPoint local = QPoint(30, 20))
    {
        QHelpEvent he(QEvent::ToolTip, local, c->Widget()->mapToGlobal(local));
        QApplication::sendEvent(c->Widget(), &he);
    }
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
    EXPECT_EQ(c->seen.HintStr, QStringLiteral("short"));
    EXPECT_EQ(c->seen.CursorRect, c->ClientRect());
    EXPECT_EQ(c->seen.CursorPos, Point(30, 20));
    EXPECT_EQ(c->seen.HintControl, c);
    EXPECT_TRUE(Application->HintWindow()->Showing());
    EXPECT_EQ(Shown(), QStringLiteral("answered"));
}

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
    RequestHint();
    EXPECT_EQ(c->asked, 0);
    EXPECT_EQ(Shown(), String());
}

TEST_F(Hints, ParentShowHintIsFollowed)
{
    form->SetShowHint(true);
    EXPECT_TRUE(c->ShowHint());
    RequestHint();
    EXPECT_EQ(c->asked, 1);
    EXPECT_EQ(Shown(), QStringLiteral("short"));
}

TEST_F(Hints, LeavingTheCursorRectHidesTheHint)
{
    c->SetShowHint(true);
    c->answer = [](THintInfo &i) {
        i.CursorRect = Rect(0, 0, 40, 40);
        return 0;
    };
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
    EXPECT_EQ(GetShortHint(QStringLiteral("a|b")), QStringLiteral("a"));
    EXPECT_EQ(GetLongHint(QStringLiteral("a|b")), QStringLiteral("b"));
    EXPECT_EQ(GetShortHint(QStringLiteral("plain")), QStringLiteral("plain"));
    EXPECT_EQ(GetLongHint(QStringLiteral("plain")), QStringLiteral("plain"));
}

// Mouse handling in the original order: MouseDown, then on release Click
// (left button, released over the control after being pressed on it) before
// MouseUp; a double click gives Click for the first press, then DblClick and
// a MouseDown with ssDouble. Driven with real events on the offscreen
// platform; a real double click is press, release, double-click press,
// release.
#include "ControlsTestSupport.h"
#include <QStringList>
#include <utility>

namespace {
class Logger : public TGraphicControl
{
public:
    using TGraphicControl::TGraphicControl;
    QStringList log;

protected:
    static QString btn(TMouseButton b) { return b == mbLeft ? "L" : b == mbRight ? "R" : "M"; }
    void MouseDown(TMouseButton b, TShiftState s, Integer x, Integer y) override
    {
        log << QString("down %1 %2,%3%4")
                   .arg(btn(b))
                   .arg(x)
                   .arg(y)
                   .arg(s.Contains(ssDouble) ? " double" : "");
        TGraphicControl::MouseDown(b, s, x, y);
    }
    void MouseUp(TMouseButton b, TShiftState s, Integer x, Integer y) override
    {
        log << QString("up %1").arg(btn(b));
        TGraphicControl::MouseUp(b, s, x, y);
    }
    void MouseMove(TShiftState s, Integer x, Integer y) override
    {
        if (log.isEmpty() || !log.last().startsWith("move"))
            log << "move";
        TGraphicControl::MouseMove(s, x, y);
    }
    void Click() override
    {
        log << "click";
        TGraphicControl::Click();
    }
    void DblClick() override
    {
        log << "dblclick";
        TGraphicControl::DblClick();
    }
    void CMMouseEnter() override
    {
        log << "enter";
        TGraphicControl::CMMouseEnter();
    }
    void CMMouseLeave() override
    {
        log << "leave";
        TGraphicControl::CMMouseLeave();
    }
};

class MouseOrder : public FormFixture
{
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        c = new Logger(form);
        c->SetParent(form);
        c->SetBounds(50, 50, 100, 60);
        ShowForm();
        c->log.clear();
    }
    QWidget *w() { return c->Widget(); }
    Logger *c = nullptr;
};
} // namespace

TEST_F(MouseOrder, ClickComesBetweenMouseDownAndMouseUp)
{
    QTest::mousePress(w(), Qt::LeftButton, {}, QPoint(10, 12));
    QTest::mouseRelease(w(), Qt::LeftButton, {}, QPoint(10, 12));
    EXPECT_EQ(c->log, QStringList({"down L 10,12", "click", "up L"}));
}

TEST_F(MouseOrder, ReleaseOutsideGivesNoClick)
{
    QTest::mousePress(w(), Qt::LeftButton, {}, QPoint(10, 12));
    QTest::mouseRelease(w(), Qt::LeftButton, {}, QPoint(150, 12));
    EXPECT_EQ(c->log, QStringList({"down L 10,12", "up L"}));
}

TEST_F(MouseOrder, RightButtonGivesNoClick)
{
    QTest::mousePress(w(), Qt::RightButton, {}, QPoint(3, 4));
    QTest::mouseRelease(w(), Qt::RightButton, {}, QPoint(3, 4));
    EXPECT_EQ(c->log, QStringList({"down R 3,4", "up R"}));
}

TEST_F(MouseOrder, DoubleClickGivesClickThenDblClick)
{
    const QPoint p(20, 20);
    QTest::mousePress(w(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(w(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(w(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(w(), Qt::LeftButton, {}, p);
    EXPECT_EQ(c->log,
              QStringList({"down L 20,20", "click", "up L", "dblclick", "down L 20,20 double", "up L"}));
}

TEST_F(MouseOrder, EventsFollowTheMethods)
{
    QStringList events;
    c->SetOnMouseDown([&](TObject *s, TMouseButton, TShiftState, Integer, Integer) {
        EXPECT_EQ(s, c);
        events << "OnMouseDown";
    });
    c->SetOnMouseUp([&](TObject *, TMouseButton, TShiftState, Integer, Integer) { events << "OnMouseUp"; });
    c->SetOnClick([&](TObject *) { events << "OnClick"; });
    c->SetOnDblClick([&](TObject *) { events << "OnDblClick"; });
    const QPoint p(5, 5);
    QTest::mousePress(w(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(w(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(w(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(w(), Qt::LeftButton, {}, p);
    EXPECT_EQ(events,
              QStringList({"OnMouseDown", "OnClick", "OnMouseUp", "OnDblClick", "OnMouseDown", "OnMouseUp"}));
}

TEST_F(MouseOrder, EnterMoveLeave)
{
    QTest::mouseMove(form->Widget(), QPoint(10, 10));
    QTest::mouseMove(form->Widget(), QPoint(60, 60));
    QTest::mouseMove(form->Widget(), QPoint(70, 65));
    QTest::mouseMove(form->Widget(), QPoint(250, 10));
    EXPECT_EQ(c->log, QStringList({"enter", "move", "leave"}));
    int leaves = 0;
    c->SetOnMouseLeave([&](TObject *) { ++leaves; });
    QTest::mouseMove(form->Widget(), QPoint(60, 60));
    QTest::mouseMove(form->Widget(), QPoint(5, 5));
    EXPECT_EQ(leaves, 1);
}

TEST_F(MouseOrder, ControlFreedInItsClickHandlerIsSafe)
{
    // The handler itself goes with the control, so it touches nothing of
    // its own after the delete.
    c->SetOnClick([this](TObject *) { delete std::exchange(c, nullptr); });
    QPointer<QWidget> widget(w());
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(c, nullptr);
    EXPECT_TRUE(widget.isNull());
}

TEST_F(MouseOrder, WheelReachesTheFormWhenTheControlDoesNotTakeIt)
{
    Integer delta = 0;
    TObject *sender = nullptr;
    form->SetOnMouseWheel([&](TObject *s, TShiftState, Integer d, TPoint, bool &handled) {
        sender = s;
        delta = d;
        handled = true;
    });
    const QPoint local(10, 10);
    QWheelEvent we(local, w()->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(w(), &we);
    EXPECT_EQ(sender, form);
    EXPECT_EQ(delta, -120);
}

// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Mouse handling in the original order: MouseDown, then on release Click
// (left button, released over the control after being pressed on it) before
// MouseUp; a double click gives Click for the first press, then DblClick and
// a MouseDown with ssDouble. Driven with real events on the offscreen
// platform; a real double click is press, release, double-click press,
// release.
#include "ControlsTestSupport.h"
#include "framework/controls/StdControls.h"
#include <QCursor>
#include <QHelpEvent>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <functional>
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

// A modal window opened from a click blocks the form: the control under the
// pointer is told the pointer left. Closed with Enter while the pointer
// rests on the control, the control is told that the pointer is back (enter,
// and a move where it is), so it knows what is under it before the next
// click; a pointer that went elsewhere meanwhile tells it nothing.
TEST_F(MouseOrder, AfterAModalWindowClosesTheControlUnderThePointerIsToldItIsThere)
{
    struct Case
    {
        const char *name;
        bool movesAway; // to the form beside the control, while the box is open
        QStringList log;
    } cases[] = {
        {"pointer at rest", false, {"down L 20,20", "click", "leave", "enter", "up L", "move 20,20"}},
        {"pointer moved beside the control", true, {"down L 20,20", "click", "leave", "up L"}},
    };
    const QPoint at(20, 20);
    const Case *k = nullptr;
    QPoint moved;
    bool boxShown = false;
    c->SetOnMouseMove([&](TObject *, TShiftState, Integer x, Integer y) { moved = QPoint(x, y); });
    c->SetOnClick([&](TObject *) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Title"), QStringLiteral("Message"),
                        QMessageBox::Ok);
        QTimer::singleShot(0, &box, [&] {
            boxShown = box.isVisible();
            if (k->movesAway)
                QCursor::setPos(form->Widget()->mapToGlobal(QPoint(250, 20)));
            QTest::keyClick(&box, Qt::Key_Return);
        });
        box.exec();
    });
    for (const Case &each : cases) {
        k = &each;
        QTest::mouseMove(form->Widget(), QPoint(5, 5));
        QTest::mouseMove(w(), at);
        c->log.clear();
        moved = QPoint(-1, -1);
        boxShown = false;
        QTest::mouseClick(w(), Qt::LeftButton, {}, at);
        ASSERT_TRUE(boxShown) << k->name;
        Drain();
        if (c->log.last() == QLatin1String("move"))
            c->log.last() = QStringLiteral("move %1,%2").arg(moved.x()).arg(moved.y());
        EXPECT_EQ(c->log, k->log) << k->name;
    }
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

// ---------------------------------------------------------------- disabled controls

namespace {
// A panel holding a graphic control and a standard button. Every mouse
// method, event and hint request that reaches either of them is logged.
class DisabledControls : public FormFixture
{
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        panel = new TPanel(form);
        panel->SetParent(form);
        panel->SetBounds(20, 20, 240, 120);
        panel->SetOnMouseDown([this](TObject *, TMouseButton, TShiftState, Integer x, Integer y) {
            panelLog << QString("panel down %1,%2").arg(x).arg(y);
        });
        graphic = new Logger(panel);
        graphic->SetParent(panel);
        graphic->SetBounds(10, 10, 100, 60);
        graphic->SetShowHint(true);
        graphic->SetHint(QStringLiteral("graphic hint"));
        button = new TButton(panel);
        button->SetParent(panel);
        button->SetBounds(130, 10, 90, 40);
        button->SetShowHint(true);
        button->SetHint(QStringLiteral("button hint"));
        button->SetOnMouseDown(
            [this](TObject *, TMouseButton, TShiftState, Integer, Integer) { buttonLog << "down"; });
        button->SetOnMouseUp(
            [this](TObject *, TMouseButton, TShiftState, Integer, Integer) { buttonLog << "up"; });
        button->SetOnMouseMove([this](TObject *, TShiftState, Integer, Integer) { buttonLog << "move"; });
        button->SetOnMouseEnter([this](TObject *) { buttonLog << "enter"; });
        button->SetOnMouseLeave([this](TObject *) { buttonLog << "leave"; });
        button->SetOnClick([this](TObject *) { buttonLog << "click"; });
        button->SetOnMouseWheel(
            [this](TObject *, TShiftState, Integer, TPoint, bool &) { buttonLog << "wheel"; });
        ShowForm();
    }

    // Pointer in, a click, a double click, a hint request and a wheel turn
    // over c, then the pointer out of it.
    String Exercise(TControl *c)
    {
        const QPoint inside(8, 9);
        const QPoint inForm = c->Widget()->mapTo(form->Widget(), inside);
        QTest::mouseMove(form->Widget(), QPoint(5, 5));
        QTest::mouseMove(form->Widget(), inForm);
        QTest::mouseMove(form->Widget(), inForm + QPoint(1, 1));
        // Through the window, as the pointer does: the toolkit finds the
        // widget under the point.
        QWindow *window = form->Widget()->windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, inForm);
        QTest::mouseRelease(window, Qt::LeftButton, {}, inForm);
        QTest::mouseDClick(window, Qt::LeftButton, {}, inForm);
        QTest::mouseRelease(window, Qt::LeftButton, {}, inForm);
        QHelpEvent help(QEvent::ToolTip, inside, c->Widget()->mapToGlobal(inside));
        QApplication::sendEvent(c->Widget(), &help);
        const String hint = Application->HintWindow()->Caption();
        QWheelEvent wheel(inside, c->Widget()->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(c->Widget(), &wheel);
        QTest::mouseMove(form->Widget(), QPoint(5, 5));
        return hint;
    }

    TPanel *panel = nullptr;
    Logger *graphic = nullptr;
    TButton *button = nullptr;
    QStringList buttonLog, panelLog;
};
} // namespace

// Enabled, both controls get everything: the check of the fixture itself.
TEST_F(DisabledControls, EnabledControlsGetTheMouseAndTheirHints)
{
    EXPECT_EQ(Exercise(graphic), QStringLiteral("graphic hint"));
    EXPECT_TRUE(graphic->log.contains("enter") && graphic->log.contains("click") &&
                graphic->log.contains("dblclick") && graphic->log.contains("leave"))
        << graphic->log.join(", ").toStdString();
    EXPECT_EQ(Exercise(button), QStringLiteral("button hint"));
    EXPECT_TRUE(buttonLog.contains("enter") && buttonLog.contains("down") && buttonLog.contains("click") &&
                buttonLog.contains("leave"))
        << buttonLog.join(", ").toStdString();
}

// A control whose Enabled is false, or whose parent is disabled, gets no
// mouse method or event, no enter or leave, no hint and no wheel. What lands
// on a control that is disabled itself goes to its parent.
TEST_F(DisabledControls, GetNoMouseNoHoverNoHintNoWheel)
{
    struct Case
    {
        const char *name;
        std::function<void(bool)> enable;
        bool parentGetsTheClicks;
    };
    const Case cases[] = {
        {"Enabled false",
         [this](bool on) {
             graphic->SetEnabled(on);
             button->SetEnabled(on);
         },
         true},
        {"parent disabled", [this](bool on) { panel->SetEnabled(on); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.enable(false);
        graphic->log.clear();
        buttonLog.clear();
        panelLog.clear();
        EXPECT_EQ(Exercise(graphic), String());
        EXPECT_EQ(Exercise(button), String());
        EXPECT_EQ(graphic->log, QStringList());
        EXPECT_EQ(buttonLog, QStringList());
        if (c.parentGetsTheClicks) {
            QStringList distinct = panelLog;
            distinct.removeDuplicates();
            EXPECT_EQ(distinct, QStringList({"panel down 18,19", "panel down 138,19"}));
        } else {
            EXPECT_EQ(panelLog, QStringList());
        }
        c.enable(true);
    }
}

// Disabling a control under the pointer ends its hover (it is told the
// pointer left); enabling it there again starts it.
TEST_F(DisabledControls, DisablingUnderThePointerLeavesAndEnablingEnters)
{
    QTest::mouseMove(form->Widget(), QPoint(5, 5));
    QTest::mouseMove(form->Widget(), graphic->Widget()->mapTo(form->Widget(), QPoint(8, 9)));
    ASSERT_EQ(graphic->log, QStringList({"enter", "move"}));
    graphic->log.clear();
    panel->SetEnabled(false);
    EXPECT_EQ(graphic->log, QStringList({"leave"}));
    QTest::mouseMove(form->Widget(), QPoint(5, 5));
    EXPECT_EQ(graphic->log, QStringList({"leave"}));
    QTest::mouseMove(form->Widget(), graphic->Widget()->mapTo(form->Widget(), QPoint(8, 9)));
    EXPECT_EQ(graphic->log, QStringList({"leave"}));
    panel->SetEnabled(true);
    QTest::mouseMove(form->Widget(), graphic->Widget()->mapTo(form->Widget(), QPoint(9, 9)));
    EXPECT_EQ(graphic->log, QStringList({"leave", "enter", "move"}));

    // Disabled and enabled again without the pointer moving: left, entered.
    graphic->log.clear();
    graphic->SetEnabled(false);
    graphic->SetEnabled(true);
    EXPECT_EQ(graphic->log, QStringList({"leave", "enter"}));
}

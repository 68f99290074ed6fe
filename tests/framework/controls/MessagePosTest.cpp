// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// GetMessagePos: inside a click handler, where the click happened, however
// far the pointer has gone since.
#include "ControlsTestSupport.h"
#include <QCursor>

namespace {

class MessagePos : public FormFixture
{
};

TEST_F(MessagePos, ClickHandlersSeeTheClicksOwnPosition)
{
    auto *c = new TGraphicControl(form);
    c->SetParent(form);
    c->SetBounds(20, 30, 100, 60);
    ShowForm();
    QList<TPoint> seen;
    c->SetOnClick([&](TObject *) { seen << c->ScreenToClient(GetMessagePos()); });
    c->SetOnMouseDown([&](TObject *, TMouseButton, TShiftState, Integer, Integer) {
        seen << c->ScreenToClient(GetMessagePos());
    });

    // The pointer itself is somewhere else entirely.
    QCursor::setPos(form->Widget()->mapToGlobal(QPoint(290, 190)));
    QTest::mouseMove(c->Widget(), QPoint(7, 9));
    QTest::mousePress(c->Widget(), Qt::LeftButton, {}, QPoint(7, 9));
    QTest::mouseRelease(c->Widget(), Qt::LeftButton, {}, QPoint(12, 14));
    EXPECT_EQ(seen, QList<TPoint>({Point(7, 9), Point(12, 14)})) << "press, then the release that clicks";
    EXPECT_NE(c->ScreenToClient(GetCursorPos()), Point(12, 14));
}

} // namespace

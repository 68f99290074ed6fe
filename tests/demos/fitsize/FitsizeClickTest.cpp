// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Telling a single click on a tag from a double click: real press and
// release pairs on the cloud, the timer's verdict waited for in the event
// loop.
#include "FitsizeTestSupport.h"

namespace {

class FitsizeClicks : public FitsizeWindow
{
protected:
    void SetUp() override
    {
        FitsizeWindow::SetUp();
        at = centre(items().front()->TextRect());
        QTest::mouseMove(cloud(), at);
        ASSERT_EQ(tags()->HoverItem(), items().front());
    }
    void press(QPoint p) { QTest::mousePress(cloud(), Qt::LeftButton, {}, p); }
    void release(QPoint p) { QTest::mouseRelease(cloud(), Qt::LeftButton, {}, p); }
    // What a double click delivers: press, release, double-click press, release.
    void doubleClick(QPoint p)
    {
        press(p);
        release(p);
        QTest::mouseDClick(cloud(), Qt::LeftButton, {}, p);
        release(p);
    }
    bool waitForMessage() const
    {
        return QTest::qWaitFor([this] { return !messages.isEmpty(); }, 10000);
    }
    QPoint at;
};

TEST_F(FitsizeClicks, SingleClickIsReportedOnlyOnceTheDoubleClickTimeIsOver)
{
    press(at);
    release(at);
    EXPECT_TRUE(messages.isEmpty()) << "a second click may still come";
    EXPECT_TRUE(form->DblClickTimer->Enabled());
    ASSERT_TRUE(waitForMessage());
    EXPECT_EQ(messages, QStringList({QStringLiteral("Single click")}));
    EXPECT_FALSE(form->DblClickTimer->Enabled());
}

TEST_F(FitsizeClicks, DoubleClickIsReportedAloneAndStopsTheTimer)
{
    doubleClick(at);
    EXPECT_EQ(messages, QStringList({QStringLiteral("Double click")}));
    // With the timer stopped no "Single click" can follow.
    EXPECT_FALSE(form->DblClickTimer->Enabled());
    settle();
    EXPECT_EQ(messages.size(), 1);

    // Clicks beside the tags start nothing.
    const QPoint empty(tags()->ClientWidth() - 3, tags()->ClientHeight() - 3);
    QTest::mouseMove(cloud(), empty);
    ASSERT_EQ(tags()->HoverItem(), nullptr);
    press(empty);
    release(empty);
    EXPECT_FALSE(form->DblClickTimer->Enabled());
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(FitsizeClicks, WithoutADoubleClickHandlerAClickIsASingleClickAtOnce)
{
    tags()->SetOnTagDblClick({});
    press(at);
    release(at);
    EXPECT_EQ(messages, QStringList({QStringLiteral("Single click")}));
    EXPECT_FALSE(form->DblClickTimer->Enabled());
}

} // namespace

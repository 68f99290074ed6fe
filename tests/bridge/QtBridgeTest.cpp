// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The tag cloud and the keyword index inside a plain Qt window: they follow
// the layout's size, take real clicks, and go with their widget.
#include "bridge/WordSwarmWidget.h"
#include "support/TestSupport.h"
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct HostWindow
{
    QWidget window;
    TWordSwarmWidget *cloud = nullptr;

    HostWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        cloud = new TWordSwarmWidget(&window);
        layout->addWidget(cloud);
        TWordSwarm *ws = cloud->Swarm();
        ws->Font()->SetName(QStringLiteral("DejaVu Sans"));
        ws->Items()->BeginUpdate();
        const char *captions[] = {"alpha", "beta", "gamma", "delta", "epsilon", "zeta"};
        Int64 v = 1;
        for (const char *c : captions) {
            TWordSwarmItem *item = ws->Items()->Add();
            item->SetCaption(QString::fromUtf8(c));
            item->SetValue(v++);
        }
        ws->Items()->EndUpdate();
        window.resize(360, 220);
        window.show();
        QCoreApplication::processEvents();
    }
};

TEST(QtBridge, TheHostedCloudFillsTheWidgetAndFollowsItsSize)
{
    HostWindow host;
    TWordSwarm *ws = host.cloud->Swarm();
    EXPECT_EQ(ws->Width(), host.cloud->width());
    EXPECT_EQ(ws->Height(), host.cloud->height());
    EXPECT_TRUE(ws->Widget()->isVisible());

    host.window.resize(500, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(host.cloud->width(), 500);
    EXPECT_EQ(ws->Width(), 500);
    EXPECT_EQ(ws->Height(), 300);
    // The layout was made for the new size.
    for (Integer i = 0; i < ws->Items()->Count(); ++i)
        EXPECT_LE(ws->Items()->Items(i)->ItemRect().Right, 500) << i;
}

TEST(QtBridge, AClickOnATagRaisesTheControlsEventOnce)
{
    HostWindow host;
    TWordSwarm *ws = host.cloud->Swarm();
    std::vector<QString> clicked;
    ws->SetOnTagClick([&](TObject *sender, TWordSwarmItem *item) {
        EXPECT_EQ(sender, ws);
        clicked.push_back(item->Caption());
    });
    TWordSwarmItem *gamma = ws->Items()->FindItem(QStringLiteral("gamma"));
    ASSERT_NE(gamma, nullptr);
    const TRect r = gamma->ItemRect();
    ASSERT_GT(r.Right, r.Left);
    const QPoint at((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    QTest::mouseMove(ws->Widget(), at);
    EXPECT_EQ(ws->HoverItem(), gamma);
    QTest::mousePress(ws->Widget(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(ws->Widget(), Qt::LeftButton, {}, at);
    EXPECT_EQ(clicked, std::vector<QString>{QStringLiteral("gamma")});
}

TEST(QtBridge, TheControlGoesWithItsWidget)
{
    auto window = std::make_unique<QWidget>();
    auto *shelf = new TKeyShelfWidget(window.get());
    QPointer<QWidget> inner = shelf->Shelf()->Widget();
    shelf->Shelf()->Items()->Add()->SetCaption(QStringLiteral("apple"));
    window->resize(300, 200);
    window->show();
    QCoreApplication::processEvents();
    ASSERT_FALSE(inner.isNull());
    EXPECT_EQ(shelf->Control(), shelf->Shelf());
    window.reset();
    EXPECT_TRUE(inner.isNull());
}

} // namespace

// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The delete-tags demo's window as the program creates it, for tests: read
// from its form description, shown on the offscreen platform, with
// messages caught, and the geometry of a hovered pill in the numbers the
// demo is designed with.
#include "demos/pillbox/Main.h"
#include "framework/controls/Dialogs.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class PillboxWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousHandler = SetShowMessageHandler([this](const String &m) { messages << m; });
        reopen();
    }
    void TearDown() override
    {
        form.reset();
        SetShowMessageHandler(previousHandler);
    }
    // A fresh window, the pointer outside the tags.
    void reopen()
    {
        form.reset();
        messages.clear();
        form = std::make_unique<TForm3>(nullptr);
        form->AfterConstruction();
        form->Show();
        QTest::mouseMove(form->Widget(), QPoint(3, 3));
        settle();
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    TWordSwarm *cloud() const { return form->wswEdit; }
    QStringList captions() const
    {
        QStringList out;
        for (Integer i = 0; i < cloud()->Items()->Count(); ++i)
            out << cloud()->Items()->Items(i)->Caption();
        return out;
    }
    TWordSwarmItem *item(const char *caption) const
    {
        TWordSwarmItem *it = cloud()->Items()->FindItem(QString::fromLatin1(caption));
        EXPECT_NE(it, nullptr) << caption;
        return it;
    }
    static QPoint centre(const TRect &r) { return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }

    // The hovered pill's delete area: 16 pixels from 5 pixels inside the
    // frame's right edge (margin 3 and 2 more) to the end of the 11-pixel
    // hover column space.
    static TRect deleteArea(const TWordSwarmItem *it)
    {
        const TRect f = it->FrameRect();
        return Rect(f.Right - 5, f.Top, f.Right + 11, f.Bottom);
    }
    void hover(const TWordSwarmItem *it)
    {
        QTest::mouseMove(cloud()->Widget(), centre(it->TextRect()));
        ASSERT_EQ(cloud()->HoverItem(), it);
    }
    // A click as a user makes it: the pointer goes there, then presses.
    void clickAt(QPoint p)
    {
        QTest::mouseMove(cloud()->Widget(), p);
        QTest::mouseClick(cloud()->Widget(), Qt::LeftButton, {}, p);
    }

    std::unique_ptr<TForm3> form;
    QStringList messages;
    TShowMessageHandler previousHandler;
};

inline const QStringList NineAnimals = {"cat",     "chickaree", "dog",   "fox",  "leopard",
                                        "penguin", "raccoon",   "snake", "tiger"};

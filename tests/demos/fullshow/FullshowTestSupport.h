// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The advanced demo's window as the program creates it, for tests: read
// from its form description, OnCreate run, shown on the offscreen platform,
// with its data files read from the source tree.
#include "demos/fullshow/Main.h"
#include "framework/controls/Dialogs.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

inline String FullshowDataFolder()
{
    return SourceDir() + QStringLiteral("/demos/fullshow/data/");
}

class FullshowWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousHandler = SetShowMessageHandler([this](const String &m) { messages << m; });
        form = std::make_unique<TfrmMain>(nullptr);
        form->SetDataFolder(dataFolder());
        form->AfterConstruction();
        form->Show();
        // The pointer starts outside the window, wherever the last test left it.
        QTest::mouseMove(form->StatusBar->Widget(), QPoint(form->StatusBar->Width() - 2, 2));
        settle();
    }
    void TearDown() override
    {
        form.reset();
        SetShowMessageHandler(previousHandler);
    }
    // The folder the window reads its data from; tests may choose another.
    virtual String dataFolder() const { return FullshowDataFolder(); }
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    String panel(int i) const { return form->StatusBar->Panels()->Items(i)->Text(); }
    QWidget *cloud() const { return form->WordSwarm->Widget(); }
    // Centre of an item's caption in the cloud's client coordinates.
    QPoint itemCentre(TWordSwarmItem *item) const
    {
        TTagItemLayout l;
        form->WordSwarm->GetItemLayout(item, l);
        return QPoint((l.TextRect.Left + l.TextRect.Right) / 2, (l.TextRect.Top + l.TextRect.Bottom) / 2);
    }
    // The first item shown on the current page.
    TWordSwarmItem *firstShown() const
    {
        TWordSwarm *w = form->WordSwarm;
        for (Integer i = 0; i < w->Items()->Count(); ++i) {
            TWordSwarmItem *it = w->Items()->Items(i);
            if (it->Visible() && it->Page() == w->PageIndex())
                return it;
        }
        return nullptr;
    }
    // Clicks a check box the way a user does.
    static void click(TCheckBox *box)
    {
        QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(6, box->Height() / 2));
    }
    static void click(TButton *button) { QTest::mouseClick(button->Widget(), Qt::LeftButton); }
    void wheel(int delta, QPoint at)
    {
        QWidget *w = cloud();
        QWheelEvent e(QPointF(at), w->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    }
    void parse(const String &text, bool lowerCase = true)
    {
        form->mText->SetText(text);
        form->cbLowerCase->SetChecked(lowerCase);
        click(form->sbParse);
    }
    // The items as "caption=value" in collection order.
    QStringList itemList() const
    {
        QStringList out;
        TWordSwarmItems *items = form->WordSwarm->Items();
        for (Integer i = 0; i < items->Count(); ++i)
            out << QStringLiteral("%1=%2").arg(items->Items(i)->Caption()).arg(items->Items(i)->Value());
        return out;
    }

    std::unique_ptr<TfrmMain> form;
    QStringList messages;
    TShowMessageHandler previousHandler;
};

// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The keyword index demo's window as the program creates it, for tests: read
// from its form description, OnCreate run with the start document read from
// the source tree, shown on the offscreen platform; messages and the open
// dialog are answered by the test.
#include "demos/keyfinder/Main.h"
#include "framework/controls/Dialogs.h"
#include "framework/controls/FileDialogs.h"
#include "framework/core/SysUtils.h"
#include "support/PixelSupport.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <memory>

inline String KeyfinderDataFolder()
{
    return SourceDir() + QStringLiteral("/demos/keyfinder/data/");
}

inline QByteArray ReadBytes(const String &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// The reader's text of the start document, checked by hand.
inline String StartDocumentText()
{
    return QString::fromUtf8(
        ReadBytes(SourceDir() + QStringLiteral("/tests/framework/text/fixtures/WordSwarm for VCL.txt")));
}

class KeyfinderWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousMessages = SetShowMessageHandler([this](const String &m) { messages << m; });
        previousDialog = SetOpenDialogHandler([this](TOpenDialog *d) {
            ++dialogs;
            if (answer.isEmpty())
                return false;
            d->SetFileName(answer);
            return true;
        });
        form = std::make_unique<TfrmMain>(nullptr);
        form->SetDataFolder(dataFolder());
        form->AfterConstruction();
        form->Show();
        // The pointer starts on the top panel, wherever the last test left it.
        QTest::mouseMove(form->pTop->Widget(), QPoint(form->pTop->Width() - 4, 4));
        settle();
    }
    void TearDown() override
    {
        form.reset();
        SetOpenDialogHandler(previousDialog);
        SetShowMessageHandler(previousMessages);
    }
    // The folder the start document is read from; tests may choose another.
    virtual String dataFolder() const { return KeyfinderDataFolder(); }
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    // The items as "caption=value" in collection order.
    static QStringList itemList(TCustomWordSwarm *control)
    {
        QStringList out;
        TWordSwarmItems *items = control->Items();
        for (Integer i = 0; i < items->Count(); ++i)
            out << QStringLiteral("%1=%2").arg(items->Items(i)->Caption()).arg(items->Items(i)->Value());
        return out;
    }
    // The captions whose Tag is 1, in collection order.
    static QStringList taggedCaptions(TCustomWordSwarm *control)
    {
        QStringList out;
        TWordSwarmItems *items = control->Items();
        for (Integer i = 0; i < items->Count(); ++i)
            if (items->Items(i)->Tag() == 1)
                out << items->Items(i)->Caption();
        return out;
    }
    static TWordSwarmItem *item(TCustomWordSwarm *control, const char *caption)
    {
        TWordSwarmItem *it = control->Items()->FindItem(QString::fromUtf8(caption));
        EXPECT_NE(it, nullptr) << caption;
        return it;
    }
    // Clicks an item the way a user does: to its page first (or, in the list,
    // scrolled into view), then onto its caption.
    void clickItem(TCustomWordSwarm *control, TWordSwarmItem *it)
    {
        ASSERT_TRUE(it->Visible());
        if (it->Page() != control->PageIndex())
            control->SetPageIndex(it->Page());
        TTagItemLayout l;
        control->GetItemLayout(it, l);
        if (control == form->wordSwarm) {
            TControlScrollBar *bar = form->ScrollBox->HorzScrollBar();
            bar->SetPosition(bar->Position() + control->Left() + l.TextRect.Left - 20);
            settle();
        }
        const QPoint at((l.TextRect.Left + l.TextRect.Right) / 2, (l.TextRect.Top + l.TextRect.Bottom) / 2);
        QTest::mouseMove(control->Widget(), at);
        ASSERT_EQ(control->HoverItem(), it);
        QTest::mouseClick(control->Widget(), Qt::LeftButton, {}, at);
    }
    static void click(TCheckBox *box)
    {
        QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(6, box->Height() / 2));
    }
    static void click(TButton *button) { QTest::mouseClick(button->Widget(), Qt::LeftButton); }
    // A wheel turn at a point of a control.
    static void wheel(TControl *control, int delta, QPoint at)
    {
        QWidget *w = control->Widget();
        QWheelEvent e(QPointF(at), w->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    }
    // Opens a file through the "Open document" button and the dialog.
    void open(const String &path)
    {
        answer = path;
        click(form->sbOpenFile);
        settle();
    }
    String selection() const { return form->reDoc->SelText(); }

    std::unique_ptr<TfrmMain> form;
    QStringList messages;
    String answer; // what the open dialog answers; empty: Cancel
    int dialogs = 0;
    TShowMessageHandler previousMessages;
    TOpenDialogHandler previousDialog;
};

// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Helpers of the control tests: a shown form with a known font, widget
// grabbing and event-loop waiting.
#include "framework/controls/Controls.h"
#include "framework/controls/StdControls.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

// A form of 300 x 200 client pixels in DejaVu Sans, shown and exposed.
class FormFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = new TForm(nullptr);
        form->Font()->SetName(QStringLiteral("DejaVu Sans"));
        form->Font()->SetSize(10);
        form->SetBounds(0, 0, 300, 200);
    }
    // An edit named name on parent, below the controls already there.
    TEdit *Edit(TWinControl *parent, const char *name)
    {
        auto *e = new TEdit(form);
        e->SetName(QString::fromLatin1(name));
        e->SetParent(parent);
        e->SetBounds(10, 10 + 25 * parent->ControlCount(), 60, 21);
        return e;
    }
    void TearDown() override
    {
        delete form;
        Application->CancelHint();
    }
    void ShowForm()
    {
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
        Drain();
    }
    static void Drain()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    QImage Grab() const { return form->Widget()->grab().toImage(); }
    static TColor At(const QImage &img, int x, int y)
    {
        const QColor c = img.pixelColor(x, y);
        return RGB(c.red(), c.green(), c.blue());
    }

    // The name of the control that has the focus (or holds the focused widget).
    static String FocusedName()
    {
        for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (TControl *c = TControl::ControlOf(w))
                return c->Name();
        return String();
    }
    // Tab (or Shift+Tab) on the focused widget; where the focus went.
    static String Press(bool forward)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
        return FocusedName();
    }

    TForm *form = nullptr;
};

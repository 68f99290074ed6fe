#pragma once
// Helpers of the control tests: a shown form with a known font, widget
// grabbing and event-loop waiting.
#include "framework/controls/Controls.h"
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

    TForm *form = nullptr;
};

// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Helpers of the path label tests: a shown form in DejaVu Sans of height
// -11 (8 points) on a plain background, with one path label on it, and
// pixel helpers over the rendered form.
#include "components/wayline/WaylineLabel.h"
#include "framework/graphics/QtConvert.h"
#include "framework/graphics/TextMetrics.h"
#include "framework/streaming/Streaming.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

inline String Path(std::initializer_list<const char *> parts, const String &delimiter = QStringLiteral("\\"))
{
    QStringList l;
    for (const char *p : parts)
        l << QString::fromUtf8(p);
    return l.join(delimiter);
}

class WaylineFixture : public ::testing::Test
{
protected:
    // Background of the form, behind the transparent label.
    static constexpr TColor Back = clWhite;
    static constexpr int LabelLeft = 10, LabelTop = 10;

    void SetUp() override
    {
        RegisterWaylineClasses();
        form = new TForm(nullptr);
        form->Font()->SetName(QStringLiteral("DejaVu Sans"));
        form->Font()->SetHeight(-11);
        form->SetColor(Back);
        form->SetBounds(0, 0, 400, 60);
        label = new TWaylineLabel(form);
        label->SetParent(form);
        label->SetLeft(LabelLeft);
        label->SetTop(LabelTop);
    }
    void TearDown() override { delete form; }

    // A label of fixed size (AutoSize off).
    void FixSize(Integer width, Integer height)
    {
        label->SetAutoSize(false);
        label->SetBounds(LabelLeft, LabelTop, width, height);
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
    QImage Grab() const
    {
        Drain();
        return form->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    Integer TW(const String &text) const { return GetTextExtent(*label->Font(), text).cx; }
    Integer Gap() const { return TW(label->WaylineDelimiter()); }
    // A point in the middle of segment i, in the label's client coordinates.
    QPoint SegmentCentre(Integer i) const
    {
        const TRect r = label->SegmentRect(i);
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    QWidget *LabelWidget() const { return label->Widget(); }

    // Pixels of the form image inside the label's client rectangle part
    // (label coordinates) that pass the test.
    static bool Near(const QColor &c, TColor want, int tolerance)
    {
        const TColor rgb = ColorToRGB(want);
        return std::abs(c.red() - GetRValue(rgb)) <= tolerance &&
               std::abs(c.green() - GetGValue(rgb)) <= tolerance &&
               std::abs(c.blue() - GetBValue(rgb)) <= tolerance;
    }
    // The bounding box (label coordinates) of the pixels in part that pass.
    QRect InkBox(const QImage &img, const QRect &part, const std::function<bool(const QColor &)> &ink) const
    {
        QRect box;
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x) {
                const int fx = x + label->Left(), fy = y + label->Top();
                if (fx < 0 || fy < 0 || fx >= img.width() || fy >= img.height())
                    continue;
                if (ink(img.pixelColor(fx, fy)))
                    box |= QRect(x, y, 1, 1);
            }
        return box;
    }
    int Count(const QImage &img, const QRect &part, const std::function<bool(const QColor &)> &ink) const
    {
        int n = 0;
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x) {
                const int fx = x + label->Left(), fy = y + label->Top();
                if (fx >= 0 && fy >= 0 && fx < img.width() && fy < img.height() &&
                    ink(img.pixelColor(fx, fy)))
                    ++n;
            }
        return n;
    }
    static std::function<bool(const QColor &)> ColorIs(TColor c, int tolerance = 40)
    {
        return [c, tolerance](const QColor &q) { return Near(q, c, tolerance); };
    }
    static std::function<bool(const QColor &)> NotBack()
    {
        return [](const QColor &q) { return !Near(q, Back, 8); };
    }
    QRect ClientPart() const { return QRect(0, 0, label->Width(), label->Height()); }
    // The gap after segment i (left to right), as the delimiter's cell.
    QRect CellAfter(Integer i) const
    {
        const TRect r = label->SegmentRect(i);
        return QRect(r.Right, 0, Gap() + 1, label->Height());
    }

    TForm *form = nullptr;
    TWaylineLabel *label = nullptr;
};

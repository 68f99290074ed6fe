// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Fixture of the painting and interaction tests: a tag cloud in DejaVu Sans
// on a shown offscreen form, laid out by the real layout pass, with a probe
// subclass that records what the control asks to repaint, and helpers that
// render the form and read pixels back in the control's client coordinates.
#include "components/wordswarm/WordSwarm.h"
#include "framework/controls/Form.h"
#include "framework/core/Colors.h"
#include "support/PixelSupport.h"
#include "support/TestSupport.h"
#include <QImage>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class PaintProbeSwarm : public TWordSwarm
{
public:
    using TWordSwarm::GetPageRect;
    using TWordSwarm::TWordSwarm;

    void Invalidate() override
    {
        ++WholeInvalidates;
        TWordSwarm::Invalidate();
    }
    void ForgetRepaints()
    {
        WholeInvalidates = 0;
        ItemRects.clear();
    }
    bool UsesGlowText() const { return TextOut == &PaintProbeSwarm::ThemedTextOut; }

    int WholeInvalidates = 0;
    std::vector<TRect> ItemRects;

protected:
    void InvalidateItemRect(const TRect &R) override
    {
        ItemRects.push_back(R);
        TWordSwarm::InvalidateItemRect(R);
    }
};

// The largest difference of one colour channel between two images of one size.
inline int MaxDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 256;
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))});
        }
    return most;
}

class PaintTestBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 480, 320);
        form->SetColor(clWhite);
        ws = new PaintProbeSwarm(form.get());
        ws->Font()->SetName(QStringLiteral("DejaVu Sans"));
        ws->Font()->SetSize(16);
        ws->Font()->SetColor(clBlack);
        // One font size for every item keeps the geometry easy to reason about.
        ws->SetMaxFontSize(16);
        ws->SetBounds(20, 20, 440, 280);
        ws->SetParent(form.get());
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
    }
    void TearDown() override { form.reset(); }

    // Adds items inside one update bracket (one layout pass at the end).
    void AddItems(std::initializer_list<const char *> captions)
    {
        ws->Items()->BeginUpdate();
        for (const char *c : captions) {
            TWordSwarmItem *item = ws->Items()->Add();
            item->SetCaption(QString::fromUtf8(c));
            item->SetValue(1);
        }
        ws->Items()->EndUpdate();
    }
    TWordSwarmItem *Item(int i) const { return ws->Items()->Items(i); }

    // The form as it is painted now; pixel helpers take client coordinates
    // of the control.
    QImage Render() { return form->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    TColor At(const QImage &image, int x, int y) const
    {
        return PixelColor(image, ws->Left() + x, ws->Top() + y);
    }
    // Pixels of r (client coordinates of the control) that satisfy pred.
    int Count(const QImage &image, const TRect &r, const std::function<bool(TColor)> &pred) const
    {
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (pred(At(image, x, y)))
                    ++n;
        return n;
    }
    int CountNear(const QImage &image, const TRect &r, TColor color, int tolerance = 40) const
    {
        return Count(image, r, [&](TColor c) { return NearColor(c, color, tolerance); });
    }
    // Pixels that differ clearly from the background colour.
    int Ink(const QImage &image, const TRect &r, TColor background = clWhite) const
    {
        return Count(image, r, [&](TColor c) { return !NearColor(c, background, 60); });
    }

    // Paints what is pending now, so that a following repaint paints only its own area.
    void FlushRepaints() { ws->Update(); }

    // Real pointer events on the control's widget (client coordinates).
    void MoveTo(int x, int y) { QTest::mouseMove(ws->Widget(), QPoint(x, y)); }
    void MoveTo(const TPoint &p) { MoveTo(p.X, p.Y); }
    // A point on the form outside the control.
    void LeaveControl() { QTest::mouseMove(form->Widget(), QPoint(5, 5)); }
    static TPoint Centre(const TRect &r) { return Point((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }

    std::unique_ptr<TForm> form;
    PaintProbeSwarm *ws = nullptr;
};

// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Fixture of the keyword index tests: a TKeyShelf in DejaVu Sans on a shown
// offscreen form (white, so that pixels read back against a known
// background), laid out by the real layout pass, with a probe subclass that
// opens the protected entry points, and helpers for items, pixels and real
// pointer events in the control's client coordinates.
#include "components/keyshelf/KeyShelf.h"
#include "framework/controls/Form.h"
#include "framework/core/Colors.h"
#include "framework/graphics/Bitmap.h"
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

class ProbeShelf : public TKeyShelf
{
public:
    using TCustomWordSwarm::PaintTo;
    using TKeyShelf::GetPageRect;
    using TKeyShelf::TKeyShelf;

    // The item rectangle as the layout sees it.
    TRect ItemArea()
    {
        TRect r;
        GetPageRect(r);
        return r;
    }
    void Invalidate() override
    {
        ++WholeInvalidates;
        TKeyShelf::Invalidate();
    }
    int WholeInvalidates = 0;
    std::vector<TRect> PartRects;

protected:
    void InvalidateItemRect(const TRect &R) override
    {
        PartRects.push_back(R);
        TKeyShelf::InvalidateItemRect(R);
    }
};

class ShelfTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 520, 360);
        form->SetColor(clWhite);
        ks = new ProbeShelf(form.get());
        ks->Font()->SetName(QStringLiteral("DejaVu Sans"));
        ks->Font()->SetSize(10);
        ks->Font()->SetColor(clBlack);
        ks->LabelFont()->Assign(ks->Font());
        ks->SetColor(clWhite);
        ks->SetTransparent(false);
        ks->SetBounds(20, 20, 480, 320);
        ks->SetParent(form.get());
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
    }
    void TearDown() override { form.reset(); }

    // Adds captions (value 1 each) inside one update bracket.
    void AddItems(const std::vector<QString> &captions)
    {
        ks->Items()->BeginUpdate();
        for (const QString &c : captions) {
            TWordSwarmItem *item = ks->Items()->Add();
            item->SetCaption(c);
            item->SetValue(1);
        }
        ks->Items()->EndUpdate();
    }
    void AddItems(std::initializer_list<const char *> captions)
    {
        std::vector<QString> v;
        for (const char *c : captions)
            v.push_back(QString::fromUtf8(c));
        AddItems(v);
    }
    // n items w00000, w00001, ...: enough for several pages.
    void ManyItems(int n)
    {
        std::vector<QString> captions;
        for (int i = 0; i < n; ++i)
            captions.push_back(QStringLiteral("w%1").arg(i, 5, 10, QChar(u'0')));
        AddItems(captions);
    }
    void SetLabels(std::initializer_list<const char *> lines)
    {
        QStringList l;
        for (const char *c : lines)
            l << QString::fromUtf8(c);
        SetLabels(l);
    }
    void SetLabels(const QStringList &lines)
    {
        TStringList list;
        list.AddStrings(lines);
        ks->SetCustomLabels(&list);
    }
    // Captions of the items that pass the filter, in collection order.
    QStringList Shown() const
    {
        QStringList out;
        for (Integer i = 0; i < ks->Items()->Count(); ++i)
            if (ks->Items()->Items(i)->Visible())
                out << ks->Items()->Items(i)->Caption();
        return out;
    }
    TKSGuideMetrics *Label(Integer i) const { return ks->LabelMetrics(i); }
    Integer LabelIndex(const char *caption) const
    {
        for (Integer i = 0; i < ks->LabelCount(); ++i)
            if (ks->LabelCaption(i) == QString::fromUtf8(caption))
                return i;
        return -1;
    }

    // The form as painted now; pixel helpers take client coordinates.
    QImage Render() { return form->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    TColor At(const QImage &image, int x, int y) const
    {
        return PixelColor(image, ks->Left() + x, ks->Top() + y);
    }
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
    int Ink(const QImage &image, const TRect &r, TColor background = clWhite) const
    {
        return Count(image, r, [&](TColor c) { return !NearColor(c, background, 60); });
    }

    // Real pointer events on the control's widget.
    void MoveTo(int x, int y) { QTest::mouseMove(ks->Widget(), QPoint(x, y)); }
    void MoveTo(const TPoint &p) { MoveTo(p.X, p.Y); }
    void Press(const TPoint &p, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(ks->Widget(), button, {}, QPoint(p.X, p.Y));
        QTest::mouseRelease(ks->Widget(), button, {}, QPoint(p.X, p.Y));
    }
    void Click(const TPoint &p, Qt::MouseButton button = Qt::LeftButton)
    {
        MoveTo(p);
        Press(p, button);
    }
    void LeaveControl() { QTest::mouseMove(form->Widget(), QPoint(5, 5)); }
    static TPoint Centre(const TRect &r) { return Point((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }

    std::unique_ptr<TForm> form;
    ProbeShelf *ks = nullptr;
};

// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Regression tests for faults the monkey test and the fuzz targets found,
// each named after the fault it pins down, in the smallest setting that
// showed it.
#include "components/wordswarm/WordSwarm.h"
#include "framework/controls/Form.h"
#include "support/TestSupport.h"
#include <QImage>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

namespace {

class MonkeyRegressionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 300, 200);
        form->SetColor(clWhite);
        ws = new TWordSwarm(form.get());
        ws->Font()->SetName(QStringLiteral("DejaVu Sans"));
        ws->Font()->SetColor(clBlack);
        ws->SetBounds(0, 0, 300, 200);
        ws->SetParent(form.get());
    }
    void TearDown() override { form.reset(); }

    void AddWords(int n)
    {
        ws->Items()->BeginUpdate();
        for (int i = 0; i < n; ++i) {
            TWordSwarmItem *item = ws->Items()->Add();
            item->SetCaption(QStringLiteral("word%1").arg(i));
            item->SetValue(i + 1);
        }
        ws->Items()->EndUpdate();
    }

    std::unique_ptr<TForm> form;
    TWordSwarm *ws = nullptr;
};

// The off-screen path painted into a bitmap of the whole client area: for a
// control of absurd size that was an allocation of tens of gigabytes.
TEST_F(MonkeyRegressionTest, HugeControlPaintsWithoutABitmapOfItsWholeArea)
{
    ws->SetAlignment(taLeftJustify);
    ws->SetBounds(0, 0, 100000, 100000);
    AddWords(3);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
    const QImage image = form->Widget()->grab().toImage();
    // The first row of captions is drawn where the form shows the control.
    int ink = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 300; ++x)
            ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(ink, 20);
}

// With a column count the columns widen with the control, so every width
// AutoSize chose asked for a wider one: the passes nested without end until
// the coordinates overflowed.
TEST_F(MonkeyRegressionTest, AutoSizeWithAColumnCountInColumnsSizesOnce)
{
    ws->SetDirection(wsdVertical);
    ws->SetFixedColCount(3);
    ws->SetBounds(0, 0, 300, 60);
    int shows = 0;
    ws->SetOnShow([&](TObject *) { ++shows; });
    ws->SetAutoSize(true);
    AddWords(40);
    EXPECT_GT(ws->Width(), 300);
    EXPECT_LT(ws->Width(), 100000);
    EXPECT_LE(shows, 4);
    for (Integer i = 0; i < ws->Items()->Count(); ++i)
        EXPECT_EQ(ws->Items()->Items(i)->Page(), 0) << i;
}

// An item that overflowed its row noted itself as the start of the current
// page before it was retried; when the retry found no room and put it on the
// next page, FirstIndex and DisplayedCount still named it for the first one.
TEST_F(MonkeyRegressionTest, FirstIndexForgetsAnItemRetriedOntoTheNextPage)
{
    ws->SetBounds(0, 0, 440, 300);
    ws->SetMaxFontSize(120);
    // Nudged off the row's start, the caption overflows the row instead of
    // standing alone in it, and the next row has no room for it.
    ws->SetOnTagPositioning([](TObject *, TWordSwarmItem *, Integer, Integer, const TRect &, Integer &x,
                               Integer &, TTagItemBreakKind &) { x += 7; });
    ws->Items()->BeginUpdate();
    TWordSwarmItem *hidden = ws->Items()->Add();
    hidden->SetCaption(QStringLiteral("small"));
    hidden->SetValue(4);
    hidden->SetVisible(false);
    TWordSwarmItem *big = ws->Items()->Add();
    big->SetCaption(QStringLiteral("DELTA"));
    big->SetValue(41);
    ws->Items()->EndUpdate();

    ASSERT_EQ(ws->PageCount(), 2);
    ASSERT_EQ(big->Page(), 1);
    ASSERT_EQ(ws->PageIndex(), 0);
    EXPECT_EQ(ws->FirstIndex(), 0);
    EXPECT_EQ(ws->DisplayedCount(), 0);
    ws->SetPageIndex(1);
    EXPECT_EQ(ws->FirstIndex(), 1);
    EXPECT_EQ(ws->LastIndex(), 1);
    EXPECT_EQ(ws->DisplayedCount(), 1);
}

// AutoScaleFont grew the fonts by half the unscaled sizes per pass until the
// content filled three quarters of the page: on a page 40,000 pixels high
// with three items that was some hundred passes, each reading the metrics of
// thousands of font sizes, minutes in all. Growth now stops at the size cap.
TEST_F(MonkeyRegressionTest, AutoScaleFontStopsGrowingAtTheSizeCap)
{
    ws->Font()->SetSize(1);
    ws->SetMaxFontSize(120);
    ws->SetAutoScaleFont(true);
    ws->SetBounds(0, 0, 440, 40000);
    AddWords(3);
    Integer largest = 0;
    for (Integer i = 0; i < ws->Items()->Count(); ++i)
        largest = std::max(largest, ws->Items()->Items(i)->FontSize);
    EXPECT_GT(largest, 120) << "the fonts still grow";
    EXPECT_LE(largest, MaxTagFontSize);
    const long double factor = ws->AutoScaleFactor < 0 ? -ws->AutoScaleFactor : ws->AutoScaleFactor;
    EXPECT_LE(factor * 120, MaxTagFontSize + 0.5L);
    EXPECT_GT((factor + 0.5L) * 120, MaxTagFontSize) << "one more step would pass the cap";
}

// With a font size of 0 the scaled sizes stay 0 whatever the factor, so the
// content never fills the page and the chain of re-runs never ended; tiny
// sizes on a huge page grew for thousands of passes. Sizes of 0 do not grow,
// and one call runs a bounded number of passes.
TEST_F(MonkeyRegressionTest, AutoScaleFontChainEnds)
{
    ws->SetAutoScaleFont(true);
    AddWords(5);
    struct Case
    {
        Integer fontSize, maxFontSize, width, height;
    };
    for (const Case &k : {Case{0, 0, 3, 2000}, Case{1, 1, 3000, 40000}}) {
        ws->Font()->SetSize(k.fontSize);
        ws->SetMaxFontSize(k.maxFontSize);
        ws->SetBounds(0, 0, k.width, k.height);
        ws->AutoScaleFactor = 1.0L;
        int shows = 0;
        ws->SetOnShow([&shows](TObject *) { ++shows; });
        ws->UpdateLayout(true);
        EXPECT_EQ(shows, 1) << "one chain, ended by its last pass, for size " << k.fontSize;
        ws->SetOnShow(nullptr);
    }
}

// Lengths near the ends of the integer range made the flow's sums wrap
// around (the sanitizers stop on it): a column count with AutoSize widened
// the control pass after pass until the pen position overflowed, and a
// spacing, padding, margin or handler offset of that size did the same at
// once. Every case lays out without a wrapped coordinate.
TEST_F(MonkeyRegressionTest, AbsurdLengthsDoNotWrapCoordinates)
{
    constexpr Integer Max = std::numeric_limits<Integer>::max();
    constexpr Integer Min = std::numeric_limits<Integer>::min();
    struct Case
    {
        const char *name;
        std::function<void(TWordSwarm &)> set;
    };
    const std::vector<Case> cases = {
        {"ColSpacing", [](TWordSwarm &w) { w.SetColSpacing(Max); }},
        {"RowSpacing high", [](TWordSwarm &w) { w.SetRowSpacing(Max); }},
        {"RowSpacing low", [](TWordSwarm &w) { w.SetRowSpacing(Min); }},
        {"FixedColWidth", [](TWordSwarm &w) { w.SetFixedColWidth(Max); }},
        {"FixedColCount", [](TWordSwarm &w) { w.SetFixedColCount(Max); }},
        {"FrameMargin", [](TWordSwarm &w) { w.ItemFrame()->SetFrameMargin(Max); }},
        {"Padding",
         [](TWordSwarm &w) {
             TPadding pad;
             pad.SetLeft(Min);
             pad.SetRight(Max);
             pad.SetTop(Max);
             pad.SetBottom(Min);
             w.SetPadding(&pad);
         }},
        {"handler offsets",
         [](TWordSwarm &w) {
             w.SetOnTagPositioning([](TObject *, TWordSwarmItem *, Integer, Integer, const TRect &,
                                      Integer &x, Integer &y, TTagItemBreakKind &) {
                 x = Max;
                 y = Min;
             });
         }},
        {"columns growing the control",
         [](TWordSwarm &w) {
             w.SetDirection(wsdVertical);
             w.SetFixedColCount(1);
             w.SetColSpacing(1000);
         }},
    };
    for (const Case &k : cases) {
        for (bool autoSize : {false, true}) {
            SetUp();
            AddWords(40);
            ws->SetAutoSize(autoSize);
            k.set(*ws);
            for (int pass = 0; pass < 40; ++pass)
                ws->UpdateLayout(true);
            for (Integer i = 0; i < ws->Items()->Count(); ++i) {
                const TRect r = ws->Items()->Items(i)->HoverFrameRect();
                const Integer far = 1 << 28;
                ASSERT_TRUE(r.Left > -far && r.Right < far && r.Top > -far && r.Bottom < far)
                    << k.name << (autoSize ? " with AutoSize" : "") << ": item " << i << " at " << r.Left
                    << "," << r.Top << "," << r.Right << "," << r.Bottom;
            }
            TearDown();
        }
    }
}

} // namespace

// Regression tests for faults the monkey test and the fuzz targets found,
// each named after the fault it pins down, in the smallest setting that
// showed it.
#include "components/wordswarm/WordSwarm.h"
#include "framework/controls/Form.h"
#include "support/TestSupport.h"
#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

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
        EXPECT_EQ(ws->Items()->Items(i)->Page, 0) << i;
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
    ASSERT_EQ(big->Page, 1);
    ASSERT_EQ(ws->PageIndex(), 0);
    EXPECT_EQ(ws->FirstIndex(), 0);
    EXPECT_EQ(ws->DisplayedCount(), 0);
    ws->SetPageIndex(1);
    EXPECT_EQ(ws->FirstIndex(), 1);
    EXPECT_EQ(ws->LastIndex(), 1);
    EXPECT_EQ(ws->DisplayedCount(), 1);
}

} // namespace

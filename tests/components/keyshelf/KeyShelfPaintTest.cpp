// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Painting of the keyword index, read back from the rendered form: the
// current tab's outline (square and with cut corners) and the half-tone
// dividers, the top edge opening into the items, buttons, the separating
// line, the label looks (chosen, greyed, disabled control) and glow.
#include "KeyShelfTestSupport.h"

namespace {

class PaintTest : public ShelfTest
{
protected:
    static TColor HalfTone(TColor line, TColor background)
    {
        const uint32_t a = uint32_t(ColorToRGB(line)), b = uint32_t(ColorToRGB(background));
        return TColor(((a >> 1) & 0x7F7F7F7Fu) + ((b >> 1) & 0x7F7F7F7Fu));
    }
    void Tabs()
    {
        ks->SelLabelFrame()->SetFrameColor(clRed);
        ks->SelLabelFrame()->SetFrameSize(1);
        ManyItems(300);
        ASSERT_GE(ks->PageCount(), 3);
    }
};

} // namespace

TEST_F(PaintTest, CurrentTabIsAnOutlineOpenTowardsTheItems)
{
    Tabs();
    ks->SetPageIndex(1);
    const auto boxes = ks->PageBoxes();
    ASSERT_GE(boxes.size(), 4u);
    const TRect cur = boxes[1].Box, before = boxes[0].Box, after = boxes[2].Box, last = boxes[3].Box;
    const TRect row = ks->PageNumbersRect();
    const QImage image = Render();
    const Integer L = cur.Left, T = cur.Top, R = cur.Right, B = cur.Bottom;
    // Left side, bottom and right side in the line colour.
    for (Integer y = T; y < B; ++y)
        EXPECT_EQ(At(image, L, y), clRed) << y;
    for (Integer x = L; x < R; ++x)
        EXPECT_EQ(At(image, x, B), clRed) << x;
    for (Integer y = T + 1; y <= B; ++y)
        EXPECT_EQ(At(image, R, y), clRed) << y;
    // The top edge runs up to the tab and on after it, but not across it.
    EXPECT_EQ(At(image, row.Left, row.Top), clRed);
    EXPECT_EQ(At(image, L - 1, row.Top), clRed);
    EXPECT_EQ(At(image, L + 1, row.Top), clWhite);
    EXPECT_EQ(At(image, R - 1, row.Top), clWhite);
    EXPECT_EQ(At(image, R, row.Top), clRed);
    EXPECT_EQ(At(image, row.Right - 1, row.Top), clRed);
    // The other tabs have only a divider at their right edge, in the half
    // tone of line and background, from three pixels down to the bottom (the
    // divider of the tab before the current one lies under its outline).
    const TColor half = HalfTone(clRed, clWhite);
    EXPECT_EQ(At(image, before.Left, before.Bottom), clWhite);
    for (const TRect &t : {after, last}) {
        EXPECT_EQ(At(image, t.Right, t.Top + 3), half);
        EXPECT_EQ(At(image, t.Right, t.Bottom - 2), half);
        EXPECT_EQ(At(image, t.Right, t.Bottom - 1), clWhite);
        EXPECT_EQ(At(image, t.Right, t.Top + 2), clWhite);
        EXPECT_EQ(At(image, t.Left + 1, t.Bottom), clWhite);
    }
    // Numbers are drawn in every tab.
    for (const TRect &t : {before, cur, after})
        EXPECT_GT(Ink(image, {t.Left + 1, t.Top + 1, t.Right, t.Bottom}), 0);
}

TEST_F(PaintTest, RoundedCurrentTabCutsTheBottomCorners)
{
    Tabs();
    ks->SelLabelFrame()->SetRoundedSize(4);
    const TRect cur = ks->PageBoxes()[0].Box;
    const QImage image = Render();
    const Integer L = cur.Left, R = cur.Right, B = cur.Bottom;
    EXPECT_EQ(At(image, L, B), clWhite);
    EXPECT_EQ(At(image, R, B), clWhite);
    EXPECT_EQ(At(image, L, B - 1), clRed);
    EXPECT_EQ(At(image, L + 1, B), clRed);
    EXPECT_EQ(At(image, R - 1, B), clRed);
    EXPECT_EQ(At(image, R, B - 1), clRed);
}

TEST_F(PaintTest, HalfToneOfATransparentIndexUsesTheButtonFace)
{
    Tabs();
    ks->SetTransparent(true);
    const TRect other = ks->PageBoxes()[1].Box;
    const QImage image = Render();
    EXPECT_EQ(At(image, other.Right, other.Top + 4), HalfTone(clRed, clBtnFace));
}

TEST_F(PaintTest, ButtonsTakeTheLabelLooksAndTheCurrentOneTheChosenLook)
{
    ManyItems(300);
    ks->SetPageNumberStyle(pnsButtons);
    ks->SetColSpacing(4);
    ks->LabelFrame()->SetBackColor(clSilver);
    ks->SelLabelFrame()->SetBackColor(clYellow);
    ks->SelLabelFrame()->SetFrameColor(clRed);
    ks->SetPageIndex(1);
    const auto boxes = ks->PageBoxes();
    const QImage image = Render();
    const TRect row = ks->PageNumbersRect();
    // The line along the top of the row is drawn first, whole (the buttons
    // cover it where they stand).
    EXPECT_EQ(At(image, boxes[0].Box.Right + 1, row.Top), clRed);
    EXPECT_EQ(At(image, row.Right - 1, row.Top), clRed);
    EXPECT_EQ(At(image, boxes[0].Box.Left + 1, boxes[0].Box.Top + 1), clSilver);
    EXPECT_EQ(At(image, boxes[1].Box.Left + 1, boxes[1].Box.Top + 1), clYellow);
    // Between two buttons: background.
    EXPECT_EQ(At(image, boxes[0].Box.Right + 1, boxes[0].Box.Top + 2), clWhite);
}

TEST_F(PaintTest, SeparatingLineLiesBetweenBandAndItems)
{
    ks->Padding()->SetBounds(3, 3, 3, 3);
    ks->SelLabelFrame()->SetFrameColor(clBlue);
    ks->SelLabelFrame()->SetFrameSize(0); // drawn one pixel wide
    AddItems({"apple"});
    QImage image = Render();
    TRect band = ks->LabelsRect();
    const Integer y = band.Bottom - 3;
    EXPECT_EQ(At(image, band.Left, y), clBlue);
    EXPECT_EQ(At(image, band.Right - 1, y), clBlue);
    EXPECT_EQ(At(image, band.Left, y - 1), clWhite);
    EXPECT_EQ(At(image, band.Left, y + 1), clWhite);

    ks->SetLabelsPosition(tlpLeft);
    image = Render();
    band = ks->LabelsRect();
    const Integer x = band.Right - 3;
    EXPECT_EQ(At(image, x, band.Top), clBlue);
    EXPECT_EQ(At(image, x, band.Bottom - 1), clBlue);
    EXPECT_EQ(At(image, x + 1, band.Top + 5), clWhite);

    ks->SetLabelsPosition(tlpRight);
    image = Render();
    band = ks->LabelsRect();
    EXPECT_EQ(At(image, band.Left + 3, band.Top), clBlue);
    EXPECT_EQ(At(image, band.Left + 3 - 1, band.Top + 5), clWhite);
}

TEST_F(PaintTest, LabelLooks)
{
    ks->LabelFont()->SetColor(clBlack);
    ks->SelLabelFrame()->SetBackColor(clYellow);
    ks->SelLabelColor();
    AddItems({"apple", "banana"});
    ks->SetSelectedLabel(QStringLiteral("A"));
    const TKSGuideMetrics *a = Label(LabelIndex("A")), *b = Label(LabelIndex("B")),
                          *q = Label(LabelIndex("Q"));
    QImage image = Render();
    // The chosen label has the chosen background; the others none.
    EXPECT_EQ(At(image, a->FrameRect.Left, a->FrameRect.Top), clYellow);
    EXPECT_EQ(At(image, b->FrameRect.Left, b->FrameRect.Top), clWhite);
    // A label without items is grey, one with items black.
    const TColor grey = ColorToRGB(clGrayText);
    EXPECT_GT(CountNear(image, b->TextRect, clBlack, 60), 0);
    EXPECT_EQ(CountNear(image, q->TextRect, clBlack, 60), 0);
    EXPECT_GT(CountNear(image, q->TextRect, grey, 30), 0);
    // The chosen text colour.
    ks->SetSelLabelColor(clRed);
    image = Render();
    EXPECT_GT(CountNear(image, a->TextRect, clRed, 60), 0);

    // A disabled control: grey text everywhere, no label background, grey
    // tab lines.
    ks->LabelFrame()->SetBackColor(clSilver);
    ks->SelLabelFrame()->SetFrameColor(clRed);
    ks->SelLabelFrame()->SetFrameSize(1);
    std::vector<QString> more;
    for (int i = 0; i < 300; ++i)
        more.push_back(QStringLiteral("a%1").arg(i, 4, 10, QChar(u'0')));
    AddItems(more);
    ks->SetEnabled(false);
    image = Render();
    EXPECT_EQ(At(image, a->FrameRect.Left, a->FrameRect.Top), clWhite);
    EXPECT_EQ(At(image, b->FrameRect.Left, b->FrameRect.Top), clWhite);
    EXPECT_EQ(CountNear(image, b->TextRect, clBlack, 60), 0);
    EXPECT_GT(CountNear(image, b->TextRect, grey, 30), 0);
    ASSERT_GE(ks->PageCount(), 2);
    const auto boxes = ks->PageBoxes();
    EXPECT_EQ(At(image, boxes[0].Box.Left, boxes[0].Box.Top + 2), grey);
    EXPECT_EQ(At(image, boxes[1].Box.Right, boxes[1].Box.Top + 4), grey);
    EXPECT_EQ(CountNear(image, boxes[0].Box, clBlack, 60), 0);
}

TEST_F(PaintTest, OnePageShowsOnlyTheLineAlongTheRow)
{
    ks->SelLabelFrame()->SetFrameColor(clRed);
    AddItems({"apple"});
    const TRect row = ks->PageNumbersRect();
    const QImage image = Render();
    EXPECT_EQ(At(image, row.Left, row.Top), clRed);
    EXPECT_EQ(At(image, row.Right - 1, row.Top), clRed);
    EXPECT_EQ(Ink(image, {row.Left, row.Top + 1, row.Right, row.Bottom}), 0);
}

TEST_F(PaintTest, LabelsGlowLikeTheItems)
{
    AddItems({"apple"});
    const TKSGuideMetrics *a = Label(LabelIndex("A"));
    const TRect around{a->FrameRect.Left - 4, a->FrameRect.Top - 2, a->FrameRect.Right + 4,
                       a->FrameRect.Bottom + 2};
    const int plain = Ink(Render(), around, clWhite);
    ks->SetGlowSize(6);
    ks->SetColor(clNavy);
    const QImage image = Render();
    // On a dark background the glow brightens the pixels around the text.
    const int lit = Count(image, around, [](TColor c) { return GetRValue(ColorToRGB(c)) > 60; });
    EXPECT_GT(plain, 0);
    EXPECT_GT(lit, plain);
}

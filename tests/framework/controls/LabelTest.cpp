// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Labels: AutoSize measures through DoDrawText with DT_CALCRECT, so a
// subclass that draws its own text also sizes the label.
#include "ControlsTestSupport.h"

using Labels = FormFixture;

namespace {
// A label whose measuring pass always answers 77 x 33 and records the flags it got. Real drawing
// still goes to the base class.
class FixedText : public TCustomLabel
{
public:
    using TCustomLabel::TCustomLabel;
    Cardinal lastCalcFlags = 0;

protected:
    void DoDrawText(TRect &rect, Cardinal flags) override
    {
        // In a DT_CALCRECT call only the rect's size is reported, from its Left and Top, and
        // nothing is drawn.
        if (flags & DT_CALCRECT) {
            lastCalcFlags = flags;
            rect.Right = rect.Left + 77;
            rect.Bottom = rect.Top + 33;
            return;
        }
        TCustomLabel::DoDrawText(rect, flags);
    }
};
} // namespace

TEST_F(Labels, AutoSizeFitsTheCaption)
{
    auto *l = new TLabel(form);
    l->SetParent(form);
    EXPECT_TRUE(l->AutoSize());
    l->SetCaption(QStringLiteral("Hello tags"));
    const TSize ext = GetTextExtent(*l->Font(), QStringLiteral("Hello tags"));
    // AutoSize is on by default and sizes the label to the caption's extent in the label's own
    // font.
    EXPECT_EQ(l->Width(), ext.cx);
    EXPECT_EQ(l->Height(), ext.cy);
    // An empty caption keeps one line.
    l->SetCaption(QString());
    EXPECT_EQ(l->Height(), ext.cy);
    // An empty caption is measured like a single space.
    EXPECT_EQ(l->Width(), GetTextExtent(*l->Font(), QStringLiteral(" ")).cx);
    // A bigger font re-measures.
    l->SetCaption(QStringLiteral("Hello tags"));
    // Changing only the font size resizes the label, without setting the caption again.
    l->Font()->SetSize(20);
    EXPECT_EQ(l->Width(), GetTextExtent(*l->Font(), QStringLiteral("Hello tags")).cx);
}

TEST_F(Labels, RightJustifiedAutoSizeKeepsTheRightEdge)
{
    auto *l = new TLabel(form);
    l->SetParent(form);
    // AutoSize is switched off first so the bounds stay at x 100 to 180. Turning it on with right
    // justification then shrinks the label leftwards, so Left becomes 180 minus the width of
    // "abc".
    l->SetAutoSize(false);
    l->SetAlignment(taRightJustify);
    l->SetBounds(100, 10, 80, 20);
    l->SetCaption(QStringLiteral("abc"));
    l->SetAutoSize(true);
    EXPECT_EQ(l->Left() + l->Width(), 180);
}

TEST_F(Labels, AutoSizeUsesTheOverriddenDoDrawText)
{
    auto *l = new FixedText(form);
    l->SetParent(form);
    l->SetCaption(QStringLiteral("anything"));
    EXPECT_EQ(l->Width(), 77);
    EXPECT_EQ(l->Height(), 33);
    EXPECT_TRUE(l->lastCalcFlags & DT_CALCRECT);
    // Turning on word wrap measures again, this time with DT_WORDBREAK in the flags.
    l->SetWordWrap(true);
    EXPECT_TRUE(l->lastCalcFlags & DT_WORDBREAK);
}

TEST_F(Labels, TransparencyAndBackground)
{
    auto *l = new TLabel(form);
    EXPECT_TRUE(l->Transparent()); // themed desktop
    EXPECT_FALSE(l->ControlStyle().Contains(csOpaque));
    l->SetParent(form);
    l->SetAutoSize(false);
    l->SetBounds(10, 10, 100, 30);
    l->SetCaption(QStringLiteral("x"));
    form->SetColor(clYellow);
    ShowForm();
    // (100, 35) lies inside the label's 10..110 x 10..40 area but to the right of the "x". It
    // therefore shows the form's yellow while the label is transparent, and red once the label is
    // opaque.
    EXPECT_EQ(At(Grab(), 100, 35), clYellow);
    l->SetTransparent(false);
    l->SetColor(clRed);
    // Drain lets the pending repaint happen before the grab.
    Drain();
    EXPECT_TRUE(l->ControlStyle().Contains(csOpaque));
    EXPECT_EQ(At(Grab(), 100, 35), clRed);
}

TEST_F(Labels, CaptionIsDrawnWhereTheAlignmentSays)
{
    form->SetColor(clWhite);
    auto *l = new TLabel(form);
    l->SetParent(form);
    l->SetAutoSize(false);
    l->SetBounds(0, 0, 300, 40);
    l->Font()->SetColor(clBlack);
    l->SetCaption(QStringLiteral("III"));
    ShowForm();
    // Scans column by column and returns the first x with any non-white pixel in the label's 300 x
    // 40 area, or -1 when there is no ink at all.
    auto inkLeft = [&] {
        const QImage img = Grab();
        for (int x = 0; x < 300; ++x)
            for (int y = 0; y < 40; ++y)
                if (At(img, x, y) != clWhite)
                    return x;
        return -1;
    };
    const int left = inkLeft();
    ASSERT_GE(left, 0);
    EXPECT_LT(left, 10);
    l->SetAlignment(taRightJustify);
    Drain();
    // The ink must start after 280 minus the text width, which leaves 20 px of slack in the 300 px
    // label.
    EXPECT_GT(inkLeft(), 280 - l->Canvas()->TextWidth(QStringLiteral("III")));
    l->SetBiDiMode(bdRightToLeft); // right-justified turns left under RTL
    Drain();
    EXPECT_LT(inkLeft(), 10);
}

TEST_F(Labels, GlowSizeDrawsAHalo)
{
    form->SetColor(clGray);
    auto *l = new TLabel(form);
    l->SetParent(form);
    l->Font()->SetSize(16);
    l->Font()->SetColor(clBlack);
    l->SetCaption(QStringLiteral("Glow"));
    l->SetLeft(30);
    l->SetTop(30);
    ShowForm();
    // Counts pixels whose red channel is above 0x80. The gray form and the black text count for
    // none of them, so only glow pixels can.
    auto lit = [&] {
        const QImage img = Grab();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += GetRValue(At(img, x, y)) > 0x80;
        return n;
    };
    EXPECT_EQ(lit(), 0);
    l->SetGlowSize(6);
    Drain();
    EXPECT_GT(lit(), 0);
}

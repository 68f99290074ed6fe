// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "GraphicsTestSupport.h"
#include "framework/graphics/DrawText.h"
#include "framework/graphics/GlowText.h"
#include "framework/graphics/Picture.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Lighter tests each channel against 0x80, this colour's level, so only pixels brighter than the
// background in every channel pass.
constexpr TColor kGray = 0x808080;

// "Glow" in black 14-point text with a halo, on a gray 120 x 60 bitmap.
std::unique_ptr<TBitmap> GrayWithGlowText(Integer glow, TRect r, Cardinal horizontal)
{
    auto b = WhiteBitmap(120, 60);
    TCanvas *c = b->Canvas();
    c->Brush()->SetColor(kGray);
    // The fill uses the solid default brush. The brush is set clear only afterwards, so that the
    // text itself paints no background box.
    c->FillRect(Rect(0, 0, 120, 60));
    c->Font()->SetName(QStringLiteral("DejaVu Sans"));
    c->Font()->SetSize(14);
    c->Font()->SetColor(clBlack);
    c->Brush()->SetStyle(bsClear);
    TGlowTextOptions options;
    options.GlowSize = glow;
    DrawGlowText(c, QStringLiteral("Glow"), r, DT_SINGLELINE | horizontal | DT_VCENTER | DT_NOCLIP, options);
    return b;
}

std::unique_ptr<TBitmap> GrayWithGlowText(Integer glow, TRect &textRect)
{
    // The rectangle is handed back through the reference so that callers know where the text was
    // centred.
    textRect = Rect(30, 20, 90, 45);
    return GrayWithGlowText(glow, textRect, DT_CENTER);
}

bool Lighter(TColor c)
{
    // Black text and its antialiased blend toward gray never exceed 0x80 in all three channels, so
    // any pixel that passes belongs to the halo.
    return GetRValue(c) > 0x80 && GetGValue(c) > 0x80 && GetBValue(c) > 0x80;
}
} // namespace

TEST(GlowText, HaloOfGlowSizeAroundTheText)
{
    TRect textRect;
    auto plain = GrayWithGlowText(0, textRect);
    // With GlowSize 0 the ink against gray is the bare text, which serves as the reference box.
    // The scan that follows fails if any pixel is brighter than the background.
    const TRect ink = InkBox(*plain, kGray);
    ASSERT_LT(ink.Left, ink.Right);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_FALSE(Lighter(PixelAt(*plain, x, y))) << "no glow without GlowSize";

    auto glowing = GrayWithGlowText(8, textRect);
    // Just beside the strokes the background is lit ...
    const int midY = (ink.Top + ink.Bottom) / 2;
    // Right is exclusive, so Right + 1 is the second pixel past the last stroke. Both probes lie
    // within the 8-pixel glow.
    EXPECT_TRUE(Lighter(PixelAt(*glowing, ink.Left - 2, midY)));
    EXPECT_TRUE(Lighter(PixelAt(*glowing, ink.Right + 1, midY)));
    // ... and well beyond GlowSize it is untouched.
    EXPECT_EQ(PixelAt(*glowing, ink.Left - 12, midY), kGray);
    EXPECT_EQ(PixelAt(*glowing, ink.Right + 12, midY), kGray);
    EXPECT_EQ(PixelAt(*glowing, 2, 2), kGray);
    // The text itself stays on top of its halo.
    const TRect glowInk = InkBox(*glowing, kGray);
    EXPECT_LT(glowInk.Left, ink.Left);
    int dark = 0;
    // Only pixels that are exactly black count, which shows the strokes were drawn over the halo
    // and not lightened by it.
    for (int x = ink.Left; x < ink.Right; ++x)
        dark += PixelAt(*glowing, x, midY) == clBlack;
    EXPECT_GT(dark, 0);
}

// The halo is made only for the part of the text rectangle that can show:
// a rectangle reaching millions of pixels past the bitmap, or starting far
// before it, gives the same pixels as one that ends at the bitmap's edge.
TEST(GlowText, HaloOfAHugeRectangleMatchesItsVisiblePart)
{
    auto draw = [](const TRect &textRect) { return GrayWithGlowText(6, textRect, DT_LEFT); };
    // The narrow rectangle ends at the bitmap's right edge (120), while the huge one reaches 20
    // million pixels past it. Both hold left-aligned text at x = 30.
    const auto small = draw(Rect(30, 20, 120, 45));
    const auto huge = draw(Rect(30, 20, 30 + 20000000, 45));
    const auto rightAligned = draw(Rect(-20000000, 20, 90, 45));
    int glowPixels = 0;
    for (Integer y = 0; y < 60; ++y)
        for (Integer x = 0; x < 120; ++x) {
            // ASSERT stops at the first mismatch so that a failure prints one coordinate rather
            // than 7200.
            ASSERT_EQ(small->Canvas()->Pixels(x, y), huge->Canvas()->Pixels(x, y)) << x << "," << y;
            glowPixels += Lighter(small->Canvas()->Pixels(x, y)) ? 1 : 0;
        }
    // This count shows that the comparison above was not between two blank images.
    EXPECT_GT(glowPixels, 50) << "the halo is drawn";
    int drawn = 0;
    for (Integer y = 0; y < 60; ++y)
        for (Integer x = 0; x < 120; ++x)
            drawn += rightAligned->Canvas()->Pixels(x, y) != kGray ? 1 : 0;
    // The right-aligned rectangle starts 20 million pixels left of the bitmap. With DT_LEFT the
    // text sits at that far left edge, so no pixel of the bitmap may change.
    EXPECT_EQ(drawn, 0) << "left-aligned text far to the left leaves the bitmap alone";
}

TEST(GlowText, CalcRectMeasuresLikeDrawText)
{
    auto b = WhiteBitmap(10, 10);
    TCanvas *c = b->Canvas();
    c->Font()->SetName(QStringLiteral("DejaVu Sans"));
    TRect a{}, d{};
    TGlowTextOptions o;
    o.GlowSize = 10;
    DrawGlowText(c, QStringLiteral("measure"), a, DT_CALCRECT | DT_SINGLELINE, o);
    DrawText(c, QStringLiteral("measure"), d, DT_CALCRECT | DT_SINGLELINE);
    // Even with a 10-pixel glow the measured rectangle equals plain DrawText's, so the halo adds
    // nothing to the measurement.
    EXPECT_EQ(a, d);
}

TEST(Bitmap, DrawLeavesOutTheTransparentColour)
{
    TBitmap sprite;
    sprite.SetSize(4, 4);
    sprite.Canvas()->Brush()->SetColor(clLime);
    sprite.Canvas()->FillRect(Rect(0, 0, 4, 4)); // bottom-left pixel: lime = transparent
    sprite.Canvas()->Brush()->SetColor(clRed);
    sprite.Canvas()->FillRect(Rect(1, 1, 3, 3));
    sprite.SetTransparent(true);
    auto target = WhiteBitmap(10, 10);
    // The sprite lands at (3, 3). Target pixels (3, 3) and (6, 6) map to the sprite's lime
    // corners, and (4, 4) and (5, 5) map to the red middle.
    target->Canvas()->Draw(3, 3, &sprite);
    EXPECT_EQ(PixelAt(*target, 3, 3), clWhite);
    EXPECT_EQ(PixelAt(*target, 4, 4), clRed);
    EXPECT_EQ(PixelAt(*target, 5, 5), clRed);
    EXPECT_EQ(PixelAt(*target, 6, 6), clWhite);
    sprite.SetTransparent(false);
    target->Canvas()->Draw(3, 3, &sprite);
    // With transparency off, the lime corner is copied like any other colour.
    EXPECT_EQ(PixelAt(*target, 3, 3), clLime);
}

TEST(Bitmap, SizeChangesKeepPixelsAndCopyRectCopies)
{
    TBitmap b;
    b.SetSize(3, 3);
    b.Canvas()->Brush()->SetColor(clBlue);
    b.Canvas()->FillRect(Rect(0, 0, 3, 3));
    // Growing from 3 by 3 to 5 by 4 keeps the old blue pixels, and the new area is white.
    b.SetSize(5, 4);
    EXPECT_EQ(b.Canvas()->Pixels(2, 2), clBlue);
    EXPECT_EQ(b.Canvas()->Pixels(4, 3), clWhite);
    auto target = WhiteBitmap(8, 8);
    // Both rectangles exclude their right and bottom edges. Two by two pixels are copied to (4, 4)
    // through (5, 5), so (6, 6) stays white.
    target->Canvas()->CopyRect(Rect(4, 4, 6, 6), b.Canvas(), Rect(0, 0, 2, 2));
    EXPECT_EQ(PixelAt(*target, 4, 4), clBlue);
    EXPECT_EQ(PixelAt(*target, 5, 5), clBlue);
    EXPECT_EQ(PixelAt(*target, 6, 6), clWhite);
    b.SetSize(-5, 0); // absurd sizes give an empty bitmap
    EXPECT_TRUE(b.Empty());
}

TEST(Picture, LoadKeepsOldPictureOnFailure)
{
    QTemporaryDir dir;
    const String png = QDir(dir.path()).filePath(QStringLiteral("p.png"));
    TBitmap b;
    b.SetSize(6, 5);
    // The bitmap is saved without anything drawn on it. Only its 6 by 5 size matters to the test.
    b.SaveToFile(png);
    TPicture pic;
    pic.LoadFromFile(png);
    EXPECT_EQ(pic.Width(), 6);
    EXPECT_EQ(pic.Height(), 5);
    // A missing file and a file that is not an image raise different exceptions, and after both,
    // the picture still holds the 6 by 5 image.
    EXPECT_THROW(pic.LoadFromFile(QDir(dir.path()).filePath(QStringLiteral("missing.png"))), EFOpenError);
    const String junk = QDir(dir.path()).filePath(QStringLiteral("junk.png"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not an image");
    f.close();
    EXPECT_THROW(pic.LoadFromFile(junk), EInvalidGraphic);
    EXPECT_EQ(pic.Width(), 6);
}

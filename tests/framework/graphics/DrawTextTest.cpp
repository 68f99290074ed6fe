// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// DrawText: alignment, measuring, word breaks, prefixes and ellipsis, with
// DejaVu Sans. Alignment is checked by where the ink lands compared with the
// same text drawn at the top left: it must move by exactly the free space
// (all of it for right and bottom, half of it for centre).
#include "framework/graphics/DrawText.h"
#include "GraphicsTestSupport.h"
#include "framework/graphics/Canvas.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace {
// The bitmap is 120 by 40 and kBox sits 10 pixels in from each side and 5 from top and bottom, so
// ink that spills a little past the box is still counted.
constexpr int W = 120, H = 40;

// Every test draws with the same face and size so that the extents measured apart from the canvas
// match what is drawn. The clear brush keeps DrawText from filling the rectangle behind the text,
// which would otherwise count as ink.
void UseDejaVu(TCanvas *c, int size = 12)
{
    c->Font()->SetName(QStringLiteral("DejaVu Sans"));
    c->Font()->SetSize(size);
    c->Font()->SetColor(clBlack);
    c->Brush()->SetStyle(bsClear);
}

// The text rectangle lies inside the bitmap, so that no antialiased edge of
// the ink falls outside it.
constexpr TRect kBox = Rect(10, 5, 110, 35);

// Each call draws on a fresh white bitmap, so no two calls see each other's ink. If nothing is
// drawn, InkBox returns the inverted box {W, H, 0, 0}.
TRect InkOf(const String &text, Cardinal flags, TRect rect = kBox)
{
    auto b = WhiteBitmap(W, H);
    UseDejaVu(b->Canvas());
    DrawText(b->Canvas(), text, rect, flags);
    return InkBox(*b);
}
} // namespace

// The free space is computed from an extent measured on a standalone TFont set to the same face
// and size as UseDejaVu uses, so it matches the text that InkOf draws.
TEST(DrawText, AlignmentMovesTheTextByTheFreeSpace)
{
    const String text = QStringLiteral("Tag cloud");
    TFont f;
    f.SetName(QStringLiteral("DejaVu Sans"));
    f.SetSize(12);
    const TSize ext = GetTextExtent(f, text);
    // Without clipping: the first glyph's antialiased edge may start left of
    // the rectangle.
    const TRect base = InkOf(text, DT_SINGLELINE | DT_NOCLIP);
    struct Case
    {
        Cardinal flags;
        int dx, dy;
    };
    // Here w is 100 and h is 30. For example, if the text were 60 wide, centring would move it
    // (100 - 60) / 2 = 20 and right alignment 40. With 41 pixels free, the integer division gives
    // 20, and the test expects DrawText to truncate the same way.
    const int w = kBox.Width(), h = kBox.Height();
    for (Case c :
         {Case{DT_SINGLELINE | DT_CENTER, (w - ext.cx) / 2, 0}, Case{DT_SINGLELINE | DT_RIGHT, w - ext.cx, 0},
          Case{DT_SINGLELINE | DT_BOTTOM, 0, h - ext.cy},
          Case{DT_SINGLELINE | DT_VCENTER, 0, (h - ext.cy) / 2},
          Case{DT_SINGLELINE | DT_CENTER | DT_VCENTER, (w - ext.cx) / 2, (h - ext.cy) / 2},
          Case{DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, w - ext.cx, h - ext.cy}}) {
        // DT_NOCLIP is added to every case, as it is to the base, so the first glyph's antialiased
        // edge is measured the same way on both sides of the subtraction.
        const TRect ink = InkOf(text, c.flags | DT_NOCLIP);
        EXPECT_EQ(ink.Left - base.Left, c.dx) << std::hex << c.flags;
        EXPECT_EQ(ink.Top - base.Top, c.dy) << std::hex << c.flags;
        // An unchanged ink width shows that alignment only moves the text, without clipping or
        // stretching it.
        EXPECT_EQ(ink.Width(), base.Width()) << std::hex << c.flags;
    }
}

// Twenty W's are far wider than the 30-pixel rectangle. Clipped, the ink stays between 10 and 40.
// With DT_NOCLIP it runs past the right edge.
TEST(DrawText, TextTooWideForItsRectIsClippedUnlessNoClip)
{
    const String text = QStringLiteral("WWWWWWWWWWWWWWWWWWWW");
    const TRect clipped = InkOf(text, DT_SINGLELINE, Rect(10, 0, 40, H));
    EXPECT_GE(clipped.Left, 10);
    EXPECT_LE(clipped.Right, 40);
    const TRect free = InkOf(text, DT_SINGLELINE | DT_NOCLIP, Rect(10, 0, 40, H));
    EXPECT_GT(free.Right, 40);
}

// The rectangle starts empty at (5, 7). DT_CALCRECT keeps Left and Top and grows Right and Bottom
// by the extent, so DT_CENTER has no effect on the result. The return value is the text height,
// and the bitmap stays unchanged.
TEST(DrawText, CalcRectMeasuresWithoutDrawing)
{
    auto b = WhiteBitmap(W, H);
    TCanvas *c = b->Canvas();
    UseDejaVu(c);
    const TSize ext = c->TextExtent(QStringLiteral("Hello"));
    TRect r = Rect(5, 7, 5, 7);
    const Integer h = DrawText(c, QStringLiteral("Hello"), r, DT_CALCRECT | DT_SINGLELINE | DT_CENTER);
    EXPECT_EQ(r, Rect(5, 7, 5 + ext.cx, 7 + ext.cy));
    EXPECT_EQ(h, ext.cy);
    EXPECT_EQ(InkBox(*b), (TRect{W, H, 0, 0})); // nothing drawn
}

// A screen canvas serves only for measuring here. The width of "alpha beta" fits two words, so
// "gamma" wraps to a second line, and Right stays at the widest line.
TEST(DrawText, WordBreakKeepsWordsWholeWithinTheWidth)
{
    auto canvas = CreateScreenCanvas();
    UseDejaVu(canvas.get());
    const Integer lineH = canvas->TextHeight(QStringLiteral("x"));
    const Integer two = canvas->TextWidth(QStringLiteral("alpha beta"));
    TRect r = Rect(0, 0, two, 0);
    DrawText(canvas.get(), QStringLiteral("alpha beta gamma"), r, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(r.Bottom, 2 * lineH);
    EXPECT_EQ(r.Right, two);
    // A word longer than the width stays whole on its own line.
    r = Rect(0, 0, 10, 0);
    // A 10-pixel width cannot hold the word. It is not split; instead the rectangle widens to the
    // word's full width on one line.
    DrawText(canvas.get(), QStringLiteral("extraordinary"), r, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(r.Bottom, lineH);
    EXPECT_EQ(r.Right, canvas->TextWidth(QStringLiteral("extraordinary")));
    // Line breaks count without DT_WORDBREAK; DT_SINGLELINE ignores them.
    r = Rect(0, 0, 0, 0);
    // The line breaks "\n" and "\r\n" each count once, so three lines result.
    DrawText(canvas.get(), QStringLiteral("a\nb\r\nc"), r, DT_CALCRECT);
    EXPECT_EQ(r.Bottom, 3 * lineH);
    r = Rect(0, 0, 0, 0);
    DrawText(canvas.get(), QStringLiteral("a\nb"), r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.Bottom, lineH);
}

// A single ampersand marks the next character and takes no width. DT_NOPREFIX measures it as text,
// and a doubled ampersand stands for one literal ampersand.
TEST(DrawText, PrefixesAreRemovedUnlessNoPrefix)
{
    auto canvas = CreateScreenCanvas();
    UseDejaVu(canvas.get());
    TRect r{};
    DrawText(canvas.get(), QStringLiteral("&Open"), r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.Right, canvas->TextWidth(QStringLiteral("Open")));
    r = TRect{};
    DrawText(canvas.get(), QStringLiteral("&Open"), r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(r.Right, canvas->TextWidth(QStringLiteral("&Open")));
    r = TRect{};
    DrawText(canvas.get(), QStringLiteral("A&&B"), r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.Right, canvas->TextWidth(QStringLiteral("A&B")));
}

// "Oma" has no descenders, so the underline under the marked letter is the lowest ink, and it
// lands below the plain text's bottom.
TEST(DrawText, PrefixedCharacterIsUnderlined)
{
    const TRect plain = InkOf(QStringLiteral("Oma"), DT_SINGLELINE | DT_NOPREFIX);
    const TRect marked = InkOf(QStringLiteral("&Oma"), DT_SINGLELINE);
    EXPECT_GT(marked.Bottom, plain.Bottom);
}

TEST(DrawText, EndEllipsisFitsTheWidth)
{
    auto canvas = CreateScreenCanvas();
    UseDejaVu(canvas.get());
    // Even with DT_NOCLIP, which would let overflow show, the ellipsis version keeps the ink
    // within the 60-pixel rectangle. The lower bound shows it still fills most of the width rather
    // than drawing only the dots.
    const TRect ink = InkOf(QStringLiteral("A very long caption indeed"),
                            DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP, Rect(0, 0, 60, H));
    EXPECT_LE(ink.Right, 60);
    EXPECT_GT(ink.Right, 30);
}

TEST(DrawText, OpaqueBrushFillsBehindTheText)
{
    auto b = WhiteBitmap(W, H);
    TCanvas *c = b->Canvas();
    UseDejaVu(c);
    // UseDejaVu left the brush clear, and setting a colour turns it solid again (the PenBrush test
    // relies on this), so this DrawText fills behind the text.
    c->Brush()->SetColor(clYellow);
    TRect r = Rect(0, 0, W, H);
    DrawText(c, QStringLiteral("ab"), r, DT_SINGLELINE);
    EXPECT_EQ(PixelAt(*b, 0, 0), clYellow);
    // Only the text's own line is filled, not the whole rectangle, so the far corner of the
    // 40-pixel-high bitmap stays white.
    EXPECT_EQ(PixelAt(*b, W - 1, H - 1), clWhite);
}

TEST(DrawText, TextFormatMapsToFlags)
{
    // tfLeft and tfTop add no bits: left and top are what DrawText does with no alignment flags.
    EXPECT_EQ(TextFormatToFlags({tfLeft, tfTop, tfWordBreak}), DT_WORDBREAK);
    EXPECT_EQ(TextFormatToFlags({tfCenter, tfVerticalCenter, tfSingleLine}),
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EXPECT_EQ(TextFormatToFlags({tfCalcRect, tfNoPrefix, tfEndEllipsis}),
              DT_CALCRECT | DT_NOPREFIX | DT_END_ELLIPSIS);
}

TEST(DrawText, CanvasTextRectWithFormat)
{
    auto b = WhiteBitmap(W, H);
    TCanvas *c = b->Canvas();
    UseDejaVu(c);
    String text = QStringLiteral("one two three four");
    TRect r = Rect(0, 0, 60, 0);
    // With tfCalcRect the text wraps within 60 pixels, so the measured height exceeds one line.
    c->TextRect(r, text, {tfCalcRect, tfWordBreak});
    EXPECT_GT(r.Bottom, c->TextHeight(text));
    r = Rect(10, 10, 70, H);
    // This call draws inside (10, 10, 70, H) with word breaks, so all of the ink must start at or
    // after 10 and end by 70.
    c->TextRect(r, text, {tfLeft, tfTop, tfWordBreak});
    const TRect ink = InkBox(*b);
    EXPECT_GE(ink.Left, 10);
    EXPECT_GE(ink.Top, 10);
    EXPECT_LE(ink.Right, 70);
}

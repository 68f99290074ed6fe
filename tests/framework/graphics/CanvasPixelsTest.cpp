// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Pixel rules of the canvas, read back from a bitmap: shapes cover the
// half-open rectangle, lines leave out their end point, one-pixel pens draw
// on the pixel grid.
#include "GraphicsTestSupport.h"
#include "framework/graphics/Canvas.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace {
// A pixel coordinate with the colour expected there.
struct Px
{
    int x, y;
    TColor expected;
};

// Checks each listed pixel and names its coordinates on a failure, so one call can cover many
// points.
void ExpectPixels(TBitmap &b, std::initializer_list<Px> cases)
{
    for (const Px &p : cases)
        EXPECT_EQ(PixelAt(b, p.x, p.y), p.expected) << "pixel (" << p.x << ", " << p.y << ")";
}
} // namespace

// Rectangle(2, 2, 8, 6) fills columns 2 to 7 and rows 2 to 5: the right and bottom coordinates lie
// outside. The pen draws the one-pixel border and the brush fills the pixels inside it.
TEST(CanvasPixels, RectangleCoversTheHalfOpenRectangle)
{
    auto b = WhiteBitmap(12, 10);
    TCanvas *c = b->Canvas();
    c->Pen()->SetColor(clBlack);
    c->Brush()->SetColor(clRed);
    c->Rectangle(2, 2, 8, 6);
    ExpectPixels(*b, {{2, 2, clBlack},
                      {7, 2, clBlack},
                      {8, 2, clWhite},
                      {2, 5, clBlack},
                      {7, 5, clBlack},
                      {2, 6, clWhite},
                      {7, 6, clWhite},
                      {1, 1, clWhite},
                      {4, 3, clRed},
                      {6, 4, clRed}});
}

// With a clear pen the brush covers the whole half-open area, the border pixels included, and
// stops at column 8 and row 6 just the same.
TEST(CanvasPixels, RectangleWithClearPenFillsTheHalfOpenRectangle)
{
    auto b = WhiteBitmap(12, 10);
    TCanvas *c = b->Canvas();
    c->Pen()->SetStyle(psClear);
    c->Brush()->SetColor(clBlue);
    c->Rectangle(Rect(2, 2, 8, 6));
    ExpectPixels(*b, {{2, 2, clBlue}, {7, 5, clBlue}, {8, 5, clWhite}, {7, 6, clWhite}});
}

// FillRect covers the half-open area in the brush colour. FrameRect draws a one-pixel border in
// the brush colour, not the pen's, and leaves the inside untouched.
TEST(CanvasPixels, FillRectAndFrameRect)
{
    auto b = WhiteBitmap(12, 10);
    TCanvas *c = b->Canvas();
    c->Brush()->SetColor(clGreen);
    c->FillRect(Rect(1, 1, 5, 4));
    ExpectPixels(*b, {{1, 1, clGreen}, {4, 3, clGreen}, {5, 3, clWhite}, {4, 4, clWhite}, {0, 0, clWhite}});
    c->Brush()->SetColor(clBlack);
    c->FrameRect(Rect(6, 1, 11, 9));
    ExpectPixels(*b,
                 {{6, 1, clBlack}, {10, 8, clBlack}, {11, 8, clWhite}, {10, 9, clWhite}, {8, 4, clWhite}});
    // A clear brush fills nothing.
    c->Brush()->SetStyle(bsClear);
    // The white check at (8, 4) inside the frame shows that this full-size fill painted nothing.
    c->FillRect(Rect(0, 0, 12, 10));
    ExpectPixels(*b, {{8, 4, clWhite}});
}

// With 8 x 8 corners the corner pixels of the 2..21 square stay white, while mid-edge pixels lie
// on the half-open outline at 2 and 21, not 22.
TEST(CanvasPixels, RoundRectCornersAndEdges)
{
    auto b = WhiteBitmap(24, 24);
    TCanvas *c = b->Canvas();
    c->Pen()->SetColor(clBlack);
    c->Brush()->SetColor(clRed);
    c->RoundRect(2, 2, 22, 22, 8, 8);
    ExpectPixels(*b, {// the corners are cut by the 8 x 8 ellipse
                      {2, 2, clWhite},
                      {21, 2, clWhite},
                      {2, 21, clWhite},
                      {21, 21, clWhite},
                      // straight edges on the half-open rectangle
                      {12, 2, clBlack},
                      {2, 12, clBlack},
                      {21, 12, clBlack},
                      {12, 21, clBlack},
                      {22, 12, clWhite},
                      {12, 22, clWhite},
                      {12, 1, clWhite},
                      // filled inside, also near the corners
                      {12, 12, clRed},
                      {5, 5, clRed}});
}

// Corners of 100 are larger than the 20 x 12 area, yet the painted pixels stay within it: the
// centre is filled and the corner at (0, 0) is cut away.
TEST(CanvasPixels, RoundRectWithLargeCornersStaysInside)
{
    auto b = WhiteBitmap(20, 12);
    TCanvas *c = b->Canvas();
    c->Pen()->SetStyle(psClear);
    c->Brush()->SetColor(clBlue);
    c->RoundRect(Rect(0, 0, 20, 12), 100, 100);
    const TRect ink = InkBox(*b);
    EXPECT_GE(ink.Left, 0);
    EXPECT_LE(ink.Right, 20);
    EXPECT_EQ(PixelAt(*b, 10, 6), clBlue);
    EXPECT_EQ(PixelAt(*b, 0, 0), clWhite);
}

// Inner joints such as (10, 1) are painted, but the last point (10, 8) is not. The pen is left on
// that last point.
TEST(CanvasPixels, PolylineLeavesOutItsEndPoint)
{
    auto b = WhiteBitmap(14, 12);
    TCanvas *c = b->Canvas();
    c->Pen()->SetColor(clBlack);
    c->Polyline({Point(1, 1), Point(10, 1), Point(10, 8)});
    ExpectPixels(*b, {{1, 1, clBlack},
                      {9, 1, clBlack},
                      {10, 1, clBlack},
                      {10, 7, clBlack},
                      {10, 8, clWhite},
                      {11, 1, clWhite}});
    EXPECT_EQ(c->PenPos(), Point(10, 8));
}

// Each case sets a pixel that must be inked, one that must stay white and the expected pen
// position. In the second case the line runs up from far below and stops before y = 2, so (3, 3)
// is inked and (3, 1) is not. The last case lies wholly off the bitmap at x = 100.
TEST(CanvasPixels, PolylineOfAHugeExtentPaintsWhatShows)
{
    // Lines along an axis far longer than the bitmap: only the pixels that
    // can show are painted (listing all of them would not end in time or
    // memory), and those are the ones a short line paints.
    struct Case
    {
        TPoint from, to;
        TPoint inked, blank;
    } cases[] = {
        {Point(3, -1000000000), Point(3, 1000000000), Point(3, 11), Point(4, 5)},
        {Point(3, 1000000000), Point(3, 2), Point(3, 3), Point(3, 1)},
        {Point(-1000000000, 4), Point(1000000000, 4), Point(13, 4), Point(5, 5)},
        {Point(1000000000, 4), Point(7, 4), Point(8, 4), Point(6, 4)},
        {Point(100, -1000000000), Point(100, 1000000000), Point(-1, -1), Point(13, 5)},
    };
    for (const Case &k : cases) {
        auto b = WhiteBitmap(14, 12);
        TCanvas *c = b->Canvas();
        c->Pen()->SetColor(clBlack);
        c->Polyline({k.from, k.to});
        // An inked X of -1 marks a case where no pixel can show, so only the blank pixel is
        // checked.
        if (k.inked.X >= 0)
            EXPECT_EQ(PixelAt(*b, k.inked.X, k.inked.Y), clBlack) << k.from.X << "," << k.from.Y;
        EXPECT_EQ(PixelAt(*b, k.blank.X, k.blank.Y), clWhite) << k.from.X << "," << k.from.Y;
        EXPECT_EQ(c->PenPos(), k.to);
    }
}

// No pen colour is set, so lines come out black. The second LineTo starts where the first ended,
// so the joint (5, 5) that the first leaves out is painted by the second.
TEST(CanvasPixels, LineToLeavesOutItsEndPointAndMovesThePen)
{
    auto b = WhiteBitmap(12, 12);
    TCanvas *c = b->Canvas();
    c->MoveTo(0, 5);
    c->LineTo(5, 5);
    c->LineTo(5, 9);
    ExpectPixels(*b, {{0, 5, clBlack},
                      {4, 5, clBlack},
                      {5, 5, clBlack},
                      {5, 8, clBlack},
                      {5, 9, clWhite},
                      {6, 5, clWhite}});
    // Diagonal: each pixel of the walk, the last one left out.
    c->MoveTo(0, 0);
    // At 45 degrees the line steps one pixel on both axes each time: (0, 0), (1, 1), (2, 2), with
    // (3, 3) left out.
    c->LineTo(3, 3);
    ExpectPixels(*b, {{0, 0, clBlack}, {1, 1, clBlack}, {2, 2, clBlack}, {3, 3, clWhite}});
}

// The border of Rectangle(1, 1, 9, 7) must land on whole pixels: no grey from anti-aliasing, and
// the top edge only on row 1.
TEST(CanvasPixels, OnePixelPenDrawsOnThePixelGrid)
{
    auto b = WhiteBitmap(10, 8);
    TCanvas *c = b->Canvas();
    c->Pen()->SetColor(clBlack);
    c->Brush()->SetStyle(bsClear);
    c->Rectangle(1, 1, 9, 7);
    const QImage &img = b->Image();
    // Every pixel is either pure black or pure white: no half-covered pixels.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // The mask drops the alpha byte so that only the colour is compared.
            const QRgb p = img.pixel(x, y) & 0xFFFFFF;
            EXPECT_TRUE(p == 0 || p == 0xFFFFFF) << x << "," << y;
        }
    EXPECT_EQ(PixelAt(*b, 4, 1), clBlack);
    EXPECT_EQ(PixelAt(*b, 4, 0), clWhite);
    EXPECT_EQ(PixelAt(*b, 4, 2), clWhite);
}

// Unlike a polyline, the closed polygon outline also paints its last corner (17, 17). The brush
// fills the inside and nothing is painted past column 17.
TEST(CanvasPixels, PolygonFillsWithTheBrushAndOutlinesWithThePen)
{
    auto b = WhiteBitmap(20, 20);
    TCanvas *c = b->Canvas();
    c->Pen()->SetColor(clBlack);
    c->Brush()->SetColor(clYellow);
    c->Polygon({Point(2, 2), Point(17, 2), Point(17, 17), Point(2, 17)});
    ExpectPixels(*b, {{2, 2, clBlack}, {17, 17, clBlack}, {10, 10, clYellow}, {18, 10, clWhite}});
}

// Every corner of the outline is painted, whichever way the edges run: a
// triangle and its mirror image cover the same rows.
TEST(CanvasPixels, PolygonOutlinePaintsEveryCorner)
{
    auto b = WhiteBitmap(20, 20);
    TCanvas *c = b->Canvas();
    c->Pen()->SetColor(clBlack);
    c->Brush()->SetColor(clBlack);
    c->Polygon({Point(4, 2), Point(7, 5), Point(4, 8)});
    c->Polygon({Point(15, 2), Point(12, 5), Point(15, 8)});
    ExpectPixels(*b, {{4, 2, clBlack},
                      {7, 5, clBlack},
                      {4, 8, clBlack},
                      {15, 2, clBlack},
                      {12, 5, clBlack},
                      {15, 8, clBlack},
                      {5, 5, clBlack},
                      {14, 5, clBlack},
                      {4, 9, clWhite},
                      {15, 9, clWhite},
                      {8, 5, clWhite},
                      {11, 5, clWhite}});
    // The two triangles mirror about x = 9.5 (4 and 15, 7 and 12), so column x must match column
    // 19 - x on every row.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(PixelAt(*b, x, y), PixelAt(*b, 19 - x, y)) << x << "," << y;
}

// A 3-pixel pen on the left edge at x = 5 covers 4 to 6, with 3 and 7 white. On the right, column
// 15 is inked and 16 stays white.
TEST(CanvasPixels, WidePenRectangleIsCentredOnTheOutline)
{
    auto b = WhiteBitmap(20, 20);
    TCanvas *c = b->Canvas();
    c->Pen()->SetWidth(3);
    c->Brush()->SetStyle(bsClear);
    c->Rectangle(5, 5, 15, 15);
    ExpectPixels(*b, {{4, 10, clBlack},
                      {5, 10, clBlack},
                      {6, 10, clBlack},
                      {3, 10, clWhite},
                      {7, 10, clWhite},
                      {15, 10, clBlack},
                      {16, 10, clWhite},
                      {10, 10, clWhite}});
}

// A bitmap's canvas clips to its full size, with the right and bottom taken as its width and
// height.
TEST(CanvasPixels, ClipRectOfABitmapCanvasIsTheWholeBitmap)
{
    auto b = WhiteBitmap(7, 5);
    EXPECT_EQ(b->Canvas()->ClipRect(), Rect(0, 0, 7, 5));
}

// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Text metrics of DejaVu Sans, checked against the font file: the font's
// ascender and descender scaled to the pixel size in 1/64 pixel (as the
// font rasteriser keeps them), then rounded to whole pixels.
#include "framework/graphics/TextMetrics.h"
#include "GraphicsTestSupport.h"
#include "framework/graphics/Canvas.h"
#include "support/TestSupport.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {
int scaled(int units, int px, int upm)
{
    const double fixed = std::floor(double(units) * px * 64 / upm + 0.5);
    return int(std::floor(fixed / 64 + 0.5));
}
} // namespace

TEST(TextMetrics, FollowTheFontFile)
{
    const auto file = ReadFontFile(DejaVuSansFile);
    ASSERT_TRUE(file.has_value()) << "fonts-dejavu-core is not installed";
    for (int size : {6, 8, 9, 10, 12, 14, 16, 20, 28, 48}) {
        TFont f;
        f.SetName(QStringLiteral("DejaVu Sans"));
        f.SetSize(size);
        const int px = -f.Height();
        const TTextMetric tm = GetTextMetrics(f);
        EXPECT_EQ(tm.tmAscent, scaled(file->ascender, px, file->unitsPerEm)) << size;
        EXPECT_EQ(tm.tmDescent, scaled(file->descender, px, file->unitsPerEm)) << size;
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent) << size;
        EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - px) << size;
    }
}

TEST(TextMetrics, ExtentIsAdvanceWidthAndCellHeight)
{
    TFont f;
    f.SetName(QStringLiteral("DejaVu Sans"));
    f.SetSize(10);
    const TTextMetric tm = GetTextMetrics(f);
    EXPECT_EQ(GetTextExtent(f, QString()), (TSize{0, tm.tmHeight}));
    const TSize one = GetTextExtent(f, QStringLiteral("Swarm"));
    EXPECT_EQ(one.cy, tm.tmHeight);
    EXPECT_GT(one.cx, 0);
    // Blanks have an advance but no ink: the extent still counts them.
    EXPECT_GT(GetTextExtent(f, QStringLiteral("Swarm  ")).cx, one.cx);
    // The width does not depend on the colour, and a bold face is wider.
    f.SetColor(clRed);
    EXPECT_EQ(GetTextExtent(f, QStringLiteral("Swarm")).cx, one.cx);
    f.SetStyle(fsBold);
    EXPECT_GT(GetTextExtent(f, QStringLiteral("Swarm")).cx, one.cx);
}

TEST(TextMetrics, CanvasMeasuresWithItsFont)
{
    auto canvas = CreateScreenCanvas();
    canvas->Font()->SetName(QStringLiteral("DejaVu Sans"));
    canvas->Font()->SetSize(12);
    TSize s;
    ASSERT_TRUE(GetTextExtentPoint(canvas.get(), QStringLiteral("tag"), s));
    EXPECT_EQ(s, GetTextExtent(*canvas->Font(), QStringLiteral("tag")));
    EXPECT_EQ(canvas->TextWidth(QStringLiteral("tag")), s.cx);
    EXPECT_EQ(canvas->TextHeight(QStringLiteral("tag")), s.cy);
    TTextMetric tm;
    ASSERT_TRUE(GetTextMetrics(canvas.get(), tm));
    EXPECT_EQ(tm.tmHeight, s.cy);
    // A measuring canvas draws nothing and does not fail.
    canvas->Rectangle(0, 0, 10, 10);
    canvas->TextOut(0, 0, QStringLiteral("x"));
}

TEST(TextMetrics, FastWidthsAgreeWithTheShaperWithoutKerning)
{
    // Widths come from cached character advances; they must equal what the
    // text layout that draws the text gives, kerning pairs and accented
    // letters included, and text outside the cached range takes the shaper.
    const QStringList words = {QStringLiteral("AVATAR"),       QStringLiteral("Toy Wave"),
                               QStringLiteral("office fluff"), QStringLiteral("Ærøskøbing façade"),
                               QStringLiteral("tab\there"),    QStringLiteral("مرحبا"),
                               QStringLiteral("e\u0301")};
    for (const char *family : {"DejaVu Sans", "Carlito", "Liberation Sans"})
        for (int size : {7, 8, 11, 15, 24}) {
            TFont f;
            f.SetName(QString::fromLatin1(family));
            f.SetSize(size);
            for (const QString &w : words)
                EXPECT_EQ(GetTextWidth(f, w), f.Metrics().horizontalAdvance(w)) << family << " " << size;
        }
}

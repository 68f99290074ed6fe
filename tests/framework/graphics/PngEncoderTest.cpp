// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The PNG encoder: pictures given in bands of any height decode to the
// pixels given, with or without alpha, whatever its workers' timing.
#include "framework/graphics/PngEncoder.h"
#include <QImage>
#include <gtest/gtest.h>

namespace {

// A pattern with every channel varying; Translucent gives alpha values
// below 255 as well.
QImage Pattern(int width, int height, bool translucent)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           qRgba((x * 7) & 255, (y * 5) & 255, (x * y) & 255,
                                 translucent ? (x * 11 + y * 3) & 255 : 255));
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The picture given to a new encoder in bands of BandRows rows, then Finish.
QByteArray EncodeInBands(const QImage &image, int bandRows, bool alpha)
{
    TPngEncoder png(image.width(), image.height(), alpha);
    for (int top = 0; top < image.height(); top += bandRows)
        EXPECT_TRUE(png.AddRows(image.copy(0, top, image.width(), bandRows), bandRows)) << top;
    EXPECT_EQ(png.RowCount(), image.height());
    return png.Finish();
}

// Actual (a decoded picture) holds the pixels of Given (premultiplied, as
// the encoder takes them) with straight alpha.
void ExpectSamePixels(const QImage &actual, const QImage &given)
{
    ASSERT_EQ(actual.size(), given.size());
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32);
    const QImage g = given.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < g.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(g.constScanLine(y));
        for (int x = 0; x < g.width(); ++x)
            ASSERT_EQ(a.pixel(x, y), qUnpremultiply(line[x])) << x << ", " << y;
    }
}

struct BandCase
{
    const char *name;
    int width;
    int height;
    int bandRows;
    bool translucent;
};

TEST(PngEncoder, PicturesGivenInBandsDecodeToTheirPixels)
{
    const BandCase cases[] = {
        {"opaque, one band", 37, 50, 50, false},         {"opaque, bands of 7 rows", 37, 50, 7, false},
        {"opaque, one row a band", 5, 9, 1, false},      {"translucent, bands of 7 rows", 37, 50, 7, true},
        {"translucent, one row a band", 9, 13, 1, true}, {"a band taller than the picture", 20, 6, 64, true},
    };
    for (const BandCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = Pattern(c.width, c.height, c.translucent);
        const QByteArray bytes = EncodeInBands(image, c.bandRows, c.translucent);
        QImage decoded;
        ASSERT_TRUE(decoded.loadFromData(bytes, "PNG"));
        EXPECT_EQ(decoded.hasAlphaChannel(), c.translucent);
        ExpectSamePixels(decoded, image);
        // The workers deflate each band on its own and the bands join in
        // order: the same bands give the same file every time.
        EXPECT_EQ(EncodeInBands(image, c.bandRows, c.translucent), bytes);
    }
}

TEST(PngEncoder, ABandThatIsNotOpaqueIsRefusedWithoutAlpha)
{
    const QImage opaque = Pattern(16, 8, false);
    const QImage translucent = Pattern(16, 8, true);
    TPngEncoder png(16, 16, false);
    ASSERT_TRUE(png.AddRows(opaque, 8));
    EXPECT_FALSE(png.AddRows(translucent, 8));
    EXPECT_EQ(png.RowCount(), 8);
    // The refused band took nothing: the picture goes on with the next one.
    ASSERT_TRUE(png.AddRows(opaque, 8));
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(png.Finish(), "PNG"));
    ExpectSamePixels(decoded.copy(0, 0, 16, 8), opaque);
    ExpectSamePixels(decoded.copy(0, 8, 16, 8), opaque);
}

TEST(PngEncoder, RowsNeverGivenAreBlankAndAFinishedPictureTakesNoMore)
{
    for (const bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "with alpha" : "without alpha");
        const QImage band = Pattern(10, 4, false);
        TPngEncoder png(10, 30, alpha);
        ASSERT_TRUE(png.AddRows(band, 4));
        const QByteArray bytes = png.Finish();
        QImage decoded;
        ASSERT_TRUE(decoded.loadFromData(bytes, "PNG"));
        ASSERT_EQ(decoded.size(), QSize(10, 30));
        ExpectSamePixels(decoded.copy(0, 0, 10, 4), band);
        const QRgb blank = alpha ? qRgba(0, 0, 0, 0) : qRgb(0, 0, 0);
        const QImage rest = decoded.convertToFormat(QImage::Format_ARGB32);
        for (int y = 4; y < 30; ++y)
            for (int x = 0; x < 10; ++x)
                ASSERT_EQ(rest.pixel(x, y), blank) << x << ", " << y;
        EXPECT_FALSE(png.AddRows(band, 4));
        EXPECT_TRUE(png.Finish().isEmpty());
    }
}

} // namespace

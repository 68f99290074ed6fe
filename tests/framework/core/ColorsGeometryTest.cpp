// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Colour names and conversions; rectangles, rounding and the shared
// enumeration ordinals.
#include "framework/core/Arithmetic.h"
#include "framework/core/Colors.h"
#include "framework/core/Geometry.h"
#include "framework/core/UITypes.h"
#include "support/TestSupport.h"
#include <QColor>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// ---------------------------------------------------------------- colours

TEST(Colors, ToStringPrefersTheFirstName)
{
    // Each row pairs a colour with its expected text. A value shared by several names prints as
    // its first name, and a value with no name prints as '$' and eight hex digits. RGB(1, 2, 3)
    // gives $00030201, so red sits in the lowest byte.
    const struct
    {
        TColor color;
        const char *text;
    } cases[] = {
        {clRed, "clRed"},
        {clBtnFace, "clBtnFace"},
        {clNone, "clNone"},
        {clDefault, "clDefault"},
        {clWebOrange, "clWebOrange"},
        {clWebLightGreen, "clWebLightGreen"},
        {clSilver, "clSilver"}, // not clLtGray nor clWebSilver
        {clAqua, "clAqua"},     // not clWebAqua nor clWebCyan
        {clWebCyan, "clAqua"},  // same value
        {RGB(1, 2, 3), "$00030201"},
        {static_cast<TColor>(0x80000063), "$80000063"},
        {0x001E2A2E, "$001E2A2E"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ColorToString(c.color), QString::fromLatin1(c.text)) << c.text;
}

TEST(Colors, EveryNameRoundTrips)
{
    int count = 0, web = 0;
    // GetColorValues calls the callback once per colour name. An ASSERT inside the lambda leaves
    // only that call, so the remaining names are still checked.
    GetColorValues([&](const String &name) {
        ++count;
        if (name.startsWith(QLatin1String("clWeb")))
            ++web;
        // Preset to -1 so that a successful lookup must write the colour.
        TColor c = -1;
        ASSERT_TRUE(IdentToColor(name, c)) << name.toStdString();
        ASSERT_TRUE(IdentToColor(name.toUpper(), c)) << "names ignore case";
        // The name of a colour may be an earlier one with the same value,
        // but it always reads back as the same colour.
        EXPECT_EQ(StringToColor(ColorToString(c)), c) << name.toStdString();
    });
    // At least 140 web names, and at least 41 names outside the web set.
    EXPECT_GE(web, 140);
    EXPECT_GT(count, web + 40);
    // Values that may have no name must survive the trip through their hex text.
    for (TColor c : {0, 0x123456, 0xFFFFFF, -1, static_cast<TColor>(0x80000005), clNone - 1})
        EXPECT_EQ(StringToColor(ColorToString(c)), c) << c;
}

TEST(Colors, WebColoursAreTheCssColours)
{
    GetColorValues([&](const String &name) {
        // clWebRebeccaPurple is skipped here and checked on its own against its hex value after
        // the loop.
        if (!name.startsWith(QLatin1String("clWeb")) || name == QLatin1String("clWebRebeccaPurple"))
            return;
        TColor c = 0;
        IdentToColor(name, c);
        // mid(5) drops the five-letter "clWeb" prefix, so "clWebLightGreen" becomes "lightgreen",
        // which QColor looks up as a named colour.
        QColor q = QColor::fromString(name.mid(5).toLower());
        ASSERT_TRUE(q.isValid()) << name.toStdString();
        EXPECT_EQ(c, RGB(q.red(), q.green(), q.blue())) << name.toStdString();
    });
    EXPECT_EQ(clWebRebeccaPurple, RGB(0x66, 0x33, 0x99));
}

TEST(Colors, ParsingAndSystemColours)
{
    TColor c = 0;
    EXPECT_TRUE(IdentToColor(QStringLiteral("CLWEBLIGHTGREEN"), c));
    EXPECT_EQ(c, RGB(0x90, 0xEE, 0x90));
    EXPECT_TRUE(IdentToColor(QStringLiteral("clLtGray"), c));
    EXPECT_EQ(c, clSilver);
    EXPECT_FALSE(IdentToColor(QStringLiteral("clNoSuchColour"), c));
    EXPECT_FALSE(IdentToColor(QStringLiteral("Red"), c)) << "the prefix is part of the name";
    // Hex text uses the same byte order as ColorToString: 0xFF in the third byte from the low end
    // is blue.
    EXPECT_EQ(StringToColor(QStringLiteral("$00FF0000")), clBlue);
    // Plain decimal text is also read: 255 sets only the lowest byte, which is red.
    EXPECT_EQ(StringToColor(QStringLiteral("255")), clRed);
    EXPECT_THROW(StringToColor(QStringLiteral("nonsense")), EConvertError);

    // System colours map to fixed RGB values, while ordinary colours and clNone pass through
    // unchanged.
    EXPECT_EQ(ColorToRGB(clBtnFace), RGB(240, 240, 240));
    EXPECT_EQ(ColorToRGB(clWindow), clWhite);
    EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
    EXPECT_EQ(ColorToRGB(clHighlight), RGB(0, 120, 215));
    EXPECT_EQ(ColorToRGB(clHighlightText), clWhite);
    EXPECT_EQ(ColorToRGB(clInfoBk), RGB(255, 255, 225));
    EXPECT_EQ(ColorToRGB(clGrayText), RGB(109, 109, 109));
    EXPECT_EQ(ColorToRGB(clRed), clRed);
    EXPECT_EQ(ColorToRGB(clNone), clNone);
    EXPECT_EQ(ColorToRGB(static_cast<TColor>(0x800000FF)), clBlack) << "unknown system colour";
    EXPECT_FALSE(IsRealColor(clNone));
    EXPECT_FALSE(IsRealColor(clDefault));
    EXPECT_TRUE(IsRealColor(clBlack));
}

// ---------------------------------------------------------------- arithmetic

TEST(Colors, NameLookupEdges)
{
    struct Case
    {
        QString ident;
        bool found;
        TColor color;
    } cases[] = {
        {QStringLiteral("clred"), true, clRed},
        {QStringLiteral("CLRED"), true, clRed},
        {QStringLiteral("ClWebAliceBlue"), true, RGB(0xF0, 0xF8, 0xFF)},
        {QStringLiteral("CLDKGRAY"), true, clGray},
        {QString(), false, 0},
        {QStringLiteral("cl"), false, 0},
        {QStringLiteral("clRe"), false, 0},
        {QStringLiteral("clRedd"), false, 0},
        {QStringLiteral("clRed "), false, 0},
        {QStringLiteral("clRed") + QChar(0), false, 0},
        // Letters outside ASCII match no name, even those that lower-case to
        // an ASCII letter (the Kelvin sign) or look like one.
        {QStringLiteral("clR\u0435d"), false, 0},
        {QString::fromUtf16(u"clBlac\u212A"), false, 0},
        {QStringLiteral("clWebLightGoldenrodYellow") + QStringLiteral("x").repeated(1000), false, 0},
    };
    for (const Case &c : cases) {
        // Preset to 12345 so a failed lookup is shown to leave the output untouched.
        TColor got = 12345;
        EXPECT_EQ(IdentToColor(c.ident, got), c.found) << c.ident.toStdString();
        EXPECT_EQ(got, c.found ? c.color : 12345) << c.ident.toStdString();
    }
}

TEST(Arithmetic, RoundHalfToEven)
{
    // Round breaks exact halves towards the even neighbour, so 12.5 gives 12 and 13.5 gives 14.
    // Values that are not halves go to the nearest integer.
    const struct
    {
        long double x;
        Int64 r;
    } cases[] = {
        {12.5L, 12},
        {13.5L, 14},
        {0.5L, 0},
        {1.5L, 2},
        {2.5L, 2},
        {-0.5L, 0},
        {-1.5L, -2},
        {-2.5L, -2},
        {14.75L, 15},
        {2.4999L, 2},
        {1e18L, 1000000000000000000LL},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Round(c.x), c.r) << static_cast<double>(c.x);
    // Extended precision: 0.5 + 2^-60 is above the half and rounds up.
    EXPECT_EQ(Round(0.5L + std::ldexp(1.0L, -60)), 1);
    // Values beyond the Int64 range clamp to its ends, and NaN gives 0.
    EXPECT_EQ(Round(1e30L), std::numeric_limits<Int64>::max());
    EXPECT_EQ(Round(-1e30L), std::numeric_limits<Int64>::min());
    EXPECT_EQ(Round(std::numeric_limits<long double>::quiet_NaN()), 0);
}

TEST(Arithmetic, MulDivRoundsHalfAwayFromZero)
{
    // 8 * 96 = 768 and 768 / 72 = 10.67, which rounds to 11.
    EXPECT_EQ(MulDiv(8, 96, 72), 11); // 10.67
    EXPECT_EQ(MulDiv(9, 96, 72), 12);
    EXPECT_EQ(MulDiv(3, 1, 2), 2); // 1.5
    EXPECT_EQ(MulDiv(-3, 1, 2), -2);
    // 5 / -2 = -2.5, which rounds away from zero to -3.
    EXPECT_EQ(MulDiv(5, 1, -2), -3);
    // A zero divisor yields -1 rather than raising.
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
    // The product 2147483647 squared fits only in 64 bits, and dividing it back gives the 32-bit
    // maximum.
    EXPECT_EQ(MulDiv(2147483647, 2147483647, 2147483647), 2147483647) << "64-bit intermediate";
    EXPECT_EQ(MulDiv(2147483647, 2, 1), -1) << "result beyond 32 bits";
}

// ---------------------------------------------------------------- geometry

TEST(Geometry, HalfOpenRectangles)
{
    // Rect takes left, top, right and bottom. The right and bottom edges lie outside the
    // rectangle.
    const TRect r = Rect(10, 20, 30, 40);
    EXPECT_TRUE(PtInRect(r, Point(10, 20)));
    EXPECT_TRUE(PtInRect(r, Point(29, 39)));
    EXPECT_FALSE(PtInRect(r, Point(30, 39)));
    EXPECT_FALSE(PtInRect(r, Point(29, 40)));
    EXPECT_FALSE(PtInRect(r, Point(9, 25)));
    // A rectangle whose width is zero or negative counts as empty.
    EXPECT_TRUE(IsRectEmpty(Rect(5, 5, 5, 10)));
    EXPECT_TRUE(IsRectEmpty(Rect(5, 5, 4, 10)));
    EXPECT_FALSE(IsRectEmpty(r));

    TRect t = r;
    // Inflating by (2, -3) widens each side by 2 and pulls top and bottom in by 3: left 10→8,
    // right 30→32, top 20→23, bottom 40→37.
    InflateRect(t, 2, -3);
    EXPECT_EQ(t, Rect(8, 23, 32, 37));
    // Offsetting by (-8, 1) moves left 8→0, right 32→24, top 23→24 and bottom 37→38.
    OffsetRect(t, -8, 1);
    EXPECT_EQ(t, Rect(0, 24, 24, 38));
    // Bounds takes left, top, width and height: right = 1 + 3 = 4 and bottom = 2 + 4 = 6.
    EXPECT_TRUE(EqualRect(Bounds(1, 2, 3, 4), Rect(1, 2, 4, 6)));

    TRect out = Rect(1, 1, 1, 1);
    // The overlap takes the larger left and top (25, 20) and the smaller right and bottom (30,
    // 25).
    EXPECT_TRUE(IntersectRect(out, r, Rect(25, 0, 100, 25)));
    EXPECT_EQ(out, Rect(25, 20, 30, 25));
    EXPECT_FALSE(IntersectRect(out, r, Rect(30, 20, 40, 40))) << "touching edges do not meet";
    // A failed intersection clears the output to the all-zero rectangle.
    EXPECT_EQ(out, TRect{});
    EXPECT_TRUE(UnionRect(out, r, Rect(0, 0, 5, 5)));
    EXPECT_EQ(out, Rect(0, 0, 30, 40));
    EXPECT_TRUE(UnionRect(out, Rect(0, 0, 0, 0), r)) << "an empty rectangle adds nothing";
    EXPECT_EQ(out, r);
    // With both inputs empty the union reports false.
    EXPECT_FALSE(UnionRect(out, TRect{}, TRect{}));
}

TEST(UITypes, OrdinalsAndSets)
{
    // These ordinals are pinned because other code relies on their exact numeric values.
    EXPECT_EQ(psSolid, 0);
    EXPECT_EQ(psDash, 1);
    EXPECT_EQ(psDot, 2);
    EXPECT_EQ(psDashDot, 3);
    EXPECT_EQ(psDashDotDot, 4);
    EXPECT_EQ(psClear, 5);
    EXPECT_EQ(psInsideFrame, 6);
    EXPECT_EQ(crDefault, 0);
    EXPECT_EQ(crArrow, -2);
    EXPECT_EQ(crIBeam, -4);
    EXPECT_EQ(crHourGlass, -11);
    EXPECT_EQ(crHandPoint, -21);
    TFontStyles s{fsBold, fsUnderline};
    EXPECT_TRUE(s.Contains(fsBold));
    EXPECT_FALSE(s.Contains(fsItalic));
    // Include and Exclude change the set in place, and subtracting a set that covers it leaves it
    // empty.
    s.Include(fsItalic);
    s.Exclude(fsBold);
    EXPECT_EQ(s, (TFontStyles{fsItalic, fsUnderline}));
    EXPECT_TRUE((s - TFontStyles{fsItalic, fsUnderline}).Empty());
}

} // namespace

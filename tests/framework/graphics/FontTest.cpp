// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/graphics/Font.h"
#include "GraphicsTestSupport.h"
#include "framework/graphics/FontSubstitution.h"
#include "framework/graphics/PenBrush.h"
#include "framework/graphics/TextMetrics.h"
#include "support/TestSupport.h"
#include <QFontInfo>
#include <gtest/gtest.h>

TEST(Font, DefaultsAreTahomaEightPoints)
{
    // At 96 pixels per inch, 8 points is 8 * 96 / 72 = 10.67 pixels, which rounds to the height
    // -11. The minus sign means the height is the em size, without internal leading.
    TFont f;
    EXPECT_EQ(f.Name(), QStringLiteral("Tahoma"));
    EXPECT_EQ(f.Size(), 8);
    EXPECT_EQ(f.Height(), -11);
    EXPECT_EQ(f.Color(), clWindowText);
    EXPECT_TRUE(f.Style().Empty());
}

TEST(Font, SizeAndHeightAtNinetySixPixelsPerInch)
{
    struct Case
    {
        Integer size, height;
    };
    // Each height is -round(size * 4 / 3); for example, 20 gives 26.67, which becomes -27. Reading
    // Size back must return the same size, and PixelSize is the height without its sign.
    for (Case c : {Case{8, -11}, Case{9, -12}, Case{10, -13}, Case{12, -16}, Case{20, -27}, Case{36, -48}}) {
        TFont f;
        f.SetSize(c.size);
        EXPECT_EQ(f.Height(), c.height) << c.size;
        EXPECT_EQ(f.Size(), c.size) << c.size;
        EXPECT_EQ(f.PixelSize(), -c.height);
    }
    TFont f;
    f.SetHeight(-13);
    // The reverse goes 13 * 72 / 96 = 9.75, which rounds to 10.
    EXPECT_EQ(f.Size(), 10); // 9.75 rounds away from zero
}

TEST(Font, PositiveHeightIsTheCellHeight)
{
    TFont f;
    f.SetName(QStringLiteral("DejaVu Sans"));
    // A positive height asks for the whole cell (ascent plus descent), so the em size the engine
    // gets, PixelSize, must be smaller than the 30 given.
    f.SetHeight(30);
    const TTextMetric tm = GetTextMetrics(f);
    EXPECT_NEAR(tm.tmHeight, 30, 1);
    EXPECT_LT(f.PixelSize(), 30);
}

TEST(Font, AbsurdHeightsAreLimited)
{
    TFont f;
    // The setter accepts the absurd value, but the pixel size is capped at 4096 and the metrics
    // still come out positive.
    f.SetHeight(-100000000);
    EXPECT_LE(f.PixelSize(), 4096);
    EXPECT_GT(GetTextMetrics(f).tmHeight, 0);
}

TEST(Font, ChangeNoticeOnlyForRealChanges)
{
    TFont f;
    int notices = 0;
    f.SetOnChange([&](TObject *) { ++notices; });
    // Each of these four setters is given the value the font already has, so none of them may fire
    // OnChange.
    f.SetSize(8);
    f.SetName(QStringLiteral("Tahoma"));
    f.SetStyle({});
    f.SetColor(clWindowText);
    EXPECT_EQ(notices, 0);
    f.SetSize(9);
    f.SetStyle(fsBold);
    f.SetColor(clRed);
    EXPECT_EQ(notices, 3);
    TFont g;
    // g has no OnChange handler, so copying f into g adds no notices. Copying g back into f
    // changes no value and so gives none either.
    g.Assign(&f);
    f.Assign(&g); // equal: no notice
    EXPECT_EQ(notices, 3);
    EXPECT_EQ(g.Size(), 9);
    EXPECT_EQ(g.Color(), clRed);
    EXPECT_TRUE(g.Style().Contains(fsBold));
}

TEST(Font, EqualFontsShareOneEngine)
{
    TFont a, b;
    a.SetSize(14);
    b.SetSize(14);
    // Fonts with equal attributes share one Engine object, which the test checks by address. A
    // different style gets another one.
    EXPECT_EQ(&a.Engine(), &b.Engine());
    b.SetStyle(fsItalic);
    EXPECT_NE(&a.Engine(), &b.Engine());
}

TEST(FontSubstitution, WindowsFamiliesMapToInstalledOnes)
{
    struct Case
    {
        const char *from, *to;
    };
    // The matching ignores case ("calibri"), an installed family maps to itself, and an unknown
    // name passes through unchanged.
    for (Case c :
         {Case{"Tahoma", "DejaVu Sans"}, Case{"Segoe UI", "DejaVu Sans"}, Case{"Trebuchet MS", "DejaVu Sans"},
          Case{"calibri", "Carlito"}, Case{"Arial", "Liberation Sans"}, Case{"DejaVu Sans", "DejaVu Sans"},
          Case{"Some Font", "Some Font"}}) {
        EXPECT_EQ(SubstituteFontFamily(QString::fromLatin1(c.from)), QString::fromLatin1(c.to)) << c.from;
    }
}

TEST(FontSubstitution, TheSubstitutesAreReallyUsed)
{
    for (const char *name : {"Tahoma", "Calibri", "Arial"}) {
        TFont f;
        f.SetName(QString::fromLatin1(name));
        // QFontInfo reports the family the handle actually resolved to, so this fails if a
        // substitute is not installed or not picked up.
        EXPECT_EQ(QFontInfo(f.Handle()).family(), SubstituteFontFamily(f.Name())) << name;
    }
}

TEST(PenBrush, DefaultsAndColourMakesAClearBrushSolid)
{
    TPen p;
    EXPECT_EQ(p.Color(), clBlack);
    EXPECT_EQ(p.Width(), 1);
    EXPECT_EQ(p.Style(), psSolid);
    TBrush b;
    EXPECT_EQ(b.Color(), clWhite);
    EXPECT_EQ(b.Style(), bsSolid);
    b.SetStyle(bsClear);
    // Assigning a colour to a clear brush makes it solid, which DrawText relies on when it fills
    // behind text.
    b.SetColor(clRed);
    EXPECT_EQ(b.Style(), bsSolid);
}

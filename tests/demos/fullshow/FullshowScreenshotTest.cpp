// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Every look of the advanced demo rendered: fixed-width list and free cloud,
// native frames on and off, custom drawing on and off, opacity levels and
// the disabled control. Each screenshot is written to the build folder
// (screenshots/) for a look by eye, and checked for the colours its look
// must show.
#include "FullshowTestSupport.h"
#include "framework/graphics/QtConvert.h"
#include <QDir>
#include <cstdlib>

namespace {

class FullshowScreenshots : public FullshowWindow
{
protected:
    // Renders the window, writes it as name.png and returns it.
    QImage shoot(const char *name)
    {
        settle();
        QImage img = form->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_FALSE(img.isNull());
        EXPECT_EQ(img.width(), 845);
        EXPECT_EQ(img.height(), 529);
        QDir().mkpath(QStringLiteral(WS_SCREENSHOT_DIR));
        EXPECT_TRUE(img.save(QStringLiteral(WS_SCREENSHOT_DIR "/%1.png").arg(QString::fromLatin1(name))));
        return img;
    }
    // Pixels of the cloud's visible area within tolerance of a colour.
    int cloudPixels(const QImage &img, TColor color, int tolerance = 12) const
    {
        const TColor rgb = ColorToRGB(color);
        const int w = form->ScrollBox->ClientWidth(), h = form->ScrollBox->ClientHeight();
        const QPoint boxOrigin = form->ScrollBox->Widget()->mapTo(form->Widget(), QPoint(0, 0));
        int n = 0;
        for (int y = boxOrigin.y(); y < boxOrigin.y() + h; ++y)
            for (int x = boxOrigin.x(); x < boxOrigin.x() + w; ++x) {
                const TColor c = QColorToColor(img.pixelColor(x, y));
                if (std::abs(GetRValue(c) - GetRValue(rgb)) <= tolerance &&
                    std::abs(GetGValue(c) - GetGValue(rgb)) <= tolerance &&
                    std::abs(GetBValue(c) - GetBValue(rgb)) <= tolerance)
                    ++n;
            }
        return n;
    }
};

TEST_F(FullshowScreenshots, FixedWidthListWithNativeFramesAndCustomDrawing)
{
    const QImage img = shoot("fixed-native-custom");
    EXPECT_GT(cloudPixels(img, clInfoBk), 2000) << "the drawn boxes behind the tags";
    EXPECT_GT(cloudPixels(img, clSilver, 4), 500) << "their silver outlines";
    EXPECT_GT(cloudPixels(img, clBlack, 60), 500) << "captions and values";
}

TEST_F(FullshowScreenshots, FixedWidthListWithoutCustomDrawing)
{
    click(form->cbCustomDraw);
    const QImage img = shoot("fixed-native-plain");
    EXPECT_LT(cloudPixels(img, clInfoBk, 2), 50) << "no drawn boxes";
    EXPECT_GT(cloudPixels(img, clBlack, 60), 500);
}

TEST_F(FullshowScreenshots, FreeCloudWithNativeFramesAndShadows)
{
    click(form->cbFixedColWidth);
    const QImage img = shoot("free-native-custom");
    EXPECT_GT(cloudPixels(img, clSilver, 10), 300) << "silver shadows";
    EXPECT_LT(cloudPixels(img, 0xFFEFDA, 2), 50) << "no rounded backgrounds with native frames";
}

TEST_F(FullshowScreenshots, FreeCloudWithRoundedBackgrounds)
{
    click(form->cbFixedColWidth);
    click(form->cbNativeFrames);
    QImage img = shoot("free-rounded-custom");
    EXPECT_GT(cloudPixels(img, 0xFFEFDA, 2), 3000) << "light blue rounded backgrounds";

    // Under the pointer: the stronger blue, without shadow.
    TWordSwarmItem *item = firstShown();
    QTest::mouseMove(cloud(), itemCentre(item));
    ASSERT_EQ(form->WordSwarm->HoverItem(), item);
    img = shoot("free-rounded-custom-hover");
    EXPECT_GT(cloudPixels(img, 0xC27127, 2), 100);
}

TEST_F(FullshowScreenshots, FreeCloudPlain)
{
    click(form->cbFixedColWidth);
    click(form->cbNativeFrames);
    click(form->cbCustomDraw);
    const QImage img = shoot("free-plain");
    EXPECT_LT(cloudPixels(img, 0xFFEFDA, 2), 50) << "no backgrounds (a few pale text edges at most)";
    EXPECT_GT(cloudPixels(img, clBlack, 60), 300);
}

TEST_F(FullshowScreenshots, FreeCloudWithNativeFramesWithoutCustomDrawing)
{
    click(form->cbFixedColWidth);
    click(form->cbCustomDraw);
    TWordSwarmItem *item = firstShown();
    QTest::mouseMove(cloud(), itemCentre(item));
    const QImage img = shoot("free-native-plain-hover");
    EXPECT_GT(cloudPixels(img, 0xA7D6FC, 2), 50) << "the hover frame's background";
}

TEST_F(FullshowScreenshots, OpacityLevels)
{
    click(form->cbFixedColWidth);
    click(form->cbOpacity);
    const QImage img = shoot("free-opacity");
    // The darkest and the palest blue both occur.
    EXPECT_GT(cloudPixels(img, 0x804000, 40), 50);
    EXPECT_GT(cloudPixels(img, 0xD7BFA8, 20), 20);
}

TEST_F(FullshowScreenshots, DisabledControl)
{
    click(form->cbEnabled);
    const QImage img = shoot("fixed-disabled");
    EXPECT_GT(cloudPixels(img, clGrayText, 30), 300) << "grey captions";
    EXPECT_EQ(cloudPixels(img, 0x4080FF, 20), 0) << "no level colours";
}

TEST_F(FullshowScreenshots, OtherPagesOfTheWindow)
{
    form->pcMain->SetActivePage(form->TabSheet1);
    shoot("page-demo-data");
    form->pcMain->SetActivePage(form->TabSheet2);
    click(form->sbParse);
    shoot("page-data-from-text");
    click(form->sbHugeCSV);
    EXPECT_EQ(form->WordSwarm->Items()->Count(), 20000);
    shoot("huge-csv");
}

} // namespace

// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The automatic font scaling demo's window rendered: the cloud shows its
// four colour levels beside the option column. The cloud keeps its default
// transparency, so the window's colour shows behind the tags. The picture is
// written to the build folder (screenshots/) for a look by eye.
#include "FitsizeTestSupport.h"
#include "framework/graphics/QtConvert.h"
#include <QDir>
#include <cstdlib>

namespace {

TEST_F(FitsizeWindow, RendersTheCloudInItsColourLevels)
{
    settle();
    const QImage img = form->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(img.width(), 771);
    ASSERT_EQ(img.height(), 516);
    QDir().mkpath(QStringLiteral(WS_SCREENSHOT_DIR));
    EXPECT_TRUE(img.save(QStringLiteral(WS_SCREENSHOT_DIR "/fitsize.png")));

    auto near = [](TColor a, TColor b, int tolerance) {
        return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
               std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
               std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
    };
    const TColor face = ColorToRGB(clBtnFace);
    int background = 0;
    int levels[4] = {};
    const TColor levelColors[4] = {clSilver, ColorToRGB(clSkyBlue), 0xE6A264, 0xFF8000};
    for (int y = 0; y < img.height(); ++y)
        for (int x = tags()->Left(); x < img.width(); ++x) {
            const TColor c = QColorToColor(img.pixelColor(x, y));
            background += c == face ? 1 : 0;
            for (int i = 0; i < 4; ++i)
                levels[i] += near(c, levelColors[i], 6) ? 1 : 0;
        }
    EXPECT_GT(background, tags()->Width() * tags()->Height() / 2);
    for (int i = 0; i < 4; ++i)
        EXPECT_GT(levels[i], 10) << "level " << i;
}

} // namespace

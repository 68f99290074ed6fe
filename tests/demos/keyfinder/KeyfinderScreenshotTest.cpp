// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The window rendered after start-up and after a click on a keyword: the
// index with its chosen label and page tabs on cream, the list with a large
// navy initial above each letter, and the selected occurrence in the
// document, highlighted although the document has no focus. The picture is
// written to the build folder (screenshots/) for a look by eye.
#include "KeyfinderTestSupport.h"
#include "framework/graphics/QtConvert.h"
#include <QDir>

namespace {

class KeyfinderScreenshot : public KeyfinderWindow
{
protected:
    QImage shoot(const char *name)
    {
        settle();
        QImage img = form->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(img.width(), 912);
        EXPECT_EQ(img.height(), 572);
        QDir().mkpath(QStringLiteral(WS_SCREENSHOT_DIR));
        EXPECT_TRUE(img.save(QStringLiteral(WS_SCREENSHOT_DIR "/%1.png").arg(QString::fromLatin1(name))));
        return img;
    }
    // Pixels near a colour inside a control's area of the window image.
    int pixels(const QImage &img, TControl *control, TColor color, int tolerance) const
    {
        const QPoint o = control->Widget()->mapTo(form->Widget(), QPoint(0, 0));
        const QRect area = QRect(o, control->Widget()->size()).intersected(img.rect());
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += NearColor(PixelColor(img, x, y), color, tolerance) ? 1 : 0;
        return n;
    }
};

TEST_F(KeyfinderScreenshot, IndexListAndTheSelectedOccurrence)
{
    QImage img = shoot("keyfinder");
    EXPECT_GT(pixels(img, form->ksABC, clCream, 0), 40000) << "the index on cream";
    EXPECT_GT(pixels(img, form->ksABC, clInfoBk, 0), 100) << "the chosen label's box";
    EXPECT_GT(pixels(img, form->ksABC, clMaroon, 60), 20) << "and its frame";
    EXPECT_GT(pixels(img, form->ScrollBox, clNavy, 40), 150) << "the large initials";
    EXPECT_GT(pixels(img, form->reDoc, RGB(0, 0, 128), 40), 300) << "the navy headings of the document";
    EXPECT_EQ(pixels(img, form->reDoc, clHighlight, 0), 0);

    form->ksABC->SetSelectedLabel(QStringLiteral("H"));
    clickItem(form->ksABC, item(form->ksABC, "halo"));
    ASSERT_FALSE(form->reDoc->TextEdit()->hasFocus());
    img = shoot("keyfinder-halo");
    EXPECT_GT(pixels(img, form->reDoc, clHighlight, 0), 60) << "the selection shows without the focus";
}

} // namespace

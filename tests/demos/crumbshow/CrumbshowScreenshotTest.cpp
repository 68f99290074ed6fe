// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The path label demo's window rendered in its main states: at start, with
// a path in each delimiter style, and with a hovered segment. Each
// screenshot is written to the build folder (screenshots/) for a look by
// eye, and checked for what its state must show.
#include "CrumbshowTestSupport.h"
#include <QDir>

namespace {

class CrumbshowScreenshots : public CrumbshowWindow
{
protected:
    QImage shoot(const char *name)
    {
        const QImage img = grab();
        EXPECT_EQ(img.size(), QSize(643, 348));
        QDir().mkpath(QStringLiteral(WS_SCREENSHOT_DIR));
        EXPECT_TRUE(img.save(QStringLiteral(WS_SCREENSHOT_DIR "/%1.png").arg(QString::fromLatin1(name))));
        return img;
    }
    QRect pathRect() const
    {
        const QPoint origin = form->lbPath->Widget()->mapTo(form->Widget(), QPoint(0, 0));
        return QRect(origin, QSize(form->lbPath->Width(), form->lbPath->Height()));
    }
};

TEST_F(CrumbshowScreenshots, StartAndEveryDelimiterStyle)
{
    QImage img = shoot("start");
    EXPECT_GT(countColour(img, pathRect(), clNavy, 60), 5) << "the design caption in navy";

    clickNode("Eclipse JDT");
    img = shoot("arrow");
    EXPECT_GT(countColour(img, pathRect(), clNavy, 60), 50);
    EXPECT_GT(countColour(img, pathRect(), clBlack, 0), 3 * 6) << "three arrows";

    const char *styles[] = {"»", "‹", ">", "::"};
    const char *names[] = {"guillemet", "angle-quote", "greater-than", "colons"};
    for (int i = 0; i < 4; ++i) {
        typeDelimiter(styles[i]);
        img = shoot(names[i]);
        EXPECT_GT(countColour(img, pathRect(), clBlack, 100), 6) << names[i];
    }

    // A hovered segment: blue and underlined.
    const TRect r = form->lbPath->SegmentRect(1);
    QTest::mouseMove(form->lbPath->Widget(), QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    img = shoot("hover");
    EXPECT_GT(countColour(img, pathRect(), clBlue, 60), 20);
}

} // namespace

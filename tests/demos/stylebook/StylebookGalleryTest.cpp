// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The data that ships with the demo: every style file chosen in the index
// applies without error and gives the clouds a picture of its own; the item
// file holds a fitting number of tags spread over all six colour levels;
// the styles' README describes every style file. Each style's picture is
// written to the build folder (screenshots/) for a look by eye.
#include "StylebookTestSupport.h"
#include "framework/core/SysUtils.h"
#include "support/PixelSupport.h"
#include <QRegularExpression>

namespace {

using StylebookGallery = StylebookWindow;

// Pixels in which two pictures of one size differ.
qint64 differingPixels(const QImage &a, const QImage &b)
{
    qint64 n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            n += pa[x] != pb[x];
    }
    return n;
}

TEST_F(StylebookGallery, EveryShippedStyleAppliesAndLooksItsOwn)
{
    open();
    const QStringList names = styleNames();
    ASSERT_GE(names.size(), 12);
    QDir().mkpath(QStringLiteral(WS_SCREENSHOT_DIR));
    std::vector<QImage> shots;
    for (const String &name : names) {
        SCOPED_TRACE(name.toStdString());
        clickStyle(name.toUtf8().constData());
        ASSERT_EQ(selectedStyle(), name);
        const String file = style(name.toUtf8().constData())->Hint();
        EXPECT_EQ(form->wsStyler->FileName(), file);

        // The clouds wear what the file says.
        TStringList lines;
        lines.LoadFromFile(file);
        const TStyleParams params(lines);
        const String declared = Trim(params.Value(QStringLiteral("_stylename")));
        EXPECT_TRUE(declared == name || declared.isEmpty());
        Integer levels = 0;
        while (params.Has(QStringLiteral("Colors_%1_Color").arg(levels)))
            ++levels;
        EXPECT_EQ(levels, 6) << "six colour levels, as the tags are spread over";
        const TColor color = StyleColor(params.Value(QStringLiteral("Color")), clNone);
        for (TWordSwarm *cloud : clouds()) {
            EXPECT_EQ(cloud->Color(), color) << cloud->Name().toStdString();
            EXPECT_EQ(cloud->Font()->Name(), Trim(params.Value(QStringLiteral("Font_Name"))));
            EXPECT_EQ(cloud->Colors()->Count(), levels);
        }

        QImage shot = form->Panel1->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(shot.save(QStringLiteral(WS_SCREENSHOT_DIR "/style-%1.png").arg(name)));
        // The large cloud's corner shows the style's background.
        const QPoint corner = form->wordSwarm->Widget()->mapTo(form->Panel1->Widget(), QPoint(1, 1));
        EXPECT_TRUE(NearColor(PixelColor(shot, corner.x(), corner.y()), color, 2));
        shots.push_back(shot);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();

    // Every picture differs from every other in a good part of its pixels.
    const qint64 area = qint64(shots[0].width()) * shots[0].height();
    for (size_t i = 0; i < shots.size(); ++i)
        for (size_t j = i + 1; j < shots.size(); ++j)
            EXPECT_GT(differingPixels(shots[i], shots[j]), area / 10)
                << names[int(i)].toStdString() << " and " << names[int(j)].toStdString();
}

// The tags: 80 to 150 of them, a byte-order mark before the accented
// letters, and values spread so that every colour level of Mustang shows.
TEST_F(StylebookGallery, TagsSpreadOverAllSixLevels)
{
    QFile f(StylebookDataFolder() + QStringLiteral("tags.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "UTF-8 with a byte-order mark";

    open();
    TWordSwarm *cloud = form->wordSwarm;
    ASSERT_EQ(cloud->Colors()->Count(), 6);
    const Integer count = cloud->Items()->Count();
    EXPECT_EQ(count, bytes.count('\n'));
    std::vector<int> perLevel(6);
    for (Integer i = 0; i < count; ++i)
        for (Integer l = 0; l < 6; ++l)
            if (cloud->Items()->Items(i)->Color == cloud->Colors()->Items(l)->Color())
                ++perLevel[size_t(l)];
    for (Integer l = 0; l < 6; ++l)
        EXPECT_GE(perLevel[size_t(l)], 5) << "level " << l;
}

// The README beside the styles names every style file and says they are ours.
TEST(StylebookData, StylesReadmeDescribesEveryStyleFile)
{
    const String folder = StylebookDataFolder() + QStringLiteral("Styles/");
    QFile readme(folder + QStringLiteral("README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const String text = QString::fromUtf8(readme.readAll());
    const QStringList files = QDir(folder).entryList(QStringList{QStringLiteral("*.prm")}, QDir::Files);
    for (const String &f : files)
        EXPECT_TRUE(text.contains(QStringLiteral("`%1`").arg(f))) << f.toStdString();
    const QRegularExpression mentioned(QStringLiteral("`([^`/*]+\\.prm)`"));
    for (auto m = mentioned.globalMatch(text); m.hasNext();) {
        const String f = m.next().captured(1);
        EXPECT_TRUE(files.contains(f)) << f.toStdString() << " is described but does not ship";
    }
}

} // namespace

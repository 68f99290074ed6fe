// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Controls written as pictures: a form with a label as PNG at scales 1 and
// 2, SVG (the caption stays text) and PDF, the errors of an unknown format,
// a bad scale and an unwritable file (nothing is left behind), and a
// graphic control painted onto another canvas at an offset.
#include "framework/controls/ControlPicture.h"
#include "ControlsTestSupport.h"
#include "framework/controls/Form.h"
#include "framework/controls/Label.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

class ControlPictureTest : public ::testing::Test
{
protected:
    // A 160 by 60 white form holding a red 14-point caption at 10,10, 140 by 40; AutoSize off
    // keeps those bounds instead of fitting the text.
    void SetUp() override
    {
        form = std::make_unique<TForm>(nullptr);
        form->SetColor(clWhite);
        form->SetClientWidth(160);
        form->SetClientHeight(60);
        label = new TLabel(form.get());
        label->SetParent(form.get());
        label->SetAutoSize(false);
        label->SetBounds(10, 10, 140, 40);
        label->Font()->SetName(QStringLiteral("DejaVu Sans"));
        label->Font()->SetSize(14);
        label->Font()->SetColor(clRed);
        label->SetCaption(QStringLiteral("Picture"));
        // The ASSERT in SetUp ends the test before any file is written when the scratch folder
        // could not be made.
        ASSERT_TRUE(dir.isValid());
    }
    String File(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    // A file that cannot be opened reads as an empty array, so a missing picture fails the later
    // contains and startsWith checks instead of throwing.
    QByteArray Read(const char *name) const
    {
        QFile f(File(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::unique_ptr<TForm> form;
    TLabel *label = nullptr;
    QTemporaryDir dir;
};

TEST_F(ControlPictureTest, FormAsPngAtScalesOneAndTwoSvgAndPdf)
{
    SaveControlPicture(form.get(), File("one.png"));
    SaveControlPicture(form.get(), File("two.png"), 2);
    const QImage one(File("one.png")), two(File("two.png"));
    ASSERT_EQ(one.size(), QSize(160, 60));
    // Scale 2 doubles each side: 160 by 60 becomes 320 by 120.
    ASSERT_EQ(two.size(), QSize(320, 120));
    EXPECT_EQ(one.pixelColor(2, 2), QColor(Qt::white)) << "the form's background";
    // A pixel counts as caption when red is above 200 and green below 80, which the white
    // background and the grey of antialiasing edges miss.
    int red1 = 0, red2 = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 160; ++x)
            red1 += one.pixelColor(x, y).red() > 200 && one.pixelColor(x, y).green() < 80;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 320; ++x)
            red2 += two.pixelColor(x, y).red() > 200 && two.pixelColor(x, y).green() < 80;
    EXPECT_GT(red1, 20) << "the caption";
    // Doubling each side gives about four times as many caption pixels; asking for more than three
    // times leaves room for antialiasing.
    EXPECT_GT(red2, 3 * red1) << "four times the device pixels";

    SaveControlPicture(form.get(), File("form.svg"));
    const QByteArray svg = Read("form.svg");
    // The SVG keeps the caption as a text element, so the word itself can be found; the first 2000
    // bytes are printed on failure.
    EXPECT_TRUE(svg.contains(">Picture</text>")) << svg.left(2000).toStdString();
    SaveControlPicture(form.get(), File("form.pdf"));
    EXPECT_TRUE(Read("form.pdf").startsWith("%PDF-"));
}

TEST_F(ControlPictureTest, ErrorsLeaveNoFile)
{
    // An unknown extension and a scale of 0 throw EInvalidArgument, a folder that does not exist
    // throws EFCreateError.
    EXPECT_THROW(SaveControlPicture(form.get(), File("form.jpg")), EInvalidArgument);
    EXPECT_THROW(SaveControlPicture(form.get(), File("form.png"), 0), EInvalidArgument);
    EXPECT_THROW(SaveControlPicture(form.get(), File("missing/form.png")), EFCreateError);
    // Hidden entries are listed too, so no partial or temporary file from any of the three
    // failures may remain in the folder.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

TEST_F(ControlPictureTest, GraphicControlPaintsOntoAnotherCanvasAtAnOffset)
{
    TExportCanvas page(efPng, 200, 80);
    PaintControl(label, &page, TPoint{50, 20});
    page.Finish();
    // ARGB32 lets qAlpha read each pixel's alpha directly.
    const QImage image = page.SourceImage()->convertToFormat(QImage::Format_ARGB32);
    // With no painted pixel left stays at the width, 200, and the check below 70 fails.
    int left = image.width(), top = image.height();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) {
                left = std::min(left, x);
                top = std::min(top, y);
            }
    // A label paints only its text: the rest stays transparent.
    EXPECT_GE(left, 50);
    EXPECT_GE(top, 20);
    // The caption's left edge must fall between the offset 50 and 70, so the label was shifted by
    // the offset and not drawn at the page origin.
    EXPECT_LT(left, 70);
    EXPECT_EQ(qAlpha(image.pixel(5, 5)), 0);
}

} // namespace

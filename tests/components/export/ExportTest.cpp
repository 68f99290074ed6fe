// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The tag cloud exported through the framework's export canvas by the code
// that paints it on screen: PNG at scales 1 and 2 (frames, text and glow at
// device pixels, not a 1x picture scaled up), SVG read back as XML (captions
// as text, in order, in their colours) and PDF (pages and their size). The
// screen at a device pixel ratio of 2 is checked by the same tests run with
// QT_SCALE_FACTOR=2 (see CMakeLists.txt).
#include "PaintTestSupport.h"
#include "components/keyshelf/KeyShelf.h"
#include "components/wayline/WaylineLabel.h"
#include "framework/controls/ControlPicture.h"
#include "framework/graphics/ExportCanvas.h"
#include <QPainter>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>

namespace {

class ExportTest : public PaintTestBase
{
protected:
    // A known cloud: white background, captions in three colour levels,
    // one-pixel red frames around every item.
    void MakeCloud()
    {
        ws->SetTransparent(false);
        ws->SetColor(clWhite);
        ws->ItemFrame()->SetFrameSize(1);
        ws->ItemFrame()->SetFrameColor(clRed);
        ws->ItemFrame()->SetFrameMargin(3);
        ws->ItemFrame()->SetBackColor(clNone);
        AddItems({"alpha", "beta", "gamma", "delta"});
        Item(0)->SetValue(1);
        Item(1)->SetValue(5);
        Item(2)->SetValue(9);
        Item(3)->SetValue(3);
        Item(1)->Color = clBlue;
        Item(2)->Color = clGreen;
        ASSERT_EQ(ws->PageCount(), 1);
    }

    // The control painted on a PNG page at Scale; device pixels.
    QImage ExportPng(int scale)
    {
        TExportCanvas page(efPng, ws->Width(), ws->Height(), scale);
        PaintControl(ws, &page);
        page.Finish();
        return page.SourceImage()->convertToFormat(QImage::Format_RGB32);
    }

    // Pixels of the 2x2 blocks inside r (canvas pixels) that are not of one
    // colour: a 1x picture scaled up by two has none.
    static int MixedBlocks(const QImage &image, const TRect &r, int s)
    {
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) {
                const QRgb first = image.pixel(x * s, y * s);
                for (int dy = 0; dy < s; ++dy)
                    for (int dx = 0; dx < s; ++dx)
                        if (image.pixel(x * s + dx, y * s + dy) != first) {
                            ++n;
                            dy = dx = s;
                        }
            }
        return n;
    }
};

// The left and top edges of an item's frame at device pixels: exactly Scale
// red pixels, neither inside nor outside.
void ExpectFrameEdges(const QImage &image, const TRect &frame, int s)
{
    const int midY = (frame.Top + frame.Bottom) / 2 * s, midX = (frame.Left + frame.Right) / 2 * s;
    for (int d = 0; d < s; ++d) {
        EXPECT_TRUE(NearColor(PixelColor(image, frame.Left * s + d, midY), clRed, 10))
            << "left edge, column " << d;
        EXPECT_TRUE(NearColor(PixelColor(image, midX, frame.Top * s + d), clRed, 10))
            << "top edge, row " << d;
        EXPECT_TRUE(NearColor(PixelColor(image, (frame.Right - 1) * s + d, midY), clRed, 10)) << "right edge";
    }
    EXPECT_TRUE(NearColor(PixelColor(image, frame.Left * s + s, midY), clWhite, 10))
        << "inside the left edge";
    EXPECT_TRUE(NearColor(PixelColor(image, frame.Left * s - 1, midY), clWhite, 10))
        << "outside the left edge";
    EXPECT_TRUE(NearColor(PixelColor(image, midX, frame.Top * s + s), clWhite, 10)) << "below the top edge";
    EXPECT_TRUE(NearColor(PixelColor(image, midX, frame.Top * s - 1), clWhite, 10)) << "above the top edge";
}

TEST_F(ExportTest, PngAtScalesOneAndTwoDrawsFramesAndTextAtDevicePixels)
{
    MakeCloud();
    const QImage one = ExportPng(1), two = ExportPng(2);
    ASSERT_EQ(one.size(), QSize(ws->Width(), ws->Height()));
    ASSERT_EQ(two.size(), QSize(2 * ws->Width(), 2 * ws->Height()));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ExpectFrameEdges(one, Item(i)->FrameRect(), 1);
        ExpectFrameEdges(two, Item(i)->FrameRect(), 2);
    }
    // The captions in their colours at both scales, drawn anew at scale 2.
    for (int s : {1, 2}) {
        const QImage &image = s == 1 ? one : two;
        int blue = 0;
        const TRect r = Item(1)->TextRect();
        for (int y = r.Top * s; y < r.Bottom * s; ++y)
            for (int x = r.Left * s; x < r.Right * s; ++x)
                blue += NearColor(PixelColor(image, x, y), clBlue, 30);
        EXPECT_GT(blue, 10 * s * s) << "scale " << s;
    }
    EXPECT_GT(MixedBlocks(two, Item(2)->TextRect(), 2), 20) << "the text is drawn at device pixels";
    // Scale 1 is the picture the screen shows.
    const QImage screen = Render().copy(ws->Left(), ws->Top(), ws->Width(), ws->Height());
    EXPECT_EQ(MaxDifference(screen, one), 0);
}

// The shown control at the screen's device pixel ratio (2 when the tests run
// with QT_SCALE_FACTOR=2): frames as many device pixels wide, text and glow
// drawn at device pixels.
TEST_F(ExportTest, ScreenDrawsFramesTextAndGlowAtItsDevicePixelRatio)
{
    MakeCloud();
    const int s = int(std::lround(form->Widget()->devicePixelRatioF()));
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        ASSERT_EQ(s, qEnvironmentVariableIntValue("QT_SCALE_FACTOR"));
    }
    const auto shot = [&] {
        const QImage image = form->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(image.width(), form->Width() * s);
        return image.copy(ws->Left() * s, ws->Top() * s, ws->Width() * s, ws->Height() * s);
    };
    const QImage plain = shot();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ExpectFrameEdges(plain, Item(i)->FrameRect(), s);
    }
    if (s > 1) {
        EXPECT_GT(MixedBlocks(plain, Item(2)->TextRect(), s), 20) << "text at device pixels";
    }
    // The export at the same scale is the same picture, glow included.
    EXPECT_EQ(MaxDifference(plain, ExportPng(s)), 0);
    ws->SetColor(clBlack);
    ws->SetGlowSize(6);
    const QImage glowing = shot();
    if (s > 1) {
        TRect around = Item(0)->ItemRect();
        InflateRect(around, 6, 6);
        IntersectRect(around, around, ws->ClientRect());
        EXPECT_GT(MixedBlocks(glowing, around, s), 200) << "glow at device pixels";
    }
    EXPECT_EQ(MaxDifference(glowing, ExportPng(s)), 0);
}

TEST_F(ExportTest, GlowHaloIsMadeAtDevicePixels)
{
    ASSERT_TRUE(ws->UsesGlowText());
    MakeCloud();
    ws->SetColor(clBlack);
    ws->SetGlowSize(8);
    const QImage two = ExportPng(2);
    TRect around = Item(0)->ItemRect();
    InflateRect(around, 6, 6);
    IntersectRect(around, around, ws->ClientRect());
    // Outside the caption's strokes only the halo is drawn; its soft edge
    // changes from one device pixel to the next.
    EXPECT_GT(MixedBlocks(two, around, 2), 200);
}

// One <text> element of an SVG document: its text and fill colour (from the
// element or the group around it).
struct SvgText
{
    String Text;
    String Fill;
};

std::vector<SvgText> ReadSvgTexts(const QByteArray &svg, int &images)
{
    std::vector<SvgText> out;
    std::vector<String> fills{String()};
    images = 0;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const String fill = xml.attributes().value(QLatin1String("fill")).toString();
            fills.push_back(fill.isEmpty() ? fills.back() : fill);
            if (xml.name() == QLatin1String("image"))
                ++images;
            if (xml.name() == QLatin1String("text")) {
                const String f = fills.back();
                out.push_back({xml.readElementText(QXmlStreamReader::IncludeChildElements), f});
                fills.pop_back();
            }
        } else if (xml.isEndElement())
            fills.pop_back();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
}

TEST_F(ExportTest, SvgKeepsCaptionsAsTextInOrderWithTheirColours)
{
    MakeCloud();
    TExportCanvas page(efSvg, ws->Width(), ws->Height());
    PaintControl(ws, &page);
    const QByteArray svg = page.Finish();
    int images = 0;
    const std::vector<SvgText> texts = ReadSvgTexts(svg, images);
    std::vector<String> captions, fills;
    for (const SvgText &t : texts)
        if (!t.Text.trimmed().isEmpty()) {
            captions.push_back(t.Text.trimmed());
            fills.push_back(t.Fill.toLower());
        }
    const std::vector<String> expected{QStringLiteral("alpha"), QStringLiteral("beta"),
                                       QStringLiteral("gamma"), QStringLiteral("delta")};
    EXPECT_EQ(captions, expected);
    ASSERT_EQ(fills.size(), 4u);
    EXPECT_EQ(fills[1], QStringLiteral("#0000ff"));
    EXPECT_EQ(fills[2], QStringLiteral("#008000"));
    EXPECT_EQ(images, 0) << "frames and text are vectors, no picture is embedded";
    EXPECT_TRUE(svg.contains("DejaVu Sans"));

    // With glow only the halos become pictures; the captions stay text.
    ws->SetGlowSize(6);
    TExportCanvas glowing(efSvg, ws->Width(), ws->Height());
    PaintControl(ws, &glowing);
    const std::vector<SvgText> glowTexts = ReadSvgTexts(glowing.Finish(), images);
    EXPECT_EQ(images, 4);
    int nonEmpty = 0;
    for (const SvgText &t : glowTexts)
        nonEmpty += !t.Text.trimmed().isEmpty();
    EXPECT_EQ(nonEmpty, 4);
}

TEST_F(ExportTest, KeywordIndexAndPathLabelPaintIntoSvgAsText)
{
    auto *shelf = new TKeyShelf(form.get());
    shelf->Font()->SetName(QStringLiteral("DejaVu Sans"));
    shelf->SetBounds(0, 0, 300, 200);
    shelf->SetParent(form.get());
    shelf->Items()->BeginUpdate();
    for (const char *c : {"apple", "banana", "cherry"}) {
        TWordSwarmItem *item = shelf->Items()->Add();
        item->SetCaption(QString::fromUtf8(c));
        item->SetValue(1);
    }
    shelf->Items()->EndUpdate();
    auto *path = new TWaylineLabel(form.get());
    path->Font()->SetName(QStringLiteral("DejaVu Sans"));
    path->SetAutoSize(false);
    path->SetBounds(0, 0, 300, 30);
    path->SetParent(form.get());
    path->SetCaption(QStringLiteral("Home/Music/Jazz"));

    for (TControl *control : std::initializer_list<TControl *>{shelf, path}) {
        TExportCanvas page(efSvg, control->Width(), control->Height());
        PaintControl(control, &page);
        int images = 0;
        String all;
        for (const SvgText &t : ReadSvgTexts(page.Finish(), images))
            all += t.Text;
        EXPECT_EQ(images, 0);
        if (control == shelf)
            for (const char *c : {"apple", "banana", "cherry"})
                EXPECT_TRUE(all.contains(QString::fromUtf8(c))) << c;
        else
            for (const char *c : {"Home", "Music", "Jazz"})
                EXPECT_TRUE(all.contains(QString::fromUtf8(c))) << c;
    }
}

// Pages of a PDF file and the media box of each, read from its page objects.
std::vector<QSizeF> PdfPages(const QByteArray &pdf)
{
    std::vector<QSizeF> pages;
    static const QRegularExpression page(QStringLiteral(R"(/Type\s*/Page\b(?!s))"));
    static const QRegularExpression box(
        QStringLiteral(R"(/MediaBox\s*\[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+)\s*\])"));
    const String text = QString::fromLatin1(pdf);
    for (auto it = page.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // The media box of this page object: between its start and its end.
        const qsizetype start = text.lastIndexOf(QLatin1String("obj"), m.capturedStart());
        const qsizetype end = text.indexOf(QLatin1String("endobj"), m.capturedStart());
        const auto b = box.match(text.mid(start, end - start));
        pages.push_back(b.hasMatch() ? QSizeF(b.captured(1).toDouble(), b.captured(2).toDouble()) : QSizeF());
    }
    return pages;
}

TEST_F(ExportTest, PdfHoldsEveryPageAtThePageSize)
{
    MakeCloud();
    ws->SetBounds(20, 20, 200, 60);
    ASSERT_GT(ws->PageCount(), 1);
    TExportCanvas document(efPdf, ws->Width(), ws->Height());
    for (Integer p = 0; p < ws->PageCount(); ++p) {
        if (p > 0)
            document.NewPage();
        ws->SetPageIndex(p);
        PaintControl(ws, &document);
    }
    const QByteArray pdf = document.Finish();
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    const std::vector<QSizeF> pages = PdfPages(pdf);
    ASSERT_EQ(Integer(pages.size()), ws->PageCount());
    for (const QSizeF &size : pages) {
        // 96 pixels an inch on 72 points an inch.
        EXPECT_NEAR(size.width(), 200 * 0.75, 1.0);
        EXPECT_NEAR(size.height(), 60 * 0.75, 1.0);
    }
    EXPECT_TRUE(pdf.contains("/FontFile2") || pdf.contains("/FontFile")) << "text is set in an embedded font";
}

// A PNG painted band by band (only the items in each band, each band
// encoded as it is done) is the picture painted whole, pixel for pixel: at
// scales 1 and 2, with frames and with glow halos that cross the bands'
// edges, in bands of 7 rows (edges inside captions) and in the default ones.
TEST_F(ExportTest, PngPaintedInBandsEqualsThePicturePaintedWhole)
{
    MakeCloud();
    ws->SetMaxFontSize(24);
    ws->Items()->BeginUpdate();
    for (int i = 0; i < 30; ++i) {
        TWordSwarmItem *item = ws->Items()->Add();
        item->SetCaption(QStringLiteral("word%1").arg(i * 37 % 101));
        item->SetValue(1 + i * 13 % 17);
    }
    ws->Items()->EndUpdate();
    // As high as the tags need, as the render command makes it.
    ws->SetAutoSize(true);
    ws->SetWidth(180);
    ASSERT_EQ(ws->PageCount(), 1);
    ASSERT_GT(Item(ws->Items()->Count() - 1)->ItemRect().Bottom, 600) << "tags far down the page";

    struct Case
    {
        int Scale;
        int Glow;
        Integer Rows; // 0: the default
    };
    for (const Case c :
         {Case{1, 0, 7}, Case{1, 0, 0}, Case{2, 0, 7}, Case{2, 0, 0}, Case{1, 6, 7}, Case{2, 6, 0}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.Scale << ", glow " << c.Glow << ", rows " << c.Rows);
        ws->SetColor(c.Glow > 0 ? clBlack : clWhite);
        ws->SetGlowSize(c.Glow);
        const QImage whole = ExportPng(c.Scale);
        TExportCanvas page(efPng, ws->Width(), ws->Height(), c.Scale);
        if (c.Rows > 0)
            page.SetBandRows(c.Rows);
        EXPECT_LT(page.BandRows(), ws->Height()) << "several bands";
        int bands = 0;
        page.PaintBanded([&] {
            ++bands;
            PaintControl(ws, &page);
        });
        EXPECT_EQ(bands, (ws->Height() + page.BandRows() - 1) / page.BandRows());
        EXPECT_EQ(page.SourceImage(), nullptr) << "no whole picture is held";
        QImage banded;
        ASSERT_TRUE(banded.loadFromData(page.Finish(), "PNG"));
        EXPECT_FALSE(banded.hasAlphaChannel()) << "an opaque page is written without alpha";
        EXPECT_EQ(banded.size(), whole.size());
        EXPECT_EQ(MaxDifference(banded.convertToFormat(QImage::Format_RGB32), whole), 0);
    }
}

// A page that is not opaque everywhere keeps its alpha channel (straight
// alpha, as PNG has it), also when the first such pixel comes bands after
// the opaque ones; an opaque page has none. A band paint that raises leaves
// a page that cannot be finished.
TEST_F(ExportTest, PngPaintedInBandsKeepsAlphaWhereThePageIsNotOpaque)
{
    const auto paint = [](int clearRows) {
        TExportCanvas page(efPng, 30, 100);
        page.SetBandRows(16);
        page.PaintBanded([&] {
            page.Brush()->SetColor(clWhite);
            page.FillRect(TRect{0, 0, 30, 100 - clearRows});
            // Half-transparent red on the rows near the bottom.
            page.Painter()->fillRect(QRect(0, 96, 10, 3), QColor(255, 0, 0, 128));
        });
        QImage image;
        EXPECT_TRUE(image.loadFromData(page.Finish(), "PNG"));
        return image;
    };
    const QImage opaque = paint(0);
    EXPECT_FALSE(opaque.hasAlphaChannel());
    EXPECT_EQ(opaque.pixel(20, 99), qRgb(255, 255, 255));
    const QImage read = paint(5);
    EXPECT_TRUE(read.hasAlphaChannel());
    const QImage clear = read.convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(clear.size(), QSize(30, 100));
    EXPECT_EQ(qAlpha(clear.pixel(20, 94)), 255);
    EXPECT_EQ(qAlpha(clear.pixel(20, 95)), 0) << "the rows left unpainted";
    EXPECT_EQ(qAlpha(clear.pixel(20, 99)), 0);
    const QRgb half = clear.pixel(5, 97);
    EXPECT_NEAR(qAlpha(half), 128, 1);
    EXPECT_NEAR(qRed(half), 255, 2);
    EXPECT_EQ(clear.pixel(20, 50), qRgb(255, 255, 255));

    TExportCanvas failing(efPng, 30, 100);
    failing.SetBandRows(16);
    int bands = 0;
    EXPECT_THROW(failing.PaintBanded([&] {
        if (++bands == 3)
            throw EInvalidOperation(QStringLiteral("no more"));
        failing.Brush()->SetColor(clWhite);
        failing.FillRect(TRect{0, 0, 30, 100});
    }),
                 EInvalidOperation);
    EXPECT_THROW(failing.Finish(), EInvalidOperation);
}

TEST_F(ExportTest, ExportCanvasRejectsWhatItCannotMake)
{
    EXPECT_THROW(TExportCanvas(efPng, 0, 10), EInvalidArgument);
    EXPECT_THROW(TExportCanvas(efPng, 10, MaxExportSide + 1), EInvalidArgument);
    EXPECT_THROW(TExportCanvas(efPng, 10, 10, 0), EInvalidArgument);
    EXPECT_THROW(TExportCanvas(efPng, 10, 10, MaxExportScale + 1), EInvalidArgument);
    EXPECT_THROW(TExportCanvas(efPng, MaxExportSide, MaxExportSide, MaxExportScale), EInvalidArgument);
    TExportCanvas png(efPng, 10, 10);
    EXPECT_THROW(png.NewPage(), EInvalidOperation);
    TExportFormat f;
    EXPECT_TRUE(ExportFormatOfFileName(QStringLiteral("a/b.SVG"), f) && f == efSvg);
    EXPECT_TRUE(ExportFormatOfFileName(QStringLiteral("b.pdf"), f) && f == efPdf);
    EXPECT_TRUE(ExportFormatOfFileName(QStringLiteral("b"), f) && f == efPng);
    EXPECT_FALSE(ExportFormatOfFileName(QStringLiteral("b.jpg"), f));
}

} // namespace

// TExportCanvas: pages painted into a PNG image, an SVG document or a PDF
// document, and the file written in one step.
//
// Sections: formats - TExportCanvas - writing files
#include "framework/graphics/ExportCanvas.h"
#include "framework/core/Exceptions.h"
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

// ---------------------------------------------------------------- formats

bool ExportFormatOfFileName(const String &FileName, TExportFormat &Format)
{
    const String suffix = QFileInfo(FileName).suffix().toLower();
    if (suffix.isEmpty() || suffix == QLatin1String("png"))
        Format = efPng;
    else if (suffix == QLatin1String("svg"))
        Format = efSvg;
    else if (suffix == QLatin1String("pdf"))
        Format = efPdf;
    else
        return false;
    return true;
}

String ExportFormatExtension(TExportFormat Format)
{
    switch (Format) {
    case efSvg:
        return QStringLiteral(".svg");
    case efPdf:
        return QStringLiteral(".pdf");
    default:
        return QStringLiteral(".png");
    }
}

// ---------------------------------------------------------------- TExportCanvas

struct TExportCanvas::Private
{
    QImage image;
    QByteArray bytes;
    QBuffer buffer{&bytes};
    std::unique_ptr<QSvgGenerator> svg;
    std::unique_ptr<QPdfWriter> pdf;
    bool started = false;
    bool finished = false;
};

// Pixels of the page at the canvas's 96 pixels per inch, in PDF points.
static QPageSize pdfPageSize(Integer width, Integer height)
{
    return QPageSize(QSizeF(width * 72.0 / 96.0, height * 72.0 / 96.0), QPageSize::Point, QString(),
                     QPageSize::ExactMatch);
}

TExportCanvas::TExportCanvas(TExportFormat Format, Integer Width, Integer Height, Integer Scale)
    : d(std::make_unique<Private>()), format_(Format), width_(Width), height_(Height), scale_(Scale)
{
    if (Width < 1 || Height < 1 || Width > MaxExportSide || Height > MaxExportSide)
        throw EInvalidArgument(QStringLiteral("Page size %1 x %2 is outside 1 .. %3 pixels")
                                   .arg(Width)
                                   .arg(Height)
                                   .arg(MaxExportSide));
    if (Scale < 1 || Scale > MaxExportScale)
        throw EInvalidArgument(QStringLiteral("Scale %1 is outside 1 .. %2").arg(Scale).arg(MaxExportScale));
    if (format_ == efPng) {
        // QImage holds at most 2 GiB of pixels.
        const qint64 bytes = qint64(Width) * Scale * Height * Scale * 4;
        if (bytes < (qint64(1) << 31))
            d->image = QImage(Width * Scale, Height * Scale, QImage::Format_ARGB32_Premultiplied);
        if (d->image.isNull())
            throw EInvalidArgument(QStringLiteral("An image of %1 x %2 pixels is too large")
                                       .arg(qint64(Width) * Scale)
                                       .arg(qint64(Height) * Scale));
        d->image.setDevicePixelRatio(Scale);
        // What the page leaves unpainted stays transparent.
        d->image.fill(Qt::transparent);
    }
}

TExportCanvas::~TExportCanvas()
{
    // The painter goes before the device it paints on.
    ReleasePainter();
}

QPainter *TExportCanvas::CreatePainter()
{
    if (d->finished)
        return nullptr;
    QPaintDevice *device = nullptr;
    if (!d->started) {
        d->started = true;
        switch (format_) {
        case efPng:
            break;
        case efSvg:
            d->svg = std::make_unique<QSvgGenerator>();
            d->svg->setOutputDevice(&d->buffer);
            d->svg->setSize(QSize(width_, height_));
            d->svg->setViewBox(QRect(0, 0, width_, height_));
            d->svg->setResolution(96);
            d->svg->setTitle(title_);
            break;
        case efPdf:
            d->buffer.open(QIODevice::WriteOnly);
            d->pdf = std::make_unique<QPdfWriter>(&d->buffer);
            d->pdf->setResolution(96);
            d->pdf->setPageMargins(QMarginsF(0, 0, 0, 0));
            d->pdf->setPageSize(pdfPageSize(width_, height_));
            d->pdf->setTitle(title_);
            d->pdf->setCreator(QStringLiteral("WordSwarm"));
            break;
        }
    }
    switch (format_) {
    case efPng:
        device = &d->image;
        break;
    case efSvg:
        device = d->svg.get();
        break;
    case efPdf:
        device = d->pdf.get();
        break;
    }
    auto *p = new QPainter;
    if (!p->begin(device)) {
        delete p;
        return nullptr;
    }
    return p;
}

void TExportCanvas::NewPage()
{
    if (format_ != efPdf)
        throw EInvalidOperation(QStringLiteral("Only a PDF document holds several pages"));
    if (d->finished)
        throw EInvalidOperation(QStringLiteral("The document is finished"));
    // A page left blank is a page all the same.
    Painter();
    d->pdf->newPage();
    ++pageCount_;
}

QByteArray TExportCanvas::Finish()
{
    if (!d->finished) {
        // An untouched document is still a whole (blank) document.
        Painter();
        ReleasePainter();
        d->finished = true;
        if (format_ == efPng) {
            QBuffer out(&d->bytes);
            out.open(QIODevice::WriteOnly);
            // A page painted all over (an opaque control) is written
            // without its alpha channel: a quarter less to compress.
            bool opaque = true;
            for (int y = 0; opaque && y < d->image.height(); ++y) {
                const auto *line = reinterpret_cast<const QRgb *>(d->image.constScanLine(y));
                for (int x = 0; x < d->image.width(); ++x)
                    if (qAlpha(line[x]) != 255) {
                        opaque = false;
                        break;
                    }
            }
            const QImage picture = opaque ? d->image.convertToFormat(QImage::Format_RGB32) : d->image;
            // Quality 80 is zlib's fastest level but one: a tall picture of
            // thousands of tags is written in a third of the default's time,
            // and no larger.
            picture.save(&out, "PNG", 80);
        } else
            d->buffer.close();
        d->svg.reset();
        d->pdf.reset();
    }
    return d->bytes;
}

void TExportCanvas::SaveToFile(const String &FileName)
{
    WriteFileAtomically(FileName, Finish());
}

const QImage *TExportCanvas::SourceImage()
{
    return format_ == efPng ? &d->image : nullptr;
}

// ---------------------------------------------------------------- writing files

void WriteFileAtomically(const String &FileName, const QByteArray &Data)
{
    QSaveFile file(FileName);
    const auto fail = [&](const QString &reason) {
        file.cancelWriting();
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2")
                                .arg(QFileInfo(FileName).absoluteFilePath(), reason));
    };
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    if (file.write(Data) != Data.size())
        fail(file.errorString());
    if (!file.commit())
        fail(file.errorString());
}

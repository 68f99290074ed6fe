// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// TExportCanvas: pages painted into a PNG image, an SVG document or a PDF
// document, and the file written in one step.
//
// Sections: formats - TExportCanvas - writing files
#include "framework/graphics/ExportCanvas.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Finally.h"
#include "framework/graphics/PngEncoder.h"
#include "framework/graphics/UnwatchedPaint.h"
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
    // A PNG painted whole: the page's image, made on first use.
    QImage image;
    // A PNG painted in bands: the band image, the one being painted (when
    // painting) and its rows of the page.
    QImage bandPixels;
    QImage *bandImage = nullptr;
    TRect band;
    QByteArray bytes;
    QBuffer buffer{&bytes};
    std::unique_ptr<QSvgGenerator> svg;
    std::unique_ptr<QPdfWriter> pdf;
    bool started = false;
    bool banded = false;
    bool finished = false;
};

namespace {
// The whole image as a PNG file; empty when Alpha is false and a pixel is
// not opaque.
QByteArray encodePng(const QImage &image, bool alpha)
{
    TPngEncoder png(image.width(), image.height(), alpha);
    if (!png.AddRows(image, image.height()))
        return QByteArray();
    return png.Finish();
}
} // namespace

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
    // QImage holds at most 2 GiB of pixels: a page painted whole must fit.
    if (format_ == efPng && qint64(Width) * Scale * Height * Scale * 4 >= (qint64(1) << 31))
        throw EInvalidArgument(QStringLiteral("An image of %1 x %2 pixels is too large")
                                   .arg(qint64(Width) * Scale)
                                   .arg(qint64(Height) * Scale));
    // About a megabyte of device pixels a band: small enough for the cache,
    // large enough that a band's paint is not mostly setting up; at least a
    // few rows also for very wide pages at high scales.
    constexpr qint64 BandBytes = qint64(1) << 20;
    bandRows_ = Integer(std::clamp<qint64>(BandBytes / (qint64(Width) * Scale * Scale * 4), 4, 256));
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
        if (d->bandImage) {
            auto *p = new QPainter;
            if (!p->begin(d->bandImage)) {
                delete p;
                return nullptr;
            }
            p->translate(0, -d->band.Top);
            return p;
        }
        if (d->image.isNull()) {
            d->image = QImage(width_ * scale_, height_ * scale_, QImage::Format_ARGB32_Premultiplied);
            if (d->image.isNull())
                return nullptr;
            d->image.setDevicePixelRatio(scale_);
            // What the page leaves unpainted stays transparent.
            d->image.fill(Qt::transparent);
        }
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
        // A picture whose banded paint failed has no rows to write.
        if (d->banded)
            throw EInvalidOperation(QStringLiteral("The picture was not painted"));
        // An untouched document is still a whole (blank) document.
        Painter();
        ReleasePainter();
        if (format_ == efPng && d->image.isNull())
            throw EInvalidArgument(QStringLiteral("An image of %1 x %2 pixels is too large")
                                       .arg(qint64(width_) * scale_)
                                       .arg(qint64(height_) * scale_));
        d->finished = true;
        if (format_ == efPng) {
            // A page painted all over (an opaque control) is written
            // without its alpha channel: a quarter less to compress.
            d->bytes = encodePng(d->image, false);
            if (d->bytes.isEmpty())
                d->bytes = encodePng(d->image, true);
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
    return format_ == efPng && !d->banded ? &d->image : nullptr;
}

TRect TExportCanvas::DefaultClipRect() const
{
    return d->bandImage ? d->band : TRect{0, 0, width_, height_};
}

void TExportCanvas::SetBandRows(Integer Value)
{
    bandRows_ = std::max(1, Value);
}

void TExportCanvas::PaintBanded(const std::function<void()> &Paint)
{
    if (d->finished)
        throw EInvalidOperation(QStringLiteral("The document is finished"));
    // Nobody watches: controls draw straight onto the page.
    TUnwatchedPaint unwatched;
    if (format_ != efPng || d->started) {
        // Vector pages, and an image already drawn on, are painted whole.
        Paint();
        return;
    }
    d->started = true;
    d->banded = true;
    const Integer rows = std::min(bandRows_, height_);
    QImage &image = d->bandPixels;
    image = QImage(width_ * scale_, rows * scale_, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        throw EInvalidArgument(QStringLiteral("An image of %1 x %2 pixels is too large")
                                   .arg(qint64(width_) * scale_)
                                   .arg(qint64(rows) * scale_));
    image.setDevicePixelRatio(scale_);
    TFinally reset([p = d.get()]() noexcept { p->bandImage = nullptr; });
    // An opaque page is written without alpha; the first pixel that is not
    // opaque starts the encoding again with it.
    for (const bool alpha : {false, true}) {
        TPngEncoder png(width_ * scale_, height_ * scale_, alpha);
        bool whole = true;
        for (Integer top = 0; whole && top < height_; top += rows) {
            image.fill(Qt::transparent);
            d->bandImage = &image;
            d->band = TRect{0, top, width_, std::min(top + rows, height_)};
            Paint();
            ReleasePainter();
            d->bandImage = nullptr;
            // The encoder takes the band's rows at once and deflates them on
            // a thread of its own while the next band is painted.
            whole = png.AddRows(image, (d->band.Bottom - d->band.Top) * scale_);
        }
        if (whole) {
            d->bytes = png.Finish();
            break;
        }
    }
    image = QImage();
    ReleasePainter();
    d->finished = true;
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

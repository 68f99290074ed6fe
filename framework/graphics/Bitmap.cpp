// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// TGraphic and TBitmap.
#include "framework/graphics/Bitmap.h"
#include "framework/core/Exceptions.h"
#include "framework/graphics/QtConvert.h"
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

// ---------------------------------------------------------------- TGraphic

void TGraphic::SetTransparent(bool value)
{
    // Returning early on an equal value means Changed, and with it the change handler, runs only
    // when the flag really changes.
    if (value == transparent_)
        return;
    transparent_ = value;
    Changed();
}

// The handler receives this graphic as the sender. With no handler assigned, nothing happens.
void TGraphic::Changed()
{
    if (onChange_)
        onChange_(this);
}

// ---------------------------------------------------------------- TBitmap

// The bitmap's canvas draws on its image through a painter opened on demand.
class TBitmap::BitmapCanvas : public TCanvas
{
public:
    explicit BitmapCanvas(TBitmap *owner) : owner_(owner) {}
    // Releasing the painter here ends any open painting before the canvas goes away.
    ~BitmapCanvas() override { ReleasePainter(); }
    const QImage *SourceImage() override { return &owner_->Image(); }
    // Finish closes the current painter so the image can be read, resized or replaced. The next
    // drawing reopens a painter through CreatePainter.
    void Finish() { ReleasePainter(); }

protected:
    QPainter *CreatePainter() override
    {
        // A null image, where width or height is 0, yields no painter, so drawing on an empty
        // bitmap has no target.
        if (owner_->image_.isNull())
            return nullptr;
        return new QPainter(&owner_->image_);
    }
    TRect DefaultClipRect() const override { return TRect{0, 0, owner_->Width(), owner_->Height()}; }

private:
    TBitmap *owner_;
};

TBitmap::TBitmap() = default;

TBitmap::~TBitmap()
{
    // Resetting the canvas in the body closes its painter while image_ still exists, because
    // members are destroyed only after the body runs.
    canvas_.reset();
}

void TBitmap::Assign(TPersistent *Source)
{
    // Every format and transparency field is copied before the final Changed, so a handler sees
    // the whole new state. SetImage and SetTransparent may already have fired Changed earlier.
    if (auto *b = dynamic_cast<TBitmap *>(Source)) {
        if (b == this)
            return;
        SetImage(b->Image());
        pixelFormat_ = b->pixelFormat_;
        alphaFormat_ = b->alphaFormat_;
        transparentColor_ = b->transparentColor_;
        transparentMode_ = b->transparentMode_;
        TGraphic::SetTransparent(b->Transparent());
        Changed();
        return;
    }
    TGraphic::Assign(Source);
}

Integer TBitmap::Width() const
{
    return image_.width();
}

Integer TBitmap::Height() const
{
    return image_.height();
}

void TBitmap::SetWidth(Integer value)
{
    SetSize(value, Height());
}

void TBitmap::SetHeight(Integer value)
{
    SetSize(Width(), value);
}

void TBitmap::SetSize(Integer width, Integer height)
{
    // Negative sizes clamp to 0. For example, SetSize(-5, 10) yields 0x10, which leaves a null
    // image.
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == Width() && height == Height())
        return;
    // The open painter must be closed before image_ is replaced underneath it.
    if (canvas_)
        canvas_->Finish();
    QImage next;
    // If either side is 0, next stays a null image and Width and Height report 0.
    if (width > 0 && height > 0) {
        next = QImage(width, height, QImage::Format_ARGB32);
        if (next.isNull())
            throw EInvalidGraphic(QStringLiteral("Out of system resources"));
        next.fill(Qt::white);
        if (!image_.isNull()) {
            QPainter p(&next);
            // Source composition copies the old pixels unblended, alpha included, into the
            // top-left corner. Growing 100x50 to 120x50 keeps columns 0..99 and makes columns
            // 100..119 white; shrinking crops.
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(0, 0, image_);
        }
    }
    image_ = next;
    Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat value)
{
    if (value == pixelFormat_)
        return;
    pixelFormat_ = value;
    Changed();
}

void TBitmap::SetAlphaFormat(TAlphaFormat value)
{
    if (value == alphaFormat_)
        return;
    alphaFormat_ = value;
    Changed();
}

TColor TBitmap::TransparentColor() const
{
    // Fixed mode with an explicit colour returns that colour. Otherwise the colour is read from
    // the bottom-left pixel, and an empty image gives clDefault.
    if (transparentMode_ == tmFixed && transparentColor_ != clDefault)
        return transparentColor_;
    if (image_.isNull())
        return clDefault;
    return QColorToColor(image_.pixelColor(0, image_.height() - 1));
}

void TBitmap::SetTransparentColor(TColor value)
{
    if (value == transparentColor_)
        return;
    transparentColor_ = value;
    // Setting clDefault switches to automatic mode, and any other colour switches to fixed mode.
    transparentMode_ = value == clDefault ? tmAuto : tmFixed;
    Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode value)
{
    if (value == transparentMode_)
        return;
    transparentMode_ = value;
    Changed();
}

TCanvas *TBitmap::Canvas()
{
    // The canvas is created on first use and then kept for the bitmap's lifetime.
    if (!canvas_)
        canvas_ = std::make_unique<BitmapCanvas>(this);
    return canvas_.get();
}

const QImage &TBitmap::Image()
{
    // Closing the painter first ensures the returned image includes all drawing done so far.
    if (canvas_)
        canvas_->Finish();
    return image_;
}

uint32_t *TBitmap::ScanLine(Integer Row)
{
    if (canvas_)
        canvas_->Finish();
    // Valid rows are 0 to Height() - 1, so an empty bitmap accepts no row.
    if (Row < 0 || Row >= Height())
        throw EInvalidGraphic(QStringLiteral("Scan line index out of range"));
    // The image is always ARGB32: words of alpha, red, green and blue from
    // the high byte down.
    return reinterpret_cast<uint32_t *>(image_.scanLine(Row));
}

void TBitmap::SetImage(const QImage &image)
{
    if (canvas_)
        canvas_->Finish();
    // Converting to ARGB32 here is what keeps the scan-line layout fixed for ScanLine and Draw.
    image_ = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32);
    Changed();
}

void TBitmap::Draw(TCanvas *canvas, const TRect &rect)
{
    if (!canvas || image_.isNull())
        return;
    if (canvas == canvas_.get())
        return; // drawing a bitmap onto itself changes nothing
    const QImage &src = Image();
    QPainter *p = canvas->Painter();
    if (!p)
        return;
    p->save();
    p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Key-colour transparency applies only when alpha is ignored. A bitmap with defined alpha
    // relies on its own alpha channel.
    if (Transparent() && alphaFormat_ == afIgnored) {
        // Leave out the transparent colour: a mask of the pixels that differ.
        const QColor key = ColorToQColor(TransparentColor());
        QImage masked = src.convertToFormat(QImage::Format_ARGB32);
        const QRgb k = key.rgb() & 0xFFFFFF;
        for (int y = 0; y < masked.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(masked.scanLine(y));
            for (int x = 0; x < masked.width(); ++x)
                line[x] = (line[x] & 0xFFFFFF) == k ? 0 : (line[x] | 0xFF000000u);
        }
        p->drawImage(ToQRect(rect), masked);
    } else if (alphaFormat_ == afIgnored) {
        // Alpha is not part of the picture: draw every pixel opaque.
        QImage opaque = src.convertToFormat(QImage::Format_RGB32);
        p->drawImage(ToQRect(rect), opaque);
    } else {
        p->drawImage(ToQRect(rect), src);
    }
    p->restore();
}

void TBitmap::LoadFromFile(const String &fileName)
{
    if (!QFileInfo(fileName).isFile())
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(fileName));
    QImageReader reader(fileName);
    QImage img = reader.read();
    if (img.isNull())
        throw EInvalidGraphic(
            QStringLiteral("Unknown picture file extension (%1)").arg(QFileInfo(fileName).suffix()));
    // The alpha format is set before SetImage so that the Changed fired there already sees it.
    alphaFormat_ = img.hasAlphaChannel() ? afDefined : afIgnored;
    SetImage(img);
}

void TBitmap::SaveToFile(const String &fileName)
{
    const QImage &img = Image();
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    // Suffix matching ignores case. Any suffix other than bmp or jpg is saved as PNG, so "a.JPEG"
    // is written as PNG.
    const char *format = suffix == QLatin1String("bmp")   ? "BMP"
                         : suffix == QLatin1String("jpg") ? "JPG"
                                                          : "PNG";
    // An empty bitmap cannot be saved and raises the same error as a failed write.
    if (img.isNull() || !img.save(fileName, format))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\"").arg(fileName));
}

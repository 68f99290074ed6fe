// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TExportCanvas: a canvas over pages of a fixed size in pixels that become
// a picture file: a PNG image at a scale factor (1, 2, 3 ...: text, lines
// and glow drawn at that many device pixels per pixel, not a 1x image
// scaled up), an SVG document or a PDF document. In SVG and PDF text stays
// text (selectable, searchable) and shapes stay shapes; only glow halos are
// embedded as images.
//
//   TExportCanvas page(efPdf, 640, 480);
//   control->... paints on &page ...;
//   page.NewPage();                 // PDF: the next page of the same file
//   ...
//   page.SaveToFile("cloud.pdf");   // written whole or not at all
//
// PaintBanded paints a page through a callback instead: a PNG is then
// painted in bands of rows into one small image, each band encoded as soon
// as it is painted, so that the whole picture is never held in memory (a
// tall cloud of thousands of tags is millions of pixels); the encoding of a
// band runs on a second thread while the next one is painted.
//
//   TExportCanvas page(efPng, 800, 3000, 2);
//   page.PaintBanded([&] { PaintControl(cloud, &page); });
//   page.SaveToFile("cloud.png");
//
// A PNG or SVG file holds one page: NewPage is for PDF only. The file is
// written to a temporary file beside the target and renamed over it once
// complete, so a failed export leaves no half-written file (and an
// existing file untouched).
//
// Sections: formats - TExportCanvas
#include "framework/graphics/Canvas.h"
#include <QByteArray>
#include <functional>
#include <memory>

// ---------------------------------------------------------------- formats

enum TExportFormat { efPng, efSvg, efPdf };

// The format a file name's extension names (".png", ".svg", ".pdf", in any
// case; a name without extension is a PNG); false for any other extension.
bool ExportFormatOfFileName(const String &FileName, TExportFormat &Format);
// The usual extension of a format, with its dot.
String ExportFormatExtension(TExportFormat Format);

// The largest scale factor and page side accepted: beyond them an image
// could not be allocated.
inline constexpr Integer MaxExportScale = 16;
inline constexpr Integer MaxExportSide = 32767;

// ---------------------------------------------------------------- TExportCanvas

class TExportCanvas : public TCanvas
{
public:
    // Width and Height in pixels (at least 1); Scale the device pixels per
    // pixel of a PNG (vector formats ignore it). Raises EInvalidArgument for
    // sizes or scales outside 1 .. MaxExportSide / MaxExportScale, or an
    // image too large to allocate.
    TExportCanvas(TExportFormat Format, Integer Width, Integer Height, Integer Scale = 1);
    ~TExportCanvas() override;

    TExportFormat Format() const { return format_; }
    Integer Width() const { return width_; }
    Integer Height() const { return height_; }
    Integer Scale() const { return scale_; }
    // Document title of an SVG or PDF file.
    const String &Title() const { return title_; }
    void SetTitle(const String &Value) { title_ = Value; }

    // Paints the page by calling Paint, which draws on this canvas and may
    // leave out what lies outside ClipRect. A PNG is painted band by band:
    // Paint is called once a band, ClipRect the band's rows, and the page
    // takes no other drawing (Finish follows; SourceImage is null). SVG and
    // PDF pages are painted by one call. Whatever Paint raises is passed on.
    void PaintBanded(const std::function<void()> &Paint);
    // Rows of a band (at least 1): by default as many as keep a band's
    // device pixels in the processor's cache.
    Integer BandRows() const { return bandRows_; }
    void SetBandRows(Integer Value);

    // Ends the page and starts the next one (PDF only: raises
    // EInvalidOperation for the other formats).
    void NewPage();
    Integer PageCount() const { return pageCount_; }

    // Finishes the document; no drawing is possible afterwards. The file's
    // bytes (PNG, SVG or PDF).
    QByteArray Finish();
    // Finishes and writes the file; EFCreateError when it cannot be written.
    void SaveToFile(const String &FileName);
    // The image of a PNG export painted whole (device pixels, its pixel
    // ratio the scale); null for one painted in bands.
    const QImage *SourceImage() override;

protected:
    QPainter *CreatePainter() override;
    // The page, or the band being painted.
    TRect DefaultClipRect() const override;

private:
    struct Private;
    std::unique_ptr<Private> d;
    TExportFormat format_;
    Integer width_;
    Integer height_;
    Integer scale_;
    Integer bandRows_ = 1;
    Integer pageCount_ = 1;
    String title_;
};

// Writes Data to FileName through a temporary file renamed over it;
// EFCreateError with the reason when that fails (the target is untouched).
void WriteFileAtomically(const String &FileName, const QByteArray &Data);

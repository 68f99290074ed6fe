// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TGraphic (an image that can draw itself on a canvas) and TBitmap (a
// 32-bit image with alpha and its own canvas).
//
// Transparency: a transparent bitmap is drawn without its transparent
// colour (tmAuto: the colour of the bottom-left pixel; tmFixed: the
// TransparentColor property); a bitmap with AlphaFormat afDefined (the
// default for images loaded from files with alpha) is blended by its alpha.
#include "framework/core/Classes.h"
#include "framework/core/Colors.h"
#include "framework/graphics/Canvas.h"
#include <QImage>
#include <memory>

class TGraphic : public TPersistent
{
public:
    virtual Integer Width() const = 0;
    virtual Integer Height() const = 0;
    virtual bool Empty() const { return Width() == 0 || Height() == 0; }
    virtual bool Transparent() const { return transparent_; }
    virtual void SetTransparent(bool value);
    // Draws the graphic scaled into rect on canvas.
    virtual void Draw(TCanvas *canvas, const TRect &rect) = 0;
    // Reads an image file (PNG, BMP, JPEG, GIF ...); raises EInvalidGraphic
    // for unreadable files and EFOpenError for missing ones.
    virtual void LoadFromFile(const String &fileName) = 0;
    // Writes the image; the format follows the extension (PNG by default).
    virtual void SaveToFile(const String &fileName) = 0;

    TNotifyEvent OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }

protected:
    void Changed();

private:
    bool transparent_ = false;
    TNotifyEvent onChange_;
};

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum TAlphaFormat { afIgnored, afDefined, afPremultiplied };
enum TTransparentMode { tmAuto, tmFixed };

class TBitmap : public TGraphic
{
public:
    TBitmap();
    ~TBitmap() override;
    void Assign(TPersistent *Source) override;

    Integer Width() const override;
    Integer Height() const override;
    void SetWidth(Integer value);
    void SetHeight(Integer value);
    // New pixels are white and opaque; kept pixels stay.
    void SetSize(Integer width, Integer height);
    TPixelFormat PixelFormat() const { return pixelFormat_; }
    void SetPixelFormat(TPixelFormat value);
    TAlphaFormat AlphaFormat() const { return alphaFormat_; }
    void SetAlphaFormat(TAlphaFormat value);
    TColor TransparentColor() const;
    void SetTransparentColor(TColor value);
    TTransparentMode TransparentMode() const { return transparentMode_; }
    void SetTransparentMode(TTransparentMode value);

    TCanvas *Canvas();
    void Draw(TCanvas *canvas, const TRect &rect) override;
    void LoadFromFile(const String &fileName) override;
    void SaveToFile(const String &fileName) override;

    // The pixels of row Row (0 at the top), Width words of 32 bits each:
    // blue in the low byte, then green, red and alpha. Reading and writing
    // in place; writes raise no change notice. Finishes any drawing in
    // progress; raises EInvalidGraphic for a row outside the bitmap.
    uint32_t *ScanLine(Integer Row);

    // The pixels (ARGB32). Reading finishes any drawing in progress.
    const QImage &Image();
    void SetImage(const QImage &image);

private:
    class BitmapCanvas;
    friend class BitmapCanvas;
    QImage image_;
    std::unique_ptr<BitmapCanvas> canvas_;
    TPixelFormat pixelFormat_ = pf32bit;
    TAlphaFormat alphaFormat_ = afIgnored;
    TColor transparentColor_ = clDefault;
    TTransparentMode transparentMode_ = tmAuto;
};

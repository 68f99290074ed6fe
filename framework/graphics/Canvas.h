// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TCanvas: drawing with a font, a pen and a brush, over a QPainter.
//
// Pixel rules (those of the original drawing routines):
// - Rectangle, RoundRect, FillRect, FrameRect and Ellipse cover the
//   half-open rectangle: the right and bottom edges are excluded.
// - LineTo and Polyline do not paint their end point.
// - A pen of width 1 draws on the pixel grid (no antialiasing); text is
//   antialiased.
// - The outline uses the pen, the inside the brush; psClear draws no
//   outline, bsClear no fill.
//
// A canvas is bound to a painter for one paint (BeginPaint / EndPaint); a
// bitmap's canvas opens a painter on its image when it draws. A canvas with
// no painter (a measuring canvas) measures text and draws nothing.
//
// Sections: TCanvas - binding
#include "framework/core/Geometry.h"
#include "framework/graphics/DrawText.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/PenBrush.h"
#include "framework/graphics/TextMetrics.h"
#include <initializer_list>
#include <vector>

class QPainter;
class QImage;
class TGraphic;

class TCanvas : public TPersistent
{
public:
    TCanvas();
    ~TCanvas() override;

    TFont *Font() { return &font_; }
    // Assigns (copies) the given font, pen or brush.
    void SetFont(TFont *value) { font_.Assign(value); }
    TPen *Pen() { return &pen_; }
    void SetPen(TPen *value) { pen_.Assign(value); }
    TBrush *Brush() { return &brush_; }
    void SetBrush(TBrush *value) { brush_.Assign(value); }

    TPoint PenPos() const { return penPos_; }
    void SetPenPos(const TPoint &p) { penPos_ = p; }

    // The area being painted, in the canvas's coordinates: the repaint area
    // of the current paint, or the whole surface of a bitmap.
    TRect ClipRect() const;

    // ---- shapes
    void FillRect(const TRect &rect);
    // One-pixel frame in the brush colour.
    void FrameRect(const TRect &rect);
    void Rectangle(Integer X1, Integer Y1, Integer X2, Integer Y2);
    void Rectangle(const TRect &rect);
    // Corner ellipse X3 x Y3 (width x height).
    void RoundRect(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3);
    void RoundRect(const TRect &rect, Integer CX, Integer CY);
    void Ellipse(Integer X1, Integer Y1, Integer X2, Integer Y2);
    void Ellipse(const TRect &rect);
    // Closed shape: outline with the pen, inside with the brush (alternate fill).
    void Polygon(const TPoint *points, Integer count);
    void Polygon(const std::vector<TPoint> &points) { Polygon(points.data(), Integer(points.size())); }
    void Polygon(std::initializer_list<TPoint> points) { Polygon(points.begin(), Integer(points.size())); }
    // Open line through the points; the last point is not painted.
    void Polyline(const TPoint *points, Integer count);
    void Polyline(const std::vector<TPoint> &points) { Polyline(points.data(), Integer(points.size())); }
    void Polyline(std::initializer_list<TPoint> points) { Polyline(points.begin(), Integer(points.size())); }
    void MoveTo(Integer X, Integer Y);
    // Line from PenPos to (X, Y), end point excluded; PenPos becomes (X, Y).
    void LineTo(Integer X, Integer Y);
    TColor Pixels(Integer X, Integer Y) const;
    void SetPixels(Integer X, Integer Y, TColor color);

    // ---- text
    // Text with its top-left cell corner at (X, Y); the brush fills behind
    // it unless bsClear. PenPos moves to the end of the text.
    void TextOut(Integer X, Integer Y, const String &text);
    // Text at (X, Y) clipped to rect (the brush fills rect unless bsClear).
    void TextRect(const TRect &rect, Integer X, Integer Y, const String &text);
    // Text formatted into rect (DrawText with the flags of format);
    // tfCalcRect measures into rect instead.
    void TextRect(TRect &rect, String &text, TTextFormat format = {});
    Integer TextWidth(const String &text);
    Integer TextHeight(const String &text);
    TSize TextExtent(const String &text);

    // ---- images
    // Copies the source area of another canvas (one backed by an image, such
    // as a bitmap's) into dest, scaling when the sizes differ.
    void CopyRect(const TRect &dest, TCanvas *source, const TRect &sourceRect);
    // Draws a graphic at (X, Y) at its own size, honouring its transparency.
    void Draw(Integer X, Integer Y, TGraphic *graphic);
    void StretchDraw(const TRect &rect, TGraphic *graphic);

    TNotifyEvent OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }

    // ---- binding (framework)
    // Binds the canvas to painter for one paint; clipRect is the area being
    // painted. The painter gets the canvas's drawing rules. EndPaint unbinds.
    void BeginPaint(QPainter *painter, const TRect &clipRect);
    void EndPaint();
    // The painter drawing goes to, opening one if the canvas can (a bitmap's
    // canvas); null for a measuring canvas.
    QPainter *Painter();
    bool HandleAllocated() const { return painter_ != nullptr; }
    // Device pixels per canvas pixel of the surface painted: 2 on a screen
    // at twice the density or on an image exported at scale 2; 1 for vector
    // documents and for a canvas with no painter.
    double PixelRatio();
    // True when the surface is a raster one with one device pixel per canvas
    // pixel, where a picture drawn in a bitmap and copied in equals the one
    // drawn directly. False on dense screens and images (a 1x bitmap would
    // be scaled up) and in vector documents (text and shapes must stay
    // text and shapes).
    bool PixelExact();
    // The image behind the canvas, for canvases backed by one (else null).
    virtual const QImage *SourceImage() { return nullptr; }

protected:
    // Opens a painter on demand (bitmap canvases); the default has none.
    virtual QPainter *CreatePainter() { return nullptr; }
    // Closes a painter opened by CreatePainter.
    void ReleasePainter();
    virtual TRect DefaultClipRect() const { return TRect{}; }
    void Changed();

private:
    void applyPen(QPainter *p);
    void applyBrush(QPainter *p);
    bool prepareShape(QPainter *&p);

    TFont font_;
    TPen pen_;
    TBrush brush_;
    TPoint penPos_;
    TRect clip_;
    bool hasClip_ = false;
    QPainter *painter_ = nullptr;
    bool ownsPainter_ = false;
    TNotifyEvent onChange_;
};

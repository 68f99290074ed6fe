// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// TCanvas over a QPainter.
//
// Sections: pen and brush - binding - shapes - lines - text - images
#include "framework/graphics/Canvas.h"
#include "framework/graphics/Bitmap.h"
#include "framework/graphics/PainterDevice.h"
#include "framework/graphics/QtConvert.h"
#include "framework/graphics/TextRender.h"
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <limits>
#include <optional>

// The font, pen and brush each report their edits through the canvas's own Changed, so a handler
// set with SetOnChange hears about attribute changes as well as about drawing.
TCanvas::TCanvas()
{
    auto changed = [this](TObject *) { Changed(); };
    font_.SetOnChange(changed);
    pen_.SetOnChange(changed);
    brush_.SetOnChange(changed);
}

TCanvas::~TCanvas()
{
    // Only a painter the canvas opened itself through CreatePainter is ended and deleted here; a
    // painter bound by BeginPaint belongs to the caller and is left alone.
    ReleasePainter();
}

void TCanvas::Changed()
{
    // The change handler is optional; with none set, Changed does nothing.
    if (onChange_)
        onChange_(this);
}

// ---------------------------------------------------------------- pen and brush

namespace {
Qt::PenStyle qtPenStyle(TPenStyle s)
{
    // psAlternate has no Qt pattern of its own and draws dotted like psDot; psSolid, psInsideFrame
    // and any other style fall through to a solid line.
    switch (s) {
    case psDash:
        return Qt::DashLine;
    case psDot:
    case psAlternate:
        return Qt::DotLine;
    case psDashDot:
        return Qt::DashDotLine;
    case psDashDotDot:
        return Qt::DashDotDotLine;
    case psClear:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

QPainter::CompositionMode qtPenMode(TPenMode m)
{
    // Only pmNot, pmXor and pmNotXor get a raster operation; every other mode, pmCopy and pmNop
    // included, paints normally over the destination (callers skip the outline for pmNop
    // themselves).
    switch (m) {
    case pmNot:
        return QPainter::RasterOp_NotDestination;
    case pmXor:
        return QPainter::RasterOp_SourceXorDestination;
    case pmNotXor:
        return QPainter::RasterOp_NotSourceXorDestination;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}
} // namespace

void TCanvas::applyPen(QPainter *p)
{
    // A clear pen or pmNop leaves the painter with no pen, so Qt strokes nothing at all.
    if (pen_.Style() == psClear || pen_.Mode() == pmNop) {
        p->setPen(Qt::NoPen);
        return;
    }
    // A width of 0 or below still draws one pixel. Flat caps keep a line from reaching past its
    // end points.
    const int w = std::max(1, pen_.Width());
    // Wide pens draw solid, as the original cosmetic dash patterns exist
    // only for one-pixel pens.
    QPen pen(ColorToQColor(pen_.Color()), w, w > 1 ? Qt::SolidLine : qtPenStyle(pen_.Style()), Qt::FlatCap,
             Qt::MiterJoin);
    p->setPen(pen);
}

void TCanvas::applyBrush(QPainter *p)
{
    if (brush_.Style() == bsClear) {
        p->setBrush(Qt::NoBrush);
        return;
    }
    // Indexed directly by the TBrushStyle value, so the order of this table must follow the order
    // of that enum.
    static constexpr Qt::BrushStyle styles[] = {Qt::SolidPattern, Qt::NoBrush,         Qt::HorPattern,
                                                Qt::VerPattern,   Qt::FDiagPattern,    Qt::BDiagPattern,
                                                Qt::CrossPattern, Qt::DiagCrossPattern};
    p->setBrush(QBrush(ColorToQColor(brush_.Color()), styles[brush_.Style()]));
}

// Fetches (or opens) the painter and resets it for aliased shapes with the pen mode's composition.
// False means a canvas with no painter; callers then draw nothing and raise no change notice.
bool TCanvas::prepareShape(QPainter *&p)
{
    p = Painter();
    if (!p)
        return false;
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setCompositionMode(qtPenMode(pen_.Mode()));
    return true;
}

// ---------------------------------------------------------------- binding

void TCanvas::BeginPaint(QPainter *painter, const TRect &clipRect)
{
    // Closing an owned painter first ends a bitmap's own painter before an outside painter takes
    // over the canvas.
    ReleasePainter();
    painter_ = painter;
    // The bound painter is borrowed: neither EndPaint nor the destructor deletes it.
    ownsPainter_ = false;
    clip_ = clipRect;
    // While bound, ClipRect reports clipRect instead of DefaultClipRect.
    hasClip_ = true;
    if (painter_) {
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, true);
    }
}

void TCanvas::EndPaint()
{
    // Only a borrowed painter is unbound; a painter the canvas opened stays open until
    // ReleasePainter or destruction.
    if (!ownsPainter_) {
        painter_ = nullptr;
        hasClip_ = false;
    }
}

QPainter *TCanvas::Painter()
{
    // Opened lazily on first use; when CreatePainter returns null, ownership stays false and the
    // next call asks again.
    if (!painter_) {
        painter_ = CreatePainter();
        ownsPainter_ = painter_ != nullptr;
        if (painter_) {
            painter_->setRenderHint(QPainter::Antialiasing, false);
            painter_->setRenderHint(QPainter::TextAntialiasing, true);
        }
    }
    return painter_;
}

void TCanvas::ReleasePainter()
{
    // Borrowed painters are skipped, so calling this on a canvas bound by BeginPaint leaves the
    // binding intact.
    if (ownsPainter_) {
        painter_->end();
        delete painter_;
        painter_ = nullptr;
        ownsPainter_ = false;
    }
}

double TCanvas::PixelRatio()
{
    // Calling Painter can open a painter on a bitmap canvas as a side effect of asking.
    QPainter *p = Painter();
    return p ? PainterPixelRatio(p) : 1.0;
}

bool TCanvas::PixelExact()
{
    QPainter *p = Painter();
    // A canvas with no painter counts as pixel-exact.
    return !p || (PainterIsRaster(p) && PainterPixelRatio(p) == 1.0);
}

TRect TCanvas::ClipRect() const
{
    // Outside a BeginPaint / EndPaint pair the subclass decides; the default is an empty
    // rectangle.
    return hasClip_ ? clip_ : DefaultClipRect();
}

// ---------------------------------------------------------------- shapes

void TCanvas::FillRect(const TRect &rect)
{
    QPainter *p;
    // Empty or inverted rectangles are checked before prepareShape, so they draw nothing, open no
    // painter and raise no change notice.
    if (brush_.Style() == bsClear || rect.Right <= rect.Left || rect.Bottom <= rect.Top || !prepareShape(p))
        return;
    applyBrush(p);
    p->fillRect(ToQRect(rect), p->brush());
    Changed();
}

void TCanvas::FrameRect(const TRect &rect)
{
    QPainter *p;
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top || !prepareShape(p))
        return;
    // The frame takes the brush colour and is drawn even when the brush is bsClear. QRect's
    // right() and bottom() are inclusive, so for a width of 10 starting at 0, the last column is
    // 9.
    const QColor c = ColorToQColor(brush_.Color());
    const QRect r = ToQRect(rect);
    p->fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
    p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
    p->fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
    p->fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
    Changed();
}

void TCanvas::Rectangle(const TRect &r)
{
    Rectangle(r.Left, r.Top, r.Right, r.Bottom);
}

void TCanvas::Rectangle(Integer X1, Integer Y1, Integer X2, Integer Y2)
{
    QPainter *p;
    if (!prepareShape(p))
        return;
    // Corners may come in any order: (10, 5, 2, 1) becomes l = 2, r = 10, t = 1, b = 5. A zero
    // width or height draws nothing, though the painter has already been opened.
    const Integer l = std::min(X1, X2), r = std::max(X1, X2), t = std::min(Y1, Y2), b = std::max(Y1, Y2);
    if (r <= l || b <= t)
        return;
    if (brush_.Style() != bsClear) {
        applyBrush(p);
        p->fillRect(QRect(l, t, r - l, b - t), p->brush());
    }
    if (pen_.Style() != psClear && pen_.Mode() != pmNop) {
        const int w = std::max(1, pen_.Width());
        // Only dashed or dotted one-pixel pens go through Qt's stroker; solid, inside-frame and
        // all wide pens become the filled ring below, wide pens being solid as in applyPen.
        if (w == 1 && pen_.Style() != psSolid && pen_.Style() != psInsideFrame) {
            applyPen(p);
            p->setBrush(Qt::NoBrush);
            // An aliased one-pixel outline of QRect(l, t, W-1, H-1) covers
            // columns l .. r-1 and rows t .. b-1: the half-open rectangle.
            p->drawRect(QRect(l, t, r - l - 1, b - t - 1));
        } else {
            // A solid outline is filled as a ring, so that it covers whole
            // pixels at any pixel ratio and stays one shape in vector
            // documents; a wide pen is centred on the one-pixel outline.
            const QRect outer(l - (w - 1) / 2, t - (w - 1) / 2, r - l - 1 + w, b - t - 1 + w);
            // Example, l = t = 0, r = b = 10, w = 3: outer spans columns -1 to 10 and inner spans
            // 2 to 7, leaving the three-pixel bands -1 to 1 and 8 to 10, centred on columns 0 and
            // 9. With w = 1 the ring is just columns 0 and 9.
            const QRect inner = outer.adjusted(w, w, -w, -w);
            QPainterPath path;
            // With odd-even filling, the inner rectangle becomes a hole in the outer one.
            path.setFillRule(Qt::OddEvenFill);
            path.addRect(outer);
            // A rectangle thinner than two pen widths has no valid inner rectangle, and the whole
            // outer area is filled.
            if (inner.isValid())
                path.addRect(inner);
            p->fillPath(path, ColorToQColor(pen_.Color()));
        }
    }
    Changed();
}

void TCanvas::RoundRect(const TRect &r, Integer CX, Integer CY)
{
    RoundRect(r.Left, r.Top, r.Right, r.Bottom, CX, CY);
}

void TCanvas::RoundRect(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3)
{
    QPainter *p;
    if (!prepareShape(p))
        return;
    const Integer l = std::min(X1, X2), r = std::max(X1, X2), t = std::min(Y1, Y2), b = std::max(Y1, Y2);
    if (r <= l || b <= t)
        return;
    const bool outline = pen_.Style() != psClear && pen_.Mode() != pmNop;
    // Corner ellipse W x H: radii W/2 and H/2, at most half the rectangle.
    const qreal rx = std::min<qreal>(std::abs(X3) / 2.0, (r - l) / 2.0);
    const qreal ry = std::min<qreal>(std::abs(Y3) / 2.0, (b - t) / 2.0);
    // Set before the branch, so the outlined shape is filled too; bsClear leaves no brush.
    applyBrush(p);
    if (outline) {
        applyPen(p);
        // On a 1x raster the aliased pen covers the pixels right of and below
        // the path; elsewhere the path runs through the pixel centres, so
        // that the outline lies on the same pixels at any pixel ratio.
        const qreal o = PainterIsRaster(p) && PainterPixelRatio(p) == 1.0 ? 0.0 : 0.5;
        // The rectangle is one pixel narrower and shorter, so the pen stays inside the half-open
        // rectangle.
        p->drawRoundedRect(QRectF(l + o, t + o, r - l - 1, b - t - 1), rx, ry, Qt::AbsoluteSize);
    } else if (brush_.Style() != bsClear) {
        p->setPen(Qt::NoPen);
        // Without an outline the fill takes the full size. With neither outline nor fill nothing
        // is drawn, but the change notice is still raised.
        p->drawRoundedRect(QRectF(l, t, r - l, b - t), rx, ry, Qt::AbsoluteSize);
    }
    Changed();
}

void TCanvas::Ellipse(const TRect &r)
{
    Ellipse(r.Left, r.Top, r.Right, r.Bottom);
}

void TCanvas::Ellipse(Integer X1, Integer Y1, Integer X2, Integer Y2)
{
    QPainter *p;
    if (!prepareShape(p))
        return;
    const Integer l = std::min(X1, X2), r = std::max(X1, X2), t = std::min(Y1, Y2), b = std::max(Y1, Y2);
    if (r <= l || b <= t)
        return;
    applyBrush(p);
    if (pen_.Style() != psClear && pen_.Mode() != pmNop) {
        applyPen(p);
        // As in RoundRect, an outlined ellipse is one pixel smaller so the pen stays inside the
        // half-open rectangle; without an outline, only the brush fills the full size.
        p->drawEllipse(QRectF(l, t, r - l - 1, b - t - 1));
    } else {
        p->setPen(Qt::NoPen);
        p->drawEllipse(QRectF(l, t, r - l, b - t));
    }
    Changed();
}

namespace {
void linePixels(QPoint a, QPoint b, const TRect *visible, QPolygon &out);

// The area lines are cut to, with a pixel to spare: the clip, or what the
// canvas covers; none when the canvas does not know it.
std::optional<TRect> lineArea(const TCanvas &canvas)
{
    TRect area = canvas.ClipRect();
    // An empty or inverted area, such as the default TRect{}, gives no limit at all.
    if (area.Right <= area.Left || area.Bottom <= area.Top)
        return std::nullopt;
    // The area grows by one pixel on each side.
    InflateRect(area, 1, 1);
    return area;
}
} // namespace

void TCanvas::Polygon(const TPoint *points, Integer count)
{
    QPainter *p;
    // Fewer than two points draw nothing.
    if (count < 2 || !prepareShape(p))
        return;
    QPolygon poly;
    poly.reserve(count);
    for (Integer i = 0; i < count; ++i)
        poly << ToQPoint(points[i]);
    applyBrush(p);
    // Only a solid, one-pixel, pmCopy pen takes the pixel-by-pixel outline; every other pen uses
    // Qt's stroker below.
    if (pen_.Style() == psSolid && pen_.Width() <= 1 && pen_.Mode() == pmCopy) {
        // The outline pixel by pixel, as LineTo draws it, each edge starting
        // at a corner so that every corner is painted; Qt's one-pixel stroker
        // leaves out a corner depending on the directions of its edges.
        p->setPen(Qt::NoPen);
        // The inside is filled first with no pen, so the outline pixels are drawn on top of it.
        p->drawPolygon(poly, Qt::OddEvenFill);
        const std::optional<TRect> visible = lineArea(*this);
        QPolygon pixels;
        for (Integer i = 0; i < count; ++i)
            linePixels(poly[i], poly[(i + 1) % count], visible ? &*visible : nullptr, pixels);
        p->setPen(QPen(ColorToQColor(pen_.Color()), 1));
        p->drawPoints(pixels);
    } else {
        applyPen(p);
        p->drawPolygon(poly, Qt::OddEvenFill);
    }
    Changed();
}

// ---------------------------------------------------------------- lines

namespace {
// Used when the canvas knows no area, so lines along an axis are not cut at all.
constexpr TRect kEverywhere{std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
                            std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};

// The pixels a..b (b excluded) along one axis that fall in lo..hi, in the
// order of the walk.
template <typename Add> void axisPixels(int a, int b, int lo, int hi, Add add)
{
    // Example: a = 2, b = 6 walks 2 to 5. For a = 6, b = 2, step is -1 and b - step = 3, so it
    // walks 6 down to 3. A range of lo = 4 trims the first case to 4 and 5.
    const int step = a < b ? 1 : -1;
    const int first = std::max(std::min(a, b - step), lo), last = std::min(std::max(a, b - step), hi);
    if (first > last)
        return;
    if (step > 0)
        for (int v = first; v <= last; ++v)
            add(v);
    else
        for (int v = last; v >= first; --v)
            add(v);
}

// The pixels of a one-pixel line from a to b, end point excluded (the
// Bresenham walk of the original line routine). A line along an axis gives
// only its pixels within area (when the canvas knows what can show): a line
// of a huge extent would otherwise list every one of its pixels, seen or not.
void linePixels(QPoint a, QPoint b, const TRect *area, QPolygon &out)
{
    // A zero-length line paints nothing.
    if (a == b)
        return;
    const TRect &visible = area ? *area : kEverywhere;
    if (a.x() == b.x()) {
        // A line along an axis that lies outside the area on its other axis gives no pixels;
        // Bottom and Right are exclusive, hence the -1 for hi.
        if (a.x() >= visible.Left && a.x() < visible.Right)
            axisPixels(a.y(), b.y(), visible.Top, visible.Bottom - 1,
                       [&](int y) { out << QPoint(a.x(), y); });
        return;
    }
    if (a.y() == b.y()) {
        if (a.y() >= visible.Top && a.y() < visible.Bottom)
            axisPixels(a.x(), b.x(), visible.Left, visible.Right - 1,
                       [&](int x) { out << QPoint(x, a.y()); });
        return;
    }
    // Diagonal lines are never cut to the area. Example, (0,0) to (3,1): dx = 3, dy = -1, err = 2,
    // which paints (0,0), (1,0) and (2,1), then stops on reaching (3,1) without painting it.
    int x = a.x(), y = a.y();
    const int dx = std::abs(b.x() - x), dy = -std::abs(b.y() - y);
    const int sx = x < b.x() ? 1 : -1, sy = y < b.y() ? 1 : -1;
    int err = dx + dy;
    while (x != b.x() || y != b.y()) {
        out << QPoint(x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        // Both tests can pass in the same step, which moves diagonally.
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}
} // namespace

void TCanvas::Polyline(const TPoint *points, Integer count)
{
    QPainter *p;
    if (count < 1)
        return;
    // PenPos moves to the last point even when nothing is drawn: a single point, no painter, or a
    // clear pen or pmNop.
    penPos_ = points[count - 1];
    if (count < 2 || !prepareShape(p) || pen_.Style() == psClear || pen_.Mode() == pmNop)
        return;
    const int w = std::max(1, pen_.Width());
    // Only a solid one-pixel pen walks its pixels with the excluded end point; wide or dashed pens
    // go through Qt's polyline.
    if (w == 1 && pen_.Style() == psSolid) {
        const std::optional<TRect> visible = lineArea(*this);
        QPolygon pixels;
        for (Integer i = 0; i + 1 < count; ++i)
            linePixels(ToQPoint(points[i]), ToQPoint(points[i + 1]), visible ? &*visible : nullptr, pixels);
        p->setPen(QPen(ColorToQColor(pen_.Color()), 1));
        p->drawPoints(pixels);
    } else {
        applyPen(p);
        QPolygon poly;
        for (Integer i = 0; i < count; ++i)
            poly << ToQPoint(points[i]);
        p->drawPolyline(poly);
    }
    Changed();
}

void TCanvas::MoveTo(Integer X, Integer Y)
{
    penPos_ = TPoint{X, Y};
}

void TCanvas::LineTo(Integer X, Integer Y)
{
    // LineTo is a two-point Polyline, which also moves PenPos to (X, Y).
    const TPoint pts[2] = {penPos_, TPoint{X, Y}};
    Polyline(pts, 2);
}

TColor TCanvas::Pixels(Integer X, Integer Y) const
{
    // SourceImage is not const, hence the cast. When there is no image or the point lies outside
    // it, the result is clNone.
    auto *self = const_cast<TCanvas *>(this);
    const QImage *img = self->SourceImage();
    if (!img || !img->valid(X, Y))
        return clNone;
    return QColorToColor(img->pixelColor(X, Y));
}

void TCanvas::SetPixels(Integer X, Integer Y, TColor color)
{
    QPainter *p;
    if (!prepareShape(p))
        return;
    // The pixel is drawn with the composition of the current pen mode, which prepareShape sets.
    p->setPen(QPen(ColorToQColor(color), 1));
    p->drawPoint(X, Y);
    Changed();
}

// ---------------------------------------------------------------- text

namespace {
TTextRenderStyle renderStyle(TCanvas &c)
{
    TTextRenderStyle s;
    s.TextColor = ColorToQColor(c.Font()->Color());
    // The brush fills behind the text unless its style is bsClear.
    s.Opaque = c.Brush()->Style() != bsClear;
    s.BackColor = ColorToQColor(c.Brush()->Color());
    return s;
}
} // namespace

void TCanvas::TextOut(Integer X, Integer Y, const String &text)
{
    const TFontEngine &e = font_.Engine();
    // The width comes from the font engine, so PenPos advances even on a canvas with no painter.
    const Integer w = e.TextWidth(text);
    if (QPainter *p = Painter()) {
        // The text box is one line high and as wide as the text; DT_NOCLIP lets glyphs reach past
        // it.
        TRect r = Bounds(X, Y, w, e.TextMetric.tmHeight);
        RenderText(p, e, renderStyle(*this), text, r, DT_NOCLIP | DT_SINGLELINE | DT_NOPREFIX);
        Changed();
    }
    penPos_ = TPoint{X + w, Y};
}

void TCanvas::TextRect(const TRect &rect, Integer X, Integer Y, const String &text)
{
    QPainter *p = Painter();
    if (!p)
        return;
    const TFontEngine &e = font_.Engine();
    // save and restore keep the clip to rect from outlasting this call.
    p->save();
    p->setClipRect(ToQRect(rect), Qt::IntersectClip);
    TTextRenderStyle style = renderStyle(*this);
    // The brush fills the whole of rect rather than only the text box. Clearing Opaque afterwards
    // stops RenderText from filling a second time.
    if (style.Opaque)
        p->fillRect(ToQRect(rect), style.BackColor);
    style.Opaque = false;
    TRect r = Bounds(X, Y, e.TextWidth(text), e.TextMetric.tmHeight);
    RenderText(p, e, style, text, r, DT_NOCLIP | DT_SINGLELINE | DT_NOPREFIX);
    p->restore();
    Changed();
}

void TCanvas::TextRect(TRect &rect, String &text, TTextFormat format)
{
    // With tfCalcRect the text is only measured into rect, so no change notice follows.
    DrawText(this, text, rect, TextFormatToFlags(format));
    if (!format.Contains(tfCalcRect))
        Changed();
}

Integer TCanvas::TextWidth(const String &text)
{
    return TextExtent(text).cx;
}

Integer TCanvas::TextHeight(const String &text)
{
    return TextExtent(text).cy;
}

TSize TCanvas::TextExtent(const String &text)
{
    return GetTextExtent(font_, text);
}

// ---------------------------------------------------------------- images

void TCanvas::CopyRect(const TRect &dest, TCanvas *source, const TRect &sourceRect)
{
    if (!source)
        return;
    const QImage *img = source->SourceImage();
    QPainter *p = Painter();
    if (!img || !p)
        return;
    p->save();
    // Source mode replaces the destination pixels, alpha included, instead of blending. drawImage
    // scales when dest and sourceRect differ in size; without a source image or a painter, nothing
    // happens.
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->drawImage(ToQRect(dest), *img, ToQRect(sourceRect));
    p->restore();
    Changed();
}

void TCanvas::Draw(Integer X, Integer Y, TGraphic *graphic)
{
    // Empty graphics are skipped, and the graphic is drawn at its own width and height.
    if (graphic && !graphic->Empty())
        graphic->Draw(this, Bounds(X, Y, graphic->Width(), graphic->Height()));
}

void TCanvas::StretchDraw(const TRect &rect, TGraphic *graphic)
{
    // Unlike Draw, the graphic is scaled into rect.
    if (graphic && !graphic->Empty())
        graphic->Draw(this, rect);
}

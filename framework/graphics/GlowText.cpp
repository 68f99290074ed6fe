// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Glowing text: the text's shape is drawn into a mask, blurred twice with a
// box of about GlowSize/2 pixels (two box passes approach a Gaussian that
// reaches GlowSize pixels out), strengthened so that the halo is dense next
// to the strokes, tinted with the glow colour and laid under the text.
#include "framework/graphics/GlowText.h"
#include "framework/graphics/Canvas.h"
#include "framework/graphics/DrawText.h"
#include "framework/graphics/PainterDevice.h"
#include "framework/graphics/QtConvert.h"
#include "framework/graphics/TextRender.h"
#include <QImage>
#include <QPainter>
#include <cmath>
#include <vector>

namespace {
// One box blur pass of radius r along rows, then along columns.
void boxBlur(std::vector<int> &a, int w, int h, int r)
{
    if (r < 1)
        return;
    std::vector<int> tmp(a.size());
    const int span = 2 * r + 1;
    for (int y = 0; y < h; ++y) {
        int sum = 0;
        const int *row = &a[size_t(y) * w];
        for (int x = -r; x <= r; ++x)
            sum += (x >= 0 && x < w) ? row[x] : 0;
        for (int x = 0; x < w; ++x) {
            tmp[size_t(y) * w + x] = sum / span;
            const int out = x - r, in = x + r + 1;
            sum += (in < w ? row[in] : 0) - (out >= 0 ? row[out] : 0);
        }
    }
    for (int x = 0; x < w; ++x) {
        int sum = 0;
        for (int y = -r; y <= r; ++y)
            sum += (y >= 0 && y < h) ? tmp[size_t(y) * w + x] : 0;
        for (int y = 0; y < h; ++y) {
            a[size_t(y) * w + x] = sum / span;
            const int out = y - r, in = y + r + 1;
            sum += (in < h ? tmp[size_t(in) * w + x] : 0) - (out >= 0 ? tmp[size_t(out) * w + x] : 0);
        }
    }
}
} // namespace

Integer DrawGlowText(TCanvas *canvas, const String &text, TRect &rect, Cardinal flags,
                     const TGlowTextOptions &options)
{
    if (!canvas)
        return 0;
    const TFontEngine &engine = canvas->Font()->Engine();
    TTextRenderStyle style;
    style.TextColor =
        ColorToQColor(options.TextColor == clDefault ? canvas->Font()->Color() : options.TextColor);
    if (flags & DT_CALCRECT)
        return RenderText(nullptr, engine, style, text, rect, flags);
    QPainter *p = canvas->Painter();
    if (!p)
        return 0;
    const Integer glow = std::clamp(options.GlowSize, 0, MaxGlowSize);
    if (glow > 0 && !text.isEmpty() && rect.Width() > 0 && rect.Height() > 0) {
        const int m = glow + 1;
        // The halo is made only where it can show: the text's rectangle and
        // its glow margin, cut to the area being painted (widened by the
        // margin, as glow from just outside reaches in). A caption far wider
        // than the screen would otherwise blur millions of unseen pixels.
        TRect full = rect;
        InflateRect(full, m, m);
        TRect area;
        TRect visible = canvas->ClipRect();
        InflateRect(visible, m, m);
        if (!IntersectRect(area, full, visible))
            area = TRect{};
        // The halo is made at device pixels (twice as many on a dense
        // screen or a scale-2 export), so that it is as smooth as the text
        // it lies under; a vector document embeds it at twice its size.
        double scale = PainterPixelRatio(p);
        if (!PainterIsRaster(p))
            scale = std::max(scale, 2.0);
        scale = std::clamp(scale, 1.0, double(MaxGlowScale));
        const int w = int(std::ceil(area.Width() * scale)), h = int(std::ceil(area.Height() * scale));
        QImage mask = w > 0 && h > 0 ? QImage(w, h, QImage::Format_ARGB32_Premultiplied) : QImage();
        if (!mask.isNull()) {
            mask.fill(Qt::transparent);
            {
                QPainter mp(&mask);
                mp.setRenderHint(QPainter::TextAntialiasing, true);
                mp.scale(scale, scale);
                TTextRenderStyle black;
                black.TextColor = Qt::black;
                TRect inner = Bounds(rect.Left - area.Left, rect.Top - area.Top, rect.Width(), rect.Height());
                RenderText(&mp, engine, black, text, inner, flags | DT_NOCLIP);
            }
            std::vector<int> alpha(size_t(w) * h);
            for (int y = 0; y < h; ++y) {
                const auto *line = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
                for (int x = 0; x < w; ++x)
                    alpha[size_t(y) * w + x] = qAlpha(line[x]);
            }
            const int r = std::max(1, int(std::lround((glow + 1) / 2 * scale)));
            boxBlur(alpha, w, h, r);
            boxBlur(alpha, w, h, r);
            const QColor gc = ColorToQColor(options.GlowColor);
            QImage halo(w, h, QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < h; ++y) {
                auto *line = reinterpret_cast<QRgb *>(halo.scanLine(y));
                for (int x = 0; x < w; ++x) {
                    const int a = std::min(255, alpha[size_t(y) * w + x] * 4);
                    line[x] = qPremultiply(qRgba(gc.red(), gc.green(), gc.blue(), a));
                }
            }
            p->save();
            if (!(flags & DT_NOCLIP))
                p->setClipRect(ToQRect(rect), Qt::IntersectClip);
            p->drawImage(QRectF(area.Left, area.Top, w / scale, h / scale), halo);
            p->restore();
        }
    }
    return RenderText(p, engine, style, text, rect, flags);
}

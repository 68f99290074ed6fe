// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Helpers of the graphics tests: a white bitmap to draw on, pixel reading,
// the ink box of what was drawn, and the metrics of the DejaVu Sans file.
#include "framework/core/Colors.h"
#include "framework/graphics/Bitmap.h"
#include <QFile>
#include <QtEndian>
#include <optional>

inline std::unique_ptr<TBitmap> WhiteBitmap(int w, int h)
{
    auto b = std::make_unique<TBitmap>();
    b->SetSize(w, h);
    return b;
}

inline TColor PixelAt(TBitmap &b, int x, int y)
{
    return b.Canvas()->Pixels(x, y);
}

// Bounding box of every pixel that differs from background.
inline TRect InkBox(TBitmap &b, TColor background = clWhite)
{
    const QImage &img = b.Image();
    TRect r{img.width(), img.height(), 0, 0};
    const QRgb bg = qRgb(GetRValue(background), GetGValue(background), GetBValue(background));
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != (bg & 0xFFFFFF)) {
                r.Left = std::min(r.Left, x);
                r.Top = std::min(r.Top, y);
                r.Right = std::max(r.Right, x + 1);
                r.Bottom = std::max(r.Bottom, y + 1);
            }
    return r;
}

struct FontFileMetrics
{
    int unitsPerEm = 0;
    int ascender = 0;
    int descender = 0; // positive: below the baseline
};

// Reads unitsPerEm ('head') and the ascender and descender ('hhea') of a
// TrueType file.
inline std::optional<FontFileMetrics> ReadFontFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray d = f.readAll();
    auto u16 = [&](qsizetype at) { return qFromBigEndian<quint16>(d.constData() + at); };
    auto u32 = [&](qsizetype at) { return qFromBigEndian<quint32>(d.constData() + at); };
    if (d.size() < 12)
        return std::nullopt;
    const int tables = u16(4);
    FontFileMetrics m;
    for (int i = 0; i < tables; ++i) {
        const qsizetype rec = 12 + 16 * i;
        const QByteArray tag = d.mid(rec, 4);
        const qsizetype off = u32(rec + 8);
        if (tag == "head")
            m.unitsPerEm = u16(off + 18);
        else if (tag == "hhea") {
            m.ascender = static_cast<qint16>(u16(off + 4));
            m.descender = -static_cast<qint16>(u16(off + 6));
        }
    }
    if (m.unitsPerEm == 0)
        return std::nullopt;
    return m;
}

inline const QString DejaVuSansFile = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

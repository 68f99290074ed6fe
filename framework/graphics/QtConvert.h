// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Conversions between the framework's value types and Qt's, for the
// framework's own use (components use the framework types only).
#include "framework/core/Colors.h"
#include "framework/core/Geometry.h"
#include <QColor>
#include <QPoint>
#include <QRect>

// A colour with system colours resolved; clNone gives a transparent colour.
QColor ColorToQColor(TColor color);
TColor QColorToColor(const QColor &color);

inline QRect ToQRect(const TRect &r)
{
    return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}
inline TRect FromQRect(const QRect &r)
{
    return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}
inline QPoint ToQPoint(const TPoint &p)
{
    return QPoint(p.X, p.Y);
}
inline TPoint FromQPoint(const QPoint &p)
{
    return TPoint{p.x(), p.y()};
}

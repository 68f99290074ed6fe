// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/graphics/QtConvert.h"

QColor ColorToQColor(TColor color)
{
    // clNone becomes black with alpha 0, so anything painted in it stays invisible.
    if (color == clNone)
        return QColor(0, 0, 0, 0);
    // clDefault is drawn in the window text colour.
    if (color == clDefault)
        color = clWindowText;
    const TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor QColorToColor(const QColor &color)
{
    // Alpha is dropped, so a transparent QColor comes back as an opaque RGB value, never as
    // clNone.
    return RGB(color.red(), color.green(), color.blue());
}

// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Reading colours back from rendered images, shared by the rendering tests.
#include "framework/core/Colors.h"
#include <QImage>
#include <cstdlib>

// Colour of a pixel in the component model's packing.
inline TColor PixelColor(const QImage &image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

// Colours closer than tolerance in every channel.
inline bool NearColor(TColor a, TColor b, int tolerance = 40)
{
    a = ColorToRGB(a);
    b = ColorToRGB(b);
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

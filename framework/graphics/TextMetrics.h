// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Text extents and text metrics of a font, the way the original text
// routines report them:
//   tmHeight          = ascent + descent
//   tmAscent          = pixels above the baseline
//   tmDescent         = pixels below the baseline
//   tmInternalLeading = tmHeight - the em height in pixels
// A text extent is the advance width of the string and tmHeight.
// Measuring goes through a per-font cache (TFontEngine), so measuring many
// strings in a few fonts costs only the shaping of each string.
#include "framework/core/Geometry.h"
#include "framework/core/Types.h"
#include <QFont>
#include <QFontMetrics>
#include <memory>
#include <vector>

class TFont;
class TCanvas;

struct TTextMetric
{
    Integer tmHeight = 0;
    Integer tmAscent = 0;
    Integer tmDescent = 0;
    Integer tmInternalLeading = 0;
    Integer tmExternalLeading = 0;
    Integer tmAveCharWidth = 0;
    Integer tmMaxCharWidth = 0;
};

// A resolved font: the Qt font, its metrics and the derived text metric.
// Engines live in a process-wide cache and are never freed while the
// program runs, so a reference stays valid.
//
// Fonts neither kern nor form ligatures (as the original text routines do
// not), so the width of simple text is the sum of its characters' advances:
// TextWidth adds cached advances for the Latin range and asks the shaper
// only for other text.
struct TFontEngine
{
    QFont Font;
    QFontMetrics Metrics{QFont()};
    TTextMetric TextMetric;
    Integer PixelSize = 0;

    Integer TextWidth(const String &text) const;

private:
    static constexpr int kCachedChars = 0x300;
    mutable std::vector<qreal> advances_;
};

// Text metrics of a font (of the canvas's current font).
TTextMetric GetTextMetrics(const TFont &font);
bool GetTextMetrics(TCanvas *canvas, TTextMetric &metric);

// Advance width and tmHeight of text in a font (the canvas's current font).
// An empty string has width 0 and height tmHeight.
TSize GetTextExtent(const TFont &font, const String &text);
bool GetTextExtentPoint(TCanvas *canvas, const String &text, TSize &size);
// Advance width only.
Integer GetTextWidth(const TFont &font, const String &text);

// A new canvas for measuring on the screen: it has the default font, knows
// no painter and draws nothing; text extents and metrics work as on any
// canvas. It costs no window resource.
std::unique_ptr<TCanvas> CreateScreenCanvas();

// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/graphics/TextMetrics.h"
#include "framework/graphics/Canvas.h"
#include "framework/graphics/Font.h"

TTextMetric GetTextMetrics(const TFont &font)
{
    return font.Engine().TextMetric;
}

bool GetTextMetrics(TCanvas *canvas, TTextMetric &metric)
{
    // A null canvas gives false and leaves metric untouched.
    if (!canvas)
        return false;
    metric = GetTextMetrics(*canvas->Font());
    return true;
}

Integer GetTextWidth(const TFont &font, const String &text)
{
    return font.Engine().TextWidth(text);
}

TSize GetTextExtent(const TFont &font, const String &text)
{
    const TFontEngine &e = font.Engine();
    // The height is tmHeight whatever the text, so an empty string gives {0, tmHeight}.
    return TSize{e.TextWidth(text), e.TextMetric.tmHeight};
}

bool GetTextExtentPoint(TCanvas *canvas, const String &text, TSize &size)
{
    if (!canvas)
        return false;
    size = GetTextExtent(*canvas->Font(), text);
    return true;
}

std::unique_ptr<TCanvas> CreateScreenCanvas()
{
    // A default-constructed canvas has no painter, so it can measure but not draw.
    return std::make_unique<TCanvas>();
}

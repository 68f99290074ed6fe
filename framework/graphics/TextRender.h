// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The text formatter behind DrawText, TCanvas::TextOut and the glow
// routine: splits text into lines (line breaks, word breaks), handles '&'
// prefixes, ellipsis and alignment, and draws the lines with a painter, or
// only measures them when painter is null.
#include "framework/core/Geometry.h"
#include "framework/graphics/TextMetrics.h"
#include <QColor>

class QPainter;

struct TTextRenderStyle
{
    QColor TextColor;
    // Fill behind each line's cell (an opaque canvas brush).
    bool Opaque = false;
    QColor BackColor;
};

// Returns the height of the text; with DT_CALCRECT, sets rect's Right and
// Bottom to the text's extent and draws nothing.
Integer RenderText(QPainter *painter, const TFontEngine &engine, const TTextRenderStyle &style,
                   const String &text, TRect &rect, Cardinal flags);

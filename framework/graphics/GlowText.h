// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Glowing text, as a themed desktop draws captions on glass: the text with a
// soft light halo of GlowSize pixels behind it. The halo is the text's shape
// widened and blurred over GlowSize pixels in the glow colour; GlowSize 0
// draws the text alone. Layout, flags and result are those of DrawText.
#include "framework/core/Colors.h"
#include "framework/core/Geometry.h"

class TCanvas;

// The widest halo drawn: larger glow sizes draw this one.
inline constexpr Integer MaxGlowSize = 64;
// The densest halo made: device pixels per canvas pixel.
inline constexpr Integer MaxGlowScale = 4;

struct TGlowTextOptions
{
    // Text colour; clDefault takes the canvas font's colour.
    TColor TextColor = clDefault;
    Integer GlowSize = 0;
    TColor GlowColor = clWhite;
};

Integer DrawGlowText(TCanvas *canvas, const String &text, TRect &rect, Cardinal flags,
                     const TGlowTextOptions &options);

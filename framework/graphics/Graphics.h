// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// All of the graphics layer: fonts, pens, brushes, canvas, text measuring
// and drawing, glowing text, bitmaps and pictures, font substitution.
#include "framework/graphics/Bitmap.h"
#include "framework/graphics/Canvas.h"
#include "framework/graphics/DrawText.h"
#include "framework/graphics/ExportCanvas.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/FontSubstitution.h"
#include "framework/graphics/GlowText.h"
#include "framework/graphics/PenBrush.h"
#include "framework/graphics/Picture.h"
#include "framework/graphics/PngEncoder.h"
#include "framework/graphics/TextMetrics.h"
#include "framework/graphics/UnwatchedPaint.h"

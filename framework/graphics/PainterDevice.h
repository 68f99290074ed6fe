// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// What a painter draws on, as far as drawing choices depend on it: how many
// device pixels one canvas pixel covers, and whether the surface is a
// raster image (screen, bitmap, exported picture) or a vector document
// (SVG, PDF). For the framework's own use.
class QPainter;

// Device pixels per canvas pixel: the scale of the painter's whole
// transform to the device (device pixel ratio and world transform), at
// least a tiny positive value.
double PainterPixelRatio(const QPainter *Painter);
// True for surfaces made of pixels (the raster engine and the screen's).
bool PainterIsRaster(const QPainter *Painter);

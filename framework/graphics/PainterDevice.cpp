// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/graphics/PainterDevice.h"
#include <QPaintEngine>
#include <QPainter>
#include <cmath>

double PainterPixelRatio(const QPainter *Painter)
{
    if (!Painter || !Painter->isActive())
        return 1.0;
    const QTransform t = Painter->deviceTransform();
    // Canvas drawing never rotates or shears, so the length of the mapped
    // unit vector along x is the scale.
    const double s = std::hypot(t.m11(), t.m12());
    return s > 1e-6 ? s : 1e-6;
}

bool PainterIsRaster(const QPainter *Painter)
{
    if (!Painter || !Painter->isActive())
        return true;
    const QPaintEngine *engine = Painter->paintEngine();
    if (!engine)
        return true;
    switch (engine->type()) {
    case QPaintEngine::SVG:
    case QPaintEngine::Pdf:
    case QPaintEngine::Picture:
        return false;
    default:
        return true;
    }
}

// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/graphics/UnwatchedPaint.h"

namespace {
// This is a per-thread nesting count. Each scope adds one, so inner scopes end without leaving
// unwatched painting while an outer one is open.
thread_local int unwatchedDepth = 0;
}

TUnwatchedPaint::TUnwatchedPaint()
{
    ++unwatchedDepth;
}

TUnwatchedPaint::~TUnwatchedPaint()
{
    --unwatchedDepth;
}

bool PaintIsUnwatched()
{
    return unwatchedDepth > 0;
}

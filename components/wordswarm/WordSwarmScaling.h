// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The arithmetic that turns a value into a font size and a colour level.
// Kept free of the control so that the rules can be checked on their own;
// TCustomWordSwarm applies them to its items (WordSwarmScaling.cpp).
//
// All positions are on extended precision (long double); Round rounds half to
// even. Differences and products of values are formed exactly (128-bit), so
// that values spread over the whole 64-bit range cannot overflow.
#include "framework/core/Types.h"

// MaxValue - MinValue, 1 when that is 0 (or negative), and at most the
// largest Int64 when the difference does not fit.
Int64 TagValueRange(Int64 MinValue, Int64 MaxValue);

// Linear position (V - MinValue) / ValueRange.
long double TagLinearPosition(Int64 V, Int64 MinValue, Int64 ValueRange);
// Logarithmic position Ln((V - MinValue) / LogStep + 1) / Ln(ValueRange / LogStep + 1).
long double TagLogPosition(Int64 V, Int64 MinValue, Int64 ValueRange, long double LogStep);

// Font size of a value: logarithmic Round(t * FontRange + MinFont), or linear
// Round(FontRange * (V - MinValue) / ValueRange + MinFont) with the product
// formed as an integer before the division.
Integer TagFontSize(Int64 V, Int64 MinValue, Int64 ValueRange, long double LogStep, bool LogScale,
                    Integer MinFont, Integer FontRange);

// Colour level of a value among Count levels (Count >= 1): Round(Count * t),
// the linear product formed as an integer; clamped to 0 .. Count - 1.
Integer TagColorLevel(Int64 V, Int64 MinValue, Int64 ValueRange, long double LogStep, bool LogScale,
                      Integer Count);

// Font size of the hover look with HoverEnlarge: n + Round(Sqrt(n) / 2).
Integer Enlarge(Integer n);

// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/core/Arithmetic.h"
#include <cmath>
#include <limits>

Int64 Round(long double x)
{
    // rintl honours the default rounding mode, which is to-nearest-even. It
    // gives what nearbyintl gives and only differs in raising the inexact
    // flag, which nothing reads; nearbyintl saves and restores the floating
    // point environment around it, which made scaling a value cost more than
    // measuring its caption.
    long double r = std::rintl(x);
    // Values outside the 64-bit range saturate (NaN gives 0) instead of
    // running into an undefined conversion.
    if (std::isnan(r))
        return 0;
    if (r >= 9223372036854775808.0L)
        return std::numeric_limits<Int64>::max();
    if (r < -9223372036854775808.0L)
        return std::numeric_limits<Int64>::min();
    return static_cast<Int64>(r);
}

Integer MulDiv(Integer number, Integer numerator, Integer denominator)
{
    if (denominator == 0)
        return -1;
    Int64 p = static_cast<Int64>(number) * numerator;
    bool negative = (p < 0) != (denominator < 0);
    Int64 a = p < 0 ? -p : p;
    Int64 d = denominator < 0 ? -static_cast<Int64>(denominator) : denominator;
    Int64 q = (a + d / 2) / d;
    Int64 result = negative ? -q : q;
    // A result outside 32 bits is reported as -1, as the platform does.
    if (result > std::numeric_limits<Integer>::max() || result < std::numeric_limits<Integer>::min())
        return -1;
    return static_cast<Integer>(result);
}

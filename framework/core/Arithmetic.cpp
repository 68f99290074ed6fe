#include "framework/core/Arithmetic.h"
#include <cmath>

Int64 Round(long double x)
{
    // nearbyintl honours the default rounding mode, which is to-nearest-even.
    return static_cast<Int64>(std::nearbyintl(x));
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
    return static_cast<Integer>(negative ? -q : q);
}
